#include "recording/RecordingFileKinds.h"

#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <span>
#include <string_view>

#include "recording/Files.h"

namespace velmora {
namespace {

constexpr std::size_t E00HeaderBytes = 4096;

// The start of a file, as much of it as there is up to bytes.size(); empty when it cannot be read.
std::span<const uint8_t> FileStart(const std::string& path, std::span<uint8_t> bytes) {
  int fd = -1;
  try {
    fd = OpenRegularFile(path);
  } catch (const std::exception&) {
    return {};
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return bytes.first(done);
}

int Int16At(std::span<const uint8_t> bytes, std::size_t offset) {
  return static_cast<int16_t>(static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8)));
}

// The fixed words an E00 reader checks: a positive header length, 2-byte samples and 1..256
// channels. Text never passes: the sample size is a 2 followed by a zero byte.
bool HasE00Header(std::span<const uint8_t> start) {
  if (start.size() < E00HeaderBytes) return false;
  const int headerLength = Int16At(start, 2);
  const int channels = Int16At(start, 86);
  return headerLength > 0 && Int16At(start, 88) == 2 && channels >= 1 && channels <= 256;
}

std::string_view Field(std::span<const uint8_t> bytes, std::size_t offset, std::size_t length) {
  return {reinterpret_cast<const char*>(bytes.data()) + offset, length};
}

// An EDF ("0" and seven blanks) or BDF (255 and "BIOSEMI") header with at least one signal whose
// label is not the annotations label. The signal count is in bytes 252..255, the labels of 16
// characters each follow the 256-byte fixed part.
bool HasEdfRecordingHeader(std::span<const uint8_t> start) {
  constexpr std::size_t FixedBytes = 256;
  constexpr std::size_t LabelBytes = 16;
  if (start.size() < FixedBytes) return false;
  const bool edf = Field(start, 0, 8) == "0       ";
  const bool bdf = start[0] == 0xFF && Field(start, 1, 7) == "BIOSEMI";
  if (!edf && !bdf) return false;
  int signals = 0;
  for (const char c : Field(start, 252, 4)) {
    if (c == ' ') continue;
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    signals = signals * 10 + (c - '0');
  }
  for (int k = 0; k < signals; ++k) {
    const std::size_t at = FixedBytes + static_cast<std::size_t>(k) * LabelBytes;
    // A label beyond what was read counts as a signal: the header is that of a recording.
    if (at + LabelBytes > start.size()) return true;
    const std::string_view label = Field(start, at, LabelBytes);
    if (label != "EDF Annotations " && label != "BDF Annotations ") return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> KindByName(const std::string& path) {
  const std::string extension = FileExtension(path);
  if (extension.size() != 4) return std::nullopt;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(extension[1])));
  const bool digits = std::isdigit(static_cast<unsigned char>(extension[2])) &&
                      std::isdigit(static_cast<unsigned char>(extension[3]));
  const bool edf = extension[2] == 'd' || extension[2] == 'D';
  if (letter == 'E' && !(edf && (extension[3] == 'f' || extension[3] == 'F'))) return "a recording";
  if (letter == 'M' && (digits || extension.substr(2) == "xt")) return "a mark file";
  if (letter == 'C' && digits) return "a connections file";
  return std::nullopt;
}

std::optional<std::string> HeldRecordingKind(const std::string& path) {
  std::array<uint8_t, E00HeaderBytes> buffer{};
  const std::span<const uint8_t> start = FileStart(path, buffer);
  if (HasEdfRecordingHeader(start)) return "an EDF or BDF recording";
  if (HasE00Header(start)) return "a file with the header of an E00 recording";
  return std::nullopt;
}

}  // namespace velmora

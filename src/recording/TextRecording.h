#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "recording/Progress.h"

namespace velmora {

// The text recordings: a few header lines, then the samples as decimal numbers ("." as decimal
// point, optional sign and exponent) separated by characters of code 32 or below. A line ends at
// CR, CR LF or a lone LF. Reading past the end of the file gives 0 for every further number.

// How the numbers of one kind of text recording are laid out.
struct TextDataLayout {
  int32_t HeaderLines = 3;        // skipped before the data
  bool LeadingFields = false;     // each line starts with an 11- and a 12-character text field
  bool OneLinePerSample = true;   // false: the numbers run on regardless of the line ends
  int32_t ScalePower = 0;         // each number is multiplied by 10^ScalePower (0..9) and rounded
  int32_t Samples = 0;            // samples to read
  int32_t Channels = 0;           // numbers per sample, 1..256
  bool KeepLastUnscaled = false;  // also keep the last channel's number rounded, unscaled
};

// The samples read: value k (from 0) of sample n (from 0) at n * Channels + k. Value k becomes
// channel FirstChannel + k of ElgData.
struct TextSamples {
  int32_t Samples = 0;
  int32_t Channels = 0;
  int32_t FirstChannel = 1;
  std::vector<int32_t> Values;
  std::vector<int32_t> LastUnscaled;  // per sample, when asked for
};

// The channel of ElgData the last value of a sample goes to.
inline int32_t LastChannelOf(const TextSamples& samples) {
  return samples.FirstChannel + samples.Channels - 1;
}

// Reads the data of a text recording, reporting a step with the caption "reading line nr = " n
// every 100 samples. A number that is not valid, or that is beyond the range of a stored sample
// once scaled, is refused with a ConversionError naming the file, the line, the sample and the
// channel; a layout outside the capacities is refused with a FormatError.
TextSamples ParseTextSamples(std::string_view text, const std::string& name, const TextDataLayout& layout,
                             Progress& progress);

class RecordingStore;

// Puts the samples into ElgData (sample n in row n + 1, value k in channel FirstChannel + k) and
// clears every other value, so that nothing of an earlier recording shows as part of this one; the
// block sums and the rows and channels loaded follow.
void StoreTextSamples(const TextSamples& samples, RecordingStore& store);

// The header of an Auckland text recording: ten lines of numbers and two of text.
struct AucklandHeader {
  int32_t NrHeaderLines = 0;
  int32_t NrTraces = 0;
  int32_t NrSamples = 0;
  int32_t SamplingF = 0;
  double AucklandCalibration = 0;
  double SamplingRate = 0;  // as written, for the log
  std::string MatrixFileName;
  std::string Comments;
};

// Reads the ten header lines. A header of fewer than 10 lines, a channel count outside 1..256, a
// negative sample count or a number that is not valid is refused with a VelmoraError naming the
// file and the line.
AucklandHeader ParseAucklandHeader(std::string_view text, const std::string& name);

// The most of a text recording that is read for its samples, and for an Auckland header: 65,500
// samples of 256 channels fit in it at 32 characters a number. A start this long that does not
// hold what was asked for (a file of blanks) is refused with a FormatError rather than read on.
inline constexpr std::size_t MaxTextRecordingStart = std::size_t{512} << 20;
inline constexpr std::size_t MaxTextHeaderStart = std::size_t{16} << 20;

// A text recording file of any size, of which only the start that the samples asked for lie in
// is read: a file of gigabytes gives its first samples in the time and memory those take.
// Opening refuses a folder, a pipe or a device, and a file that cannot be read, with an
// InputOutputError naming it.
class TextRecordingFile {
 public:
  explicit TextRecordingFile(const std::string& path);
  ~TextRecordingFile();
  TextRecordingFile(const TextRecordingFile&) = delete;
  TextRecordingFile& operator=(const TextRecordingFile&) = delete;

  // The samples of the layout, as ParseTextSamples reads them from the whole file.
  TextSamples Samples(const TextDataLayout& layout, Progress& progress);
  // The Auckland header, as ParseAucklandHeader reads it from the whole file.
  AucklandHeader Auckland();
  // The bytes read so far.
  std::size_t BytesRead() const { return bytes_.size(); }

 private:
  // Reads on until `size` bytes are held or the file ends; false when it had ended before.
  bool ReadUpTo(std::size_t size);
  // `parse` over the start read, more of the file each time it needs more.
  // The start read is `first` bytes, at most `limit`; `what` names what it must hold.
  template <typename Parse>
  auto ParseStart(std::size_t first, std::size_t limit, const std::string& what, Parse&& parse);

  std::string path_;
  int fd_;
  std::vector<char> bytes_;
  bool atEnd_ = false;
};

// The mark file of a text recording: the path without its last 4 characters (".txt") followed by
// ".Mxt"; a file name of 4 characters or fewer keeps its name and gets ".Mxt" added.
std::string TextMarkFileName(const std::string& path);

// The capacities the imports are held to.
inline constexpr int32_t MaxTextChannels = 256;

}  // namespace velmora

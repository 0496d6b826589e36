/*
 * Converts between the mark table and the bytes of a mark file: a 4096-byte header followed by
 * fixed-size little-endian records. Reading goes from ReadMarkFile to ParseMarkFile, which fills
 * the table and keeps the header in MarkFileState; WriteMarkFile sends that header back out with
 * the current marks through MarkFileBytes. The header may also record the time the marks count
 * from, and MoveMarkTimesTo uses it to shift the marks to another start. That call belongs after
 * reading, since it compares the new start with the one in the header just read.
 */
#include "electrograms/MarkFile.h"

#include <algorithm>
#include <utility>

#include "recording/Errors.h"
#include "recording/Files.h"

namespace velmora {
namespace {

// Byte offsets into the header. The two text fields begin with a length byte, so the 16 characters
// of the matrix name occupy 107 to 122 and the 255 of the file info 1899 to 2153, short of the
// signal length at 2164.
constexpr std::size_t HeaderLengthOffset = 2;
constexpr std::size_t NrChanInFrameOffset = 86;
constexpr std::size_t SampleBytesOffset = 88;
constexpr std::size_t HeaderWord90Offset = 90;
constexpr std::size_t HeaderWord104Offset = 104;
constexpr std::size_t MatrixNameOffset = 106;
constexpr std::size_t MatrixNameChars = 16;
constexpr std::size_t FileInfoOffset = 1898;
constexpr std::size_t FileInfoChars = 255;
constexpr std::size_t SigLengthOffset = 2164;
// After the signal length: the tag "From" and the int64 From (ms) the mark times count from.
constexpr std::size_t TimesFromTagOffset = 2168;
constexpr std::array<uint8_t, 4> TimesFromTag{'F', 'r', 'o', 'm'};
constexpr std::size_t TimesFromOffset = 2172;

using Header = std::array<uint8_t, MarkHeaderBytes>;

// Low byte first: the bytes 0x00 0x10 give 4096, and 0xFF 0xFF give -1. The caller makes sure that
// both bytes exist.
int16_t Int16At(std::span<const uint8_t> bytes, std::size_t offset) {
  return static_cast<int16_t>(static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8)));
}

int32_t Int32At(std::span<const uint8_t> bytes, std::size_t offset) {
  // Each byte is widened to unsigned before the shift, so a top byte of 128 or more does not run
  // into the sign bit of an int.
  const uint32_t value =
      static_cast<uint32_t>(bytes[offset]) | (static_cast<uint32_t>(bytes[offset + 1]) << 8) |
      (static_cast<uint32_t>(bytes[offset + 2]) << 16) | (static_cast<uint32_t>(bytes[offset + 3]) << 24);
  return static_cast<int32_t>(value);
}

// Only the low 16 bits are stored; a negative value comes back unchanged from Int16At as long as
// it fits an int16.
void PutInt16(std::span<uint8_t> bytes, std::size_t offset, int32_t value) {
  const auto bits = static_cast<uint16_t>(value);
  bytes[offset] = static_cast<uint8_t>(bits & 0xFF);
  bytes[offset + 1] = static_cast<uint8_t>(bits >> 8);
}

void PutInt32(std::span<uint8_t> bytes, std::size_t offset, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i)
    bytes[offset + i] = static_cast<uint8_t>((bits >> (8 * i)) & 0xFF);
}

// A length byte followed by the characters. Only the length byte and the characters are written,
// so the rest of the field keeps whatever the header held there.
void PutShortString(Header& header, std::size_t offset, const std::string& text, std::size_t maxChars) {
  // Longer text is cut to the field. maxChars must not exceed 255, or the length would not fit its
  // byte.
  const std::size_t length = std::min(text.size(), maxChars);
  header[offset] = static_cast<uint8_t>(length);
  std::copy_n(text.begin(), length, header.begin() + static_cast<std::ptrdiff_t>(offset + 1));
}

// The length byte bounds the text, and a byte never exceeds the 255 characters of the largest field.
std::string ShortStringAt(std::span<const uint8_t> header, std::size_t offset) {
  const auto text = header.subspan(offset + 1, header[offset]);
  return std::string(text.begin(), text.end());
}

// Stores only the file name part of the matrix path, cut to 16 characters, and the file info cut
// to 255.
void RefreshNames(Header& header, const std::string& matrixFileName, const std::string& fileInfo) {
  PutShortString(header, MatrixNameOffset, FileNamePart(matrixFileName), MatrixNameChars);
  PutShortString(header, FileInfoOffset, fileInfo, FileInfoChars);
}

std::string Text(uint64_t value) {
  return std::to_string(value);
}

}  // namespace

// Without the tag the header does not say what its times count from, and the result is nothing
// rather than 0, which is a valid start.
std::optional<int64_t> MarkTimesFromMs(const MarkFileState& state) {
  const auto& h = state.MarkHeader;
  if (!std::equal(TimesFromTag.begin(), TimesFromTag.end(), h.begin() + TimesFromTagOffset))
    return std::nullopt;
  // Collected unsigned, lowest byte first, and converted at the end, so that a negative start
  // survives the round trip.
  uint64_t bits = 0;
  for (std::size_t i = 0; i < 8; ++i)
    bits |= static_cast<uint64_t>(h[TimesFromOffset + i]) << (8 * i);
  return static_cast<int64_t>(bits);
}

// Tag and value are written together, because MarkTimesFromMs ignores the value without the tag.
void SetMarkTimesFromMs(MarkFileState& state, int64_t fromMs) {
  auto& h = state.MarkHeader;
  std::copy(TimesFromTag.begin(), TimesFromTag.end(), h.begin() + TimesFromTagOffset);
  const auto bits = static_cast<uint64_t>(fromMs);
  for (std::size_t i = 0; i < 8; ++i)
    h[TimesFromOffset + i] = static_cast<uint8_t>((bits >> (8 * i)) & 0xFF);
}

// Keeps each mark at the same moment of the recording when the range starts elsewhere. Saved from
// 5000 ms and now from 2000 ms, the shift is 3000: a mark at 100 moves to 3100, and both mean 5100
// ms. A header without a saved start moves nothing, but is given fromMs all the same. Returns
// whether the start differed.
bool MoveMarkTimesTo(MarkFileState& state, MarkTable& marks, int64_t fromMs, const std::string& name) {
  const std::optional<int64_t> savedFrom = MarkTimesFromMs(state);
  const bool move = savedFrom && *savedFrom != fromMs;
  if (move) {
    // A header from elsewhere may hold any value: a difference beyond int64 places no mark.
    int64_t shift = 0;
    const bool shiftFits = !__builtin_sub_overflow(*savedFrom, fromMs, &shift);
    // Marks with NoValue as type or time are passed over; shifting that time would turn it into an
    // ordinary one.
    auto live = [&](const MarkRecord& m) { return m.Type != NoValue && m.Time != NoValue; };
    // Every mark is checked before the first one moves, so a refusal changes nothing.
    for (int k = 1; k <= marks.NrMarks; ++k) {
      if (!live(marks[k])) continue;
      int64_t moved = 0;
      // The sum is made in 64 bits and must fit the table's 32-bit time. Landing exactly on
      // NoValue is refused as well, since the mark would then count as having no time.
      if (!shiftFits || __builtin_add_overflow(int64_t{marks[k].Time}, shift, &moved) || moved < INT32_MIN ||
          moved > INT32_MAX || moved == NoValue)
        throw FormatError(name + ": its marks were saved for the range from " + std::to_string(*savedFrom) +
                          " ms; the mark at " + std::to_string(marks[k].Time) +
                          " ms cannot be placed in a range from " + std::to_string(fromMs) +
                          " ms. Open the file with From (ms) = " + std::to_string(*savedFrom) + ".");
    }
    for (int k = 1; k <= marks.NrMarks; ++k)
      if (live(marks[k])) marks[k].Time = static_cast<int32_t>(int64_t{marks[k].Time} + shift);
  }
  // Stamped only after the marks have moved, so a refusal keeps the old start, and a second call
  // with the same fromMs shifts nothing.
  SetMarkTimesFromMs(state, fromMs);
  return move;
}

// Prepares the state for a recording without touching the disk. The header starts as zeros, so it
// has no saved start until SetMarkTimesFromMs adds one, while the file info already in the state
// is carried over.
void BindNewMarkFile(MarkFileState& state, const RecordingStore& store) {
  Header header{};
  header[0] = 255;
  header[1] = 255;
  PutInt16(header, HeaderLengthOffset, MarkHeaderBytes);
  PutInt16(header, NrChanInFrameOffset, store.NrChanInFrame);
  PutInt16(header, SampleBytesOffset, store.SampleBytes);
  PutInt16(header, HeaderWord90Offset, store.HeaderWord90);
  PutInt16(header, HeaderWord104Offset, store.HeaderWord104);
  RefreshNames(header, store.MatrixFileName, state.FileInfo);
  PutInt32(header, SigLengthOffset, store.SigLength);
  state.MarkFile = store.MarkFileName;
  state.MarkHeader = header;
  state.HeaderRecords16 = MarkHeaderBytes / MarkRecordBytes;
}

// State and memo change before the write, so they stay changed if it throws. The new file is a
// bare header, which ParseMarkFile reads as zero marks.
void CreateMarkFile(MarkFileState& state, const RecordingStore& store, std::vector<std::string>& memo) {
  BindNewMarkFile(state, store);
  memo.push_back("writing.." + FileNamePart(store.MatrixFileName));
  WriteFileAtomic(state.MarkFile, std::vector<uint8_t>(state.MarkHeader.begin(), state.MarkHeader.end()));
}

MarkReadResult ReadMarkFile(MarkFileState& state, MarkTable& marks, const std::string& path) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path, {MaxMarkFileBytes, "a mark file"});
  const MarkReadResult result = ParseMarkFile(bytes, path, state, marks);
  // Set only after parsing succeeds; after a refused file, WriteMarkFile still saves to the file
  // bound before.
  state.MarkFile = path;
  return result;
}

MarkReadResult ParseMarkFile(std::span<const uint8_t> bytes, const std::string& name, MarkFileState& state,
                             MarkTable& marks) {
  // Every check comes before the first change, so a refused file leaves table and state as they were.
  if (bytes.size() < MarkHeaderBytes) {
    throw FormatError(name + ": the file has only " + Text(bytes.size()) +
                      " bytes, fewer than the 4096-byte header of a mark file");
  }
  const int headerLength = Int16At(bytes, HeaderLengthOffset);
  if (headerLength <= 0) {
    throw FormatError(name + ": the header says the header is " + std::to_string(headerLength) +
                      " bytes long; the length must be positive");
  }
  if (static_cast<std::size_t>(headerLength) > bytes.size()) {
    throw FormatError(name + ": the header says the header is " + std::to_string(headerLength) +
                      " bytes long, but the whole file has only " + Text(bytes.size()) + " bytes");
  }
  // The records start at the header length rounded down to whole records: with 16-byte records,
  // 4100 gives 256 records and a start at 4096. That start never exceeds the checked length, so
  // the subtraction below cannot wrap. Bytes left over at the end that do not fill a record are
  // ignored.
  const int32_t headerRecords16 = headerLength / static_cast<int>(MarkRecordBytes);
  const std::size_t first = static_cast<std::size_t>(headerRecords16) * MarkRecordBytes;
  const std::size_t records = (bytes.size() - first) / MarkRecordBytes;
  if (records > static_cast<std::size_t>(MaxMarks)) {
    throw FormatError(name + ": the file holds " + Text(records) + " marks; the mark table holds at most " +
                      std::to_string(MaxMarks));
  }

  MarkReadResult result;
  for (std::size_t r = 0; r < records; ++r) {
    const auto stored = bytes.subspan(first + r * MarkRecordBytes, MarkRecordBytes);
    // Incremented before use, because the table's marks start at 1.
    MarkRecord& mark = marks[++result.NrMarks];
    mark.EleNr = Int16At(stored, 0);
    mark.Type = Int16At(stored, 2);
    mark.Time = Int32At(stored, 4);
    mark.Spare1 = Int16At(stored, 8);
    mark.Spare2 = Int16At(stored, 10);
    mark.Attribute = Int16At(stored, 12);
    mark.Spare3 = Int16At(stored, 14);
    // Not stored in the file, so each mark read starts out with 1.
    mark.Shown = 1;
  }
  marks.NrMarks = result.NrMarks;
  // The full 4096 bytes are kept even if the header gives another length; the size check at the
  // top guarantees they are there.
  std::copy_n(bytes.begin(), MarkHeaderBytes, state.MarkHeader.begin());
  state.HeaderRecords16 = headerRecords16;
  state.FileInfo = ShortStringAt(state.MarkHeader, FileInfoOffset);
  return result;
}

// Mirrors the field offsets of ParseMarkFile, so the two must change together. Mark k begins at
// 4096 + (k - 1) * MarkRecordBytes, which with 16-byte records puts mark 3 at 4128.
std::vector<uint8_t> MarkFileBytes(const MarkFileState& state, const MarkTable& marks) {
  std::vector<uint8_t> bytes(MarkHeaderBytes + static_cast<std::size_t>(marks.NrMarks) * MarkRecordBytes);
  std::copy(state.MarkHeader.begin(), state.MarkHeader.end(), bytes.begin());
  for (int k = 1; k <= marks.NrMarks; ++k) {
    const MarkRecord& mark = marks[k];
    const auto stored =
        std::span(bytes).subspan(MarkHeaderBytes + static_cast<std::size_t>(k - 1) * MarkRecordBytes);
    PutInt16(stored, 0, mark.EleNr);
    PutInt16(stored, 2, mark.Type);
    PutInt32(stored, 4, mark.Time);
    PutInt16(stored, 8, mark.Spare1);
    PutInt16(stored, 10, mark.Spare2);
    PutInt16(stored, 12, mark.Attribute);
    PutInt16(stored, 14, mark.Spare3);
  }
  return bytes;
}

void WriteMarkFile(MarkFileState& state, MarkTable& marks, const std::string& matrixFileName,
                   std::vector<std::string>& memo) {
  if (state.MarkFile.empty())
    throw InputOutputError(
        "The marks cannot be saved: no recording was opened completely, so there is no mark file "
        "to save them in.");
  // The new state is built aside and taken over only once the file is safely on disk. The header
  // length is set to 4096 because the records always follow the whole 4096-byte header.
  MarkFileState saved = state;
  // A file read with another header length is thereby saved in the standard layout, and
  // HeaderRecords16 is recalculated below to match.
  PutInt16(saved.MarkHeader, HeaderLengthOffset, MarkHeaderBytes);
  RefreshNames(saved.MarkHeader, matrixFileName, saved.FileInfo);
  WriteFileAtomic(saved.MarkFile, MarkFileBytes(saved, marks));

  saved.HeaderRecords16 = Int16At(saved.MarkHeader, HeaderLengthOffset) / static_cast<int>(MarkRecordBytes);
  // Reached only if the write did not throw; until then the state, the sequence numbers and
  // MarksChanged are untouched, so a failed save leaves the marks flagged as changed.
  state = std::move(saved);
  for (int k = 1; k <= marks.NrMarks; ++k)
    marks[k].SeqNr = static_cast<int16_t>(k);
  marks.MarksChanged = false;
  memo.push_back("NumWritten..1");
  memo.push_back("printer=" + state.FileInfo);
  memo.push_back("header=" + ShortStringAt(state.MarkHeader, FileInfoOffset));
}

}  // namespace velmora

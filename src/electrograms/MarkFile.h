#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "electrograms/MarkTable.h"
#include "recording/RecordingStore.h"

namespace velmora {

// The mark file: a 4096-byte little-endian header followed by one 16-byte record per slot of the
// mark table (EleNr int16, Type int16, Time int32, Spare1, Spare2, Attribute, Spare3 int16), in
// table order and including deleted slots. The file ends after the last record.

inline constexpr std::size_t MarkHeaderBytes = 4096;
inline constexpr std::size_t MarkRecordBytes = 16;

// What the mark file of the open recording carries from the open to every save: the header read or
// created then (saves refresh only the matrix name and the file information in it), the file
// information text, and the path the saves write to.
struct MarkFileState {
  std::array<uint8_t, MarkHeaderBytes> MarkHeader{};
  int32_t HeaderRecords16 = 0;  // the header length in 16-byte units
  std::string FileInfo;
  std::string MarkFile;
};

// The largest valid mark file: the longest header a 16-bit header length can give, a full table
// and a partial record after it. A larger file is refused by its size before it is read.
inline constexpr std::size_t MaxMarkFileBytes =
    32767 / MarkRecordBytes * MarkRecordBytes + std::size_t{MaxMarks} * MarkRecordBytes + MarkRecordBytes - 1;

// What a read brought in. Every record is kept, also one naming an electrode outside 1..256: such
// a mark is neither drawn nor mapped, but a save writes it back as it was read.
struct MarkReadResult {
  int32_t NrMarks = 0;  // records stored in the table
};

// Binds the state to store.MarkFileName and writes a new mark file there that holds only a fresh
// header (channel layout, matrix name, file information and signal length of the recording),
// replacing any file of that name. The binding holds even when the write fails, so a later save
// goes to this recording's file. The mark table is not changed. Throws InputOutputError.
void CreateMarkFile(MarkFileState& state, const RecordingStore& store, std::vector<std::string>& memo);

// Binds the state to store.MarkFileName with the same fresh header in memory only: no file is
// written until the marks are saved, so a recording on a read-only or shared drive leaves nothing
// beside it when it is only looked at.
void BindNewMarkFile(MarkFileState& state, const RecordingStore& store);

// Reads the mark file at path into the table (slots 1..NrMarks, shown) and its header into the
// state, and binds the state to path. A file that is not a valid mark file (also one larger than
// MaxMarkFileBytes) is refused with a FormatError naming it and the reason; then the table and the
// state are as they were.
MarkReadResult ReadMarkFile(MarkFileState& state, MarkTable& marks, const std::string& path);
// The same from the file's bytes in memory; `name` is used in messages. Does not bind a path.
MarkReadResult ParseMarkFile(std::span<const uint8_t> bytes, const std::string& name, MarkFileState& state,
                             MarkTable& marks);

// The marks of an EDF import are counted in ms from the first row imported, which lies From ms
// after the start of the EDF file; the header keeps that From (a tag, then an int64, in bytes the
// header leaves unused) so that the marks keep their moment in the file when it is opened again
// with another From. Empty for a header that holds no such field (one written before it existed,
// or of another kind of recording).
std::optional<int64_t> MarkTimesFromMs(const MarkFileState& state);
void SetMarkTimesFromMs(MarkFileState& state, int64_t fromMs);

// Makes the table's times count from fromMs: when the header names another From, every live mark
// (deleted slots stay as they are) moves by the difference, so it stays at its moment in the file;
// marks that then lie outside the range imported stay in the table and keep their moment through
// saves. A header without the field keeps the times as they are. Either way the header then names
// fromMs. When a mark could not be moved (its time would not fit, or would read as a deleted mark),
// a FormatError naming `name` says so and the table and the state are as they were. True when the
// marks were moved.
bool MoveMarkTimesTo(MarkFileState& state, MarkTable& marks, int64_t fromMs, const std::string& name);

// The whole file a save writes: the state's header followed by the records of slots 1..NrMarks.
std::vector<uint8_t> MarkFileBytes(const MarkFileState& state, const MarkTable& marks);

// Saves the table to the bound file with the matrix name and file information refreshed in the
// header. The file is replaced atomically: when the save fails, the previous file is unchanged, the
// state and MarksChanged stay as they were, and an InputOutputError says why. On success the slots
// are renumbered 1..NrMarks and MarksChanged is cleared.
void WriteMarkFile(MarkFileState& state, MarkTable& marks, const std::string& matrixFileName,
                   std::vector<std::string>& memo);

}  // namespace velmora

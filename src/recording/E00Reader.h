#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "recording/Progress.h"
#include "recording/RecordingStore.h"

namespace velmora {

// The E00 recording: a 4096-byte header followed by frames of NrChanInFrame little-endian int16
// samples. Every size the header gives is checked against the file before it is used; a file that
// does not fit is refused with a FormatError (or InputOutputError) naming the file and the reason.

// Reads the header of the file named by ElgFileName, derives the frame values, NrOfFramesinFile and
// InputKind (2), and keeps the header in E00Header.
void ReadHeader(RecordingStore& store);
// The same from the file's bytes in memory (file.size() is the file size); `name` is used in messages.
void ReadHeader(std::span<const uint8_t> file, const std::string& name, RecordingStore& store);

// Writes the matrix name, cut to 16 characters, into the length-prefixed field at offset 106 of the
// header in memory; the file is not changed.
void SetHeaderMatrixName(RecordingStore& store, const std::string& matrixName);

// Clears SignalBuf and reads the data frames after the header (the first data frame is skipped)
// into it, in large blocks; sets SigLength. Needs ReadHeader first.
void ReadDataBlockFromElectrogramFile(RecordingStore& store);
void ReadDataBlockFromElectrogramFile(std::span<const uint8_t> file, const std::string& name,
                                      RecordingStore& store);

// Fills all 256 columns of ElgData from SignalBuf, with the 20-sample moving mean when
// SmoothElectrograms is set, reporting 256 steps.
void LoadAllElectrograms(RecordingStore& store, Progress& progress);

// The means of 20 samples of 16 bits from their sums (each within -655360..655340), rounded to the
// nearest integer with halves to even: means[i] for sums[i], i < count.
void RoundedMeansOf20(const int32_t* sums, int32_t* means, int count);

// The mark file beside a recording: the first ".E" of the file name becomes ".M", so
// "D:\Data\gut12.E00" gives "D:\Data\gut12.M00"; folder names are left alone. The name is never
// the recording itself.
std::string DeriveMarkFileName(const std::string& elgFileName);
// The same rule for any file kept beside a recording, with `letter` in place of the "E": "C" gives
// the connections file "D:\Data\gut12.C00".
std::string DeriveCompanionFileName(const std::string& elgFileName, char letter);

}  // namespace velmora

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

// A text recording larger than this is refused by its size before it is read: 65,500 samples of
// 256 channels take well under it even with long numbers.
inline constexpr std::size_t MaxTextRecordingBytes = std::size_t{512} << 20;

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

// The whole file, refused by its size when larger than MaxTextRecordingBytes (and refused when it
// is a folder, a pipe or a device).
std::vector<uint8_t> ReadTextRecording(const std::string& path);
inline std::string_view AsText(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The mark file of a text recording: the path without its last 4 characters (".txt") followed by
// ".Mxt"; a file name of 4 characters or fewer keeps its name and gets ".Mxt" added.
std::string TextMarkFileName(const std::string& path);

// The capacities the imports are held to.
inline constexpr int32_t MaxTextChannels = 256;

}  // namespace velmora

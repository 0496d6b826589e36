#pragma once

#include <functional>
#include <string>

namespace velmora::tools {

// The value of channel k (from 1) at sample n (from 0), in the file's own unit.
using SampleValue = std::function<double(int n, int k)>;

// The four kinds of text recording, written as the instruments write them (CR LF line ends).

// NI: three header lines, then per line an 11-character date, a 12-character time and 64 values
// with six decimals.
std::string NIText(int lines, const SampleValue& value);
// Nashville: three header lines, then per line `channels` whole values, tab-delimited.
std::string NashvilleText(int samples, int channels, const SampleValue& value);
// Manchester: as NI, with `channels` values per line.
std::string ManchesterText(int samples, int channels, const SampleValue& value);
// Auckland: the ten header lines (announcing `announced` samples, -1: as many as written), then
// the values with two decimals, `perLine` of them on each line whatever the channel count.
std::string AucklandText(int samples, int channels, int samplingRate, const std::string& matrixName,
                         int perLine, const SampleValue& value, int announced = -1);

}  // namespace velmora::tools

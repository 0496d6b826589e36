/*
 * Builds each recording as one string, a header and then the values, asking the value function
 * sample by sample and, within a sample, channel by channel from 1. NI and Manchester share one
 * layout; Nashville has no date and time, and Auckland lets lines break inside a sample.
 */
#include "TextRecordingWriter.h"

#include <cstdio>

namespace velmora::tools {
namespace {

std::string Fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

// Date and time fields of 11 and 12 characters: "01/02/2003 " and "12:00:00.001".
std::string LeadingFields(int n) {
  char buffer[32];
  // Sample n counts as milliseconds after noon: n = 3723004 gives 13:02:03.004.
  std::snprintf(buffer, sizeof buffer, "01/02/2003 %02d:%02d:%02d.%03d", 12 + n / 3600000, n / 60000 % 60,
                n / 1000 % 60, n % 1000);
  return buffer;
}

std::string LinesWithFields(int samples, int channels, const SampleValue& value) {
  std::string text =
      "Velmora test recording\r\nchannels " + std::to_string(channels) + "\r\nDate Time Values\r\n";
  for (int n = 0; n < samples; ++n) {
    text += LeadingFields(n);
    // Each value brings its own tab, so one also parts the time from the first value.
    for (int k = 1; k <= channels; ++k)
      text += "\t" + Fixed(value(n, k), 6);
    text += "\r\n";
  }
  return text;
}

}  // namespace

std::string NIText(int lines, const SampleValue& value) {
  return LinesWithFields(lines, 64, value);
}

std::string ManchesterText(int samples, int channels, const SampleValue& value) {
  return LinesWithFields(samples, channels, value);
}

std::string NashvilleText(int samples, int channels, const SampleValue& value) {
  std::string text = "Nashville export\r\nsheet 1\r\n";
  for (int k = 1; k <= channels; ++k)
    text += (k > 1 ? "\tch" : "ch") + std::to_string(k);
  text += "\r\n";
  for (int n = 0; n < samples; ++n) {
    // The tab stands between values only, so no line starts with an empty field.
    for (int k = 1; k <= channels; ++k)
      text += (k > 1 ? "\t" : "") + Fixed(value(n, k), 0);
    text += "\r\n";
  }
  return text;
}

std::string AucklandText(int samples, int channels, int samplingRate, const std::string& matrixName,
                         int perLine, const SampleValue& value, int announced) {
  std::string text = "10\r\n" + std::to_string(channels) + "\r\n" +
                     std::to_string(announced < 0 ? samples : announced) + "\r\n" +
                     std::to_string(samplingRate) + "\r\n1.0\r\n" + matrixName +
                     "\r\nVelmora test recording\r\n0\r\n0\r\n0\r\n";
  // Counts the values on the current line and runs on across samples: with 3 channels and 4 per
  // line, the first line ends with channel 1 of sample 1.
  int onLine = 0;
  for (int n = 0; n < samples; ++n) {
    for (int k = 1; k <= channels; ++k) {
      text += (onLine > 0 ? " " : "") + Fixed(value(n, k), 2);
      if (++onLine == perLine) {
        text += "\r\n";
        onLine = 0;
      }
    }
  }
  // Ends a part-filled last line; a full one has its line end already.
  if (onLine > 0) text += "\r\n";
  return text;
}

}  // namespace velmora::tools

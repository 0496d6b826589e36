#include "recording/TextRecording.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

#include "recording/Constants.h"
#include "recording/DecimalText.h"
#include "recording/Errors.h"
#include "recording/Files.h"
#include "recording/Numeric.h"
#include "recording/PageArray.h"
#include "recording/RecordingStore.h"

namespace velmora {
namespace {

constexpr int FirstFieldWidth = 11;
constexpr int SecondFieldWidth = 12;
constexpr int SamplesPerStep = 100;
constexpr int32_t MinAucklandHeaderLines = 10;

bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

enum class NumberStatus { Valid, Invalid, OutOfRange, End };

// A token as the files write numbers: optional sign, digits with "." as decimal point, optional
// exponent. The whole token must be the number. One too small for a double (1e-400) is 0.
NumberStatus ParseNumber(std::string_view token, double& value) {
  const char* first = token.data();
  const char* last = first + token.size();
  DecimalNumber number;
  if (first == last || ScanDecimal(first, last, number) != last) return NumberStatus::Invalid;
  if (*first == '+') ++first;
  const auto [stop, error] = std::from_chars(first, last, value, std::chars_format::general);
  int32_t whole = 0;
  if (error == std::errc::result_out_of_range) {
    if (!ScaledToInt32(number, 0, whole)) return NumberStatus::OutOfRange;
    value = 0;
  }
  return NumberStatus::Valid;
}

// Walks through the text the way the recordings are read: by numbers, fixed-width fields and lines.
class TextCursor {
 public:
  explicit TextCursor(std::string_view text) : begin_(text.data()), p_(begin_), end_(begin_ + text.size()) {}

  bool AtEnd() const { return p_ >= end_; }

  // Past the next line end; nothing at the end of the text.
  void SkipLine() {
    while (p_ < end_) {
      const char c = *p_++;
      if (c == '\n') return;
      if (c == '\r') {
        if (p_ < end_ && *p_ == '\n') ++p_;
        return;
      }
    }
  }

  void SkipLines(int64_t count) {
    for (int64_t i = 0; i < count && p_ < end_; ++i)
      SkipLine();
  }

  // Up to width characters; the field ends early at a line end, which stays for what follows.
  void SkipField(int width) {
    for (int i = 0; i < width && p_ < end_ && !IsLineEnd(*p_); ++i)
      ++p_;
  }

  // The next number's characters, after any run of blanks and line ends; empty at the end.
  std::string_view NextToken() {
    while (p_ < end_ && IsBlank(*p_))
      ++p_;
    const char* start = p_;
    while (p_ < end_ && !IsBlank(*p_))
      ++p_;
    return {start, static_cast<std::size_t>(p_ - start)};
  }

  // The next number, after any run of blanks and line ends, with its characters in `token`. The
  // usual number is read where it stands; only one that is not valid is taken as a token first,
  // to say why.
  NumberStatus NextNumber(DecimalNumber& number, std::string_view& token) {
    while (p_ < end_ && IsBlank(*p_))
      ++p_;
    if (p_ >= end_) return NumberStatus::End;
    const char* stop = ScanDecimal(p_, end_, number);
    if (stop != p_ && (stop == end_ || IsBlank(*stop))) {
      token = {p_, static_cast<std::size_t>(stop - p_)};
      p_ = stop;
      return NumberStatus::Valid;
    }
    token = NextToken();
    return NumberStatus::Invalid;
  }

  // The rest of the current line, taken whole; the cursor moves past its line end.
  std::string_view RestOfLine() {
    const char* start = p_;
    while (p_ < end_ && !IsLineEnd(*p_))
      ++p_;
    const std::string_view line(start, static_cast<std::size_t>(p_ - start));
    SkipLine();
    return line;
  }

  // The line (from 1) that holds the character at `at`; counted only for a message.
  int64_t LineOf(const char* at) const {
    int64_t line = 1;
    for (const char* q = begin_; q < at; ++q) {
      if (*q == '\n' || (*q == '\r' && (q + 1 >= end_ || q[1] != '\n'))) ++line;
    }
    return line;
  }

 private:
  const char* begin_;
  const char* p_;
  const char* end_;
};

// 10^power written out.
std::string ScaleText(int32_t power) {
  return "1" + std::string(static_cast<std::size_t>(power), '0');
}

// Thrown by a read of the start of a file that reached the end of what was read.
struct MoreTextNeeded {};

// Reads the samples into `out`; split from the checks so that the loop stays small.
class SampleReader {
 public:
  // `whole`: the text is the whole file. Otherwise it is the start of one, and a read that reaches
  // its end throws MoreTextNeeded, since the rest of the file could change what it reads.
  SampleReader(std::string_view text, const std::string& name, const TextDataLayout& layout, bool whole)
      : cursor_(text), name_(name), layout_(layout), whole_(whole) {}

  void Read(TextSamples& out, Progress& progress) {
    cursor_.SkipLines(layout_.HeaderLines);
    const int32_t channels = layout_.Channels;
    int32_t* value = out.Values.data();
    for (int32_t n = 1; n <= layout_.Samples; ++n) {
      if (n % SamplesPerStep == 0) progress.Step("reading line nr = " + std::to_string(n));
      if (layout_.LeadingFields) {
        cursor_.SkipField(FirstFieldWidth);
        cursor_.SkipField(SecondFieldWidth);
      }
      for (int32_t k = 1; k <= channels; ++k)
        *value++ = ReadValue(n, k, out);
      if (layout_.OneLinePerSample) cursor_.SkipLine();
    }
    if (!whole_ && cursor_.AtEnd()) throw MoreTextNeeded{};
  }

 private:
  int32_t ReadValue(int32_t n, int32_t k, TextSamples& out) {
    DecimalNumber number;
    std::string_view token;
    const NumberStatus status = cursor_.NextNumber(number, token);
    if (status == NumberStatus::End) {
      if (k == layout_.Channels && layout_.KeepLastUnscaled)
        out.LastUnscaled[static_cast<std::size_t>(n - 1)] = 0;
      return 0;
    }
    if (status == NumberStatus::Invalid) Refuse(token, n, k, " is not a valid number");
    int32_t scaled = 0;
    if (!ScaledToInt32(number, layout_.ScalePower, scaled)) {
      Refuse(token, n, k,
             " is too large: multiplied by " + ScaleText(layout_.ScalePower) +
                 " it is beyond the range of a stored sample (-2147483648 to 2147483647)");
    }
    if (k == layout_.Channels && layout_.KeepLastUnscaled) {
      // Within the range whenever the scaled value is: the scale is 1 or more.
      int32_t unscaled = 0;
      ScaledToInt32(number, 0, unscaled);
      out.LastUnscaled[static_cast<std::size_t>(n - 1)] = unscaled;
    }
    return scaled;
  }

  [[noreturn]] void Refuse(std::string_view token, int32_t n, int32_t k, const std::string& why) const {
    // A number cut off by the end of the start read is judged once the rest of it is there.
    if (!whole_ && cursor_.AtEnd()) throw MoreTextNeeded{};
    throw ConversionError(name_ + ", line " + std::to_string(cursor_.LineOf(token.data())) + ", sample " +
                          std::to_string(n) + ", channel " + std::to_string(k) + ": " + Quoted(token) + why);
  }

  TextCursor cursor_;
  const std::string& name_;
  const TextDataLayout& layout_;
  bool whole_;
};

// The first number of the next header line, rounded; the rest of the line is skipped. The end of
// the file reads as 0.
double HeaderNumber(TextCursor& cursor, const std::string& name, const char* what) {
  const std::string_view token = cursor.NextToken();
  double value = 0;
  if (!token.empty() && ParseNumber(token, value) != NumberStatus::Valid) {
    throw ConversionError(name + ", line " + std::to_string(cursor.LineOf(token.data())) + ": " +
                          Quoted(token) + " is not a valid number (expected " + what + ")");
  }
  cursor.SkipLine();
  return value;
}

}  // namespace

namespace {

TextSamples ParseSamples(std::string_view text, const std::string& name, const TextDataLayout& layout,
                         Progress& progress, bool whole) {
  if (layout.Channels < 1 || layout.Channels > MaxTextChannels) {
    throw FormatError(name + ": " + std::to_string(layout.Channels) +
                      " channels were asked for; 1 to 256 are supported");
  }
  if (layout.Samples < 0 || layout.Samples > MaxElgRows) {
    throw FormatError(name + ": " + std::to_string(layout.Samples) +
                      " samples were asked for; 0 to 65535 are supported");
  }
  TextSamples out;
  out.Samples = layout.Samples;
  out.Channels = layout.Channels;
  out.Values.resize(static_cast<std::size_t>(layout.Samples) * static_cast<std::size_t>(layout.Channels));
  if (layout.KeepLastUnscaled) out.LastUnscaled.resize(static_cast<std::size_t>(layout.Samples));
  progress.Begin("reading line nr = 0", layout.Samples / SamplesPerStep);
  SampleReader(text, name, layout, whole).Read(out, progress);
  return out;
}

AucklandHeader ParseHeader(std::string_view text, const std::string& name, bool whole);

}  // namespace

TextSamples ParseTextSamples(std::string_view text, const std::string& name, const TextDataLayout& layout,
                             Progress& progress) {
  return ParseSamples(text, name, layout, progress, true);
}

void StoreTextSamples(const TextSamples& samples, RecordingStore& store) {
  ZeroPages(store.ElgData.get(), static_cast<std::size_t>(MaxElgRows) * MaxChannels * sizeof(int32_t));
  const std::size_t channels = static_cast<std::size_t>(samples.Channels);
  for (int32_t n = 0; n < samples.Samples; ++n) {
    const int32_t* row = samples.Values.data() + static_cast<std::size_t>(n) * channels;
    std::copy_n(row, channels, &store.Elg(n + 1, samples.FirstChannel));
  }
  SumAllBlocks(store, samples.Samples);
  store.LoadedRows = samples.Samples;
  store.FirstLoadedChannel = samples.FirstChannel;
  store.LastLoadedChannel = LastChannelOf(samples);
}

AucklandHeader ParseAucklandHeader(std::string_view text, const std::string& name) {
  return ParseHeader(text, name, true);
}

namespace {

AucklandHeader ParseHeader(std::string_view text, const std::string& name, bool whole) {
  TextCursor cursor(text);
  AucklandHeader h;
  h.NrHeaderLines = Round(HeaderNumber(cursor, name, "the number of header lines"));
  const double channels = HeaderNumber(cursor, name, "the number of channels");
  const double samples = HeaderNumber(cursor, name, "the number of samples");
  h.SamplingRate = HeaderNumber(cursor, name, "the sampling rate");
  h.AucklandCalibration = HeaderNumber(cursor, name, "the calibration");
  h.MatrixFileName = std::string(cursor.RestOfLine());
  h.Comments = std::string(cursor.RestOfLine());
  if (!whole && cursor.AtEnd()) throw MoreTextNeeded{};
  h.NrTraces = Round(channels);
  h.NrSamples = Round(samples);
  h.SamplingF = Round(h.SamplingRate);
  // Fewer would start the data inside the ten lines read above, taking their texts for numbers.
  if (h.NrHeaderLines < MinAucklandHeaderLines) {
    throw FormatError(name + ", line 1: the header gives " + std::to_string(h.NrHeaderLines) +
                      " header lines; the header has at least 10");
  }
  if (h.NrTraces < 1 || h.NrTraces > MaxTextChannels) {
    throw FormatError(name + ", line 2: the header gives " + std::to_string(h.NrTraces) +
                      " channels; 1 to 256 are supported");
  }
  if (h.NrSamples < 0) {
    throw FormatError(name + ", line 3: the header gives " + std::to_string(h.NrSamples) +
                      " samples; the number cannot be negative");
  }
  return h;
}

}  // namespace

TextRecordingFile::TextRecordingFile(const std::string& path) : path_(path), fd_(OpenRegularFile(path)) {}

TextRecordingFile::~TextRecordingFile() {
  ::close(fd_);
}

bool TextRecordingFile::ReadUpTo(std::size_t size) {
  if (atEnd_) return false;
  const std::size_t before = bytes_.size();
  bytes_.resize(std::max(size, before));
  std::size_t done = before;
  while (done < bytes_.size()) {
    const ssize_t n = ::read(fd_, bytes_.data() + done, bytes_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw InputOutputError(path_ + ": cannot be read (" + std::strerror(errno) + ")");
    if (n == 0) {
      atEnd_ = true;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  bytes_.resize(done);
  return true;
}

template <typename Parse>
auto TextRecordingFile::ParseStart(std::size_t first, std::size_t limit, const std::string& what,
                                   Parse&& parse) {
  ReadUpTo(std::min(first, limit));
  for (;;) {
    try {
      return parse(std::string_view(bytes_.data(), bytes_.size()), atEnd_);
    } catch (const MoreTextNeeded&) {
      if (bytes_.size() >= limit) {
        throw FormatError(path_ + ": its first " + std::to_string(limit) + " bytes do not hold " + what +
                          "; no more of the file is read");
      }
      // Twice as much, until the file ends: the parses together read at most twice the text
      // that was needed.
      ReadUpTo(std::min(std::max<std::size_t>(bytes_.size() * 2, first), limit));
    }
  }
}

TextSamples TextRecordingFile::Samples(const TextDataLayout& layout, Progress& progress) {
  // Room for the header and for every number at 16 characters: most files are read at once.
  const std::size_t guess =
      (std::size_t{1} << 20) + (static_cast<std::size_t>(std::max(layout.Samples, 0)) *
                                (static_cast<std::size_t>(std::max(layout.Channels, 0)) * 16 + 64));
  const std::string what = std::to_string(layout.Samples) + " samples of " + std::to_string(layout.Channels) +
                           " channels after " + std::to_string(layout.HeaderLines) + " header lines";
  return ParseStart(guess, MaxTextRecordingStart, what, [&](std::string_view text, bool whole) {
    return ParseSamples(text, path_, layout, progress, whole);
  });
}

AucklandHeader TextRecordingFile::Auckland() {
  return ParseStart(std::size_t{64} << 10, MaxTextHeaderStart, "the ten lines of an Auckland header",
                    [&](std::string_view text, bool whole) { return ParseHeader(text, path_, whole); });
}

std::string TextMarkFileName(const std::string& path) {
  if (FileNamePart(path).size() <= 4) return path + ".Mxt";
  return path.substr(0, path.size() - 4) + ".Mxt";
}

}  // namespace velmora

#include "recording/E00Reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "recording/Constants.h"
#include "recording/Errors.h"
#include "recording/Files.h"
#include "recording/PageArray.h"

namespace velmora {
namespace {

constexpr std::size_t HeaderBytes = 4096;
constexpr std::size_t MatrixNameOffset = 106;
constexpr std::size_t MatrixNameChars = 16;
constexpr int SmoothingWidth = 20;
constexpr int ProgressSteps = 256;
// Bytes asked of the kernel per read: large enough that the per-call cost vanishes.
constexpr std::size_t ReadBlockBytes = std::size_t{8} << 20;
// A data block is read by up to MaxReadThreads threads, each taking at least ReadPartBytes, in parts
// that start on large-page boundaries of the buffer.
constexpr std::size_t MaxReadThreads = 4;
constexpr std::size_t ReadPartBytes = std::size_t{4} << 20;
constexpr std::size_t ReadPartAlignment = std::size_t{2} << 20;

std::string Text(int64_t value) {
  return std::to_string(value);
}

// Closes the file on every path out of a function.
class OpenFile {
 public:
  explicit OpenFile(const std::string& path) : fd_(OpenRegularFile(path)) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() { ::close(fd_); }

  uint64_t Size(const std::string& path) const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0)
      throw InputOutputError(path + ": cannot be read (" + std::strerror(errno) + ")");
    return static_cast<uint64_t>(info.st_size);
  }

  // Reads up to count bytes from offset on, in large blocks; fewer only at the end of the file.
  // On a read error, error is set to errno and the bytes read so far are returned.
  std::size_t ReadAt(uint8_t* target, std::size_t count, uint64_t offset, int& error) const {
    std::size_t done = 0;
    error = 0;
    while (done < count) {
      const std::size_t ask = std::min(ReadBlockBytes, count - done);
      const ssize_t n = ::pread(fd_, target + done, ask, static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = errno;
        break;
      }
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    return done;
  }

 private:
  int fd_;
};

int16_t Int16At(std::span<const uint8_t> bytes, std::size_t offset) {
  return static_cast<int16_t>(static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8)));
}

// Checks the fixed part of the header against the file size and stores the frame layout.
// Nothing in the store changes when the file is refused.
void ParseHeader(std::span<const uint8_t> header, uint64_t fileSize, const std::string& name,
                 RecordingStore& store) {
  if (fileSize == 0)
    throw FormatError(name + ": the file is empty; an E00 recording starts with a 4096-byte header");
  if (fileSize < HeaderBytes) {
    throw FormatError(name + ": the file has only " + Text(static_cast<int64_t>(fileSize)) +
                      " bytes, fewer than the 4096-byte header of an E00 recording");
  }
  const int headerLength = Int16At(header, 2);
  const int nrChannels = Int16At(header, 86);
  const int sampleBytes = Int16At(header, 88);
  if (headerLength <= 0) {
    throw FormatError(name + ": the header says the header is " + Text(headerLength) +
                      " bytes long; the length must be positive");
  }
  if (static_cast<uint64_t>(headerLength) > fileSize) {
    throw FormatError(name + ": the header says the header is " + Text(headerLength) +
                      " bytes long, but the whole file has only " + Text(static_cast<int64_t>(fileSize)) +
                      " bytes");
  }
  if (sampleBytes != 2) {
    throw FormatError(name + ": the header says " + Text(sampleBytes) +
                      " bytes per sample; only 2-byte (16-bit) samples are supported");
  }
  const int frameBytes = sampleBytes * nrChannels;
  if (frameBytes <= 0) {
    throw FormatError(name + ": the header says " + Text(nrChannels) +
                      " channels per frame, which makes frames of " + Text(frameBytes) +
                      " bytes; a frame needs at least one channel");
  }
  if (nrChannels > MaxChannels) {
    throw FormatError(name + ": the header says " + Text(nrChannels) +
                      " channels per frame; at most 256 are supported");
  }
  const int headerFrames = headerLength / frameBytes;
  const int64_t dataFrames =
      static_cast<int64_t>(fileSize / static_cast<uint64_t>(frameBytes)) - headerFrames;
  if (dataFrames > MaxElgRows) {
    throw FormatError(name + ": the file holds " + Text(dataFrames) +
                      " data frames; at most 65535 are supported");
  }
  store.NrChanInFrame = nrChannels;
  store.SampleBytes = sampleBytes;
  store.HeaderWord90 = Int16At(header, 90);
  store.HeaderWord104 = Int16At(header, 104);
  store.FrameBytes = frameBytes;
  store.HeaderFrames = headerFrames;
  store.NrOfFramesinFile = static_cast<int32_t>(dataFrames);
  store.InputKind = InputKind::M00;
  std::copy_n(header.begin(), HeaderBytes, store.E00Header.begin());
}

// The frame layout in the store must be one ReadHeader accepts, since every index into SignalBuf
// and ElgData is computed from it.
void CheckLayout(const RecordingStore& store, const std::string& name) {
  const bool valid = store.NrChanInFrame >= 1 && store.NrChanInFrame <= MaxChannels &&
                     store.FrameBytes == 2 * store.NrChanInFrame && store.HeaderFrames >= 0 &&
                     store.NrOfFramesinFile >= 0 && store.NrOfFramesinFile <= MaxElgRows;
  if (!valid) throw FormatError(name + ": the frame layout is not known; the header must be read first");
}

// Where the frames to read lie in the file: from file frame HeaderFrames + 1 (the first frame after
// the header is left out) to the last whole frame.
struct DataBlock {
  uint64_t Offset;
  std::size_t Bytes;
};

DataBlock LocateData(const RecordingStore& store, const std::string& name) {
  CheckLayout(store, name);
  const uint64_t frameBytes = static_cast<uint64_t>(store.FrameBytes);
  const std::size_t frames =
      store.NrOfFramesinFile >= 2 ? static_cast<std::size_t>(store.NrOfFramesinFile - 1) : 0;
  return {(static_cast<uint64_t>(store.HeaderFrames) + 1) * frameBytes,
          frames * static_cast<std::size_t>(frameBytes)};
}

uint8_t* SignalBytes(RecordingStore& store) {
  return reinterpret_cast<uint8_t*>(store.SignalBuf.get());
}

// After `done` of the block's bytes have been copied into SignalBuf: the rest of SignalBuf is
// zeroed, which leaves it as if it had been cleared before the read, the samples are put into the
// machine's byte order, and a block that could not be read whole is reported (readError is the
// errno of a failed read, 0 when the file just ended early).
void FinishRead(RecordingStore& store, const std::string& name, const DataBlock& block, std::size_t done,
                int readError) {
  const std::size_t values = done / 2;
  int16_t* samples = store.SignalBuf.get();
  ZeroPages(samples + values, (SignalBufValues - values) * sizeof(int16_t));
  if constexpr (std::endian::native == std::endian::big) {
    for (std::size_t i = 0; i < values; ++i) {
      const auto u = static_cast<uint16_t>(samples[i]);
      samples[i] = static_cast<int16_t>(static_cast<uint16_t>((u >> 8) | (u << 8)));
    }
  }
  if (readError != 0) throw InputOutputError(name + ": cannot be read (" + std::strerror(readError) + ")");
  if (done < block.Bytes) {
    throw InputOutputError(name + ": the file ended after " + Text(static_cast<int64_t>(done)) + " of " +
                           Text(static_cast<int64_t>(block.Bytes)) +
                           " bytes of samples; it is shorter than when its header was read");
  }
  store.SigLength = store.NrOfFramesinFile;
}

// The 20-sample mean, rounded to the nearest integer with halves to even, computed exactly in
// integers. The sum of 20 int16 values lies in -655360..655340, so the shifted sum is never negative.
int32_t RoundedMeanOf20(int32_t sum) {
  const auto shifted = static_cast<uint32_t>(sum + SmoothingWidth * 32768);
  const uint32_t quotient = shifted / SmoothingWidth;
  const uint32_t remainder = shifted % SmoothingWidth;
  const uint32_t up =
      static_cast<uint32_t>(remainder > 10) | (static_cast<uint32_t>(remainder == 10) & quotient);
  return static_cast<int32_t>(quotient + (up & 1u)) - 32768;
}

}  // namespace

void RoundedMeansOf20(const int32_t* sums, int32_t* means, int count) {
  int i = 0;
#if defined(__SSE2__)
  // A sum of 20 values of 16 bits takes at most 21 bits, so it is exact as a float, and so is a
  // quotient that ends in a half; every other quotient lies at least 1/20 from a half, far beyond a
  // float's error below 32768. The conversion to integers, which in the default rounding mode
  // rounds halves to even, then gives the exact mean rounded, four channels at a time.
  const __m128 twenty = _mm_set1_ps(static_cast<float>(SmoothingWidth));
  for (; i + 4 <= count; i += 4) {
    const __m128i sum = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(means + i),
                     _mm_cvtps_epi32(_mm_div_ps(_mm_cvtepi32_ps(sum), twenty)));
  }
#endif
  for (; i < count; ++i)
    means[i] = RoundedMeanOf20(sums[i]);
}

namespace {

// Rows are filled in chunks of about a megabyte of ElgData, each in one pass, by a few threads: a
// few already use the memory bandwidth a load needs.
constexpr int ChunkRows = 1024;
constexpr unsigned MaxFillThreads = 4;

// Rows 1..rows of ElgData, chunk by chunk: fillChunk(rowBegin, rowEnd) fills rows rowBegin + 1 ..
// rowEnd from SignalBuf alone, so chunks may be filled in any order and side by side. The caller's
// thread fills chunks too and reports step c of 256 once c / 256 of the rows are done.
template <typename FillChunk>
void FillRows(int rows, Progress& progress, const std::string& stepCaption, const FillChunk& fillChunk) {
  const int chunks = (rows + ChunkRows - 1) / ChunkRows;
  std::atomic<int> nextChunk = 0;
  std::atomic<int> rowsDone = 0;
  // Fills one chunk; false when none is left.
  auto fillNext = [&] {
    const int chunk = nextChunk.fetch_add(1, std::memory_order_relaxed);
    if (chunk >= chunks) return false;
    const int rowEnd = std::min(rows, (chunk + 1) * ChunkRows);
    fillChunk(chunk * ChunkRows, rowEnd);
    rowsDone.fetch_add(rowEnd - chunk * ChunkRows, std::memory_order_release);
    rowsDone.notify_one();
    return true;
  };
  int step = 1;
  auto reportDone = [&](int done) {
    for (; step <= ProgressSteps && static_cast<int64_t>(rows) * step / ProgressSteps <= done; ++step)
      progress.Step(stepCaption + std::to_string(step));
  };
  // The helpers are joined at the end of this block, before the last steps are reported.
  {
    const unsigned threads = std::min({std::max(std::thread::hardware_concurrency(), 1u), MaxFillThreads,
                                       static_cast<unsigned>(std::max(chunks, 1))});
    std::vector<std::jthread> helpers;
    try {
      while (helpers.size() + 1 < threads)
        helpers.emplace_back([&] {
          while (fillNext()) {
          }
        });
    } catch (const std::system_error&) {
      // Fewer helpers only make the load slower: the chunks they would have filled are still taken.
    }
    while (fillNext())
      reportDone(rowsDone.load(std::memory_order_acquire));
    for (int done = rowsDone.load(std::memory_order_acquire); done < rows;
         done = rowsDone.load(std::memory_order_acquire)) {
      reportDone(done);
      rowsDone.wait(done, std::memory_order_acquire);
    }
  }
  reportDone(rows);
}

}  // namespace

void ReadHeader(std::span<const uint8_t> file, const std::string& name, RecordingStore& store) {
  ParseHeader(file.first(std::min(file.size(), HeaderBytes)), file.size(), name, store);
}

void ReadHeader(RecordingStore& store) {
  const std::string& name = store.ElgFileName;
  const OpenFile file(name);
  const uint64_t size = file.Size(name);
  std::array<uint8_t, HeaderBytes> header{};
  int error = 0;
  const std::size_t got =
      file.ReadAt(header.data(), static_cast<std::size_t>(std::min<uint64_t>(size, HeaderBytes)), 0, error);
  if (error != 0) throw InputOutputError(name + ": cannot be read (" + std::strerror(error) + ")");
  ParseHeader(std::span<const uint8_t>(header.data(), got), got < HeaderBytes ? got : size, name, store);
}

void SetHeaderMatrixName(RecordingStore& store, const std::string& matrixName) {
  const std::size_t length = std::min(matrixName.size(), MatrixNameChars);
  store.E00Header[MatrixNameOffset] = static_cast<uint8_t>(length);
  std::copy_n(matrixName.begin(), length, store.E00Header.begin() + MatrixNameOffset + 1);
}

void ReadDataBlockFromElectrogramFile(std::span<const uint8_t> file, const std::string& name,
                                      RecordingStore& store) {
  const DataBlock block = LocateData(store, name);
  const std::size_t available = file.size() > block.Offset ? file.size() - block.Offset : 0;
  const std::size_t done = std::min(block.Bytes, available);
  if (done > 0)
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(block.Offset), done, SignalBytes(store));
  FinishRead(store, name, block, done, 0);
}

void ReadDataBlockFromElectrogramFile(RecordingStore& store) {
  const std::string& name = store.ElgFileName;
  const DataBlock block = LocateData(store, name);
  const OpenFile file(name);
  // The block is read in a few parts side by side: on a first load most of the time goes to the
  // system's first touch of the buffer's pages, which several threads take on at once. A part
  // that comes back short ends the block there; the parts after it do not count.
  const std::size_t parts = std::clamp<std::size_t>(block.Bytes / ReadPartBytes, 1, MaxReadThreads);
  const std::size_t partBytes =
      (block.Bytes / parts + ReadPartAlignment - 1) / ReadPartAlignment * ReadPartAlignment;
  std::vector<std::size_t> got(parts, 0);
  std::vector<int> errors(parts, 0);
  auto readPart = [&](std::size_t p) {
    const std::size_t begin = std::min(block.Bytes, p * partBytes);
    const std::size_t count = std::min(block.Bytes, begin + partBytes) - begin;
    got[p] = file.ReadAt(SignalBytes(store) + begin, count, block.Offset + begin, errors[p]);
  };
  {
    std::vector<std::jthread> helpers;
    try {
      for (std::size_t p = 1; p < parts; ++p)
        helpers.emplace_back(readPart, p);
    } catch (const std::system_error&) {
      // The parts no thread took are read below, one after the other.
    }
    readPart(0);
    for (std::size_t p = helpers.size() + 1; p < parts; ++p)
      readPart(p);
  }
  std::size_t done = 0;
  int error = 0;
  for (std::size_t p = 0; p < parts; ++p) {
    done += got[p];
    error = errors[p];
    const std::size_t begin = std::min(block.Bytes, p * partBytes);
    if (error != 0 || got[p] < std::min(block.Bytes, begin + partBytes) - begin) break;
  }
  FinishRead(store, name, block, done, error);
}

void LoadAllElectrograms(RecordingStore& store, Progress& progress) {
  CheckLayout(store, store.ElgFileName);
  const int frames = store.NrOfFramesinFile;
  const std::size_t stride = static_cast<std::size_t>(store.NrChanInFrame);
  const int rows = std::max(frames - SmoothingWidth, 1);
  // The file's first data frame is never read, so the mean of the last row written takes in a
  // frame past the ones read: only the rows before it hold the recording alone.
  store.LoadedRows = store.SmoothElectrograms ? std::clamp(frames - SmoothingWidth - 1, 0, rows) : rows;
  store.FirstLoadedChannel = 1;
  store.LastLoadedChannel = std::clamp(store.NrChanInFrame, 0, MaxChannels);
  const int16_t* signal = store.SignalBuf.get();
  auto frame = [signal, stride](int k) { return signal + static_cast<std::size_t>(k) * stride; };

  BeginBlockSums(store);
  if (!store.SmoothElectrograms) {
    progress.Begin("Reading electrograms ...", ProgressSteps);
    FillRows(rows, progress, "Reading electrogram nr = ", [&](int rowBegin, int rowEnd) {
      for (int i = rowBegin; i < rowEnd; ++i)
        std::copy_n(frame(i), MaxChannels, &store.Elg(i + 1, 1));
      SumChunkBlocks(store, rowBegin, rowEnd);
    });
    EndBlockSums(store, rows);
    return;
  }

  // Row i + 1 is the mean of frames i + 1 .. i + 20; the 256 sums move on by one frame per row.
  progress.Begin("Smoothing electrograms ...", ProgressSteps);
  FillRows(rows, progress, "Smoothing electrogram nr = ", [&](int rowBegin, int rowEnd) {
    // Sums and means in local arrays: loops between them and ElgData would need alias checks and be
    // left scalar.
    std::array<int32_t, MaxChannels> sums{};
    for (int j = 1; j <= SmoothingWidth; ++j) {
      const int16_t* in = frame(rowBegin + j);
      for (int c = 0; c < MaxChannels; ++c)
        sums[c] += in[c];
    }
    std::array<int32_t, MaxChannels> means;
    for (int i = rowBegin; i < rowEnd; ++i) {
      RoundedMeansOf20(sums.data(), means.data(), MaxChannels);
      std::copy(means.begin(), means.end(), &store.Elg(i + 1, 1));
      if (i + 1 == rows) break;
      const int16_t* leaving = frame(i + 1);
      const int16_t* entering = frame(i + 1 + SmoothingWidth);
      for (int c = 0; c < MaxChannels; ++c)
        sums[c] += entering[c] - leaving[c];
    }
    SumChunkBlocks(store, rowBegin, rowEnd);
  });
  EndBlockSums(store, rows);
}

std::string DeriveCompanionFileName(const std::string& elgFileName, char letter) {
  // Only the file name is looked at, so the file sits beside its recording even when a folder
  // name holds ".E".
  const std::size_t nameStart = elgFileName.size() - FileNamePart(elgFileName).size();
  const std::size_t dotE = elgFileName.find(".E", nameStart);
  if (dotE != std::string::npos) {
    std::string companion = elgFileName;
    companion[dotE + 1] = letter;
    return companion;
  }
  // Never the recording itself: a lowercase extension gets a lowercase letter, anything else a suffix.
  const std::string extension = FileExtension(elgFileName);
  if (extension.size() >= 2 && extension[1] == 'e') {
    std::string companion = elgFileName;
    companion[elgFileName.size() - extension.size() + 1] =
        static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return companion;
  }
  return elgFileName + "." + letter + "00";
}

std::string DeriveMarkFileName(const std::string& elgFileName) {
  return DeriveCompanionFileName(elgFileName, 'M');
}

}  // namespace velmora

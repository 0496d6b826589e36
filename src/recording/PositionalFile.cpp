/*
 * Reads byte ranges of one open file at explicit offsets. The constructor opens the descriptor and
 * the destructor closes it. ReadAt builds on ReadUpTo and turns a short count into an error. pread
 * leaves the file position alone, so no read depends on where another ended.
 */
#include "recording/PositionalFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "recording/Errors.h"
#include "recording/Files.h"

namespace velmora {

PositionalFile::PositionalFile(const std::string& path)
    : name_(FileNamePart(path)), fd_(OpenRegularFile(path)) {}

PositionalFile::~PositionalFile() {
  ::close(fd_);
}

std::size_t PositionalFile::ReadUpTo(int64_t offset, uint8_t* to, std::size_t size) const {
  std::size_t done = 0;
  // pread may return fewer bytes than asked for, so the loop goes on from offset + done.
  while (done < size) {
    const ssize_t n =
        ::pread(fd_, to + done, size - done, static_cast<off_t>(offset + static_cast<int64_t>(done)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw InputOutputError(name_ + ": cannot be read (" + std::strerror(errno) + ")");
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

void PositionalFile::ReadAt(int64_t offset, uint8_t* to, std::size_t size) const {
  const std::size_t done = ReadUpTo(offset, to, size);
  // With offset 100, size 50 and 20 bytes read, the message gives 120 and 150.
  if (done < size)
    throw FormatError(name_ + ": the file ends at byte " +
                      std::to_string(offset + static_cast<int64_t>(done)) + " where its header promises " +
                      std::to_string(offset + static_cast<int64_t>(size)) +
                      ": it was cut short while it was read; nothing of it is taken");
}

int64_t PositionalFile::Size() const {
  struct stat info {};
  if (::fstat(fd_, &info) != 0)
    throw InputOutputError(name_ + ": cannot be read (" + std::strerror(errno) + ")");
  return info.st_size;
}

}  // namespace velmora

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace velmora {

// A file read by ranges at given offsets, never mapped: a file that another program shortens while
// it is read gives a short read, which is refused with a message, where a mapping would kill the
// program. Only the ranges asked for are read.
class PositionalFile {
 public:
  explicit PositionalFile(const std::string& path);
  ~PositionalFile();
  PositionalFile(const PositionalFile&) = delete;
  PositionalFile& operator=(const PositionalFile&) = delete;

  // Reads up to `size` bytes at `offset` into `to` and returns how many there were before the end
  // of the file; a failed read throws InputOutputError naming the file.
  std::size_t ReadUpTo(int64_t offset, uint8_t* to, std::size_t size) const;
  // Reads `size` bytes at `offset` into `to`. A file that ends before the last of them is refused
  // with a FormatError saying that it was cut short while it was read; a failed read throws
  // InputOutputError. Both name the file.
  void ReadAt(int64_t offset, uint8_t* to, std::size_t size) const;
  // The length of the file now.
  int64_t Size() const;

 private:
  std::string name_;
  int fd_;
};

}  // namespace velmora

#include "recording/PageArray.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <new>

namespace velmora {
namespace {

// The size of the system's large pages on x86-64 and most arm64 systems.
constexpr std::size_t LargePageBytes = std::size_t{2} << 20;

}  // namespace

void PageRelease::operator()(void* pages) const {
  if (pages != nullptr) ::munmap(pages, Bytes);
}

void* TakeZeroPages(std::size_t bytes) {
  if (bytes < LargePageBytes) {
    void* pages = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) throw std::bad_alloc();
    return pages;
  }
  // A big array starts on a large-page boundary and asks for large pages: filling it then costs one
  // fault per 2 MiB instead of one per 4 KiB, which on a first load of the largest recording is
  // most of the time spent. The address range is taken a large page longer and trimmed at both
  // ends, so that only [start, start + bytes) stays mapped.
  const std::size_t reserved = bytes + LargePageBytes;
  void* range = ::mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (range == MAP_FAILED) throw std::bad_alloc();
  const auto begin = reinterpret_cast<uintptr_t>(range);
  const uintptr_t start = (begin + LargePageBytes - 1) / LargePageBytes * LargePageBytes;
  const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  const uintptr_t end = (start + bytes + page - 1) / page * page;
  if (start > begin) ::munmap(range, start - begin);
  if (begin + reserved > end) ::munmap(reinterpret_cast<void*>(end), begin + reserved - end);
  // Without large pages (a system that has them off) the array works the same with small ones.
  ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(start);
}

void ZeroPages(void* from, std::size_t bytes) {
  const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<uintptr_t>(from);
  const uintptr_t end = begin + bytes;
  // Only pages wholly inside the range may be dropped. With 4096-byte pages, bytes 5000 to 20000
  // drop 8192 to 16384.
  const uintptr_t firstPage = (begin + page - 1) / page * page;
  const uintptr_t lastPage = end / page * page;
  // Without a whole page inside, firstPage can lie past the end.
  if (firstPage >= lastPage) {
    std::memset(from, 0, bytes);
    return;
  }
  std::memset(from, 0, firstPage - begin);
  std::memset(reinterpret_cast<void*>(lastPage), 0, end - lastPage);
  // Private anonymous pages read as zeros again once dropped; should the system refuse, they are
  // written.
  void* pages = reinterpret_cast<void*>(firstPage);
  if (::madvise(pages, lastPage - firstPage, MADV_DONTNEED) != 0) std::memset(pages, 0, lastPage - firstPage);
}

}  // namespace velmora

/*
 * Large zeroed buffers are mapped straight from the system, and the deleter unmaps them with the
 * byte count it was given at creation. Clearing drops whole pages and writes only the partial ones
 * at either end.
 */
#include "recording/PageArray.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <new>

namespace velmora {

void PageRelease::operator()(void* pages) const {
  if (pages != nullptr) ::munmap(pages, Bytes);
}

void* TakeZeroPages(std::size_t bytes) {
  void* pages = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  return pages;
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

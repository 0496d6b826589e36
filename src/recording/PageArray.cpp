#include "recording/PageArray.h"

#include <sys/mman.h>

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

}  // namespace velmora

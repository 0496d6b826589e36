#pragma once

#include <cstddef>
#include <memory>

namespace velmora {

// Gives the pages of a PageArray back to the system.
struct PageRelease {
  std::size_t Bytes = 0;
  void operator()(void* pages) const;
};

// A large array of zeros taken straight from the system's zero pages: nothing is written when it
// is made, so a table of tens of megabytes costs nothing until its pages are used, and only the
// pages used become resident.
template <typename T>
using PageArray = std::unique_ptr<T[], PageRelease>;

// The untouched pages of `bytes` bytes; throws std::bad_alloc when the system has none to give.
void* TakeZeroPages(std::size_t bytes);

// Sets bytes [from, from + bytes) of a PageArray to zero; whole pages go back to the system's zero
// pages instead of being written, so they stop taking memory.
void ZeroPages(void* from, std::size_t bytes);

template <typename T>
PageArray<T> MakePageArray(std::size_t count) {
  const std::size_t bytes = count * sizeof(T);
  return PageArray<T>(static_cast<T*>(TakeZeroPages(bytes)), PageRelease{bytes});
}

}  // namespace velmora

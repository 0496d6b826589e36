#pragma once

#include <edflib.h>

#include <functional>
#include <memory>
#include <string>

namespace velmora {

// Why the library refused a file, in words.
std::string EdfReasonOf(int code);

// An open file of the library, closed however the reading ends.
class EdfHandle {
 public:
  // A file the library refuses as malformed is handed to `explain` first, which may refuse it with
  // a more precise reason; otherwise the library's reason is given.
  EdfHandle(const std::string& path, int annotations, const std::function<void()>& explain = {});
  ~EdfHandle() { edfclose_file(hdr_->handle); }
  EdfHandle(const EdfHandle&) = delete;
  EdfHandle& operator=(const EdfHandle&) = delete;

  const edf_hdr_struct& Header() const { return *hdr_; }
  int Id() const { return hdr_->handle; }

 private:
  std::unique_ptr<edf_hdr_struct> hdr_;
};

}  // namespace velmora

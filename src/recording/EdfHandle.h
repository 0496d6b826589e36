#pragma once

#include <edflib.h>

#include <memory>
#include <string>

namespace velmora {

// Why the library refused a file, in words.
std::string EdfReasonOf(int code);

// An open file of the library, closed however the reading ends.
class EdfHandle {
 public:
  EdfHandle(const std::string& path, int annotations);
  ~EdfHandle() { edfclose_file(hdr_->handle); }
  EdfHandle(const EdfHandle&) = delete;
  EdfHandle& operator=(const EdfHandle&) = delete;

  const edf_hdr_struct& Header() const { return *hdr_; }
  int Id() const { return hdr_->handle; }

 private:
  std::unique_ptr<edf_hdr_struct> hdr_;
};

}  // namespace velmora

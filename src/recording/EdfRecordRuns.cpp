/*
 * Loads the wanted bytes of consecutive records into one buffer, with stride_ between their
 * starts: the record size when at least half of each record is wanted, else just the wanted span,
 * which must not be empty since RecordsPerRun divides by it.
 */
#include "recording/EdfRecordRuns.h"

#include <algorithm>

#include "recording/EdfLayout.h"
#include "recording/PositionalFile.h"

namespace velmora {
namespace {

constexpr int64_t RunBytes = int64_t{4} << 20;

}  // namespace

EdfRecordRuns::EdfRecordRuns(const PositionalFile& file, const EdfLayout& layout, int64_t lo, int64_t hi)
    : file_(file),
      layout_(layout),
      lo_(lo),
      hi_(hi),
      whole_(layout.RecordBytes - (hi - lo) <= hi - lo),
      stride_(whole_ ? layout.RecordBytes : hi - lo) {}

int64_t EdfRecordRuns::RecordsPerRun() const {
  return std::max<int64_t>(1, RunBytes / stride_);
}

void EdfRecordRuns::Read(int64_t first, int64_t last) {
  first_ = first;
  const int64_t count = last - first + 1;
  // The last record takes no full stride: 3 records of 1000 bytes with lo 100 and hi 700 need
  // 2600.
  bytes_.resize(static_cast<std::size_t>((count - 1) * stride_ + hi_ - lo_));
  const int64_t at = layout_.HeaderBytes + first * layout_.RecordBytes + lo_;
  if (whole_) return file_.ReadAt(at, bytes_.data(), bytes_.size());
  for (int64_t r = 0; r < count; ++r)
    file_.ReadAt(at + r * layout_.RecordBytes, bytes_.data() + r * stride_,
                 static_cast<std::size_t>(hi_ - lo_));
}

}  // namespace velmora

#pragma once

#include <cstdint>
#include <vector>

namespace velmora {

struct EdfLayout;
class PositionalFile;

// Reads the data records of an EDF or BDF file in runs of consecutive records, each run in few
// reads and in a buffer of a few megabytes however large the file is. Only bytes lo .. hi - 1 of
// each record are wanted: when they are most of the record, a run is read at once; otherwise record
// by record, so that the rest is never read.
class EdfRecordRuns {
 public:
  EdfRecordRuns(const PositionalFile& file, const EdfLayout& layout, int64_t lo, int64_t hi);

  // The records of one run: as many as fit into the buffer, at least one.
  int64_t RecordsPerRun() const;

  // Reads records first .. last (at most RecordsPerRun of them).
  void Read(int64_t first, int64_t last);

  // Byte lo of record `record` of the run read last.
  const uint8_t* At(int64_t record) const { return bytes_.data() + (record - first_) * stride_; }

 private:
  const PositionalFile& file_;
  const EdfLayout& layout_;
  int64_t lo_;
  int64_t hi_;
  bool whole_;
  int64_t stride_;
  int64_t first_ = 0;
  std::vector<uint8_t> bytes_;
};

}  // namespace velmora

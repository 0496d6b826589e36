#include "mainwindow/EditHistory.h"

#include <algorithm>
#include <span>
#include <utility>

namespace velmora {
namespace {

std::span<const MarkRecord> Rows(const MarkTable& marks) {
  return {&marks[1], static_cast<std::size_t>(std::max(marks.NrMarks, 0))};
}

bool SameInFile(const std::vector<MarkRecord>& a, const std::vector<MarkRecord>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameStoredForm);
}

}  // namespace

void EditHistory::Commit(MarkTable& marks) {
  const std::string name = std::exchange(name_, std::string());
  const std::span<const MarkRecord> now = Rows(marks);
  if (std::exchange(restart_, false)) {
    steps_.clear();
    done_ = 0;
    saved_ = 0;
    bytes_ = 0;
    committed_.assign(now.begin(), now.end());
    return;
  }
  RowChange<MarkRecord> change = FindRowChange<MarkRecord>(committed_, now);
  if (!change.Empty()) {
    const bool changesFile = !SameInFile(change.Before, change.After);
    committed_.assign(now.begin(), now.end());
    Add({name.empty() ? "edit" : name, std::move(change), changesFile});
  }
  if (!marks.MarksChanged) saved_ = done_;
}

void EditHistory::Add(Step step) {
  for (std::size_t i = done_; i < steps_.size(); ++i)
    bytes_ -= steps_[i].Marks.Bytes();
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
  if (saved_ && *saved_ > done_) saved_.reset();  // the saved table can no longer be reached
  bytes_ += step.Marks.Bytes();
  steps_.push_back(std::move(step));
  ++done_;
  Trim();
}

// The oldest steps go once there are more than MaxSteps, or more than MinSteps over the budget.
void EditHistory::Trim() {
  while (steps_.size() > MaxSteps || (steps_.size() > MinSteps && bytes_ > ByteBudget)) {
    bytes_ -= steps_.front().Marks.Bytes();
    steps_.pop_front();
    --done_;
    if (saved_) saved_ = *saved_ == 0 ? std::nullopt : std::optional<std::size_t>(*saved_ - 1);
  }
}

void EditHistory::Undo(MarkTable& marks) {
  Commit(marks);  // anything changed since the last command is a step of its own
  if (!CanUndo()) return;
  const Step& step = steps_[--done_];
  Apply(marks, step.Marks.After, step.Marks.Before, step.Marks.Begin);
}

void EditHistory::Redo(MarkTable& marks) {
  Commit(marks);
  if (!CanRedo()) return;
  const Step& step = steps_[done_++];
  Apply(marks, step.Marks.Before, step.Marks.After, step.Marks.Begin);
}

void EditHistory::Apply(MarkTable& marks, const std::vector<MarkRecord>& from,
                        const std::vector<MarkRecord>& to, std::size_t begin) {
  const std::size_t count = ReplaceRows(&marks[1], Rows(marks).size(), begin, from, to);
  marks.NrMarks = static_cast<int32_t>(count);
  const std::span<const MarkRecord> now = Rows(marks);
  committed_.assign(now.begin(), now.end());
  marks.MarksChanged = DiffersFromFile();
  marks.WavesOutdated = true;
}

bool EditHistory::DiffersFromFile() const {
  if (!saved_) return true;
  const auto [first, last] = std::minmax(done_, *saved_);
  return std::any_of(steps_.begin() + static_cast<std::ptrdiff_t>(first),
                     steps_.begin() + static_cast<std::ptrdiff_t>(last),
                     [](const Step& s) { return s.ChangesFile; });
}

}  // namespace velmora

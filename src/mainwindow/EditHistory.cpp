#include "mainwindow/EditHistory.h"

#include <algorithm>
#include <span>
#include <utility>

namespace velmora {
namespace {

// Rows count from 1, so the view starts at entry 1; a negative count is taken as empty.
std::span<const MarkRecord> Rows(const MarkTable& marks) {
  return {&marks[1], static_cast<std::size_t>(std::max(marks.NrMarks, 0))};
}

std::span<const ConnEntry> Rows(const ConnectionState& connections) {
  return {&connections.Entry(1), static_cast<std::size_t>(std::max(connections.NrConnections, 0))};
}

bool SameInFile(const std::vector<MarkRecord>& a, const std::vector<MarkRecord>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameStoredForm);
}

// Follows the loss of the oldest step: a saved position of 3 becomes 2, while 0 lay before that
// step and becomes unreachable.
void Lower(std::optional<std::size_t>& saved) {
  if (saved) saved = *saved == 0 ? std::nullopt : std::optional<std::size_t>(*saved - 1);
}

}  // namespace

void EditHistory::Take(const MarkTable& marks, const ConnectionState& connections) {
  marks_.assign(Rows(marks).begin(), Rows(marks).end());
  connections_.assign(Rows(connections).begin(), Rows(connections).end());
}

void EditHistory::Commit(MarkTable& marks, ConnectionState& connections) {
  // The name and the restart request hold for one commit only, so both are cleared as they are
  // read.
  const std::string name = std::exchange(name_, std::string());
  if (std::exchange(restart_, false)) {
    steps_.clear();
    done_ = 0;
    saved_.Marks = marks.MarksChanged ? std::nullopt : std::optional<std::size_t>(0);
    saved_.Connections = connections.ConnectionsChanged ? std::nullopt : std::optional<std::size_t>(0);
    bytes_ = 0;
    Take(marks, connections);
    return;
  }
  Step step{.Name = name.empty() ? "edit" : name,
            .Marks = FindRowChange<MarkRecord>(marks_, Rows(marks)),
            .Connections = FindRowChange<ConnEntry>(connections_, Rows(connections))};
  // A commit without a change adds no step, which keeps the undone steps available for Redo.
  if (!step.Marks.Empty() || !step.Connections.Empty()) {
    // Rows may differ in memory yet be equal by SameStoredForm; such a step can be undone but does
    // not count as a change to the mark file.
    step.ChangesMarkFile = !SameInFile(step.Marks.Before, step.Marks.After);
    Take(marks, connections);
    Add(std::move(step));
  }
  // Comes after Add, so that done_ already includes the new step when the table is known to match
  // its file.
  if (!marks.MarksChanged) saved_.Marks = done_;
  if (!connections.ConnectionsChanged) saved_.Connections = done_;
}

void EditHistory::Saved(const MarkTable& marks, const ConnectionState& connections) {
  // The steps keep their rows: a save changes nothing that is written to a file, so every step
  // still leads to the same files. A restart pending takes the tables as they are anyway.
  if (!restart_) Take(marks, connections);
}

void EditHistory::Add(Step step) {
  // A new step replaces the undone ones: with five steps and done_ at 3, the last two go and the
  // new one becomes the fourth.
  for (std::size_t i = done_; i < steps_.size(); ++i)
    bytes_ -= steps_[i].Bytes();
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
  // A saved table among the steps undone can no longer be reached.
  for (std::optional<std::size_t>* saved : {&saved_.Marks, &saved_.Connections})
    if (*saved && **saved > done_) saved->reset();
  bytes_ += step.Bytes();
  steps_.push_back(std::move(step));
  ++done_;
  Trim();
}

// The oldest steps go once there are more than MaxSteps, or more than MinSteps over the budget.
void EditHistory::Trim() {
  while (steps_.size() > MaxSteps || (steps_.size() > MinSteps && bytes_ > ByteBudget)) {
    bytes_ -= steps_.front().Bytes();
    steps_.pop_front();
    // Add has just made done_ equal to the number of steps, so the one dropped is in force and the
    // count cannot fall below zero.
    --done_;
    Lower(saved_.Marks);
    Lower(saved_.Connections);
  }
}

void EditHistory::Undo(MarkTable& marks, ConnectionState& connections) {
  Commit(marks, connections);  // anything changed since the last command is a step of its own
  if (CanUndo()) Move(marks, connections, false);
}

void EditHistory::Redo(MarkTable& marks, ConnectionState& connections) {
  // If this finds a change, Add discards the undone steps and nothing is left to redo.
  Commit(marks, connections);
  if (CanRedo()) Move(marks, connections, true);
}

void EditHistory::Move(MarkTable& marks, ConnectionState& connections, bool forward) {
  // Undo counts down before it reads and Redo counts up after, so both use the same step: from
  // done_ 3, Undo takes index 2 and a following Redo takes index 2 again.
  const Step& step = forward ? steps_[done_++] : steps_[--done_];
  const auto& [markFrom, markTo] =
      forward ? std::tie(step.Marks.Before, step.Marks.After) : std::tie(step.Marks.After, step.Marks.Before);
  marks.NrMarks =
      static_cast<int32_t>(ReplaceRows(&marks[1], Rows(marks).size(), step.Marks.Begin, markFrom, markTo));
  const auto& [connFrom, connTo] = forward ? std::tie(step.Connections.Before, step.Connections.After)
                                           : std::tie(step.Connections.After, step.Connections.Before);
  connections.NrConnections = static_cast<int32_t>(
      ReplaceRows(&connections.Entry(1), Rows(connections).size(), step.Connections.Begin, connFrom, connTo));
  // Without a fresh copy the next Commit would record this move as a new edit.
  Take(marks, connections);
  marks.MarksChanged = DiffersFromFile(saved_.Marks, &Step::ChangesMarkFile);
  connections.ConnectionsChanged = DiffersFromFile(saved_.Connections, nullptr);
  marks.WavesOutdated = true;
}

// Whether a step between the tables and their saved state changes the file; `changes` says which
// steps do, all steps with a change of the table when null.
bool EditHistory::DiffersFromFile(const std::optional<std::size_t>& saved, bool Step::*changes) const {
  if (!saved) return true;
  // The saved state may lie on either side: with done_ 2 and saved 5, the steps at 2, 3 and 4 are
  // examined. Equal positions give an empty range and so no difference.
  const auto [first, last] = std::minmax(done_, *saved);
  return std::any_of(steps_.begin() + static_cast<std::ptrdiff_t>(first),
                     steps_.begin() + static_cast<std::ptrdiff_t>(last),
                     [&](const Step& s) { return changes ? s.*changes : !s.Connections.Empty(); });
}

}  // namespace velmora

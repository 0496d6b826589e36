#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "electrograms/MarkTable.h"
#include "electrograms/RowChange.h"

namespace velmora {

// The edits of the mark table, one step per command, to be undone and redone. A command does not
// report what it changes: when it ends, the table is compared with its state after the previous
// command and the rows that differ become the step. So every command is covered, however many
// records it touched and in whatever order it left them.
class EditHistory {
 public:
  static constexpr std::size_t MinSteps = 100;  // always kept, whatever their size
  static constexpr std::size_t MaxSteps = 1000;
  static constexpr std::size_t ByteBudget = std::size_t{256} << 20;  // beyond MinSteps

  // Names the step of the command running now ("delete mark"); the last name given wins.
  void Name(std::string name) { name_ = std::move(name); }
  // Another recording's table has come in: every step goes, and the table as the running command
  // leaves it is where the history starts, equal to its mark file.
  void Restart() { restart_ = true; }
  // Ends the running command: what it changed in the table becomes one step under its name.
  void Commit(MarkTable& marks);

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  const std::string& UndoName() const { return steps_[done_ - 1].Name; }
  const std::string& RedoName() const { return steps_[done_].Name; }
  // Take the table back before the last step done, or forward through the next step undone.
  // MarksChanged then tells whether the table differs from its file; WavesOutdated is set.
  void Undo(MarkTable& marks);
  void Redo(MarkTable& marks);

  std::size_t NrSteps() const { return steps_.size(); }
  std::size_t Bytes() const { return bytes_; }

 private:
  struct Step {
    std::string Name;
    RowChange<MarkRecord> Marks;
    bool ChangesFile = false;  // the records as written to the mark file differ
  };

  void Add(Step step);
  void Trim();
  void Apply(MarkTable& marks, const std::vector<MarkRecord>& from, const std::vector<MarkRecord>& to,
             std::size_t begin);
  bool DiffersFromFile() const;

  std::vector<MarkRecord> committed_;  // records 1..NrMarks as the last command left them
  bool restart_ = true;
  std::deque<Step> steps_;
  std::size_t done_ = 0;                  // steps_[0, done_) are done, the rest undone
  std::optional<std::size_t> saved_ = 0;  // the number of steps done when the table equalled its file
  std::size_t bytes_ = 0;
  std::string name_;
};

}  // namespace velmora

#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "electrograms/MarkTable.h"
#include "electrograms/RowChange.h"
#include "maps/Connections.h"

namespace velmora {

// The edits of the mark and connection tables, one step per command, to be undone and redone. A
// command does not report what it changes: when it ends, each table is compared with its state
// after the previous command and the rows that differ become the step. So every command is
// covered, however many records it touched and in whatever order it left them.
class EditHistory {
 public:
  static constexpr std::size_t MinSteps = 100;  // always kept, whatever their size
  static constexpr std::size_t MaxSteps = 1000;
  static constexpr std::size_t ByteBudget = std::size_t{256} << 20;  // beyond MinSteps

  // Names the step of the command running now ("delete mark"); the last name given wins.
  void Name(std::string name) { name_ = std::move(name); }
  // Another recording's tables have come in: every step goes, and the tables as the running
  // command leaves them are where the history starts, equal to their files.
  void Restart() { restart_ = true; }
  // Ends the running command: what it changed in the tables becomes one step under its name.
  void Commit(MarkTable& marks, ConnectionState& connections);
  // The running command has written the tables to their files and tidied them on the way (a save
  // numbers the marks in table order): no edit, so the tables as they are now are where the
  // history stands, without a step of their own, and what could be undone or redone still can.
  void Saved(const MarkTable& marks, const ConnectionState& connections);

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  const std::string& UndoName() const { return steps_[done_ - 1].Name; }
  const std::string& RedoName() const { return steps_[done_].Name; }
  // Take the tables back before the last step done, or forward through the next step undone.
  // MarksChanged and ConnectionsChanged then tell whether a table differs from its file;
  // WavesOutdated is set.
  void Undo(MarkTable& marks, ConnectionState& connections);
  void Redo(MarkTable& marks, ConnectionState& connections);

  std::size_t NrSteps() const { return steps_.size(); }
  std::size_t Bytes() const { return bytes_; }

 private:
  struct Step {
    std::string Name;
    RowChange<MarkRecord> Marks;
    RowChange<ConnEntry> Connections;
    bool ChangesMarkFile = false;  // the records as written to the mark file differ
    std::size_t Bytes() const { return Marks.Bytes() + Connections.Bytes(); }
  };
  // The number of steps done when a table equalled its file, if that state can still be reached.
  struct SavedAt {
    std::optional<std::size_t> Marks = 0;
    std::optional<std::size_t> Connections = 0;
  };

  void Add(Step step);
  void Trim();
  void Move(MarkTable& marks, ConnectionState& connections, bool forward);
  void Take(const MarkTable& marks, const ConnectionState& connections);
  bool DiffersFromFile(const std::optional<std::size_t>& saved, bool Step::*changes) const;

  std::vector<MarkRecord> marks_;       // records 1..NrMarks as the last command left them
  std::vector<ConnEntry> connections_;  // entries 1..NrConnections likewise
  bool restart_ = true;
  std::deque<Step> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) are done, the rest undone
  SavedAt saved_;
  std::size_t bytes_ = 0;
  std::string name_;
};

}  // namespace velmora

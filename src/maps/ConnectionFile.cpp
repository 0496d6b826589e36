/*
 * Writes the connection table as text and reads such text back. Saving works on a copy, which gets
 * the new file name, loses its duplicates, is written and only then replaces the table. Reading
 * has two steps, so that a refused file leaves the table alone: ParseConnections checks the lines
 * into a ConnectionRead, and AdoptConnections copies that into the table. Malformed lines end in
 * Refuse, which throws with the file name and the line number.
 */
#include "maps/ConnectionFile.h"

#include <charconv>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>

#include "recording/E00Reader.h"
#include "recording/Errors.h"
#include "recording/Files.h"
#include "recording/TextLines.h"

namespace velmora {
namespace {

constexpr const char* ZeroReal = " 0.00000000000000E+0000";
// Counted from 1: eight header lines and an empty one come first, so entries begin at index 9 of
// the split lines.
constexpr std::size_t FirstEntryLine = 10;

// The numbers of a line: runs of characters above code 32.
std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && static_cast<unsigned char>(line[i]) <= 32)
      ++i;
    const std::size_t start = i;
    while (i < line.size() && static_cast<unsigned char>(line[i]) > 32)
      ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

// Reports a malformed line of the file.
[[noreturn]] void Refuse(const std::string& name, std::size_t line, const std::string& why) {
  throw FormatError(name + ", line " + std::to_string(line) + ": " + why + "; the connections were not read");
}

int32_t WholeNumber(std::string_view token, const std::string& name, std::size_t line, const char* what) {
  // from_chars takes no plus sign, so it is cut off and +5 reads as 5; a lone + is kept and
  // refused.
  if (token.size() > 1 && token[0] == '+') token.remove_prefix(1);
  int32_t value = 0;
  const char* end = token.data() + token.size();
  const auto [stop, error] = std::from_chars(token.data(), end, value);
  // Leftover characters count as an error too, so 12x and 1.5 are refused, as is a number beyond
  // int32.
  if (error != std::errc() || stop != end) Refuse(name, line, Quoted(token) + " is not " + what);
  return value;
}

int32_t SingleNumber(std::string_view text, const std::string& name, std::size_t line, const char* what) {
  const std::vector<std::string_view> tokens = Tokens(text);
  if (tokens.size() != 1) Refuse(name, line, std::string("expected ") + what + ", found " + Quoted(text));
  return WholeNumber(tokens[0], name, line, what);
}

void CheckElectrode(int32_t e, const std::string& name, std::size_t line, const char* which) {
  if (e < 1 || e > MaxChannels) {
    Refuse(name, line, std::string(which) + " " + std::to_string(e) + " is not an electrode of 1 to 256");
  }
}

// One entry line; nothing for an empty line or a deleted entry (EleA 0 or below).
std::optional<ConnEntry> ParseEntry(std::string_view text, const std::string& name, std::size_t line) {
  const std::vector<std::string_view> tokens = Tokens(text);
  if (tokens.empty()) return std::nullopt;
  if (tokens.size() != 5) {
    Refuse(name, line, "expected five whole numbers (EleA, TimeA, EleB, TimeB, Dir), found " + Quoted(text));
  }
  ConnEntry c;
  c.EleA = WholeNumber(tokens[0], name, line, "an electrode number");
  c.TimeA = WholeNumber(tokens[1], name, line, "a time in ms");
  c.EleB = WholeNumber(tokens[2], name, line, "an electrode number");
  c.TimeB = WholeNumber(tokens[3], name, line, "a time in ms");
  const int32_t dir = WholeNumber(tokens[4], name, line, "a direction");
  // Deleted entries leave before the range checks but after all five fields were parsed: 0 7 999 7
  // 5 is skipped, while 0 7 x 7 5 is refused.
  if (c.EleA <= 0) return std::nullopt;
  CheckElectrode(c.EleA, name, line, "EleA");
  CheckElectrode(c.EleB, name, line, "EleB");
  // Tested as int32, before the narrowing: 65537 would become 1 as int16.
  if (dir != 1 && dir != -1)
    Refuse(name, line, "the direction " + std::to_string(dir) + " is neither 1 nor -1");
  c.Dir = static_cast<int16_t>(dir);
  return c;
}

}  // namespace

std::string ConnectionsFileText(const ConnectionState& state, int32_t sigLength) {
  std::string text;
  auto line = [&](const std::string& s) { text += s + "\r\n"; };
  line(state.ConnFileName);
  line(std::to_string(sigLength));
  // The count includes deleted entries, whose lines are left out below: five entries with two
  // deleted announce 5 and give three lines, which the parser accepts.
  line(std::to_string(state.NrConnections));
  line(ZeroReal);
  line(ZeroReal);
  line("0");
  line("0");
  line("0");
  line("");
  for (int k = 1; k <= state.NrConnections; ++k) {
    const ConnEntry& c = state.Entry(k);
    if (IsDeleted(c)) continue;
    line(std::to_string(c.EleA) + "\t" + std::to_string(c.TimeA) + "\t" + std::to_string(c.EleB) + "\t" +
         std::to_string(c.TimeB) + "\t" + std::to_string(c.Dir));
  }
  return text;
}

void SaveConnections(ConnectionState& state, const std::string& elgFileName, int32_t sigLength) {
  // The table changes only once the file is written.
  auto saved = std::make_unique<ConnectionState>(state);
  saved->ConnFileName = DeriveCompanionFileName(elgFileName, 'C');
  RemoveDuplicateConnections(*saved);
  WriteFileAtomic(saved->ConnFileName, ConnectionsFileText(*saved, sigLength));
  saved->ConnectionsChanged = false;
  state = *saved;
}

ConnectionRead ParseConnections(std::string_view text, const std::string& name) {
  const std::vector<std::string_view> lines = SplitLines(text);
  if (lines.size() < 3) {
    throw FormatError(name +
                      ": a connections file starts with its name, the signal length and the number of "
                      "entries; this one ends after " +
                      std::to_string(lines.size()) + " line(s)");
  }
  ConnectionRead read;
  read.ConnFileName = std::string(lines[0]);
  read.SigLength = SingleNumber(lines[1], name, 2, "a whole number (the signal length)");
  read.Announced = SingleNumber(lines[2], name, 3, "a whole number (the number of entries)");
  // Has to come before the cast to size_t below, where -1 would turn into a huge count.
  if (read.Announced < 0)
    Refuse(name, 3, "the number of entries " + std::to_string(read.Announced) + " is negative");
  // Lines past the end of the file count as deleted entries.
  const std::size_t last =
      std::min(lines.size(), FirstEntryLine - 1 + static_cast<std::size_t>(read.Announced));
  for (std::size_t i = FirstEntryLine - 1; i < last; ++i) {
    const std::optional<ConnEntry> entry = ParseEntry(lines[i], name, i + 1);
    if (!entry) continue;
    // Entries past the table's 3000 are still parsed and checked, then only counted.
    // AdoptConnections relies on this cap, as Entry does not test its index.
    if (read.Entries.size() < static_cast<std::size_t>(MaxConnections)) {
      read.Entries.push_back(*entry);
    } else {
      ++read.NotTaken;
    }
  }
  return read;
}

ConnectionRead ReadConnectionsFile(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path, {MaxConnectionFileBytes, "a connections file"});
  return ParseConnections(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path);
}

void AdoptConnections(ConnectionState& state, const ConnectionRead& read) {
  state.ConnFileName = read.ConnFileName;
  // The count is raised before each store, so the first entry lands in slot 1. Old entries past
  // the new count stay in the array, but loops that stop at NrConnections do not reach them.
  state.NrConnections = 0;
  for (const ConnEntry& c : read.Entries)
    state.Entry(++state.NrConnections) = c;
}

}  // namespace velmora

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "maps/Connections.h"

namespace velmora {

// The connections file, text with CR LF line ends: its own path, the signal length, the number of
// entries (deleted ones included), two reals and three zeros that nothing reads, an empty line,
// then one line per entry in use: EleA, TimeA, EleB, TimeB and Dir separated by one TAB.

// Larger files are refused by their size before they are read: a full table takes about 200 kB.
inline constexpr std::size_t MaxConnectionFileBytes = std::size_t{16} << 20;

// The file's text for the entries in use; line 1 is state.ConnFileName.
std::string ConnectionsFileText(const ConnectionState& state, int32_t sigLength);

// Writes the connections beside the recording (gut12.E00 gives gut12.C00), each entry once. The
// file is replaced atomically: when the save fails the old file is unchanged, the table and
// ConnectionsChanged stay as they were, and an InputOutputError says why. On success the
// duplicates are gone from the table and ConnectionsChanged is cleared.
void SaveConnections(ConnectionState& state, const std::string& elgFileName, int32_t sigLength);

// What a connections file holds.
struct ConnectionRead {
  std::string ConnFileName;        // line 1
  int32_t SigLength = 0;           // line 2
  int32_t Announced = 0;           // line 3: the entries the file says it holds
  std::vector<ConnEntry> Entries;  // the entries in use that fit the table, in file order
  int32_t NotTaken = 0;            // entries in use beyond the table's capacity
};

// Reads a connections file from memory; `name` is used in messages. Every line that is read is
// checked: whole numbers, a count that is not negative, electrodes 1..256, a direction of 1 or -1.
// A malformed file is refused with a FormatError naming the line. A count larger than the lines
// present reads the lines there are.
ConnectionRead ParseConnections(std::string_view text, const std::string& name);
// The same from a file, refusing folders, pipes, devices and oversized files.
ConnectionRead ReadConnectionsFile(const std::string& path);

// Replaces the table with what was read. ConnectionsChanged is left as it is.
void AdoptConnections(ConnectionState& state, const ConnectionRead& read);

}  // namespace velmora

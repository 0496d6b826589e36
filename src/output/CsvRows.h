#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

using CsvRow = std::vector<std::string>;

// The rows of comma-separated text: a field in double quotes may hold commas, line ends and doubled
// quotes; lines end at LF or CR LF; a leading UTF-8 byte order mark and a last empty line are
// ignored. Throws FormatError naming `what` and the line for a quoted field that is never closed or
// a quote followed by anything but a comma or a line end.
std::vector<CsvRow> ParseCsv(std::string_view text, const std::string& what);

// A field as comma-separated text writes it: in double quotes, inner quotes doubled, when it holds a
// comma, a quote, a line end, leading or trailing blanks or a leading byte order mark; else as it
// is.
std::string CsvField(std::string_view text);
// The fields joined by commas, ending with LF.
std::string CsvLine(const CsvRow& fields);

}  // namespace velmora

/*
 * Reads comma-separated text in one pass and writes rows in the same form. ParseCsv gathers bytes
 * into a field, moves finished fields into a row and finished rows into the result. CsvLine joins
 * fields that CsvField has quoted where ParseCsv would otherwise split or misread them.
 */
#include "output/CsvRows.h"

#include "recording/Errors.h"

namespace velmora {

std::vector<CsvRow> ParseCsv(std::string_view text, const std::string& what) {
  // Left in place, the mark would become part of the first field, and a comparison with a heading
  // would fail.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<CsvRow> rows;
  CsvRow row;
  std::string field;
  int line = 1;
  std::size_t i = 0;
  const std::size_t n = text.size();
  // Ends the field as well as the row, so an empty line inside the text gives a row with one empty
  // field. The clears are needed because a moved-from string or vector has no specified content.
  auto endRow = [&] {
    row.push_back(std::move(field));
    field.clear();
    rows.push_back(std::move(row));
    row.clear();
  };
  while (i < n) {
    // A quote opens a quoted field only at its start; in a"b it is ordinary text.
    if (text[i] == '"' && field.empty()) {
      const int opened = line;
      ++i;
      for (;;) {
        if (i >= n)
          throw FormatError(what + ", line " + std::to_string(opened) + ": a quoted field is never closed");
        if (text[i] == '"') {
          // A doubled quote stands for one and does not close the field: "a ""b""" reads as a "b".
          if (i + 1 < n && text[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        if (text[i] == '\n') ++line;
        field += text[i++];
      }
      // The delimiter is only looked at here; the outer loop consumes it and ends the field or
      // row.
      const bool endsHere = i >= n || text[i] == ',' || text[i] == '\n' ||
                            (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n');
      if (!endsHere)
        throw FormatError(what + ", line " + std::to_string(line) +
                          ": a quoted field is followed by text before the next comma");
      continue;
    }
    const char c = text[i];
    if (c == ',') {
      row.push_back(std::move(field));
      field.clear();
      ++i;
    } else if (c == '\n' || (c == '\r' && i + 1 < n && text[i + 1] == '\n')) {
      endRow();
      // A CR without an LF after it never gets here and stays in the field as text.
      i += c == '\r' ? 2 : 1;
      ++line;
    } else {
      field += c;
      ++i;
    }
  }
  // A last line without its line end.
  if (!field.empty() || !row.empty()) endRow();
  return rows;
}

std::string CsvField(std::string_view text) {
  // A leading byte order mark is quoted too, so that a reader does not take it for the file's.
  const bool quote =
      text.find_first_of(",\"\r\n") != std::string_view::npos || text.substr(0, 3) == "\xEF\xBB\xBF" ||
      (!text.empty() &&
       (text.front() == ' ' || text.back() == ' ' || text.front() == '\t' || text.back() == '\t'));
  if (!quote) return std::string(text);
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string CsvLine(const CsvRow& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += CsvField(fields[i]);
  }
  line += '\n';
  return line;
}

}  // namespace velmora

/*
 * Writes marks as text annotations of an EDF+ file and turns such texts back into marks. Each mark
 * with a type and a time becomes a short text such as "SP e17 hand", which the EDF library writes
 * to a temporary file; that file is checked by reading it back, and its bytes are then saved at
 * the real path. Writing and parsing share the same name tables, so a change to a name affects
 * both directions.
 */
#include "output/EdfMarks.h"

#include <edflib.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <filesystem>
#include <memory>
#include <sstream>

#include "recording/Errors.h"
#include "recording/Files.h"

namespace velmora {
namespace {

struct TypeName {
  int16_t Type;
  const char* Name;
};
constexpr std::array<TypeName, 5> TypeNames = {{{1, "SW"}, {2, "SP"}, {3, "T3"}, {-1, "REF"}, {0, "MK"}}};
// The index is the attribute's value. Value 0 has no word and is left out of the text.
constexpr std::array<const char*, 3> AttributeNames = {"", "hand", "auto"};

// The whole text must be a number that fits: "12x", an empty text and an overflowing value all
// give nothing.
std::optional<int32_t> Number(const std::string& text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Names are tried before the numbered form, as "auto" also begins with an a. "a7" gives 7 and
// "a-3" gives -3; the range test comes before the cast so that the value survives it.
std::optional<int16_t> AttributeNamed(const std::string& word) {
  for (std::size_t a = 1; a < AttributeNames.size(); ++a)
    if (word == AttributeNames[a]) return static_cast<int16_t>(a);
  if (word.size() > 1 && word[0] == 'a')
    if (const std::optional<int32_t> n = Number(word.substr(1)); n && *n >= INT16_MIN && *n <= INT16_MAX)
      return static_cast<int16_t>(*n);
  return std::nullopt;
}

// The annotations a file holds as the library reads them; -1 when it does not read the file.
long long AnnotationsIn(const std::string& path) {
  auto header = std::make_unique<edf_hdr_struct>();
  // The failure result is -1 because 0 is a valid count, that of a readable file without
  // annotations.
  if (edfopen_file_readonly(path.c_str(), header.get(), EDFLIB_READ_ALL_ANNOTATIONS) != 0) return -1;
  const long long count = header->annotations_in_file;
  edfclose_file(header->handle);
  return count;
}

// A file of the library's writer, which writes to a path of its own: the bytes are built in a
// temporary file and then saved in one piece.
std::vector<uint8_t> WrittenAnnotations(const MarkTable& marks, int64_t offsetMs) {
  std::string temporary = (std::filesystem::temp_directory_path() / "velmora-marks-XXXXXX").string();
  // mkstemp replaces the X's in the string itself, so from here on it holds the real name. The
  // descriptor is closed at once because the library opens the file by its path.
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) throw InputOutputError("a temporary file for the EDF+ annotations cannot be made");
  ::close(fd);
  // Deletes the temporary file however the function is left, by a throw as well. It refers to the
  // path string, which is declared earlier and so outlives it.
  struct Remove {
    const std::string& Path;
    ~Remove() { std::filesystem::remove(Path); }
  } remove{temporary};
  const int h = edfopen_file_writeonly(temporary.c_str(), EDFLIB_FILETYPE_EDFPLUS, 0);
  if (h < 0) throw InputOutputError("the EDF+ annotations cannot be written to a temporary file");
  bool written = true;
  long long count = 0;
  constexpr int64_t TenthsPerMs = 10;  // the writer takes onsets in 100 microseconds
  for (int k = 1; k <= marks.NrMarks; ++k) {
    const MarkRecord& m = (*marks.Marks)[static_cast<std::size_t>(k)];
    if (m.Type == NoValue || m.Time == NoValue) continue;
    const std::string text = MarkAnnotationText(m);
    // A mark at 1500 ms with an offset of 200 is written at 17000. The -1 stands for no duration.
    // After a failed write the remaining ones are skipped.
    written =
        written && edfwrite_annotation_utf8(h, (m.Time + offsetMs) * TenthsPerMs, -1, text.c_str()) == 0;
    ++count;
  }
  // The close comes first in the condition, so that the file is closed even when a write has
  // failed.
  written = edfclose_file(h) == 0 && written;
  // The writer does not report every failed write: the file is read back before it is saved.
  if (!written || AnnotationsIn(temporary) != count)
    throw InputOutputError("the EDF+ annotations cannot be written to a temporary file");
  return ReadWholeFile(temporary);
}

}  // namespace

// A type without a name is written by number, 7 as "T7", but MarkFromAnnotation accepts only the
// names in the table. Attribute 2 gives "auto", 5 gives "a5" and -1 gives "a-1".
std::string MarkAnnotationText(const MarkRecord& mark) {
  std::string type = "T" + std::to_string(mark.Type);
  for (const TypeName& t : TypeNames)
    if (t.Type == mark.Type) type = t.Name;
  std::string text = type + " e" + std::to_string(MarkEleNr(mark));
  if (mark.Attribute > 0 && static_cast<std::size_t>(mark.Attribute) < AttributeNames.size())
    return text + " " + AttributeNames[static_cast<std::size_t>(mark.Attribute)];
  if (mark.Attribute != 0) return text + " a" + std::to_string(mark.Attribute);
  return text;
}

// Gives nothing for a text of any other form, such as one with a fourth word. "SP e17 auto"
// becomes type 2, electrode 17, attribute 2; the time is the caller's, as the text holds none.
std::optional<MarkRecord> MarkFromAnnotation(const std::string& text, int32_t timeMs) {
  std::istringstream words(text);
  std::string type, electrode, attribute, rest;
  if (!(words >> type >> electrode)) return std::nullopt;
  words >> attribute >> rest;
  if (!rest.empty() || electrode.size() < 2 || electrode[0] != 'e') return std::nullopt;
  const std::optional<int32_t> ele = Number(electrode.substr(1));
  if (!ele || *ele < 1 || *ele > MaxChannels) return std::nullopt;
  MarkRecord m;
  bool known = false;
  for (const TypeName& t : TypeNames)
    if (type == t.Name) m.Type = t.Type, known = true;
  if (!known) return std::nullopt;
  if (!attribute.empty()) {
    const std::optional<int16_t> a = AttributeNamed(attribute);
    if (!a) return std::nullopt;
    m.Attribute = *a;
  }
  m.EleNr = static_cast<int16_t>(*ele);
  m.Time = timeMs;
  m.Shown = 1;
  return m;
}

// The bytes are complete before the save begins, so a failure while building them throws without
// touching the file at path.
void WriteMarksAsEdfAnnotations(const std::string& path, const MarkTable& marks, int64_t offsetMs) {
  WriteFileAtomic(path, WrittenAnnotations(marks, offsetMs));
}

}  // namespace velmora

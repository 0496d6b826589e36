/*
 * Turns marks into short annotation texts and back, and writes a table of marks as an annotation
 * file. Both directions use the same two name tables, so a changed name also changes which
 * existing texts can be read. For writing, the entries are gathered first, EdfAnnotationFileBytes
 * builds the file in memory, and only then is the path touched.
 */
#include "output/EdfMarks.h"

#include <array>
#include <charconv>
#include <sstream>
#include <utility>
#include <vector>

#include "output/EdfAnnotationFile.h"
#include "recording/ClockTime.h"
#include "recording/Errors.h"
#include "recording/Files.h"

namespace velmora {
namespace {

struct TypeName {
  int16_t Type;
  const char* Name;
};
// A type not listed here is written as "T" and its number, but such a text is not read back: "T7
// e5" names no mark.
constexpr std::array<TypeName, 5> TypeNames = {{{1, "SW"}, {2, "SP"}, {3, "T3"}, {-1, "REF"}, {0, "MK"}}};
// The index is the attribute's value. Entry 0 is empty because a mark with attribute 0 gets no
// third word.
constexpr std::array<const char*, 3> AttributeNames = {"", "hand", "auto"};

// The whole text must be a number that fits: "12x", an empty text and a leading plus give nothing.
std::optional<int32_t> Number(const std::string& text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int16_t> AttributeNamed(const std::string& word) {
  // The names are tried before the numbered form, since "auto" also begins with 'a'. "a7" gives 7,
  // and the range is checked before the value is narrowed.
  for (std::size_t a = 1; a < AttributeNames.size(); ++a)
    if (word == AttributeNames[a]) return static_cast<int16_t>(a);
  if (word.size() > 1 && word[0] == 'a')
    if (const std::optional<int32_t> n = Number(word.substr(1)); n && *n >= INT16_MIN && *n <= INT16_MAX)
      return static_cast<int16_t>(*n);
  return std::nullopt;
}

}  // namespace

std::string MarkAnnotationText(const MarkRecord& mark) {
  std::string type = "T" + std::to_string(mark.Type);
  for (const TypeName& t : TypeNames)
    if (t.Type == mark.Type) type = t.Name;
  std::string text = type + " e" + std::to_string(MarkEleNr(mark));
  // Attribute 1 gives "hand"; values outside the table keep their number, so 5 gives "a5" and -2
  // gives "a-2".
  if (mark.Attribute > 0 && static_cast<std::size_t>(mark.Attribute) < AttributeNames.size())
    return text + " " + AttributeNames[static_cast<std::size_t>(mark.Attribute)];
  if (mark.Attribute != 0) return text + " a" + std::to_string(mark.Attribute);
  return text;
}

std::optional<MarkRecord> MarkFromAnnotation(const std::string& text, int32_t timeMs) {
  std::istringstream words(text);
  std::string type, electrode, attribute, rest;
  if (!(words >> type >> electrode)) return std::nullopt;
  // The attribute may be missing, which leaves both strings empty; a fourth word lands in rest and
  // refuses the text.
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

void WriteMarksAsEdfAnnotations(const std::string& path, const MarkTable& marks, int64_t startClock,
                                int32_t lengthMs) {
  std::vector<EdfAnnotationEntry> annotations;
  // Marks are numbered from 1 to NrMarks, so entry 0 of the table is passed over.
  for (int k = 1; k <= marks.NrMarks; ++k) {
    const MarkRecord& m = (*marks.Marks)[static_cast<std::size_t>(k)];
    if (m.Type == NoValue || m.Time == NoValue) continue;
    // Widened before multiplying: in ticks of 100 ns a 32-bit product would overflow after about
    // 214 seconds.
    annotations.push_back({int64_t{m.Time} * ClockTicksPerMs, MarkAnnotationText(m)});
  }
  std::vector<uint8_t> bytes;
  try {
    bytes = EdfAnnotationFileBytes(startClock, int64_t{lengthMs} * ClockTicksPerMs, std::move(annotations));
  } catch (const FormatError& e) {
    // Callers thus get one kind of error, with the path in it, and the old file has not been
    // touched yet.
    throw InputOutputError(path + ": the marks cannot be written as EDF+ annotations: " + e.what());
  }
  WriteFileAtomic(path, bytes);
}

}  // namespace velmora

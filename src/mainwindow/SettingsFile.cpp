#include "mainwindow/SettingsFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "mainwindow/SettingsKeys.h"
#include "recording/Files.h"

// toml++ is compiled into this file alone, from its headers; the program writes the files itself,
// so the library's writers are left out.
#define TOML_HEADER_ONLY 1
#define TOML_ENABLE_FORMATTERS 0
#include <toml++/toml.h>

namespace velmora {
namespace {

std::string Where(const std::string& file, int64_t line, const std::string& key) {
  std::string where = file;
  if (line > 0) where += ", line " + std::to_string(line);
  // A key too long to be one of the program's is cut, so that it cannot swamp the message.
  constexpr std::size_t MaxKeyChars = 80;
  if (key.size() > MaxKeyChars) {
    std::size_t cut = MaxKeyChars;
    while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80)
      --cut;  // whole characters
    where += ", key " + key.substr(0, cut) + "...";
  } else if (!key.empty()) {
    where += ", key " + key;
  }
  return where;
}

// The key of a line that TOML refuses, as far as the line says: the text before its "=", or the
// table a header line opens. A line that names neither gives nothing.
std::string KeyOfLine(std::string_view text, int64_t line) {
  std::size_t begin = 0;
  for (int64_t l = 1; l < line && begin < text.size(); ++l) {
    const std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) return "";
    begin = end + 1;
  }
  std::string_view row = text.substr(begin, text.find('\n', begin) - begin);
  const auto trim = [](std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
      s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
      s.remove_suffix(1);
    return s;
  };
  row = trim(row);
  if (!row.empty() && row.front() == '[') {
    const std::size_t close = row.find(']');
    if (close == std::string_view::npos) return "";
    return std::string(trim(row.substr(1, close - 1)));
  }
  const std::size_t equals = row.find('=');
  if (equals == std::string_view::npos) return "";
  const std::string_view key = trim(row.substr(0, equals));
  // A name too long to be a key is left out of the message, as an unreadable line would be.
  if (key.empty() || key.size() > 80) return "";
  return std::string(key);
}

// toml++ 3.3 tests characters for blanks with a table that misses some ranges of characters (it
// reaches an "unreachable" point for them, undefined behaviour), so the text it parses has those
// characters replaced by U+FFFD. None of them can be part of a setting's key or value, which are
// ASCII: in a comment they change nothing, elsewhere the file is refused either way, and the line
// numbers stay. Malformed UTF-8 is left as it is for the parser to refuse.
bool MissedByTheBlankTable(uint32_t c) {
  return (c >= 0xA1 && c <= 0x499) || (c >= 0x2C5E && c <= 0x2FFF) || (c >= 0x3001 && c <= 0x3057) ||
         (c >= 0xFB26 && c <= 0xFEFE);
}

std::string ParserSafeText(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  const auto continuation = [&](std::size_t i) {
    return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    uint32_t c = 0;
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF && continuation(i + 1)) {
      c = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF && continuation(i + 1) && continuation(i + 2)) {
      c = ((lead & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
          (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
      length = 3;
      if (c < 0x800) c = 0;  // an overlong form, refused by the parser
    }
    if (length > 1 && MissedByTheBlankTable(c))
      safe += "\xEF\xBF\xBD";
    else
      safe.append(text.substr(i, length));
    i += length;
  }
  return safe;
}

// A value of the file with where it stands.
struct Entry {
  int64_t Line = 0;
  std::string Key;
  const toml::node* Node = nullptr;
};

bool IsSection(const std::string& name) {
  return std::any_of(SettingKeys().begin(), SettingKeys().end(), [&](const SettingKey& key) {
    const std::string section = key.Section;
    return section == name || section.rfind(name + ".", 0) == 0;
  });
}

const SettingKey* KeyNamed(const std::string& name) {
  for (const SettingKey& key : SettingKeys()) {
    if (key.FullName() == name) return &key;
  }
  return nullptr;
}

// Every value of the file under its full name; a table that is no section of the settings is
// refused at once, since none of its keys can be one.
void Collect(const toml::table& table, const std::string& prefix, const std::string& file,
             std::vector<Entry>& entries) {
  for (const auto& [name, node] : table) {
    const std::string full =
        prefix.empty() ? std::string(name.str()) : prefix + "." + std::string(name.str());
    const int64_t line = name.source().begin.line;
    if (const toml::table* inner = node.as_table(); inner != nullptr && !KeyNamed(full)) {
      if (!IsSection(full)) throw SettingsFileError(file, line, full, "there is no such table of settings.");
      Collect(*inner, full, file, entries);
      continue;
    }
    entries.push_back({line, full, &node});
  }
}

std::string TypeName(const toml::node& node) {
  switch (node.type()) {
    case toml::node_type::table:
      return "a table";
    case toml::node_type::array:
      return "a list";
    case toml::node_type::string:
      return "a text";
    case toml::node_type::integer:
      return "a whole number";
    case toml::node_type::floating_point:
      return "a decimal number";
    case toml::node_type::boolean:
      return "true or false";
    default:
      return "a date or time";
  }
}

// The node's value for the key, or a refusal saying what the key takes.
SettingValue ValueOf(const SettingKey& key, const Entry& entry, const std::string& file) {
  const toml::node& node = *entry.Node;
  const auto refuse = [&](const std::string& why) {
    return SettingsFileError(file, entry.Line, entry.Key, why);
  };
  const auto wrongType = [&] {
    return refuse("the value must be " + key.AcceptedText() + ", not " + TypeName(node) + ".");
  };
  SettingValue value;
  switch (key.Kind) {
    case SettingKind::Flag:
      if (!node.is_boolean()) throw wrongType();
      value = node.as_boolean()->get();
      break;
    case SettingKind::Whole:
      if (!node.is_integer()) throw wrongType();
      value = node.as_integer()->get();
      break;
    case SettingKind::Decimal:
      if (node.is_integer())
        value = static_cast<double>(node.as_integer()->get());
      else if (node.is_floating_point())
        value = node.as_floating_point()->get();
      else
        throw wrongType();
      break;
    case SettingKind::Choice: {
      if (!node.is_string()) throw wrongType();
      const std::string& word = node.as_string()->get();
      const auto item = std::find_if(key.Choices.begin(), key.Choices.end(),
                                     [&](const SettingChoice& choice) { return word == choice.Word; });
      if (item == key.Choices.end())
        throw refuse(Quoted(word) + " is not a choice; the value must be " + key.AcceptedText() + ".");
      value = static_cast<int64_t>(item - key.Choices.begin());
      break;
    }
  }
  if (!key.Accepts(value)) {
    std::string shown;
    if (const auto* whole = std::get_if<int64_t>(&value)) shown = std::to_string(*whole);
    if (const auto* decimal = std::get_if<double>(&value)) {
      char text[32];
      const auto end = std::to_chars(text, text + sizeof text, *decimal).ptr;
      shown.assign(text, end);
    }
    throw refuse("the value must be " + key.AcceptedText() + ", not " + shown + ".");
  }
  return value;
}

// A decimal as TOML writes it: the shortest text that reads back as the same number, with a point
// (never the locale's comma) and at least one digit after it, so that it reads as a decimal.
std::string DecimalText(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  std::string written(text, end);
  if (written.find_first_of(".e") == std::string::npos) written += ".0";
  return written;
}

std::string ValueText(const SettingKey& key, const SettingValue& value) {
  switch (key.Kind) {
    case SettingKind::Flag:
      return std::get<bool>(value) ? "true" : "false";
    case SettingKind::Whole:
      return std::to_string(std::get<int64_t>(value));
    case SettingKind::Decimal:
      return DecimalText(std::get<double>(value));
    case SettingKind::Choice: {
      const int64_t item = std::visit([](auto x) { return static_cast<int64_t>(x); }, value);
      return std::string("\"") + key.Choices[static_cast<std::size_t>(item)].Word + "\"";
    }
  }
  return "";
}

}  // namespace

SettingsFileError::SettingsFileError(const std::string& file, int64_t line, const std::string& key,
                                     const std::string& why)
    : FormatError(Where(file, line, key) + ": " + why), File(file), Line(line), Key(key) {}

Settings ParseSettingsText(std::string_view text, const std::string& fileName, const Settings& base) {
  if (text.size() > MaxSettingsFileBytes)
    throw SettingsFileError(fileName, 0, "",
                            "the file has " + std::to_string(text.size()) +
                                " bytes; a settings file has at most " +
                                std::to_string(MaxSettingsFileBytes) + ".");
  toml::table root;
  try {
    root = toml::parse(ParserSafeText(text), fileName);
  } catch (const toml::parse_error& error) {
    const int64_t line = error.source().begin.line;
    std::string why(error.description());
    if (!why.empty() && why.back() != '.') why.push_back('.');
    throw SettingsFileError(fileName, line, KeyOfLine(text, line),
                            "this is not a valid settings file: " + why);
  }
  std::vector<Entry> entries;
  Collect(root, "", fileName, entries);
  if (entries.empty()) throw SettingsFileError(fileName, 0, "", "the file holds no settings.");
  // The first fault in the file's own order is the one named, whatever order the tables keep.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.Line < b.Line; });
  Settings settings = base;
  for (const Entry& entry : entries) {
    const SettingKey* key = KeyNamed(entry.Key);
    if (key == nullptr) throw SettingsFileError(fileName, entry.Line, entry.Key, "there is no such setting.");
    key->Set(settings, ValueOf(*key, entry, fileName));
  }
  return settings;
}

std::string SettingsText(const Settings& settings) {
  std::string text =
      "# Velmora settings: the Preferences and the settings of the menus that the analysis uses.\n"
      "# A key left out keeps the setting in use when the file is loaded; a key the program does not\n"
      "# know, or a value of the wrong kind or out of its range, refuses the whole file.\n";
  std::string section;
  for (const SettingKey& key : SettingKeys()) {
    if (key.Section != section) {
      section = key.Section;
      text += "\n[" + section + "]\n";
    }
    text += "# " + std::string(key.Caption) + "\n";
    if (key.Kind == SettingKind::Choice) {
      text += "# one of:";
      for (const SettingChoice& choice : key.Choices)
        text += std::string(" ") + choice.Word + " (" + choice.Caption + ")" +
                (&choice == &key.Choices.back() ? "" : ",");
      text += "\n";
    } else if (key.Kind == SettingKind::Decimal ||
               (key.Kind == SettingKind::Whole && (key.Min != std::numeric_limits<int32_t>::min() ||
                                                   key.Max != std::numeric_limits<int32_t>::max()))) {
      text += "# " + key.AcceptedText() + "\n";
    }
    text += std::string(key.Name) + " = " + ValueText(key, key.Get(settings)) + "\n";
  }
  return text;
}

Settings ReadSettingsFile(const std::string& path, const Settings& base) {
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadWholeFile(path, {MaxSettingsFileBytes, "a settings file"});
  } catch (const FormatError&) {
    // Refused by its size before any of it was read.
    throw SettingsFileError(path, 0, "",
                            "the file is larger than a settings file can be (at most " +
                                std::to_string(MaxSettingsFileBytes) + " bytes).");
  }
  return ParseSettingsText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path,
                           base);
}

void WriteSettingsFile(const std::string& path, const Settings& settings) {
  CheckSettings(settings);
  WriteFileAtomic(path, SettingsText(settings));
}

void WriteDefaultSettings(const std::string& path) {
  WriteSettingsFile(path, DefaultSettings());
}

}  // namespace velmora

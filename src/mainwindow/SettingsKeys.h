#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "mainwindow/Settings.h"

namespace velmora {

// What a key's value is in the file: true/false, a whole number, a decimal number, or one word of
// a list (a radio group or a list box of the dialog).
enum class SettingKind { Flag, Whole, Decimal, Choice };

// One item of a list: the word the file holds and the item's caption in the dialog.
struct SettingChoice {
  const char* Word;
  const char* Caption;
};

// A value as the file holds it: a flag, a whole number (a list item by its number), a decimal.
using SettingValue = std::variant<bool, int64_t, double>;

// One key of the settings file and the setting it holds.
struct SettingKey {
  const char* Section = "";  // the table it sits in: "automatic_markings.slow_waves"
  const char* Name = "";     // "search_width_ms"
  const char* Caption = "";  // where the dialog or menu sets it, as they name it
  SettingKind Kind = SettingKind::Whole;
  // Whole numbers: the accepted values.
  int64_t Min = std::numeric_limits<int32_t>::min();
  int64_t Max = std::numeric_limits<int32_t>::max();
  // Decimals: above DecimalAbove (a bound the value may not reach), at most DecimalMax.
  double DecimalAbove = -std::numeric_limits<double>::max();
  double DecimalMax = std::numeric_limits<double>::max();
  std::span<const SettingChoice> Choices;  // lists: item k is the value k
  SettingValue (*Get)(const Settings&) = nullptr;
  void (*Set)(Settings&, const SettingValue&) = nullptr;
  void (*Apply)(const Settings&, Workspace&) = nullptr;
  void (*Take)(const Workspace&, Settings&) = nullptr;

  // "automatic_markings.slow_waves.search_width_ms"
  std::string FullName() const { return std::string(Section) + "." + Name; }
  // Whether the value is one the setting's readers accept; what they accept, in words, for a
  // refusal ("1 or more", "above 0", "one of ...").
  bool Accepts(const SettingValue& value) const;
  std::string AcceptedText() const;
};

// Every key, grouped by section in the order the file lists them: the Preferences pages first, in
// their order, then the menus.
const std::vector<SettingKey>& SettingKeys();

}  // namespace velmora

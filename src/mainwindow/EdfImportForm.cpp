/*
 * Prepares the EDF import panel from a header already read, keeps its labels in step with the edit
 * fields, and turns the annotations into mark records. InitEdfPanel has to run first: it fills in
 * default fields and lists the distinct texts that need a mark type, then calls UpdateEdfRows,
 * which is run again after an edit. That update shows conversion errors in the labels, whereas
 * TakeEdfFields lets them reach its caller. EdfAnnotationMarks finally combines the chosen types
 * with the range and channels taken. Annotations that name their own mark bypass the list of texts
 * throughout.
 */
#include "mainwindow/EdfImportForm.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "mainwindow/ValuePrompt.h"
#include "output/EdfMarks.h"
#include "recording/Errors.h"
#include "recording/Numeric.h"

namespace velmora {
namespace {

static_assert(MaxEdfAnnotations == MaxMarks, "every annotation read can become a mark");

// Numbers channels from 1, as the channel field does. A whole rate is shown without decimals and
// another with three, so 256 stays 256 and 512.5 gets the digits 500.
std::string ChannelLine(std::size_t i, const EdfSignal& s, const NumberFormat& format) {
  const std::string unit = s.Unit.empty() ? "(no unit)" : s.Unit;
  return std::to_string(i + 1) + ".  " + s.Label + "   " +
         FormatFixed(s.Rate, s.Rate == std::floor(s.Rate) ? 0 : 3, false, format) + " Hz   " + unit +
         (ScalingOf(s).Voltage ? "" : "   taken as it is");
}

// What the scaling does to the units the file has, in one line.
std::string ScalingLine(const EdfHeader& h, const NumberFormat& format) {
  // Keyed by unit, so channels sharing a unit give one entry, and the entries come out in sorted
  // order.
  std::map<std::string, bool> units;
  for (const EdfSignal& s : h.Signals)
    units[s.Unit] = ScalingOf(s).Voltage;
  std::string line = "1 unit = 1/747 mV:";
  for (const auto& [unit, voltage] : units) {
    // StoreUnitsPer is dereferenced only for a voltage unit, so it must hold a value for every
    // unit that ScalingOf calls a voltage.
    line += voltage
                ? " 1 " + unit + " = " + FormatFixed(*StoreUnitsPer(unit), 3, false, format) + " units;"
                : " " + (unit.empty() ? std::string("(no unit)") : unit) + " not a voltage, taken as it is;";
  }
  if (!units.empty()) line.pop_back();
  return line;
}

// Puts the field's label before the parser's message, so that the user can tell which of the edits
// was refused.
int32_t Field(const char* label, const std::string& text) {
  try {
    return ParseInteger(text);
  } catch (const ConversionError& e) {
    throw ConversionError(label + std::string(e.what()));
  }
}

// The electrode that taken channel `channel` (from 1) of `taken` lands on; the taken channels hold
// a run of electrodes in their order.
int16_t ElectrodeOfChannel(std::size_t channel, std::size_t taken) {
  return static_cast<int16_t>(EdfFirstElectrode(taken) + static_cast<int32_t>(channel) - 1);
}

// The panel names at most this many electrodes; "..." stands for the rest.
constexpr std::size_t MaxNamedElectrodes = 8;

// How many annotations name their mark, and how many of them name an electrode that holds none of
// the `taken` channels, so that their marks would not be seen; these electrodes are listed.
std::string MarkAnnotationsLine(const EdfHeader& h, std::optional<std::size_t> taken) {
  int32_t naming = 0, unseen = 0;
  // A set lists an electrode once, while unseen counts annotations: three of them naming e5 give
  // the number 3 and the list "e5".
  std::set<int32_t> electrodes;
  for (const EdfAnnotation& a : h.Annotations) {
    // The time 0 is a placeholder, as only the electrode of the parsed mark is used here.
    const std::optional<MarkRecord> m = MarkFromAnnotation(a.Text, 0);
    if (!m) continue;
    ++naming;
    const int32_t e = MarkEleNr(*m);
    // Both ends of the run belong to it. Without a known channel count nothing is tested, unseen
    // stays 0 and the short line is returned.
    if (taken && (e < ElectrodeOfChannel(1, *taken) || e > ElectrodeOfChannel(*taken, *taken))) {
      ++unseen;
      electrodes.insert(e);
    }
  }
  std::string line =
      naming == 1
          ? "1 annotation names its mark (as \"SW e17 hand\") and becomes that mark"
          : std::to_string(naming) + " annotations name their mark (as \"SW e17 hand\") and become that mark";
  if (unseen == 0) return line;
  std::string list;
  std::size_t listed = 0;
  for (const int32_t e : electrodes) {
    if (++listed > MaxNamedElectrodes) {
      list += ", ...";
      break;
    }
    list += (list.empty() ? "e" : ", e") + std::to_string(e);
  }
  return line + "; " + std::to_string(unseen) +
         (unseen == 1 ? " names an electrode that holds" : " name electrodes that hold") +
         " no channel taken (" + list + "), so " + (unseen == 1 ? "its mark is" : "their marks are") +
         " not shown";
}

// Kept in 64 bits: an annotation years away from the range must not wrap into it.
int64_t TimeOfRange(int64_t onset, const EdfChoice& choice) {
  // Onsets are in ticks: they are rounded to the nearest millisecond and then counted from the
  // start of the range. An onset at 2500 ms with a range from 2000 gives 500; a negative result
  // lies before the range.
  return std::llround(static_cast<double>(onset) / (EdfTicksPerSecond / 1000)) - choice.FromMs;
}

}  // namespace

std::string& EdfImportPanel::Field(EdfField field) {
  switch (field) {
    case EdfField::Channels:
      return EditChannels;
    case EdfField::FromMs:
      return EditFromMs;
    case EdfField::ToMs:
      return EditToMs;
    case EdfField::TargetRate:
      break;
  }
  return EditTargetRate;
}

const std::string& EdfImportPanel::Field(EdfField field) const {
  // The other overload only selects a member and changes nothing, so one switch can serve both.
  return const_cast<EdfImportPanel&>(*this).Field(field);
}

void InitEdfPanel(EdfImportPanel& panel, int32_t maxRows, const NumberFormat& format) {
  const EdfHeader& h = panel.Header;
  panel.ChannelLines.clear();
  double fastest = 0;
  for (std::size_t i = 0; i < h.Signals.size(); ++i) {
    panel.ChannelLines.push_back(ChannelLine(i, h.Signals[i], format));
    fastest = std::max(fastest, h.Signals[i].Rate);
  }
  const int64_t lengthMs = h.Duration / (EdfTicksPerSecond / 1000);
  panel.DurationLabel = h.Format + ", " + std::to_string(h.Signals.size()) + " channels, " +
                        FormatFixed(static_cast<double>(lengthMs) / 1000, 3, false, format) + " s, " +
                        std::to_string(h.Annotations.size()) + " annotations";
  if (h.AnnotationsUnread > 0)
    panel.DurationLabel += " read; " + std::to_string(h.AnnotationsUnread) +
                           " more are left unread, as the mark table holds " + std::to_string(MaxMarks) +
                           " marks";
  panel.ScalingLabel = ScalingLine(h, format);
  // Proposes the first channels up to the limit: no signals give an empty field, one gives "1" and
  // four give "1-4".
  const std::size_t taken = std::min<std::size_t>(h.Signals.size(), MaxChannels);
  panel.EditChannels = taken == 0 ? "" : taken == 1 ? "1" : "1-" + std::to_string(taken);
  panel.EditFromMs = "0";
  panel.EditToMs = std::to_string(lengthMs);
  // The highest whole rate at which the full length fits into maxRows. With 600000 rows and
  // 1200000 ms that is 500 Hz, so a fastest channel of 2048 Hz is proposed at 500. The product
  // needs 64 bits, and a length of zero must not be divided by; the proposal is then 1 Hz, the
  // lower bound.
  const int64_t fitting = lengthMs > 0 ? int64_t{maxRows} * 1000 / lengthMs : 0;
  panel.EditTargetRate =
      std::to_string(std::max<int64_t>(1, std::min<int64_t>(std::lround(fastest), fitting)));
  panel.Annotations.clear();
  // The keys view the texts in the header, which stay put. Views into panel.Annotations could
  // dangle when that vector grows and moves its strings. The value is an index for the same
  // reason.
  std::unordered_map<std::string_view, std::size_t> listed;
  std::unordered_set<std::string_view> unlisted;
  for (const EdfAnnotation& a : h.Annotations) {
    if (MarkFromAnnotation(a.Text, 0)) continue;
    const auto it = listed.find(a.Text);
    // Looked up before the limit is tested, so a listed text goes on being counted after the list
    // is full.
    if (it != listed.end()) {
      ++panel.Annotations[it->second].Count;
    } else if (panel.Annotations.size() < MaxListedTexts) {
      listed.emplace(a.Text, panel.Annotations.size());
      // Type 0 means that no mark type is chosen yet; such a text gives no marks.
      panel.Annotations.push_back({a.Text, 1, 0});
    } else {
      // Holds distinct texts, so one that recurs many times adds 1 to TextsNotListed.
      unlisted.insert(a.Text);
    }
  }
  panel.TextsNotListed = static_cast<int32_t>(unlisted.size());
  // Comes last because it reads the edit fields and TextsNotListed set above.
  UpdateEdfRows(panel, maxRows);
}

// The fields are converted in this order and the first failure throws, so with several bad fields
// the message concerns the first one.
EdfChoice TakeEdfFields(const EdfImportPanel& panel) {
  EdfChoice c;
  c.Signals = ParseChannelList(panel.EditChannels, static_cast<int32_t>(panel.Header.Signals.size()));
  c.FromMs = Field("From (ms): ", panel.EditFromMs);
  c.ToMs = Field("To (ms): ", panel.EditToMs);
  c.TargetRate = Field("Target rate (Hz): ", panel.EditTargetRate);
  return c;
}

void UpdateEdfRows(EdfImportPanel& panel, int32_t maxRows) {
  const EdfHeader& h = panel.Header;
  // Separate from the second try so that a bad time or rate does not cost the note on electrodes,
  // which depends on the channel list alone.
  try {
    const std::vector<int32_t> taken =
        ParseChannelList(panel.EditChannels, static_cast<int32_t>(h.Signals.size()));
    panel.MarkAnnotationsLabel = MarkAnnotationsLine(h, taken.size());
  } catch (const ConversionError&) {
    // Which channels would be taken is not known: say only what the annotations name.
    panel.MarkAnnotationsLabel = MarkAnnotationsLine(h, std::nullopt);
  }
  if (panel.TextsNotListed > 0)
    panel.MarkAnnotationsLabel += ". " + std::to_string(panel.TextsNotListed) +
                                  (panel.TextsNotListed == 1 ? " other text is" : " other texts are") +
                                  " not listed after the first " + std::to_string(MaxListedTexts) +
                                  " and cannot be given a mark type";
  try {
    const EdfChoice c = TakeEdfFields(panel);
    const int64_t rows = EdfRows(c);
    panel.RowsTooMany = rows > maxRows;
    panel.RowsLabel = "Rows: " + std::to_string(rows) + " of " + std::to_string(c.Signals.size()) +
                      " channels" +
                      (panel.RowsTooMany ? " - more than " + std::to_string(maxRows) + " fit" : "");
  } catch (const ConversionError& e) {
    // Cleared so that an earlier "too many" verdict does not outlast the fields it was worked out
    // from.
    panel.RowsTooMany = false;
    panel.RowsLabel = std::string("Rows: - (") + e.what() + ")";
  }
}

std::vector<MarkRecord> EdfAnnotationMarks(const EdfImportPanel& panel, const EdfChoice& choice) {
  std::vector<MarkRecord> marks;
  std::unordered_map<std::string_view, int16_t> types;
  // Texts left at type 0 stay out of the map, so the lookup below fails for them just as for texts
  // that were never listed.
  for (const EdfAnnotationChoice& c : panel.Annotations)
    if (c.Type != 0) types.emplace(c.Text, c.Type);
  // The cap keeps each accepted time within int32, which the cast below relies on.
  const int64_t lengthMs = std::min<int64_t>(choice.ToMs - choice.FromMs, INT32_MAX);
  for (const EdfAnnotation& a : panel.Header.Annotations) {
    const int64_t at = TimeOfRange(a.Onset, choice);
    // The end is exclusive: for 1000 to 3000 ms, an annotation at 1000 becomes time 0 and one at
    // 3000 is dropped.
    if (at < 0 || at >= lengthMs) continue;
    const auto time = static_cast<int32_t>(at);
    // Tried before the chosen types, so a text naming its mark gives exactly one, on the electrode
    // it names, even where no taken channel lies.
    if (const std::optional<MarkRecord> m = MarkFromAnnotation(a.Text, time)) {
      marks.push_back(*m);
      continue;
    }
    const auto it = types.find(a.Text);
    if (it == types.end()) continue;
    // A chosen text says nothing about electrodes, so each occurrence marks every taken channel: 3
    // occurrences over 64 channels give 192 marks. The total is not limited here; the caller
    // compares it with MaxMarks.
    for (std::size_t channel = 1; channel <= choice.Signals.size(); ++channel) {
      MarkRecord m;
      m.EleNr = ElectrodeOfChannel(channel, choice.Signals.size());
      m.Type = it->second;
      m.Time = time;
      m.Attribute = 1;
      m.Shown = 1;
      marks.push_back(m);
    }
  }
  return marks;
}

}  // namespace velmora

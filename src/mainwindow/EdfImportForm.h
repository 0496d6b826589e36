#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "electrograms/MarkTable.h"
#include "recording/EdfRecording.h"
#include "recording/Numeric.h"

namespace velmora {

// The edit fields of the EDF panel.
enum class EdfField { Channels, FromMs, ToMs, TargetRate };

// The mark types an annotation can become, by the index of the panel's choice.
inline constexpr int16_t EdfMarkTypes[] = {0, 1, 2, 3};
inline constexpr const char* EdfMarkTypeNames[] = {"none", "Slow Wave", "Spike", "Type 3"};

// A text that annotations of the file carry, how many do, and the mark type they become (0: none).
struct EdfAnnotationChoice {
  std::string Text;
  int32_t Count = 0;
  int16_t Type = 0;
};

// The panel lists this many texts that annotations carry, each with its choice of a mark type.
inline constexpr std::size_t MaxListedTexts = 100;

// The EDF / BDF panel of the import window: the file's channels and length, and the choice of
// channels, time range and target rate, with the rows that choice gives.
struct EdfImportPanel {
  std::string FileName;
  EdfHeader Header;
  std::vector<std::string> ChannelLines;  // "  1  E1  512 Hz  uV"
  std::string DurationLabel;
  std::string ScalingLabel;
  std::string EditChannels;
  std::string EditFromMs;
  std::string EditToMs;
  std::string EditTargetRate;
  std::string RowsLabel;
  bool RowsTooMany = false;
  std::vector<EdfAnnotationChoice> Annotations;  // the texts that do not name a mark themselves
  int32_t TextsNotListed = 0;                    // other texts past the first MaxListedTexts
  std::string MarkAnnotationsLabel;              // how many annotations name their mark

  std::string& Field(EdfField field);
  const std::string& Field(EdfField field) const;
};

// An EDF or BDF recording about to be read: the choice taken from the panel, and the marks its
// annotations become.
struct EdfImport {
  std::string Path;
  EdfHeader Header;
  EdfChoice Choice;
  std::vector<MarkRecord> Marks;
};

// The panel's lines and defaults for a header just read: every channel up to 256, the whole
// recording, the highest rate of the channels or the rate that fits into maxRows rows. Figures
// with decimals are written in `format`.
void InitEdfPanel(EdfImportPanel& panel, int32_t maxRows, const NumberFormat& format);

// Reads the choice from the panel's fields; a field that is not valid is refused with a message
// naming it. The choice itself is checked by CheckEdfChoice.
EdfChoice TakeEdfFields(const EdfImportPanel& panel);

// The rows label for the fields as they are.
void UpdateEdfRows(EdfImportPanel& panel, int32_t maxRows);

// The marks the file's annotations become for a choice: those whose text names a mark as they
// are, those of a text given a type on the electrode of every channel taken; each at its time
// from the start of the time range, within it.
std::vector<MarkRecord> EdfAnnotationMarks(const EdfImportPanel& panel, const EdfChoice& choice);

}  // namespace velmora

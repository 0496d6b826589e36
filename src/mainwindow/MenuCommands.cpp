/*
 * Holds one table that describes the whole menu: a row per MenuId with its parent, caption, key,
 * action and rules. The Add... functions append the rows group by group, MenuCommands builds the
 * table from them on first use, and MenuCommandOf finds a row by id. The state lives in the
 * Workspace, not in the table: SwitchToggle flips a setting there and renames its item, and
 * ApplyMenuRules copies check marks, enabling and changing captions from the Workspace into a
 * MenuModel. For a row with a Toggle, SwitchToggle has to come before Run, because the row's own
 * action redraws or refreshes but does not flip the setting.
 */
#include "mainwindow/MenuCommands.h"

#include <array>

#include "mainwindow/Commands.h"

// Each row names only the fields it needs; the others keep their defaults on purpose, which GCC 12
// still reports for designated initializers.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace velmora {

namespace {

// Adds the one menu bar entry that acts by itself. The other rows with Parent set to MenuId::Count
// are headings and leave Run at its default.
void AddAboutRows(std::vector<MenuCommand>& rows) {
  // MenuId::Count stands for "no parent" here, so a row with it belongs to the menu bar itself.
  // The same enumerator sizes the id array in MenuCommandOf, so it has to stay the last one in
  // MenuId and must not get a row of its own.
  rows.push_back(
      {.Id = MenuId::About, .Parent = MenuId::Count, .Caption = "About", .Run = [](Commands& c, MenuId) {
         // The action only raises a flag in the Workspace. The lambda captures nothing and gets
         // what it needs through the Commands argument, as do the other actions in the table.
         c.Ws.Texts.AboutVisible = true;
       }});
}

// Adds "File" in two steps: the fixed rows from an array, then ten recent-file rows from a loop,
// because those differ only in their number and key. Import and Export are rows under File and
// parents of further rows, so the tree is three levels deep here.
void AddFileRows(std::vector<MenuCommand>& rows) {
  // Rows refer to their parent by id, not by position. Even so, a parent is listed before its
  // children throughout the table: File before Import, and Import before "Connections". The
  // actions reach into different command groups of Commands, for example Exports for reading marks
  // as well as for saving them, so the menu an item sits in does not tell which group handles it.
  const MenuCommand added[] = {
      {.Id = MenuId::File, .Parent = MenuId::Count, .Caption = "File"},
      {.Id = MenuId::OpenFile,
       .Parent = MenuId::File,
       .Caption = "Open File",
       .Shortcut = "Ctrl+O",
       .Run = [](Commands& c, MenuId) { c.Files.OpenFile1Click(); }},
      {.Id = MenuId::SaveMarks,
       .Parent = MenuId::File,
       .Caption = "Save Marks+Connections",
       .Shortcut = "Ctrl+S",
       .Run = [](Commands& c, MenuId) { c.Files.SaveMarksClick(); }},
      {.Id = MenuId::Import, .Parent = MenuId::File, .Caption = "Import"},
      {.Id = MenuId::ImportConnections,
       .Parent = MenuId::Import,
       .Caption = "Connections",
       .Run = [](Commands& c, MenuId) { c.Connections.ImportConnections(); }},
      {.Id = MenuId::ImportElectrogram,
       .Parent = MenuId::Import,
       .Caption = "Electrogram file",
       .Run = [](Commands& c, MenuId) { c.Imports.ShowImportWindowAsLeft(); }},
      {.Id = MenuId::ImportMarksTxt,
       .Parent = MenuId::Import,
       .Caption = "Marks from .txt",
       .Run = [](Commands& c, MenuId) { c.Exports.ReadMarksFromText(); }},
      {.Id = MenuId::Export, .Parent = MenuId::File, .Caption = "Export"},
      {.Id = MenuId::ExportMac,
       .Parent = MenuId::Export,
       .Caption = "to Mac",
       .Run = [](Commands& c, MenuId) { c.MacExport.ShowCopyToMac(); }},
      {.Id = MenuId::ExportRealBasic,
       .Parent = MenuId::Export,
       .Caption = "to RealBasic",
       .Run = [](Commands& c, MenuId) { c.MacExport.SaveMarksToRealBasicClick(); }},
      {.Id = MenuId::ExportElgTxt,
       .Parent = MenuId::Export,
       .Caption = "Electrogram to .txt",
       .Run = [](Commands& c, MenuId) { c.Exports.SaveTracesText(); }},
      {.Id = MenuId::ExportMarksTxt,
       .Parent = MenuId::Export,
       .Caption = "Marks to .txt",
       .Run = [](Commands& c, MenuId) { c.Exports.SaveMarksToText(); }},
      {.Id = MenuId::ExportAnimation,
       .Parent = MenuId::Export,
       .Caption = "Marks to Animation",
       .Run = [](Commands& c, MenuId) { c.Exports.SaveMarksToAnimationFile(); }},
      {.Id = MenuId::ExportSingleElgMarks,
       .Parent = MenuId::Export,
       .Caption = "Single Electrogram Marks",
       .Run = [](Commands& c, MenuId) { c.Exports.SaveSingleEleMarks(); }},
      {.Id = MenuId::ExportMatrixText,
       .Parent = MenuId::Export,
       .Caption = "Data in Matrix Text File",
       .Run = [](Commands& c, MenuId) { c.Exports.SaveDataInMatrixFormat(); }},
      {.Id = MenuId::ExportAllMarksOneElg,
       .Parent = MenuId::Export,
       .Caption = "All Marks in One Electrogram",
       .Run = [](Commands& c, MenuId) { c.Exports.AllMarksInOneElectrogram(); }},
      {.Id = MenuId::ExportTavrel,
       .Parent = MenuId::Export,
       .Caption = "Tavrel File",
       .Run = [](Commands& c, MenuId) { c.Exports.SaveTavrelFile(); }},
      {.Id = MenuId::ExportEdfAnnotations,
       .Parent = MenuId::Export,
       .Caption = "Marks to EDF+ annotations",
       .Run = [](Commands& c, MenuId) { c.Exports.SaveMarksToEdfAnnotations(); }},
      {.Id = MenuId::ExportDisplayAImage,
       .Parent = MenuId::Export,
       .Caption = "Display A as image ...",
       .Run = [](Commands& c, MenuId) { c.Figures.ExportDisplayImage(DisplayId::A); }},
      {.Id = MenuId::ExportDisplayBImage,
       .Parent = MenuId::Export,
       .Caption = "Display B as image ...",
       .Run = [](Commands& c, MenuId) { c.Figures.ExportDisplayImage(DisplayId::B); }},
      {.Id = MenuId::Print,
       .Parent = MenuId::File,
       .Caption = "Print",
       .Shortcut = "Ctrl+P",
       .Run = [](Commands& c, MenuId) { c.Printing.Print1Click(); }},
      {.Id = MenuId::PrintDialog,
       .Parent = MenuId::File,
       .Caption = "Print dialog ...",
       .Run = [](Commands& c, MenuId) { c.Printing.Printersetup1Click(); }},
      {.Id = MenuId::Quit,
       .Parent = MenuId::File,
       .Caption = "Quit",
       .Shortcut = "Ctrl+Q",
       .Run = [](Commands& c, MenuId) { c.Files.QuitClick(); }},
  };
  // The rows are copied into the vector, so the local array may go away when the function returns.
  // Appending at the end puts the fixed File rows, with Quit as the last, ahead of the recent-file
  // rows added below.
  rows.insert(rows.end(), std::begin(added), std::end(added));
  // The recent-file entries: their captions are the paths of the list, F1 ... F5 open the first five.
  static constexpr std::string_view keys[] = {"F1", "F2", "F3", "F4", "F5"};
  // Entries count from 1, as RecentEntry and RecentIndex do, while keys counts from 0. Entry 1
  // therefore takes keys[0], "F1", and entry 5 takes keys[4], "F5". The test entry <= 5 has to
  // guard the lookup, since entry 6 would read past the end of keys; entries 6 to 10 get an empty
  // view, which means no key.
  for (int entry = 1; entry <= 10; ++entry) {
    // One action serves all ten rows. It can't capture the loop variable without becoming a
    // different kind of lambda from the rest, so it uses the id it is called with and turns that
    // back into a number: a click on the row of RecentEntry(3) opens entry 3. The caller must
    // therefore pass the id of the clicked row, which the other actions ignore.
    rows.push_back({.Id = RecentEntry(entry),
                    .Parent = MenuId::File,
                    .Caption = "",
                    .Shortcut = entry <= 5 ? keys[entry - 1] : std::string_view(),
                    .Run = [](Commands& c, MenuId id) { c.Files.OpenRecordingFromList(RecentIndex(id)); }});
  }
}

// Adds the "General" heading and its upper rows. AddGeneralLowerRows continues the same menu and
// relies on this function having been called first, so that the heading stands before its
// children.
void AddGeneralRows(std::vector<MenuCommand>& rows) {
  // "rectangle" and "square" work as a pair of radio buttons: both check rules read the one flag
  // TileTypeRectangle, one of them negated, so after ApplyMenuRules exactly one is checked. They
  // need no Toggle, because each click sets a fixed value instead of flipping the old one, and a
  // second click on the same item asks for the same tile type again. "Next" and "Previous"
  // likewise share one method and differ by the step, 1 or -1.
  const MenuCommand added[] = {
      {.Id = MenuId::General, .Parent = MenuId::Count, .Caption = "General"},
      {.Id = MenuId::UpdateDisplays,
       .Parent = MenuId::General,
       .Caption = "Update Displays",
       .Shortcut = "Ctrl+U",
       .Run = [](Commands& c, MenuId) { c.Displays.UpdateDisplay(); }},
      {.Id = MenuId::UnhideMarks,
       .Parent = MenuId::General,
       .Caption = "Unhide Marks",
       .Shortcut = "Ctrl+Y",
       .Run = [](Commands& c, MenuId) { c.Marks.UnhideMarks(); }},
      {.Id = MenuId::TileOnOff,
       .Parent = MenuId::General,
       .Caption = "Tile on",
       .Shortcut = "Ctrl+T",
       .Run = [](Commands& c, MenuId) { c.Displays.SetPanelTile(); }},
      {.Id = MenuId::TileType, .Parent = MenuId::General, .Caption = "Tile type"},
      {.Id = MenuId::TileRectangle,
       .Parent = MenuId::TileType,
       .Caption = "rectangle",
       .Run = [](Commands& c, MenuId) { c.Displays.SetTileType(true); },
       .Checked = [](const Workspace& w) { return w.Panels.TileTypeRectangle; }},
      {.Id = MenuId::TileSquare,
       .Parent = MenuId::TileType,
       .Caption = "square",
       .Run = [](Commands& c, MenuId) { c.Displays.SetTileType(false); },
       .Checked = [](const Workspace& w) { return !w.Panels.TileTypeRectangle; }},
      {.Id = MenuId::BeginTimeAll,
       .Parent = MenuId::General,
       .Caption = "Begin Time",
       .Shortcut = "Ctrl+B",
       .Run = [](Commands& c, MenuId) { c.Displays.BeginTimePromptAll(); }},
      {.Id = MenuId::WindowAll,
       .Parent = MenuId::General,
       .Caption = "Window",
       .Shortcut = "Ctrl+W",
       .Run = [](Commands& c, MenuId) { c.Displays.WindowTimePromptAll(); }},
      {.Id = MenuId::ReferenceTable,
       .Parent = MenuId::General,
       .Caption = "Reference Table",
       .Shortcut = "Ctrl+R",
       .Run = [](Commands& c, MenuId) { c.References.ShowReferenceTable(); }},
      {.Id = MenuId::Next,
       .Parent = MenuId::General,
       .Caption = "Next",
       .Shortcut = "Ctrl+N",
       .Run = [](Commands& c, MenuId) { c.Displays.StepAllWindows(1); }},
      {.Id = MenuId::Previous,
       .Parent = MenuId::General,
       .Caption = "Previous",
       .Shortcut = "Ctrl+M",
       .Run = [](Commands& c, MenuId) { c.Displays.StepAllWindows(-1); }},
      {.Id = MenuId::StepIncrement,
       .Parent = MenuId::General,
       .Caption = "Step Increment",
       .Shortcut = "Ctrl+E",
       .Run = [](Commands& c, MenuId) { c.Displays.StepIncrementPrompt(); }},
      {.Id = MenuId::FileInfo,
       .Parent = MenuId::General,
       .Caption = "File Info",
       .Run = [](Commands& c, MenuId) { c.Panels.ShowFileInfo(); }},
      {.Id = MenuId::Preferences,
       .Parent = MenuId::General,
       .Caption = "Preferences ...",
       .Run = [](Commands& c, MenuId) { c.Panels.ShowPreferences(); }},
      {.Id = MenuId::SamplingFrequency,
       .Parent = MenuId::General,
       .Caption = "Sampling Frequency",
       .Run = [](Commands& c, MenuId) { c.Files.SamplingFrequencyClick(); }},
  };
  // Later rows of this menu are appended by the next function, so a row added to the array above
  // ends up before "Change Matrix file".
  rows.insert(rows.end(), std::begin(added), std::end(added));
}

// "General" from "Change Matrix file" on.
void AddGeneralLowerRows(std::vector<MenuCommand>& rows) {
  // "Slow Wave", "Spike" and "Type Mark 3" put F1 to F3 in ShortcutText and not in Shortcut,
  // because the first three recent files already own those keys. Moving them to Shortcut would
  // give one key two items, while ItemForShortcut can return only one. The three rows set the mark
  // type of both displays at once; the rows under Display A and Display B set it for one display.
  const MenuCommand added[] = {
      {.Id = MenuId::ChangeMatrix,
       .Parent = MenuId::General,
       .Caption = "Change Matrix file",
       .Run = [](Commands& c, MenuId) { c.Files.ChangeMatrixFile(); }},
      {.Id = MenuId::ChangeNewMatrix,
       .Parent = MenuId::General,
       .Caption = "Change New matrix file",
       .Run = [](Commands& c, MenuId) { c.Files.ChangeNewMatrixFile(); }},
      {.Id = MenuId::ShowMiniWindow, .Parent = MenuId::General, .Caption = "show Mini Window"},
      {.Id = MenuId::ShowMemoWindow,
       .Parent = MenuId::General,
       .Caption = "Show Memo Window",
       .Toggle = {[](Workspace& w) -> bool& { return w.Display.ShowMemo; }, "hide Memo Window",
                  "show Memo Window"},
       .Run = [](Commands& c, MenuId) { c.Displays.UpdateDisplay(); }},
      {.Id = MenuId::SmoothingNI,
       .Parent = MenuId::General,
       .Caption = "smoothing (only NI files!)",
       .Run = [](Commands& c, MenuId) { c.Imports.SmoothingClick(); }},
      {.Id = MenuId::GeneralSlowWave,
       .Parent = MenuId::General,
       .Caption = "Slow Wave",
       .ShortcutText = "F1",
       .Run = [](Commands& c, MenuId) { c.Displays.SetBothMarkTypes(MarkType::SlowWave); }},
      {.Id = MenuId::GeneralSpike,
       .Parent = MenuId::General,
       .Caption = "Spike",
       .ShortcutText = "F2",
       .Run = [](Commands& c, MenuId) { c.Displays.SetBothMarkTypes(MarkType::Spike); }},
      {.Id = MenuId::GeneralTypeMark3,
       .Parent = MenuId::General,
       .Caption = "Type Mark 3",
       .ShortcutText = "F3",
       .Run = [](Commands& c, MenuId) { c.Displays.SetBothMarkTypes(MarkType::Type3); }},
      {.Id = MenuId::ShowMarkStatistics,
       .Parent = MenuId::General,
       .Caption = "show mark statistics",
       .Run = [](Commands& c, MenuId) { c.Marks.ShowMarkStatistics(); }},
      {.Id = MenuId::ShowDatapad,
       .Parent = MenuId::General,
       .Caption = "show Datapad",
       .Run = [](Commands& c, MenuId) { c.Stats.ShowDatapad(); }},
      {.Id = MenuId::CalcAmplitudes,
       .Parent = MenuId::General,
       .Caption = "Calc Amplitudes + Slopes",
       .Run = [](Commands& c, MenuId) { c.Stats.CalcAmplitudesClick(); }},
      {.Id = MenuId::ElgWaveSettings,
       .Parent = MenuId::General,
       .Caption = "Elg Wave settings",
       .Run = [](Commands& c, MenuId) { c.Waveforms.ShowWaveSettings(); }},
  };
  // These rows name MenuId::General as their parent although its own row was added by the function
  // before, which works because the link is the id.
  rows.insert(rows.end(), std::begin(added), std::end(added));
}

// Adds the rows that act on the first display. The display is written into each lambda as
// DisplayId::A or Display.A(), so a change meant for both displays has to be made here and in
// AddDisplayBRows.
void AddDisplayARows(std::vector<MenuCommand>& rows) {
  // The six map rows with a check rule compare the same Map field with different kinds, so no more
  // than one of them is checked. "Velocities" sets a kind too but has no check rule: while Map is
  // MapKind::Velocity, none of the map rows shows a check mark. "Analyse" reads its own flag,
  // AnalyseOn, and so is independent of the map kind. The three mark type rows form a second group
  // of exclusive checks over the MarkType field. "Time Map" goes through ShowTimeMapA, where
  // display B uses plain SetMapKind.
  const MenuCommand added[] = {
      {.Id = MenuId::DisplayA, .Parent = MenuId::Count, .Caption = "Display A"},
      {.Id = MenuId::ATimeMap,
       .Parent = MenuId::DisplayA,
       .Caption = "Time Map",
       .Run = [](Commands& c, MenuId) { c.Displays.ShowTimeMapA(); },
       .Checked = [](const Workspace& w) { return w.Display.A().Map == MapKind::Time; }},
      {.Id = MenuId::AIntervalMap,
       .Parent = MenuId::DisplayA,
       .Caption = "Interval Map",
       .Run = [](Commands& c, MenuId) { c.Displays.SetMapKind(DisplayId::A, MapKind::Interval); },
       .Checked = [](const Workspace& w) { return w.Display.A().Map == MapKind::Interval; }},
      {.Id = MenuId::AElectrodeMap,
       .Parent = MenuId::DisplayA,
       .Caption = "Electrode Map",
       .Run = [](Commands& c, MenuId) { c.Displays.SetMapKind(DisplayId::A, MapKind::Electrode); },
       .Checked = [](const Workspace& w) { return w.Display.A().Map == MapKind::Electrode; }},
      {.Id = MenuId::ACountMap,
       .Parent = MenuId::DisplayA,
       .Caption = "Count Map",
       .Run = [](Commands& c, MenuId) { c.Displays.SetMapKind(DisplayId::A, MapKind::Count); },
       .Checked = [](const Workspace& w) { return w.Display.A().Map == MapKind::Count; }},
      {.Id = MenuId::AAmplitude,
       .Parent = MenuId::DisplayA,
       .Caption = "Amplitude",
       .Run = [](Commands& c, MenuId) { c.Displays.SetMapKind(DisplayId::A, MapKind::Amplitude); },
       .Checked = [](const Workspace& w) { return w.Display.A().Map == MapKind::Amplitude; }},
      {.Id = MenuId::ASlope,
       .Parent = MenuId::DisplayA,
       .Caption = "Slope",
       .Run = [](Commands& c, MenuId) { c.Displays.SetMapKind(DisplayId::A, MapKind::Slope); },
       .Checked = [](const Workspace& w) { return w.Display.A().Map == MapKind::Slope; }},
      {.Id = MenuId::AVelocities,
       .Parent = MenuId::DisplayA,
       .Caption = "Velocities",
       .Run = [](Commands& c, MenuId) { c.Displays.SetMapKind(DisplayId::A, MapKind::Velocity); }},
      {.Id = MenuId::AElectrograms,
       .Parent = MenuId::DisplayA,
       .Caption = "Electrograms",
       .Run = [](Commands& c, MenuId) { c.Displays.ShowElectrograms(DisplayId::A); }},
      {.Id = MenuId::AAnalyse,
       .Parent = MenuId::DisplayA,
       .Caption = "Analyse",
       .Run = [](Commands& c, MenuId) { c.Detector.ShowAnalyseView(); },
       .Checked = [](const Workspace& w) { return w.Display.AnalyseOn; }},
      {.Id = MenuId::AElgWaveforms,
       .Parent = MenuId::DisplayA,
       .Caption = "Elg Waveforms",
       .Run = [](Commands& c, MenuId) { c.Waveforms.ShowWaveforms(); }},
      {.Id = MenuId::ABeginTime,
       .Parent = MenuId::DisplayA,
       .Caption = "Begin Time",
       .Run = [](Commands& c, MenuId) { c.Displays.BeginTimePrompt(DisplayId::A, false); }},
      {.Id = MenuId::AWindow,
       .Parent = MenuId::DisplayA,
       .Caption = "Window",
       .Run = [](Commands& c, MenuId) { c.Displays.WindowTimePrompt(DisplayId::A, false); }},
      {.Id = MenuId::ASlowWave,
       .Parent = MenuId::DisplayA,
       .Caption = "Slow Wave",
       .Run = [](Commands& c, MenuId) { c.Displays.SetMarkType(DisplayId::A, MarkType::SlowWave); },
       .Checked = [](const Workspace& w) { return w.Display.A().MarkType == MarkType::SlowWave; }},
      {.Id = MenuId::ASpike,
       .Parent = MenuId::DisplayA,
       .Caption = "Spike",
       .Run = [](Commands& c, MenuId) { c.Displays.SetMarkType(DisplayId::A, MarkType::Spike); },
       .Checked = [](const Workspace& w) { return w.Display.A().MarkType == MarkType::Spike; }},
      {.Id = MenuId::AMarkType3,
       .Parent = MenuId::DisplayA,
       .Caption = "Mark Type 3",
       .Run = [](Commands& c, MenuId) { c.Displays.SetMarkType(DisplayId::A, MarkType::Type3); },
       .Checked = [](const Workspace& w) { return w.Display.A().MarkType == MarkType::Type3; }},
  };
  // Table order here follows the order of the A... ids in MenuId, which makes it easy to compare
  // the two and spot an id that has no row.
  rows.insert(rows.end(), std::begin(added), std::end(added));
}

// Adds the rows for the second display. It has no counterpart for "Velocities", "Analyse" and "Elg
// Waveforms", and MenuId has no B ids for them either.
void AddDisplayBRows(std::vector<MenuCommand>& rows) {
  // Only the heading has an Enabled rule: it follows TileOn, so the menu is disabled while tiling
  // is off. The rows below it have no such rule, and ApplyMenuRules leaves their Enabled value
  // alone. As in Display A, the checks within the map rows and within the mark type rows exclude
  // each other.
  const MenuCommand added[] = {
      {.Id = MenuId::DisplayB,
       .Parent = MenuId::Count,
       .Caption = "Display B",
       .Enabled = [](const Workspace& w) { return w.Display.TileOn; }},
      {.Id = MenuId::BTimeMap,
       .Parent = MenuId::DisplayB,
       .Caption = "Time Map",
       .Run = [](Commands& c, MenuId) { c.Displays.SetMapKind(DisplayId::B, MapKind::Time); },
       .Checked = [](const Workspace& w) { return w.Display.B().Map == MapKind::Time; }},
      {.Id = MenuId::BIntervalMap,
       .Parent = MenuId::DisplayB,
       .Caption = "Interval Map",
       .Run = [](Commands& c, MenuId) { c.Displays.SetMapKind(DisplayId::B, MapKind::Interval); },
       .Checked = [](const Workspace& w) { return w.Display.B().Map == MapKind::Interval; }},
      {.Id = MenuId::BElectrodeMap,
       .Parent = MenuId::DisplayB,
       .Caption = "Electrode Map",
       .Run = [](Commands& c, MenuId) { c.Displays.SetMapKind(DisplayId::B, MapKind::Electrode); },
       .Checked = [](const Workspace& w) { return w.Display.B().Map == MapKind::Electrode; }},
      {.Id = MenuId::BCountMap,
       .Parent = MenuId::DisplayB,
       .Caption = "Count Map",
       .Run = [](Commands& c, MenuId) { c.Displays.SetMapKind(DisplayId::B, MapKind::Count); },
       .Checked = [](const Workspace& w) { return w.Display.B().Map == MapKind::Count; }},
      {.Id = MenuId::BAmplitude,
       .Parent = MenuId::DisplayB,
       .Caption = "Amplitude",
       .Run = [](Commands& c, MenuId) { c.Displays.SetMapKind(DisplayId::B, MapKind::Amplitude); },
       .Checked = [](const Workspace& w) { return w.Display.B().Map == MapKind::Amplitude; }},
      {.Id = MenuId::BSlope,
       .Parent = MenuId::DisplayB,
       .Caption = "Slope",
       .Run = [](Commands& c, MenuId) { c.Displays.SetMapKind(DisplayId::B, MapKind::Slope); },
       .Checked = [](const Workspace& w) { return w.Display.B().Map == MapKind::Slope; }},
      {.Id = MenuId::BElectrograms,
       .Parent = MenuId::DisplayB,
       .Caption = "Electrograms",
       .Run = [](Commands& c, MenuId) { c.Displays.ShowElectrograms(DisplayId::B); }},
      {.Id = MenuId::BBeginTime,
       .Parent = MenuId::DisplayB,
       .Caption = "Begin Time",
       .Run = [](Commands& c, MenuId) { c.Displays.BeginTimePrompt(DisplayId::B, false); }},
      {.Id = MenuId::BWindow,
       .Parent = MenuId::DisplayB,
       .Caption = "Window",
       .Run = [](Commands& c, MenuId) { c.Displays.WindowTimePrompt(DisplayId::B, false); }},
      {.Id = MenuId::BSlowWave,
       .Parent = MenuId::DisplayB,
       .Caption = "Slow wave",
       .Run = [](Commands& c, MenuId) { c.Displays.SetMarkType(DisplayId::B, MarkType::SlowWave); },
       .Checked = [](const Workspace& w) { return w.Display.B().MarkType == MarkType::SlowWave; }},
      {.Id = MenuId::BSpike,
       .Parent = MenuId::DisplayB,
       .Caption = "Spike",
       .Run = [](Commands& c, MenuId) { c.Displays.SetMarkType(DisplayId::B, MarkType::Spike); },
       .Checked = [](const Workspace& w) { return w.Display.B().MarkType == MarkType::Spike; }},
      {.Id = MenuId::BMarkType3,
       .Parent = MenuId::DisplayB,
       .Caption = "Mark Type 3",
       .Run = [](Commands& c, MenuId) { c.Displays.SetMarkType(DisplayId::B, MarkType::Type3); },
       .Checked = [](const Workspace& w) { return w.Display.B().MarkType == MarkType::Type3; }},
  };
  rows.insert(rows.end(), std::begin(added), std::end(added));
}

// Adds "Map", where most rows are switches. A switch gives the setting as a function that returns
// a reference into the Workspace; SwitchToggle writes through it, and Run then only has to bring
// the screen up to date.
void AddMapRows(std::vector<MenuCommand>& rows) {
  // The first toggle text is shown while the setting is true and names what the next click does.
  // With ShowMapGrid true the item reads "hide Grid"; a click makes it false and the caption
  // becomes "show Grid". Caption itself is the text before the first click, so it should agree
  // with the setting's starting value. "Expand Map" and "show SW's + spikes" pass empty texts
  // instead: their caption stays fixed and a Checked rule shows the state. "Show MiniMap" does
  // both.
  const MenuCommand added[] = {
      {.Id = MenuId::Map, .Parent = MenuId::Count, .Caption = "Map"},
      {.Id = MenuId::HideGrid,
       .Parent = MenuId::Map,
       .Caption = "hide Grid",
       .Toggle = {[](Workspace& w) -> bool& { return w.Maps.ShowMapGrid; }, "hide Grid", "show Grid"},
       .Run = [](Commands& c, MenuId) { c.Displays.UpdateDisplay(); }},
      {.Id = MenuId::HideColors,
       .Parent = MenuId::Map,
       .Caption = "hide colors",
       .Toggle = {[](Workspace& w) -> bool& { return w.Maps.ShowMapColors; }, "hide map colors",
                  "show map colors"},
       .Run = [](Commands& c, MenuId) { c.Displays.UpdateDisplay(); }},
      {.Id = MenuId::HideDigits,
       .Parent = MenuId::Map,
       .Caption = "hide digits",
       .Toggle = {[](Workspace& w) -> bool& { return w.Maps.ShowMapDigits; }, "hide map digits",
                  "show map digits"},
       .Run = [](Commands& c, MenuId) { c.Displays.UpdateDisplay(); }},
      {.Id = MenuId::ChangeIsochrones,
       .Parent = MenuId::Map,
       .Caption = "change Isochrones",
       .Shortcut = "Ctrl+I",
       .Run = [](Commands& c, MenuId) { c.Maps.IsochronePrompt(); }},
      {.Id = MenuId::PlotIsochrones,
       .Parent = MenuId::Map,
       .Caption = "plot Isochrones",
       .Toggle = {[](Workspace& w) -> bool& { return w.Maps.PlotIsochrones; }, "hide Isochrones",
                  "show Isochrones"},
       .Run = [](Commands& c, MenuId) { c.Displays.UpdateDisplay(); }},
      {.Id = MenuId::PlotArrows,
       .Parent = MenuId::Map,
       .Caption = "plot Arrows",
       .Toggle = {[](Workspace& w) -> bool& { return w.Maps.PlotArrows; }, "hide Arrows", "plot Arrows"},
       .Run = [](Commands& c, MenuId) { c.Displays.UpdateDisplay(); }},
      {.Id = MenuId::ReferenceTime,
       .Parent = MenuId::Map,
       .Caption = "Reference Time",
       .Run = [](Commands& c, MenuId) { c.Maps.RefTimePrompt(); }},
      {.Id = MenuId::ShowMapStatistics,
       .Parent = MenuId::Map,
       .Caption = "Show Map Statistics",
       .Run = [](Commands& c, MenuId) { c.Stats.ShowMapStatistics(); }},
      {.Id = MenuId::ShowMiniMap,
       .Parent = MenuId::Map,
       .Caption = "Show MiniMap",
       .Toggle = {[](Workspace& w) -> bool& { return w.Display.ShowMiniMap; }, "hide MiniMap",
                  "show MiniMap"},
       .Run = [](Commands& c, MenuId) { c.MiniMap.ShowMiniMapClick(); },
       .Checked = [](const Workspace& w) { return w.Display.ShowMiniMap; }},
      {.Id = MenuId::ExpandMap,
       .Parent = MenuId::Map,
       .Caption = "Expand Map",
       .Toggle = {[](Workspace& w) -> bool& { return w.Maps.ExpandMap; }, "", ""},
       .Run = [](Commands& c, MenuId) { c.Expansion.ExpandMapClick(); },
       .Checked = [](const Workspace& w) { return w.Maps.ExpandMap; }},
      {.Id = MenuId::RemoveExpand,
       .Parent = MenuId::Map,
       .Caption = "remove Expand",
       .Run = [](Commands& c, MenuId) { c.Expansion.RemoveExpandClick(); }},
      {.Id = MenuId::ShowSWandSpikes,
       .Parent = MenuId::Map,
       .Caption = "show SW's + spikes",
       .Toggle = {[](Workspace& w) -> bool& { return w.Maps.ShowSWandSpikes; }, "", ""},
       .Run = [](Commands& c, MenuId) { c.Displays.UpdateDisplay(); },
       .Checked = [](const Workspace& w) { return w.Maps.ShowSWandSpikes; }},
  };
  // A new switch in this list needs either a pair of toggle texts or a Checked rule, otherwise its
  // item looks the same whether the setting is on or off.
  rows.insert(rows.end(), std::begin(added), std::end(added));
}

// Adds the "Electrograms" heading with the undo and prompt rows. The switches of the same menu
// follow in AddElectrogramsSwitchRows, which has to be called after this one to keep the heading
// first.
void AddElectrogramsRows(std::vector<MenuCommand>& rows) {
  // "Undo Deleted Marks" is separate from "Undo" and "Redo": it is enabled by the count
  // NrUndoMarks, while the other two ask History, so one can be enabled without the other. Undo
  // and Redo carry Ctrl+Alt+Z and Ctrl+Alt+Y because plain Ctrl+Z is taken by "- zoom" and Ctrl+Y
  // by "Unhide Marks". Keep every Shortcut in the table unique when adding one.
  const MenuCommand added[] = {
      {.Id = MenuId::Electrograms, .Parent = MenuId::Count, .Caption = "Electrograms"},
      {.Id = MenuId::UndoDeletedMarks,
       .Parent = MenuId::Electrograms,
       .Caption = "Undo Deleted Marks ",
       .Shortcut = "Ctrl+V",
       .Run = [](Commands& c, MenuId) { c.Marks.UndoDeletedMarks(); },
       .Enabled = [](const Workspace& w) { return w.Marks.NrUndoMarks > 0; }},
      {.Id = MenuId::Undo,
       .Parent = MenuId::Electrograms,
       .Caption = "Undo",
       .Shortcut = "Ctrl+Alt+Z",
       .Run = [](Commands& c, MenuId) { c.Marks.Undo(); },
       .Enabled = [](const Workspace& w) { return w.History.CanUndo(); },
       .CaptionNow =
           [](const Workspace& w) {
             // The name is asked for only when there is a step to undo. If UndoName gives "move
             // mark", the item reads "Undo move mark"; with nothing to undo it falls back to the
             // bare word, so no old name stays behind on the disabled item.
             return w.History.CanUndo() ? "Undo " + w.History.UndoName() : std::string("Undo");
           }},
      {.Id = MenuId::Redo,
       .Parent = MenuId::Electrograms,
       .Caption = "Redo",
       .Shortcut = "Ctrl+Alt+Y",
       .Run = [](Commands& c, MenuId) { c.Marks.Redo(); },
       .Enabled = [](const Workspace& w) { return w.History.CanRedo(); },
       .CaptionNow =
           [](const Workspace& w) {
             // Same scheme as for undo, but tested with CanRedo: the two captions change
             // independently, and both are rebuilt on each call of ApplyMenuRules.
             return w.History.CanRedo() ? "Redo " + w.History.RedoName() : std::string("Redo");
           }},
      {.Id = MenuId::Amplification,
       .Parent = MenuId::Electrograms,
       .Caption = "amplification",
       .Shortcut = "Ctrl+A",
       .Run = [](Commands& c, MenuId) { c.Electrograms.AmplificationPrompt(); }},
      {.Id = MenuId::NumberChannels,
       .Parent = MenuId::Electrograms,
       .Caption = "number Channels",
       .Shortcut = "Ctrl+C",
       .Run = [](Commands& c, MenuId) { c.Electrograms.NumberChannelsPrompt(); }},
      {.Id = MenuId::GotoChannel,
       .Parent = MenuId::Electrograms,
       .Caption = "goto Channel",
       .Shortcut = "Ctrl+G",
       .Run = [](Commands& c, MenuId) { c.Electrograms.GotoChannelPrompt(); }},
  };
  rows.insert(rows.end(), std::begin(added), std::end(added));
}

// "Electrograms" from "hide marks" on.
void AddElectrogramsSwitchRows(std::vector<MenuCommand>& rows) {
  // Two styles of switch stand side by side. The rows from "hide marks" to "Average Offset Off"
  // swap their caption and have no check mark; "show amplitude + slope" and "plot only dots" keep
  // their caption and are checked. The Z in the caption of "+ zoom" is plain text: the row sets no
  // Shortcut, so this table does not bind that key to it. "- zoom" does bind Ctrl+Z.
  const MenuCommand added[] = {
      {.Id = MenuId::HideMarks,
       .Parent = MenuId::Electrograms,
       .Caption = "hide marks",
       .Toggle = {[](Workspace& w) -> bool& { return w.Elg.ShowElgMarks; }, "hide marks", "show marks"},
       .Run = [](Commands& c, MenuId) { c.Displays.UpdateDisplay(); }},
      {.Id = MenuId::HideTimes,
       .Parent = MenuId::Electrograms,
       .Caption = "hide times",
       .Toggle = {[](Workspace& w) -> bool& { return w.Elg.ShowElgTimes; }, "hide mark times",
                  "show mark times"},
       .Run = [](Commands& c, MenuId) { c.Displays.UpdateDisplay(); }},
      {.Id = MenuId::ShowSWIntervals,
       .Parent = MenuId::Electrograms,
       .Caption = "show  SW intervals",
       .Toggle = {[](Workspace& w) -> bool& { return w.Elg.ShowElgIntervals; }, "hide SW intervals",
                  "show SW intervals"},
       .Run = [](Commands& c, MenuId) { c.Displays.UpdateDisplay(); }},
      {.Id = MenuId::ShowSpikeIntervals,
       .Parent = MenuId::Electrograms,
       .Caption = "show Spike intervals",
       .Toggle = {[](Workspace& w) -> bool& { return w.Elg.ShowSpikeIntervals; }, "hide Spike intervals",
                  "show Spike intervals"},
       .Run = [](Commands& c, MenuId) { c.Displays.UpdateDisplay(); }},
      {.Id = MenuId::HideBackgroundColor,
       .Parent = MenuId::Electrograms,
       .Caption = "hide background color",
       .Toggle = {[](Workspace& w) -> bool& { return w.Elg.ShowBackgroundColor; }, "hide background color",
                  "show background color"},
       .Run = [](Commands& c, MenuId) { c.Displays.UpdateDisplay(); }},
      {.Id = MenuId::AverageOffset,
       .Parent = MenuId::Electrograms,
       .Caption = "Average Offset Off",
       .Toggle = {[](Workspace& w) -> bool& { return w.Elg.AverageOffset; }, "Average Offset Off",
                  "Average Offset On"},
       .Run = [](Commands& c, MenuId) { c.Displays.UpdateDisplay(); }},
      {.Id = MenuId::ZoomIn,
       .Parent = MenuId::Electrograms,
       .Caption = "+ zoom             Z",
       .Run = [](Commands& c, MenuId) { c.Displays.ZoomUnderMouse(1); }},
      {.Id = MenuId::ZoomOut,
       .Parent = MenuId::Electrograms,
       .Caption = "- zoom        ",
       .Shortcut = "Ctrl+Z",
       .Run = [](Commands& c, MenuId) { c.Displays.ZoomUnderMouse(2); }},
      {.Id = MenuId::ShowAmplitudeSlope,
       .Parent = MenuId::Electrograms,
       .Caption = "show amplitude + slope",
       .Toggle = {[](Workspace& w) -> bool& { return w.Elg.ShowAmplitudes; }, "", ""},
       .Run = [](Commands& c, MenuId) { c.Displays.UpdateDisplay(); },
       .Checked = [](const Workspace& w) { return w.Elg.ShowAmplitudes; }},
      {.Id = MenuId::AnalyseElg,
       .Parent = MenuId::Electrograms,
       .Caption = "Analyse Elg",
       .Run = [](Commands& c, MenuId) { c.Detector.AnalyseElg(); }},
      {.Id = MenuId::Interpolate,
       .Parent = MenuId::Electrograms,
       .Caption = "Interpolate",
       .Run = [](Commands&, MenuId) {}},
      {.Id = MenuId::SpikeStats,
       .Parent = MenuId::Electrograms,
       .Caption = "Spike Stats",
       .Shortcut = "F10",
       .Run = [](Commands& c, MenuId) { c.Stats.SpikeStats(); }},
      {.Id = MenuId::AutomaticSW,
       .Parent = MenuId::Electrograms,
       .Caption = "Automatic SW marking",
       .Run = [](Commands& c, MenuId) { c.Detector.AutoMarkAllSW(); }},
      {.Id = MenuId::PlotOnlyDots,
       .Parent = MenuId::Electrograms,
       .Caption = "plot only dots",
       .Toggle = {[](Workspace& w) -> bool& { return w.Elg.PlotOnlyDots; }, "", ""},
       .Run = [](Commands& c, MenuId) { c.Displays.UpdateDisplay(); },
       .Checked = [](const Workspace& w) { return w.Elg.PlotOnlyDots; }},
  };
  // Appended straight after the rows of AddElectrogramsRows, these continue that menu without a
  // second heading row.
  rows.insert(rows.end(), std::begin(added), std::end(added));
}

// The switches that redraw nothing still show their new check mark at once.
void FollowCheckMarks(Commands& c, MenuId) {
  // The menu is itself part of the Workspace, so the same object is passed twice, once to read the
  // settings and once to write the items. That works because no rule in the table reads the menu.
  // The setting must already be flipped when this runs, or the old check mark would be written
  // again.
  ApplyMenuRules(c.Ws, c.Ws.Menu);
}

// Adds two whole menus, each with its heading directly before its own rows.
void AddConnectionsAndWavesRows(std::vector<MenuCommand>& rows) {
  // The three Waves switches with empty toggle texts use FollowCheckMarks as Run, where other
  // switches call UpdateDisplay or a command of their own. "Wave Difference: automatic" has a
  // check mark but no Toggle, because its state is not one bool but a slot per mark type;
  // SwitchAutomaticWaveDifference is called for it instead. SwitchToggle does nothing for that
  // row, so the change is not made twice.
  const MenuCommand added[] = {
      {.Id = MenuId::Connections, .Parent = MenuId::Count, .Caption = "Connections"},
      {.Id = MenuId::HideConnections,
       .Parent = MenuId::Connections,
       .Caption = "hide connections",
       .Toggle = {[](Workspace& w) -> bool& { return w.Elg.ShowConnections; }, "hide connections",
                  "show connections"},
       .Run = [](Commands& c, MenuId) { c.Displays.UpdateDisplay(); }},
      {.Id = MenuId::MakeConnections,
       .Parent = MenuId::Connections,
       .Caption = "Make Connections",
       .Run = [](Commands& c, MenuId) { c.Connections.MakeConnections(); }},
      {.Id = MenuId::ConnectionsBlank,
       .Parent = MenuId::Connections,
       .Caption = "",
       .Run = [](Commands&, MenuId) {}},
      // "Make Connections" starts from the selected traces: a click on a trace's electrode number
      // selects it, these two select all shown traces or none.
      {.Id = MenuId::SelectShownTraces,
       .Parent = MenuId::Connections,
       .Caption = "select shown traces",
       .Run = [](Commands& c, MenuId) { c.Connections.SelectShownTraces(); }},
      {.Id = MenuId::ClearSelection,
       .Parent = MenuId::Connections,
       .Caption = "clear selection",
       .Run = [](Commands& c, MenuId) { c.Connections.ClearSelection(); }},
      {.Id = MenuId::Waves, .Parent = MenuId::Count, .Caption = "Waves"},
      {.Id = MenuId::GotoWave,
       .Parent = MenuId::Waves,
       .Caption = "goto wave nr ...",
       .Run = [](Commands& c, MenuId) { c.Waves.GotoWavePrompt(); }},
      {.Id = MenuId::NextWave,
       .Parent = MenuId::Waves,
       .Caption = "goto next wave",
       .Shortcut = "Ctrl+F12",
       .Run = [](Commands& c, MenuId) { c.Waves.NextWave(); }},
      {.Id = MenuId::PreviousWave,
       .Parent = MenuId::Waves,
       .Caption = "goto previous wave",
       .Shortcut = "Ctrl+F11",
       .Run = [](Commands& c, MenuId) { c.Waves.PreviousWave(); }},
      {.Id = MenuId::ShowWaveStatistics,
       .Parent = MenuId::Waves,
       .Caption = "show statistics",
       .Toggle = {[](Workspace& w) -> bool& { return w.Waves.WaveStatsShown; }, "", ""},
       .Run = FollowCheckMarks,
       .Checked = [](const Workspace& w) { return w.Waves.WaveStatsShown; }},
      {.Id = MenuId::ChangeWaveDifference,
       .Parent = MenuId::Waves,
       .Caption = "change Wave Difference",
       .Shortcut = "Ctrl+D",
       .Run = [](Commands& c, MenuId) { c.Waves.ChangeWaveDifference(); }},
      // Beside the typed difference: one half the cycle of the rhythm the marks show, with waves
      // grown so that a stray or a missing mark does not cut one in two.
      {.Id = MenuId::AutomaticWaveDifference,
       .Parent = MenuId::Waves,
       .Caption = "Wave Difference: automatic",
       .Run = [](Commands& c, MenuId) { c.Waves.SwitchAutomaticWaveDifference(); },
       .Checked =
           [](const Workspace& w) {
             // The check mark belongs to the mark type of the display that Mouse() returns, so it
             // can change when that display or its mark type changes, without a click on this
             // item. It is brought up to date by the next ApplyMenuRules.
             const int t = TypeCode(w.Display.Mouse().MarkType);
             // The range test comes first so that && stops before the array is indexed. Only codes
             // 1 to 3 have a slot that may be read here; a code of 0 or 4 gives an unchecked item.
             return t >= 1 && t <= 3 && w.Waves.AutoWaveDiff[t];
           }},
      {.Id = MenuId::CalculateWaves,
       .Parent = MenuId::Waves,
       .Caption = "Calculate Waves",
       .Run = [](Commands& c, MenuId) { c.Waves.CalculateWaves(); }},
      {.Id = MenuId::CompositeWaveMap, .Parent = MenuId::Waves, .Caption = "composite wave map"},
      {.Id = MenuId::PlotLocalTimes,
       .Parent = MenuId::Waves,
       .Caption = "Plot local times",
       .Toggle = {[](Workspace& w) -> bool& { return w.Waves.LocalTimes; }, "", ""},
       .Run = FollowCheckMarks,
       .Checked = [](const Workspace& w) { return w.Waves.LocalTimes; }},
      {.Id = MenuId::AutomaticPositioning,
       .Parent = MenuId::Waves,
       .Caption = "automatic positioning",
       .Toggle = {[](Workspace& w) -> bool& { return w.Waves.AutoPosition; }, "", ""},
       .Run = FollowCheckMarks,
       .Checked = [](const Workspace& w) { return w.Waves.AutoPosition; }},
  };
  rows.insert(rows.end(), std::begin(added), std::end(added));
}

// Adds the last menu. Its actions only set flags in Ws.Texts to true, as "About" does, so choosing
// an item again while its flag is set changes nothing.
void AddHelpRows(std::vector<MenuCommand>& rows) {
  // Each help text has its own flag, and neither action clears the other, so both can be set at
  // the same time.
  const MenuCommand added[] = {
      {.Id = MenuId::Help, .Parent = MenuId::Count, .Caption = "Help"},
      {.Id = MenuId::FrequentCommands,
       .Parent = MenuId::Help,
       .Caption = "frequent commands",
       .Shortcut = "Ctrl+H",
       .Run = [](Commands& c, MenuId) { c.Ws.Texts.HelpVisible = true; }},
      {.Id = MenuId::KeyboardAndMouse,
       .Parent = MenuId::Help,
       .Caption = "Keyboard and mouse",
       .Run = [](Commands& c, MenuId) { c.Ws.Texts.KeysVisible = true; }},
  };
  rows.insert(rows.end(), std::begin(added), std::end(added));
}

}  // namespace

// Returns the shared table that the other functions in this file work from. It has one row for
// each MenuId except Count, and the rows do not change after they are built.
const std::vector<MenuCommand>& MenuCommands() {
  // A static local is built on the first call and only once, even if several threads arrive
  // together. Building it on demand also means that another file's static objects can use the
  // table during start-up, without depending on the order in which files are initialised.
  static const std::vector<MenuCommand> table = [] {
    std::vector<MenuCommand> rows;
    // The order of these calls is the order of the table. The two halves of General and of
    // Electrograms must stay next to each other in this order; the heading row is in the first
    // half.
    AddAboutRows(rows);
    AddFileRows(rows);
    AddGeneralRows(rows);
    AddGeneralLowerRows(rows);
    AddDisplayARows(rows);
    AddDisplayBRows(rows);
    AddMapRows(rows);
    AddElectrogramsRows(rows);
    AddElectrogramsSwitchRows(rows);
    AddConnectionsAndWavesRows(rows);
    AddHelpRows(rows);
    return rows;
  }();
  // Handing out a const reference keeps the rows at fixed addresses. MenuCommandOf stores pointers
  // to them, which would dangle if the vector grew or were copied per call.
  return table;
}

// Finds a row by id without searching, through an array of pointers that is filled once from
// MenuCommands. The reference stays valid until the program's static objects are destroyed.
const MenuCommand& MenuCommandOf(MenuId id) {
  static const std::array<const MenuCommand*, static_cast<std::size_t>(MenuId::Count)> rows = [] {
    // The braces set all pointers to null, so an id without a row would stay null and the
    // dereference at the end would be undefined. That is why a new MenuId needs a row in one of
    // the Add... functions. If two rows had the same id, the later one would win here.
    std::array<const MenuCommand*, static_cast<std::size_t>(MenuId::Count)> byId{};
    for (const MenuCommand& row : MenuCommands())
      byId[static_cast<std::size_t>(row.Id)] = &row;
    return byId;
  }();
  // The id is not checked. MenuId::Count would index one past the end, so do not pass on the
  // Parent of a menu bar row without testing it first.
  return *rows[static_cast<std::size_t>(id)];
}

// Flips the setting behind a switch and renames its item to match. It changes neither the check
// mark nor the display: the first follows with ApplyMenuRules, the second with the row's Run.
void SwitchToggle(const MenuCommand& row, Workspace& ws) {
  // Rows that are not switches have no Setting, so the function may be called for any clicked row
  // without asking first.
  if (row.Toggle.Setting == nullptr) return;
  // The reference is essential, as a copy would flip and leave the Workspace unchanged. For the
  // same reason the Setting lambdas spell out bool& as their return type; without it they would
  // return a plain bool by value.
  bool& on = row.Toggle.Setting(ws);
  on = !on;
  // The caption is chosen after the flip, so it fits the new value: ShowElgMarks going from true
  // to false gives "show marks". Only CaptionOn is tested, so a row that wants texts must fill in
  // both; with an empty CaptionOn the item keeps the caption it has.
  if (!row.Toggle.CaptionOn.empty())
    ws.Menu.Item(row.Id).Caption = on ? row.Toggle.CaptionOn : row.Toggle.CaptionOff;
}

// Brings the items in line with the Workspace. It only reads ws and works out each value afresh,
// so calling it again without a change in between gives the same menu, and it can follow any
// command.
void ApplyMenuRules(const Workspace& ws, MenuModel& menu) {
  // The menu must hold an item for every row, since MenuModel::Item dereferences its index without
  // a check.
  for (const MenuCommand& row : MenuCommands()) {
    MenuItem& item = menu.Item(row.Id);
    // A row without a rule leaves that property of its item as it was, rather than resetting it.
    // This lets values set elsewhere survive, such as a caption written by SwitchToggle.
    if (row.Checked) item.Checked = row.Checked(ws);
    if (row.Enabled) item.Enabled = row.Enabled(ws);
    // Only Undo and Redo have this rule, and neither has a Toggle. A row with both would lose its
    // toggle text here on the next call. The recent-file rows have no rule either, so their
    // captions are not overwritten.
    if (row.CaptionNow) item.Caption = row.CaptionNow(ws);
  }
}

}  // namespace velmora

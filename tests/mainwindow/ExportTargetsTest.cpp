// No export, picture or print to a file is ever written over the recording in use, the files kept
// with it, any other recording, or a link to one of them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "EdfWriter.h"
#include "electrograms/MarkOps.h"
#include "electrograms/TraceText.h"
#include "mainwindow/PrintPorts.h"
#include "output/EdfMarks.h"
#include "output/TextExports.h"
#include "recording/ClockTime.h"
#include "recording/Files.h"
#include "support/OpenedGridRecording.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;

// Contents are compared as raw bytes, so a change of a single line end in a target counts as
// damage.
std::vector<uint8_t> Bytes(const std::string& path) {
  return ReadWholeFile(path);
}

// A printer that prints to the file it is given, and counts the pages it was asked for.
class FilePrinter : public PagePrinter {
 public:
  std::string File;
  // Stays at 0 as long as each print is refused before the printer is asked for a page.
  int Pages = 0;
  bool PrinterDialog() override { return true; }
  // The drawing callback is never run. The call overwrites File with a fixed stub and checks
  // nothing, so a print aimed at a recording has to be stopped before it gets here; otherwise the
  // target is already lost.
  void PrintPage(PrintOrientation, const std::function<void(Canvas&)>&) override {
    ++Pages;
    WriteFileAtomic(File, std::string("%PDF-1.4\n%%EOF\n"));
  }
  // Gives the path before a page is printed, which is what lets a print be refused in time.
  std::string OutputFile() const override { return File; }
};

// Holds a recording in use with its saved marks and connections. Exports() lists the ways to write
// and Targets() the files to aim at; the tests pair them up, so a new export or a new kind of file
// needs just one more entry in its list.
struct ExportTargets : testing::OpenedGridRecording {
  FilePrinter printer;
  std::string ni;

  void SetUp() override {
    OpenedGridRecording::SetUp();
    // Marks on electrodes 17 and 18 and a connection between them give the save below something to
    // put in both the mark file and the connections file.
    AddMarkRecord(ws->Marks, 17, 600, 1);
    AddMarkRecord(ws->Marks, 18, 900, 1);
    ws->Connections.Append({17, 600, 18, 900, 1});
    // Has to follow the marks and the connection: it leaves the mark file and gut12.C00 on disk,
    // and Targets() links to both of them.
    main.MenuClick(MenuId::SaveMarks);
    // The text file a recording was imported from counts as the recording in use too.
    ni = testing::WriteTextFile(home, "ni.txt", "1\t2\r\n3\t4\r\n");
    // The name is set directly instead of importing the file, as the check needs only the name.
    ws->Store.NIFileName = ni;
    host.PrinterPort = &printer;
    // The tests count errors exactly, so messages left by the setup must not remain.
    ClearMessages();
  }

  // Every way the program writes a file the user names (or one of fixed name beside the
  // recording), aimed at target.
  struct Export {
    const char* Name;
    // The fixture is passed in because Exports() is static and its entries hold no fixture of
    // their own.
    std::function<void(ExportTargets&, const std::string&)> Run;
  };
  static std::vector<Export> Exports() {
    // The answer to the save dialog is laid ready before the click, because the command asks for
    // the name while the click is being handled. The inner function copies id, as it outlives this
    // call.
    auto menu = [](MenuId id) {
      return [id](ExportTargets& t, const std::string& target) {
        t.dialogs.SaveFiles = {target};
        t.main.MenuClick(id);
      };
    };
    // The files of fixed name go beside the recording: a link of that name leads to the target.
    auto fixed = [](MenuId id, const char* name) {
      return [id, name](ExportTargets& t, const std::string& target) {
        const std::string link = t.home.File(name);
        // Each export runs once for each target, so the link of the previous round is still there
        // and create_symlink would throw on the taken name. remove deletes the link itself, not
        // the file it leads to.
        std::filesystem::remove(link);
        std::filesystem::create_symlink(target, link);
        t.main.MenuClick(id);
      };
    };
    // item is the choice in the window: 0 for the map, 1 for the electrograms, 2 for the EleMap.
    // The menu command only opens the window; the file is named and written on OK.
    auto mac = [](int item) {
      return [item](ExportTargets& t, const std::string& target) {
        t.main.MenuClick(MenuId::ExportMac);
        t.dialogs.SaveFiles = {target};
        t.main.CopyToMacOk(item);
      };
    };
    return {
        {"Marks to .txt", menu(MenuId::ExportMarksTxt)},
        {"Marks to Animation", menu(MenuId::ExportAnimation)},
        {"Single Electrogram Marks", menu(MenuId::ExportSingleElgMarks)},
        {"Data in Matrix Text File", menu(MenuId::ExportMatrixText)},
        {"All Marks in One Electrogram",
         [](ExportTargets& t, const std::string& target) {
           t.main.MenuClick(MenuId::ExportAllMarksOneElg);
           t.dialogs.SaveFiles = {target};
           // Electrode 17 carries a mark from SetUp, so the export has something to write and only
           // the target can be the ground for refusing.
           t.main.ElectrodePanelOk("17");
         }},
        {"statistics as text",
         [](ExportTargets& t, const std::string& target) {
           t.dialogs.SaveFiles = {target};
           t.main.StatisticsSaveAsText();
         }},
        {"Marks to EDF+ annotations", menu(MenuId::ExportEdfAnnotations)},
        {"Copy Map", mac(0)},
        {"Copy Electrograms", mac(1)},
        {"Copy EleMap", mac(2)},
        {"to RealBasic", menu(MenuId::ExportRealBasic)},
        {"display A as image", menu(MenuId::ExportDisplayAImage)},
        {"display A as picture from the command line",
         [](ExportTargets& t, const std::string& target) {
           // Passes the path straight in without a dialog, so the refusal can't depend on the save
           // dialog having been used.
           t.main.WriteDisplayImage(DisplayId::A, target, FigureFormat::Png);
         }},
        {"print to file",
         [](ExportTargets& t, const std::string& target) {
           // Must be set before the print starts, since the program learns the target from
           // OutputFile().
           t.printer.File = target;
           t.main.MenuClick(MenuId::Print);
           t.main.PrintOkClick(t.ws->Printing.Form);
         }},
        {"Electrogram to .txt", fixed(MenuId::ExportElgTxt, TraceTextFileName)},
        {"Tavrel File", fixed(MenuId::ExportTavrel, TavrelFileName)},
    };
  }

  // The files no export may replace, each made here.
  std::vector<std::string> Targets() {
    // These two belong to another recording, not the one in use. The .m00 file holds plain words,
    // so its name alone, in lower case, must mark it as a mark file.
    const std::string otherE01 = testing::WriteE00File(home, "other.E01", testing::MakeRecording(4, 100));
    const std::string otherM00 = testing::WriteTextFile(home, "other.m00", "marks of another recording");
    const std::string renamed = home.File("renamed recording.dat");
    // A copy of the recording under a name that says nothing: only the header inside can give it
    // away.
    std::filesystem::copy_file(recording, renamed);
    const std::string edf = home.File("session.bdf");
    // One flat channel makes this a file with signals, in contrast to the file of annotations
    // alone, which an export may replace.
    tools::WriteEdfFile(edf, {.Bdf = true,
                              .Signals = {tools::BdfMicrovoltChannel("E1", 100, [](int64_t) { return 0.0; })},
                              .Annotations = {}});
    const std::string edfAsText = home.File("session copy.txt");
    // The same recording under a .txt name, so it has to be recognised by its content and not by
    // its extension.
    std::filesystem::create_hard_link(edf, edfAsText);
    // Makes a symbolic or a hard link and returns the path of the link, not of the file behind it,
    // so the exports are aimed at the link.
    auto link = [&](const std::string& to, const std::string& name, bool hard) {
      const std::string path = home.File(name);
      hard ? std::filesystem::create_hard_link(to, path) : std::filesystem::create_symlink(to, path);
      return path;
    };
    // The order is fixed: the test of the refusal texts matches its sentences to these entries by
    // index.
    return {recording,
            ws->MarkFile.MarkFile,
            home.File("gut12.C00"),
            matrix,
            ni,
            otherE01,
            otherM00,
            renamed,
            edf,
            edfAsText,
            link(recording, "recording link.txt", false),
            link(recording, "recording hard link.txt", true),
            link(ws->MarkFile.MarkFile, "marks hard link.txt", true),
            link(home.File("gut12.C00"), "connections link.txt", false),
            link(otherE01, "other link.txt", false)};
  }
};

TEST_F(ExportTargets, EveryExportRefusesARecordingItsFilesAndLinksToThemAndLeavesThemAsTheyWere) {
  // Without a saved connections file the targets gut12.C00 and its link would have nothing behind
  // them to protect.
  ASSERT_TRUE(FileExists(home.File("gut12.C00")));
  const std::vector<std::string> targets = Targets();
  // All contents are read before the first export runs. Several targets share one file through
  // links, so damage done through a link also shows when the file itself has its turn.
  std::vector<std::vector<uint8_t>> before;
  for (const std::string& target : targets)
    before.push_back(Bytes(target));
  // Runs each of the 16 exports over each of the 15 targets, 240 attempts in all, with the
  // messages cleared before each so that exactly one error can be asked for.
  for (const Export& e : Exports()) {
    for (std::size_t k = 0; k < targets.size(); ++k) {
      SCOPED_TRACE(std::string(e.Name) + " over " + targets[k]);
      ClearMessages();
      e.Run(*this, targets[k]);
      // An ASSERT, because the next check reads Errors[0] and would index an empty list if nothing
      // was refused.
      ASSERT_EQ(dialogs.Errors.size(), 1u);
      EXPECT_THAT(dialogs.Errors[0],
                  HasSubstr("; an export is never written over a recording or the files kept "
                            "with it. Nothing was written: choose another name."));
      // The text after << is evaluated only when the check fails, that is when the list has an
      // entry, so indexing it is in order.
      EXPECT_TRUE(dialogs.Informations.empty()) << dialogs.Informations[0];
      EXPECT_EQ(Bytes(targets[k]), before[k]);
    }
  }
  // Unchanged bytes alone don't show when a print was stopped; a count of 0 shows that no page was
  // asked for in any of the rounds.
  EXPECT_EQ(printer.Pages, 0);
}

TEST_F(ExportTargets, TheRefusalSaysWhatTheFileIs) {
  const std::vector<std::string> targets = Targets();
  // One sentence for each entry of Targets(), in the same order. Symbolic and hard links to files
  // in use are both called another name of that file. A symbolic link to some other recording is
  // called a link to it, while the hard link to the BDF file is judged by its content like the
  // file itself.
  const std::vector<std::string> said = {
      "this is the recording in use",
      "this is the mark file of the recording in use",
      "this is the connections file of the recording in use",
      "this is the electrode matrix in use",
      "this is the recording in use",
      "this is a recording",
      "this is a mark file",
      "this is a file with the header of an E00 recording",
      "this is an EDF or BDF recording",
      "this is an EDF or BDF recording",
      "this is another name of " + recording + ", the recording in use",
      "this is another name of " + recording + ", the recording in use",
      "this is another name of " + ws->MarkFile.MarkFile + ", the mark file of the recording in use",
      "this is another name of " + home.File("gut12.C00") + ", the connections file of the recording in use",
      "this is a link to " + home.File("other.E01") + ", a recording",
  };
  ASSERT_EQ(said.size(), targets.size());
  for (std::size_t k = 0; k < targets.size(); ++k) {
    ClearMessages();
    dialogs.SaveFiles = {targets[k]};
    main.MenuClick(MenuId::ExportMarksTxt);
    ASSERT_EQ(dialogs.Errors.size(), 1u) << targets[k];
    // The message is the path, a colon, the reason and, after a semicolon, the general rule.
    // Cutting at the first semicolon leaves for the third target the path of gut12.C00 followed by
    // ": this is the connections file of the recording in use".
    EXPECT_EQ(dialogs.Errors[0].substr(0, dialogs.Errors[0].find(';')), targets[k] + ": " + said[k]);
  }
}

// The counterpart of the refusals: an ordinary text file, and an .edf file that holds only
// annotations, must still be replaceable, or a user could not repeat an export under the same
// name.
TEST_F(ExportTargets, AnEarlierExportAndAFileOfAnnotationsAreReplaced) {
  const std::string earlier = "an earlier export";
  const std::string text = testing::WriteTextFile(home, "marks.txt", earlier);
  const std::string annotations = home.File("gut12-marks.edf");
  WriteMarksAsEdfAnnotations(annotations, ws->Marks, LocalClockNow(), ws->Store.SigLength);
  const std::vector<uint8_t> first = Bytes(annotations);
  // A further mark makes the second annotation file differ from the first; with the same marks,
  // equal bytes could not tell a replaced file from one left alone.
  AddMarkRecord(ws->Marks, 19, 1200, 1);
  dialogs.SaveFiles = {text};
  main.MenuClick(MenuId::ExportMarksTxt);
  dialogs.SaveFiles = {annotations};
  main.MenuClick(MenuId::ExportEdfAnnotations);
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
  EXPECT_NE(Bytes(text), std::vector<uint8_t>(earlier.begin(), earlier.end()));
  EXPECT_NE(Bytes(annotations), first);
}

// A file the user made read-only is refused by every save, and a file with a second name is written
// so that both names see the new content.
TEST_F(ExportTargets, AReadOnlyFileIsRefusedAndAFileWithTwoNamesIsWrittenUnderBoth) {
  // Each outcome has its own checks in the switch below: refused for being read-only, written
  // through to both hard links, or refused as a recording.
  enum class Outcome { ReadOnly, BothNamesWritten, Guarded };
  struct Case {
    const char* Name;
    // Makes the file aimed at and returns the name the save is given.
    std::function<std::string()> Prepare;
    std::function<void(const std::string&)> Run;
    Outcome Expected;
    const char* OtherName = "";  // the second hard link, for BothNamesWritten
  };
  auto readOnly = [this](const char* name) {
    return [this, name] {
      const std::string path = testing::WriteTextFile(home, name, "kept as it is");
      // Replacing a file by renaming another over it needs write permission on the folder, not on
      // the file, so mode 0444 alone would not stop such a save. The program has to look at the
      // mode itself.
      EXPECT_EQ(::chmod(path.c_str(), 0444), 0);
      return path;
    };
  };
  auto twoNames = [this](const char* name, const char* other) {
    return [this, name, other] {
      const std::string path = testing::WriteTextFile(home, name, "the content before");
      std::filesystem::create_hard_link(path, home.File(other));
      return path;
    };
  };
  auto markFile = [this](mode_t mode, const char* other) {
    return [this, mode, other] {
      const std::string path = ws->MarkFile.MarkFile;
      // An empty name means no second link. The mode is set each time because an earlier case
      // leaves the mark file at 0444; the later one needs 0644 to be writable again.
      if (*other != '\0') std::filesystem::create_hard_link(path, home.File(other));
      EXPECT_EQ(::chmod(path.c_str(), mode), 0);
      return path;
    };
  };
  // The target is ignored, since this command writes to the mark file of the workspace. The added
  // mark gives the save new content and leaves the marks changed if it is refused.
  auto saveMarks = [this](const std::string&) {
    AddMarkRecord(ws->Marks, 19, 1200, 1);
    main.MenuClick(MenuId::SaveMarks);
  };
  auto marksToText = [this](const std::string& target) {
    dialogs.SaveFiles = {target};
    main.MenuClick(MenuId::ExportMarksTxt);
  };
  auto print = [this](const std::string& target) {
    printer.File = target;
    main.MenuClick(MenuId::Print);
    main.PrintOkClick(ws->Printing.Form);
  };
  // The order counts: the case with the read-only mark file comes before the one that makes the
  // same file writable and gives it a second name.
  const std::vector<Case> cases = {
      {"a read-only mark file", markFile(0444, ""), saveMarks, Outcome::ReadOnly},
      {"a read-only export", readOnly("read-only marks.txt"), marksToText, Outcome::ReadOnly},
      {"a read-only file of fixed name", readOnly(TavrelFileName),
       [this](const std::string&) { main.MenuClick(MenuId::ExportTavrel); }, Outcome::ReadOnly},
      {"a read-only page", readOnly("page.pdf"), print, Outcome::ReadOnly},
      {"a link to a read-only export",
       [this] {
         // The mode is set on the real file but the save is given the link, and the refusal is
         // expected to name the link, as the user typed it.
         const std::string real = testing::WriteTextFile(home, "real marks.txt", "kept as it is");
         EXPECT_EQ(::chmod(real.c_str(), 0444), 0);
         std::filesystem::create_symlink(real, home.File("marks link.txt"));
         return home.File("marks link.txt");
       },
       marksToText, Outcome::ReadOnly},
      {"a mark file with a second name", markFile(0644, "gut12 backup.M00"), saveMarks,
       Outcome::BothNamesWritten, "gut12 backup.M00"},
      {"an export with a second name", twoNames("marks.txt", "marks again.txt"), marksToText,
       Outcome::BothNamesWritten, "marks again.txt"},
      {"a link to the recording",
       [this] {
         std::filesystem::create_symlink(recording, home.File("recording link.txt"));
         return home.File("recording link.txt");
       },
       marksToText, Outcome::Guarded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string target = c.Prepare();
    // Read after Prepare and through any link, so for the link to the recording these are the
    // bytes of the recording itself, which the Guarded check relies on.
    const std::vector<uint8_t> before = Bytes(target);
    ClearMessages();
    c.Run(target);
    switch (c.Expected) {
      case Outcome::ReadOnly:
        ASSERT_EQ(dialogs.Errors.size(), 1u);
        EXPECT_THAT(dialogs.Errors[0], HasSubstr(target + ": is read-only; it is not replaced"));
        EXPECT_TRUE(dialogs.Informations.empty()) << dialogs.Informations[0];
        EXPECT_EQ(Bytes(target), before);
        // A refused save must not mark the marks as saved, or the user could leave without being
        // asked and lose them.
        if (target == ws->MarkFile.MarkFile) EXPECT_TRUE(ws->Marks.MarksChanged);
        break;
      case Outcome::BothNamesWritten:
        ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
        EXPECT_NE(Bytes(target), before);
        EXPECT_EQ(Bytes(home.File(c.OtherName)), Bytes(target));
        // Renaming a new file over the target would split the pair: the target would have a count
        // of 1 and the other name would keep the old content. A count of 2 shows that the shared
        // file itself was written.
        EXPECT_EQ(std::filesystem::hard_link_count(target), 2u);
        break;
      case Outcome::Guarded:
        ASSERT_EQ(dialogs.Errors.size(), 1u);
        EXPECT_THAT(dialogs.Errors[0], HasSubstr("an export is never written over a recording"));
        EXPECT_EQ(Bytes(recording), before);
        break;
    }
    // Every temporary file is gone.
    for (const auto& entry : std::filesystem::directory_iterator(home.Path()))
      EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace velmora

#include <gtest/gtest.h>

#include <string>

#include "recording/E00Reader.h"

namespace velmora {
namespace {

TEST(DeriveMarkFileName, ChangesTheFirstDotEOfTheFileNameToDotMAndNeverGivesTheRecording) {
  struct Case {
    std::string recording;
    std::string mark;
  };
  const Case cases[] = {
      {"D:\\Data\\gut12.E00", "D:\\Data\\gut12.M00"},
      {"C:\\Rec\\pig.E00", "C:\\Rec\\pig.M00"},
      {"/data/gut12.E07", "/data/gut12.M07"},
      // A ".E" in a folder name is left alone: the mark file sits beside its recording.
      {"/d.Ex/a.E00", "/d.Ex/a.M00"},
      {"t.E1/rec.E00", "t.E1/rec.M00"},
      {"C:\\t.E1\\rec.E00", "C:\\t.E1\\rec.M00"},
      {"/d.Ex/rec.dat", "/d.Ex/rec.dat.M00"},
      {"/data/x.E0", "/data/x.M0"},  // a short extension
      {"/data/x.E", "/data/x.M"},
      {"gut12.e00", "gut12.m00"},  // lowercase: its own "e" becomes "m"
      {"/data/x.EEG.e00", "/data/x.MEG.e00"},
      {"rec.dat", "rec.dat.M00"},  // no ".E" anywhere: a suffix
      {"/data/noext", "/data/noext.M00"},
      {"abc", "abc.M00"},  // shorter than an extension
      {"", ".M00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DeriveMarkFileName(c.recording), c.mark) << c.recording;
    EXPECT_NE(DeriveMarkFileName(c.recording), c.recording);
  }
}

}  // namespace
}  // namespace velmora

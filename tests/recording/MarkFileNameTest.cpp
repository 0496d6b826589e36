#include <gtest/gtest.h>

#include <string>

#include "recording/E00Reader.h"

namespace velmora {
namespace {

TEST(DeriveMarkFileName, ChangesTheFirstDotEToDotMAndNeverGivesTheRecording) {
  struct Case {
    std::string recording;
    std::string mark;
  };
  const Case cases[] = {
      {"D:\\Data\\gut12.E00", "D:\\Data\\gut12.M00"},
      {"C:\\Rec\\pig.E00", "C:\\Rec\\pig.M00"},
      {"/data/gut12.E07", "/data/gut12.M07"},
      {"/d.Ex/a.E00", "/d.Mx/a.E00"},  // the first ".E" of the path, even in a folder name
      {"gut12.e00", "gut12.m00"},      // lowercase: its own "e" becomes "m"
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

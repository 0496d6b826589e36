/*
 * Exercises picture saving at two levels: directly through SavePng, and through the whole program
 * run as a child process with command-line arguments. Both levels go through the same sequence: a
 * save under a file size limit must fail and leave the old file's bytes and its folder unchanged,
 * then a save without the limit must succeed. Saved pictures are decoded again by QImage, so the
 * checks rest on pixels or dimensions rather than on the encoded bytes. Child processes are judged
 * by their wait status, which has to be tested for a normal exit before its exit code means
 * anything.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ProgramRun.h"
#include "recording/Errors.h"
#include "recording/Files.h"
#include "support/E00Fixture.h"
#include "support/FileSizeLimit.h"
#include "ui/Screenshot.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;
using testing::RunProgram;
using testing::TempDir;

// Directory iteration has no defined order, so the names are sorted to compare equal to a fixed
// list. The tests use the list to show that a save leaves no extra file beside the picture.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A picture that does not compress to almost nothing.
QImage Noise() {
  QImage image(300, 200, QImage::Format_RGB32);
  // The fixed seed makes each call return the same picture, which lets a test compare a saved file
  // with a fresh call.
  uint32_t state = 12345;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      state = state * 1103515245u + 12345u;
      // The low bits of such a generator repeat quickly; the shift drops eight of them and leaves
      // 24 bits for red, green and blue.
      image.setPixel(x, y, state >> 8);
    }
  }
  return image;
}

TEST(SavePng, WritesThePictureOrLeavesTheOldFileAsItWas) {
  const TempDir dir;
  const std::string path = testing::WriteTextFile(dir, "shot.png", "the old picture");
  {
    // The limit lasts only for this block, so the later save can succeed. The noise has 300 x 200
    // x 3 = 180000 bytes of colour, far more than 1000 even when compressed.
    const testing::FileSizeLimit limit(1000);
    try {
      SavePng(Noise(), path);
      ADD_FAILURE() << "the picture was saved past the size limit";
    } catch (const InputOutputError& e) {
      EXPECT_THAT(e.what(), HasSubstr(path + ": cannot be written"));
    }
  }
  const std::vector<uint8_t> old = ReadWholeFile(path);
  EXPECT_EQ(std::string(old.begin(), old.end()), "the old picture");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"shot.png"});

  SavePng(Noise(), path);
  // QImage equality also compares the format, so the decoded picture is first brought to that of
  // Noise().
  EXPECT_EQ(QImage(QString::fromStdString(path), "PNG").convertToFormat(QImage::Format_RGB32), Noise());
}

// Pictures of every shape the encoder splits differently into bands (one line, fewer lines than a
// band takes, lines that do not divide evenly among the bands), opaque and with transparent
// pixels, read back with the same pixels.
TEST(SavePng, EveryPictureReadsBackWithItsPixels) {
  const TempDir dir;
  const std::string path = dir.File("picture.png");
  struct Case {
    int Width, Height;
    QImage::Format Format;
  };
  for (const Case& c :
       {Case{1, 1, QImage::Format_RGB32}, Case{7, 63, QImage::Format_RGB32},
        Case{300, 200, QImage::Format_RGB32}, Case{1280, 961, QImage::Format_RGB32},
        Case{33, 130, QImage::Format_ARGB32}, Case{640, 257, QImage::Format_ARGB32},
        Case{90, 70, QImage::Format_ARGB32_Premultiplied}, Case{50, 40, QImage::Format_RGB888}}) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
    const bool alpha = c.Format != QImage::Format_RGB32 && c.Format != QImage::Format_RGB888;
    const QImage::Format compared = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    QImage drawn(c.Width, c.Height, compared);
    uint32_t state = static_cast<uint32_t>(c.Width * 7919 + c.Height);
    for (int y = 0; y < c.Height; ++y) {
      for (int x = 0; x < c.Width; ++x) {
        state = state * 1103515245u + 12345u;
        // Even areas with edges, as on a window, and some pixels of noise.
        const uint32_t even = (x / 16 + y / 10) % 3 == 0 ? 0xFF204080u : 0xFFFFFFFFu;
        uint32_t pixel = state % 5 == 0 ? state | 0xFF000000u : even;
        // Bits 3 to 10 of the state become the alpha. A state of 35 is divisible by 5 and 7: the
        // pixel is first 0xFF000023, then 0x04000023.
        if (alpha && state % 7 == 0) pixel = (pixel & 0x00FFFFFFu) | ((state >> 3) << 24);
        drawn.setPixel(x, y, pixel);
      }
    }
    const QImage picture = drawn.convertToFormat(c.Format);
    SavePng(picture, path);
    const QImage read(QString::fromStdString(path), "PNG");
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.hasAlphaChannel(), alpha);
    // The expected pixels come from the converted picture, not from drawn, because premultiplying
    // by alpha rounds colours before SavePng sees them.
    EXPECT_EQ(read.convertToFormat(compared), picture.convertToFormat(compared));
  }
}

TEST(Program, AScreenshotPastTheFileSizeLimitFailsWithAMessageAndLeavesTheOldFile) {
  const TempDir dir;
  // A folder of its own keeps the listing down to the picture, whatever else the run puts into
  // dir.
  const std::string shots = dir.File("shots");
  ASSERT_TRUE(std::filesystem::create_directory(shots));
  const std::string path = testing::WriteTextFile(dir, "shots/window.png", "the old picture");

  const int failed = RunProgram({"--screenshot", path}, 2000, dir.Path());
  // By default, writing past the limit raises a signal that ends the process, so this separates
  // such a death from an orderly exit with code 1.
  EXPECT_FALSE(WIFSIGNALED(failed)) << "killed by signal " << WTERMSIG(failed);
  ASSERT_TRUE(WIFEXITED(failed));
  EXPECT_EQ(WEXITSTATUS(failed), 1);
  const std::vector<uint8_t> old = ReadWholeFile(path);
  EXPECT_EQ(std::string(old.begin(), old.end()), "the old picture");
  EXPECT_EQ(Names(shots), std::vector<std::string>{"window.png"});

  const int saved = RunProgram({"--screenshot", path}, RLIM_INFINITY, dir.Path());
  ASSERT_TRUE(WIFEXITED(saved));
  EXPECT_EQ(WEXITSTATUS(saved), 0);
  EXPECT_EQ(QImage(QString::fromStdString(path), "PNG").size(), QSize(1280, 960));
  EXPECT_EQ(Names(shots), std::vector<std::string>{"window.png"});
}

TEST(Program, ATextRecordingNamedOnTheCommandLineIsImportedOrItsKindRefused) {
  const TempDir dir;
  const std::string auckland =
      testing::WriteTextFile(dir, "a.txt", "10\n2\n3\n1000\n1\nNewE48.txt\nnote\n0\n0\n0\n1 2 3 4 5 6\n");
  const std::string shot = dir.File("shot.png");
  const int imported =
      RunProgram({"--import", "auckland", auckland, "--screenshot", shot}, RLIM_INFINITY, dir.Path());
  ASSERT_TRUE(WIFEXITED(imported));
  EXPECT_EQ(WEXITSTATUS(imported), 0);
  EXPECT_FALSE(QImage(QString::fromStdString(shot), "PNG").isNull());

  // The same file is accepted above, so the unknown kind alone causes the refusal. Its code 2
  // differs from the 1 of a failed save.
  const int refused = RunProgram({"--import", "oslo", auckland}, RLIM_INFINITY, dir.Path());
  ASSERT_TRUE(WIFEXITED(refused));
  EXPECT_EQ(WEXITSTATUS(refused), 2);
}

}  // namespace
}  // namespace velmora

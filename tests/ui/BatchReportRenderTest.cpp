// The report of an output folder opened in a real browser: headless Chromium draws it into
// build/tests/render/batch_report.png for a person to look at, with the figures the report links.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "DemoRecording.h"
#include "ProgramRun.h"
#include "output/BatchReport.h"
#include "recording/Files.h"
#include "support/E00Fixture.h"

namespace velmora {
namespace {

// The browser on PATH, as a user's system has it.
std::optional<std::string> FindChromium() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return std::nullopt;
  const std::string folders = path;
  for (const char* name : {"chromium", "chromium-browser", "google-chrome"}) {
    std::size_t start = 0;
    while (start <= folders.size()) {
      const std::size_t colon = folders.find(':', start);
      const std::string folder =
          folders.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
      const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
  }
  return std::nullopt;
}

// Runs the browser headless over the page and waits at most a minute; true when it exited with 0.
bool Screenshot(const std::string& chromium, const std::string& page, const std::string& png,
                const std::string& profile, int width, int height) {
  std::vector<std::string> texts = {chromium,
                                    "--headless",
                                    "--disable-gpu",
                                    "--disable-quic",
                                    "--no-first-run",
                                    "--disable-background-networking",
                                    "--disable-component-update",
                                    "--disable-sync",
                                    "--hide-scrollbars",
                                    "--user-data-dir=" + profile,
                                    "--screenshot=" + png,
                                    "--window-size=" + std::to_string(width) + "," + std::to_string(height)};
  // The browser refuses to start as root with its sandbox; users are not root.
  if (::geteuid() == 0) texts.push_back("--no-sandbox");
  texts.push_back("file://" + page);
  std::vector<char*> argv;
  for (std::string& text : texts)
    argv.push_back(text.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int PixelsOf(const QImage& image, const QColor& color) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      n += image.pixelColor(x, y) == color;
  }
  return n;
}

// The batch over the demo recording, with its figures, and over a file that is no recording: the
// output folder a lab gets. Its exit status says that one recording failed.
void RunBatch(const testing::TempDir& home, const std::string& out) {
  const std::string matrix = testing::WriteTextFile(home, "demo_matrix.txt", tools::DemoMatrixText());
  const std::string demo = testing::WriteE00File(home, "demo.E00", tools::DemoRecording(20000));
  const std::string broken = testing::WriteTextFile(home, "broken <1>.E00", "not a recording");
  const int status = testing::RunProgram(
      {"batch", "--out", out, "--matrix", matrix, "--auto-mark", "specified", "--waves", "--velocities",
       "adaptive", "--statistics", "--figures", "--jobs", "2", demo, broken},
      RLIM_INFINITY, home.Path(), home.File("stderr.txt"));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST(BatchReportRender, TheReportOpensInABrowserWithItsFiguresAndFailures) {
  const std::optional<std::string> chromium = FindChromium();
  if (!chromium)
    GTEST_SKIP() << "chromium is not installed (Debian package chromium); the report was not rendered";
  const testing::TempDir home;
  const testing::TempDir out;
  RunBatch(home, out.Path());
  // The report is built again from the finished folders, as --summarise builds it.
  std::string error;
  ASSERT_TRUE(WriteBatchReport(out.Path(), error)) << error;
  // Every figure is read from the recording's overview picture.
  const std::vector<uint8_t> page = ReadWholeFile(out.File("report.html"));
  EXPECT_NE(std::string(page.begin(), page.end()).find("url(demo.E00/figures/overview.png)"),
            std::string::npos);

  QDir().mkpath(VELMORA_RENDER_DIR);
  const std::string png = VELMORA_RENDER_DIR "/batch_report.png";
  std::filesystem::remove(png);
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(Screenshot(*chromium, out.File("report.html"), png, out.File("profile"), 1280, 2200));
  const auto took =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  RecordProperty("render_ms", static_cast<int>(took.count()));
  const QImage image = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(image.size(), QSize(1280, 2200));
  // The failure's frame (#cc0000) and the maps' red cells (the colour scale's first band) are drawn:
  // the page read its figures from the folders beside it.
  EXPECT_GT(PixelsOf(image, QColor(0xCC, 0, 0)), 500);
  EXPECT_GT(PixelsOf(image, QColor(0xFF, 0, 0)), 5000);
}

}  // namespace
}  // namespace velmora

#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace velmora::testing {
namespace {

template <typename T>
T Next(std::deque<T>& queue, T cancel) {
  if (queue.empty()) return cancel;
  T answer = queue.front();
  queue.pop_front();
  return answer;
}

// The QApplication lives from before the first test to after the last, and goes before the
// program's static objects do: Qt's own statics must outlive it.
class QtApplicationEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[9] = "ui_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

// GoogleTest takes ownership of the environments it is given.
::testing::Environment* const kQtApplication =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace

std::optional<std::string> FakeDialogs::OpenFile(const std::string&, const std::vector<FileFilter>&, int&,
                                                 const std::string&) {
  return Next(Paths, std::optional<std::string>());
}

std::optional<std::string> FakeDialogs::Prompt(const std::string&, const std::string&, const std::string&) {
  return Next(Texts, std::optional<std::string>());
}

Answer FakeDialogs::Warning(const std::string& text) {
  Warnings.push_back(text);
  return Next(Answers, Answer::Cancel);
}

}  // namespace velmora::testing

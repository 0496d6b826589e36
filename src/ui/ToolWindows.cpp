/*
 * Builds the program's secondary windows from one constant table and can turn the closing of a
 * window into a callback. CreateToolWindows makes one hidden widget per table row and returns no
 * pointers; the owner deletes them, and the object name is what tells them apart in a lookup.
 * CloseAsCancel works on a window that already exists, through an event filter which that window
 * owns.
 */
#include "ui/ToolWindows.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>
#include <utility>

#include "ui/Fonts.h"

namespace velmora {
namespace {

struct ToolWindowInfo {
  const char* Name;
  const char* Caption;
  const char* Heading;  // nullptr: none
  bool StaysOnTop;
};

// In the order the program creates them.
constexpr ToolWindowInfo kToolWindows[] = {
    {"MiniMap", "MiniMap", nullptr, true},
    {"EleF", "EleF", nullptr, true},
    {"PrefForm", "Preference Settings for Velmora2", nullptr, false},
    {"WaveStatForm", "Wave Statistics", nullptr, false},
    {"DataPad", "Data Pad", nullptr, false},
    {"MiniGrid", "Mini Grid", nullptr, false},
    {"MarkStatForm", "Mark Statistics", nullptr, false},
    {"CopyToMac", "CopyToMac", nullptr, true},
    {"PrintForm", "PrintForm", "Print Menu", false},
    {"RefTableForm", "Reference Table", nullptr, true},
    {"AnalyseForm", "Analyse Electrogram", nullptr, false},
    {"StatForm", "Statistics", nullptr, false},
    {"WaveF", "WaveF", "Wave Form Settings:", false},
    {"ImportF", "ImportF", nullptr, false},
};

// Being a child of the window it watches, the filter lives as long as the window, and parent()
// serves as the test for whose event it is.
class CloseFilter : public QObject {
 public:
  CloseFilter(QWidget& window, std::function<void()> cancel) : QObject(&window), cancel_(std::move(cancel)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != parent() || event->type() != QEvent::Close) return false;
    // A close event starts out accepted, and returning true below keeps it from the window's own
    // handler; without ignore() Qt would still hide the window.
    event->ignore();
    cancel_();
    return true;
  }

 private:
  std::function<void()> cancel_;
};

}  // namespace

void CloseAsCancel(QWidget& window, std::function<void()> cancel) {
  window.installEventFilter(new CloseFilter(window, std::move(cancel)));
}

void CreateToolWindows(QWidget& owner) {
  for (const ToolWindowInfo& info : kToolWindows) {
    Qt::WindowFlags flags = Qt::Tool;
    if (info.StaysOnTop) flags |= Qt::WindowStaysOnTopHint;
    auto* window = new QWidget(&owner, flags);
    window->setObjectName(info.Name);
    window->setWindowTitle(info.Caption);
    window->resize(400, 300);
    if (info.Heading != nullptr) {
      auto* heading = new QLabel(info.Heading, window);
      heading->setFont(PixelFont(15, true));
      heading->move(8, 8);
    }
    window->hide();
  }
}

}  // namespace velmora

/*
 * Lays out a row of labels from a table of positions and updates their texts and tooltips from the
 * status. The table, the labels, the remembered values and the lists in Sync share one index, so
 * their order must agree.
 */
#include "ui/StatusView.h"

#include <QLabel>
#include <string>

namespace velmora {
namespace {

struct Placement {
  const char* Name;
  int Left;
  int Width;
};
// Each label starts where the one before it ends: 370 + 142 = 512, 512 + 132 = 644, 644 + 168 =
// 812.
constexpr std::array<Placement, 5> kPlacements = {{{"FileNameLabel", 0, 370},
                                                   {"MatrixLabel", 370, 142},
                                                   {"RefTime1", 512, 132},
                                                   {"SigLengthLabel", 644, 168},
                                                   {"AmplitudeLabel", 812, 150}}};
constexpr int kHeight = 20;

}  // namespace

StatusView::StatusView(QWidget* parent) : QWidget(parent) {
  setMinimumHeight(kHeight);
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    labels_[i] = new QLabel(this);
    labels_[i]->setObjectName(kPlacements[i].Name);
    labels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    labels_[i]->setGeometry(kPlacements[i].Left, 0, kPlacements[i].Width, kHeight);
  }
}

QSize StatusView::sizeHint() const {
  // The last label's right edge gives the whole width: 812 + 150 = 962 pixels.
  const Placement& last = kPlacements.back();
  return QSize(last.Left + last.Width, kHeight);
}

void StatusView::Sync(const StatusBar& status) {
  const std::array<const std::string*, 5> texts = {&status.FileNameLabel, &status.MatrixLabel,
                                                   &status.RefTime1, &status.SigLengthLabel,
                                                   &status.AmplitudeLabel};
  // The null entry marks the amplitude label, which has no hint; it is read as an empty text
  // below.
  const std::array<const std::string*, 5> hints = {&status.FileNameHint, &status.MatrixHint,
                                                   &status.RefTimeHint, &status.SigLengthHint, nullptr};
  // Sync runs on every mouse move; the labels hear of a text or a hint only when it changed.
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    // The comparison is between std::strings, so an unchanged label costs no conversion to
    // QString. Both texts start empty, like those of a new label.
    Shown& shown = shown_[i];
    if (*texts[i] != shown.Text) {
      shown.Text = *texts[i];
      labels_[i]->setText(QString::fromStdString(shown.Text));
    }
    const std::string hint = hints[i] != nullptr ? *hints[i] : std::string();
    if (hint != shown.Hint) {
      shown.Hint = hint;
      labels_[i]->setToolTip(QString::fromStdString(shown.Hint));
    }
  }
}

}  // namespace velmora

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
  const Placement& last = kPlacements.back();
  return QSize(last.Left + last.Width, kHeight);
}

void StatusView::Sync(const StatusBar& status) {
  const std::array<const std::string*, 5> texts = {&status.FileNameLabel, &status.MatrixLabel,
                                                   &status.RefTime1, &status.SigLengthLabel,
                                                   &status.AmplitudeLabel};
  const std::array<const std::string*, 5> hints = {&status.FileNameHint, &status.MatrixHint,
                                                   &status.RefTimeHint, &status.SigLengthHint, nullptr};
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    labels_[i]->setText(QString::fromStdString(*texts[i]));
    labels_[i]->setToolTip(hints[i] != nullptr ? QString::fromStdString(*hints[i]) : QString());
  }
}

}  // namespace velmora

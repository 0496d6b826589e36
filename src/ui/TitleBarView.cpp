/*
 * Draws a display's title bar and keeps its buttons, combo box and caption in step with the state
 * given to Sync. Clicks and combo choices leave as signals, and the bar changes its layout when
 * the next Sync arrives. Sync places the controls before it handles the caption, because the
 * caption fills whatever room they leave. Painting uses the caption and colour stored by then.
 */
#include "ui/TitleBarView.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

#include "ui/Fonts.h"

namespace velmora {
namespace {

constexpr int kComboWidth = 100;
constexpr int kCaptionGap = 6;

// Items are chosen by index, so the two extra ones of display A come last and the first four keep
// the same indexes on both displays.
QStringList ArrangementsOf(bool displayA) {
  QStringList items = {"Horizontal", "Vertical", "Sequential", "Free"};
  if (displayA)
    items << "Bipolar"
          << "Opposite";
  return items;
}

// Setting a tooltip sends the widget an event even when the text stays the same.
void ShowToolTip(QWidget& widget, const std::string& text) {
  const QString tip = QString::fromStdString(text);
  if (widget.toolTip() != tip) widget.setToolTip(tip);
}

}  // namespace

TitleBarView::TitleBarView(QWidget* parent, bool displayA)
    : QWidget(parent),
      displayA_(displayA),
      kinds_(new QButtonGroup(this)),
      combo_(new QComboBox(this)),
      barColor_(ToQColor(clRed)) {
  // The bar's colour covers it all, so nothing beneath needs painting first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  int left = 0;
  // Only display A has this button, so Sync checks tile_ for null before using it.
  if (displayA_) {
    tile_ = AddButton("T", left, 25, TitleControl::Tile);
    tile_->setFont(DisplayFont(18, true));
    QPalette palette = tile_->palette();
    palette.setColor(QPalette::ButtonText, ToQColor(clNavy));
    tile_->setPalette(palette);
    left += 25;
  }
  map_ = AddButton("Map", left, 49, TitleControl::Map);
  ele_ = AddButton("Ele", left + 49, displayA_ ? 50 : 49, TitleControl::Ele);
  // QRect::right() is the last pixel inside, hence the + 1. On display A, Ele covers 74 to 123 and
  // Wav starts at 124; otherwise Ele covers 49 to 97 and Wav starts at 98.
  wav_ = AddButton("Wav", ele_->geometry().right() + 1, 49, TitleControl::Wav);
  for (QPushButton* kind : {map_, ele_, wav_}) {
    kind->setCheckable(true);
    kinds_->addButton(kind);
  }
  combo_->addItems(ArrangementsOf(displayA_));
  combo_->setGeometry(wav_->geometry().right() + 1, 0, kComboWidth, TitleBarHeight);
  combo_->setFocusPolicy(Qt::NoFocus);
  // Connected after addItems, since adding the first item sets the current index and would be
  // reported as a choice.
  connect(combo_, &QComboBox::currentIndexChanged, this, &TitleBarView::ComboChanged);

  // Each button is paired with the TitleBar member that places it, so Sync can handle them in one
  // loop. They have no width until then.
  right_ = {
      {AddButton("W-", 0, 0, TitleControl::DecWave), &TitleBar::WaveDec},
      {AddButton("W+", 0, 0, TitleControl::IncWave), &TitleBar::WaveInc},
      {AddButton("W", 0, 0, TitleControl::Win), &TitleBar::Win},
      {AddButton("B", 0, 0, TitleControl::Beg), &TitleBar::Beg},
      {AddButton("A", 0, 0, TitleControl::IncAmplf), &TitleBar::IncAmplf},
      {AddButton("a", 0, 0, TitleControl::DecAmplf), &TitleBar::DecAmplf},
      {AddButton(">", 0, 0, TitleControl::Next), &TitleBar::Next},
      {AddButton("<", 0, 0, TitleControl::Prev), &TitleBar::Prev},
  };
}

QPushButton* TitleBarView::AddButton(const char* caption, int left, int width, TitleControl control) {
  auto* button = new QPushButton(caption, this);
  button->setGeometry(left, 0, width, TitleBarHeight);
  button->setFocusPolicy(Qt::NoFocus);
  button->setFont(DisplayFont(15, true));
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, ToQColor(clRed));
  button->setPalette(palette);
  // The control is captured by value because the lambda outlives this call.
  connect(button, &QPushButton::clicked, this, [this, control] { emit Clicked(control); });
  return button;
}

void TitleBarView::Sync(const TitleBar& bar, const StatusBar& hints) {
  if (tile_ != nullptr) ShowToolTip(*tile_, bar.TileHint);
  ShowToolTip(*map_, hints.MapHint);
  ShowToolTip(*ele_, hints.EleHint);
  ShowToolTip(*wav_, hints.WavHint);
  // The button group is exclusive: checking one button releases the one before. setChecked does
  // not emit clicked, so nothing is reported back.
  map_->setChecked(bar.PressedKind == DisplayKind::Map);
  ele_->setChecked(bar.PressedKind == DisplayKind::Electrograms);
  wav_->setChecked(bar.PressedKind == DisplayKind::WaveMap);

  combo_->setVisible(bar.ComboVisible);
  {
    // Without the blocker, setting the index would be reported through ComboChanged as if the user
    // had chosen it.
    const QSignalBlocker blocker(combo_);
    combo_->setCurrentIndex(bar.ComboIndex);
  }
  for (const PlacedButton& placed : right_) {
    const TitleButton& b = bar.*placed.Placement;
    placed.Button->setGeometry(b.Left, 0, b.Width, TitleBarHeight);
    placed.Button->setVisible(b.Visible);
  }

  ShowCaption(bar);
}

// A read-out changes the caption on every mouse move: only its strip is repainted, and only when
// its text or place changed. A new colour repaints the whole bar.
void TitleBarView::ShowCaption(const TitleBar& bar) {
  const QColor color = ToQColor(bar.BarColor);
  if (color != barColor_) {
    barColor_ = color;
    update();
  }
  const QRect area = CaptionArea();
  if (bar.Caption == shownCaption_ && area == captionArea_) return;
  shownCaption_ = bar.Caption;
  caption_ = QString::fromStdString(bar.Caption);
  // The old strip is included so that the remains of a longer or moved caption are painted over;
  // captionArea_ must therefore be replaced only afterwards.
  update(area | captionArea_);
  captionArea_ = area;
}

// The caption starts after the left-hand controls: after the combo box when it shows.
QRect TitleBarView::CaptionArea() const {
  // isVisibleTo ignores whether the bar itself is on screen, so the area is also right before the
  // window is shown.
  const QWidget* last = combo_->isVisibleTo(this) ? static_cast<const QWidget*>(combo_) : wav_;
  const int left = last->geometry().right() + 1 + kCaptionGap;
  // The caption ends before the leftmost visible button, whatever the order in the list. With the
  // combo box of display A ending at 272 and that button at 600, it runs from 279 up to 594, 315
  // pixels wide; a bar too narrow gives width 0.
  int right = width();
  for (const PlacedButton& placed : right_) {
    if (placed.Button->isVisibleTo(this))
      right = std::min(right, placed.Button->geometry().left() - kCaptionGap);
  }
  return QRect(left, 0, std::max(right - left, 0), height());
}

void TitleBarView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The fill must cover the whole bar, because WA_OpaquePaintEvent promises Qt that no pixel is
  // left unpainted.
  painter.fillRect(rect(), barColor_);
  const QRect area = CaptionArea();
  painter.setClipRect(area);
  painter.setFont(DisplayFont(15, true));
  painter.setPen(Qt::white);
  painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, caption_);
}

}  // namespace velmora

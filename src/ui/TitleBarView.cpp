#include "ui/TitleBarView.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetricsF>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStaticText>
#include <algorithm>
#include <cmath>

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
      barColor_(ToQColor(clRed)),
      captionFont_(DisplayFont(15, true)) {
  // The bar's colour covers it all, so nothing beneath needs painting first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  int left = 0;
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
  wav_ = AddButton("Wav", ele_->geometry().right() + 1, 49, TitleControl::Wav);
  for (QPushButton* kind : {map_, ele_, wav_}) {
    kind->setCheckable(true);
    kinds_->addButton(kind);
  }
  combo_->addItems(ArrangementsOf(displayA_));
  combo_->setGeometry(wav_->geometry().right() + 1, 0, kComboWidth, TitleBarHeight);
  combo_->setFocusPolicy(Qt::NoFocus);
  connect(combo_, &QComboBox::currentIndexChanged, this, &TitleBarView::ComboChanged);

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

// A read-out changes the caption on every mouse move: only the part of its strip whose glyphs
// changed is repainted, and only when its text or place changed. A new colour repaints the whole
// bar.
void TitleBarView::ShowCaption(const TitleBar& bar) {
  const QColor color = ToQColor(bar.BarColor);
  if (color != barColor_) {
    barColor_ = color;
    update();
  }
  const QRect area = CaptionArea();
  if (bar.Caption == shownCaption_ && area == captionArea_) return;
  shownCaption_ = bar.Caption;
  const QString next = QString::fromStdString(bar.Caption);
  update(area == captionArea_ ? ChangedPart(caption_, next, area) : area | captionArea_);
  caption_ = next;
  captionArea_ = area;
}

// The caption's glyphs, kept laid out for a text drawn before: the mouse often comes back to where
// it was, and a repaint of the bar for another reason draws the same text again. A text drawn for
// the first time is laid out as it is drawn, and kept only when it comes back.
const QStaticText* TitleBarView::Shaped(const QString& text) {
  constexpr std::size_t Kept = 8;
  auto found =
      std::find_if(shaped_.begin(), shaped_.end(), [&](const QStaticText& s) { return s.text() == text; });
  if (found != shaped_.end()) {
    std::rotate(shaped_.begin(), found, found + 1);
    return &shaped_.front();
  }
  auto seen = std::find(seen_.begin(), seen_.end(), text);
  if (seen == seen_.end()) {
    if (seen_.size() == Kept) seen_.pop_back();
    seen_.insert(seen_.begin(), text);
    return nullptr;
  }
  seen_.erase(seen);
  if (shaped_.size() == Kept) shaped_.pop_back();
  QStaticText glyphs(text);
  glyphs.setTextFormat(Qt::PlainText);
  glyphs.prepare(QTransform(), captionFont_);
  shaped_.insert(shaped_.begin(), std::move(glyphs));
  return &shaped_.front();
}

// The advance of the start of a caption up to a character, kept while it stays the same: as the
// mouse moves, the caption changes only after its first part.
qreal TitleBarView::StartAdvance(const QString& start) {
  if (start != start_) {
    start_ = start;
    startAdvance_ = QFontMetricsF(captionFont_).horizontalAdvance(start);
  }
  return startAdvance_;
}

// Where the glyphs of two captions in the area differ: from the character before the first that
// changed (a glyph may reach into its neighbour, a kerned pair draws them closer) to the character
// after the last, when what follows kept its place, else to the end of the area. What follows kept
// its place when the changed characters with a neighbour on each side advance as far in both
// texts; they are laid out together, so any kerning between them counts. A few pixels more on
// either side hold the edges a glyph's smoothing spreads.
QRect TitleBarView::ChangedPart(const QString& before, const QString& after, const QRect& area) {
  const qsizetype common = std::min(before.size(), after.size());
  qsizetype head = 0;
  while (head < common && before[head] == after[head])
    ++head;
  qsizetype tail = 0;
  while (tail < common - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  constexpr int Spread = 3;
  const qsizetype from = std::max<qsizetype>(head - 1, 0);
  const qreal left = StartAdvance(after.left(from));
  int right = area.right() + 1;
  if (tail > 0) {
    const QFontMetricsF metrics(captionFont_);
    const qreal changedBefore = metrics.horizontalAdvance(before.mid(from, before.size() - tail + 1 - from));
    const qreal changedAfter = metrics.horizontalAdvance(after.mid(from, after.size() - tail + 1 - from));
    if (changedBefore == changedAfter)
      right = area.left() + static_cast<int>(std::ceil(left + changedAfter)) + Spread;
  }
  const int x = area.left() + static_cast<int>(std::floor(left)) - Spread;
  return QRect(x, area.top(), right - x, area.height()) & area;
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
  painter.fillRect(rect(), barColor_);
  const QRect area = CaptionArea();
  painter.setClipRect(area);
  painter.setFont(captionFont_);
  painter.setPen(Qt::white);
  // Centred on the bar as a line of text is; the kept glyphs give the same pixels.
  if (const QStaticText* glyphs = Shaped(caption_)) {
    const qreal top = area.top() + (area.height() - QFontMetricsF(captionFont_).height()) / 2;
    painter.drawStaticText(QPointF(area.left(), top), *glyphs);
  } else {
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, caption_);
  }
}

}  // namespace velmora

#pragma once

#include <QFrame>
#include <QObject>
#include <string>

#include "electrograms/AutoMarkState.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace velmora {

class DisplayWidget;

// The main window's panel shown while automatic slow-wave marking runs.
class SWAutoMarkPanelView : public QFrame {
  Q_OBJECT

 public:
  explicit SWAutoMarkPanelView(QWidget* parent);
  void Sync(const SWAutoMarkPanel& panel);

 private:
  QLabel* caption_;
};

// The controls of the "Analyse Electrogram" window, which owns them: the paint box, the read-out
// labels, the three parameter edits, the up/down control and "Update" and "Quit".
class AnalyseWindowView : public QObject {
  Q_OBJECT

 public:
  explicit AnalyseWindowView(QWidget& window);

  DisplayWidget& PaintBox() { return *paint_; }
  // Shows the form; an edit changes only when the core changed its text, so typing is kept.
  void Sync(const AnalyseElgForm& form);

 signals:
  void UpdateClicked(const std::string& minDiffVal, const std::string& width, const std::string& diffDist);
  void UpDownClicked(int direction);
  void MouseMoved(int x);
  void QuitClicked();

 private:
  struct SyncedEdit {
    QLineEdit* Edit = nullptr;
    std::string Shown;  // the core's text set last
  };
  void SyncEdit(SyncedEdit& edit, const std::string& text);

  QWidget& window_;
  DisplayWidget* paint_;
  QLabel* sample_;
  QLabel* time_;
  QLabel* amplitude_;
  QLabel* millivolts_;
  QLabel* type_;
  SyncedEdit minDiffVal_, width_, diffDist_;
};

}  // namespace velmora

#pragma once

#include <QObject>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "mainwindow/Preferences.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace velmora {

// The six tab pages of the "Preference Settings for Velmora2" window, which owns them, with the
// settings-file buttons, OK and Cancel below. The controls are shown again from the core each time it fills
// them.
class PreferencesView : public QObject {
  Q_OBJECT

 public:
  explicit PreferencesView(QWidget& window);

  void Sync(const PrefForm& form);
  // The controls as the user left them.
  PrefControls Controls() const;

 signals:
  void OkClicked(const PrefControls& controls);
  void CancelClicked();
  void PageShown(PrefPage page);
  void SaveSettingsClicked();
  void LoadSettingsClicked();

 private:
  QWidget* AutomaticMarkingsPage();
  QWidget* ElectrogramsPage();
  QWidget* MapPage();
  QWidget* VelocitiesPage();
  QWidget* AnimationPage();
  QWidget* IntervalsPage();
  QLineEdit* Edit(const char* name);
  QCheckBox* Check(const char* name, const char* caption);
  // An edit in a row of `form` with its label.
  QLineEdit* FormEdit(QFormLayout& form, const char* label, const char* name);
  // Pairs each control with its field in PrefControls.
  void Bind();
  // Shows the page of the control that stopped the last OK and puts the cursor in it.
  void FocusFailedControl(int32_t order);

  QWidget& window_;
  QTabWidget* tabs_;
  std::array<QLineEdit*, 4> minDiffVal_{}, width_{}, diffDist_{};
  QRadioButton* searchMinimum_ = nullptr;
  QRadioButton* searchFirstBelow_ = nullptr;
  QCheckBox *plotOnlyPoints_ = nullptr, *smooth_ = nullptr, *doubleMarks_ = nullptr;
  QCheckBox *intervalRange_ = nullptr, *maxCondVel_ = nullptr, *limitIntervals_ = nullptr;
  QLineEdit *doubleWidth_ = nullptr, *minIntervalRange_ = nullptr, *maxIntervalRange_ = nullptr;
  QLineEdit *digitType_ = nullptr, *nrExpCycles_ = nullptr, *nrNeighbours_ = nullptr, *incVel_ = nullptr;
  QLineEdit *maxCondVelEdit_ = nullptr, *arrowSize_ = nullptr, *swDuration_ = nullptr, *stepTime_ = nullptr;
  QLineEdit *begSim_ = nullptr, *endSim_ = nullptr, *maxIntervalVal_ = nullptr;
  QComboBox* velMethod_ = nullptr;
  QLineEdit *fitRadius_ = nullptr, *fitNeighbours_ = nullptr, *fitQuality_ = nullptr;
  QCheckBox* fitPoorGrey_ = nullptr;
  QComboBox* detectorBox_ = nullptr;
  QLineEdit *slopeSpan_ = nullptr, *wanderSpan_ = nullptr, *threshold_ = nullptr, *refractory_ = nullptr;
  QLineEdit* slowestSpeed_ = nullptr;
  std::vector<std::pair<QLineEdit*, std::function<std::string&(PrefControls&)>>> edits_;
  std::vector<std::pair<QCheckBox*, bool PrefControls::*>> checks_;
  std::vector<QWidget*> byOrder_;  // the controls in storing order, from 1 at index 0
  int32_t shownLoads_ = -1;
  int32_t shownFailure_ = 0;
};

}  // namespace velmora

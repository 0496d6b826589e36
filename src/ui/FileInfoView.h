#pragma once

#include <QFrame>
#include <string>

#include "mainwindow/FileInfoPanel.h"

class QLineEdit;

namespace velmora {

// The File Info panel over the displays: the heading, the edit of the mark file's information and
// "Ok" and "Cancel".
class FileInfoView : public QFrame {
  Q_OBJECT

 public:
  explicit FileInfoView(QWidget* parent);

  void Sync(const FileInfoPanel& panel);

 signals:
  void Edited(const std::string& text);
  void OkClicked(const std::string& text);
  void CancelClicked();

 private:
  QLineEdit* edit_;
  int32_t shownLoads_ = -1;
};

}  // namespace velmora

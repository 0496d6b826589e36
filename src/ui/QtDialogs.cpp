#include "ui/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace velmora {
namespace {

constexpr const char* kTitle = "Velmora";

QWidget* Owner() {
  return QApplication::activeWindow();
}

}  // namespace

std::optional<std::string> QtDialogs::OpenFile(const std::string& title,
                                               const std::vector<FileFilter>& filters, int& filterIndex,
                                               const std::string& folder) {
  QStringList names;
  for (const FileFilter& f : filters) {
    names << QString::fromStdString(f.Name + " (" + f.Pattern + ")");
  }
  QString selected = filterIndex >= 0 && filterIndex < names.size() ? names[filterIndex] : QString();
  const QString path = QFileDialog::getOpenFileName(
      Owner(), QString::fromStdString(title), QString::fromStdString(folder), names.join(";;"), &selected);
  if (path.isEmpty()) return std::nullopt;
  if (const auto chosen = names.indexOf(selected); chosen >= 0) filterIndex = static_cast<int>(chosen);
  return path.toStdString();
}

std::optional<std::string> QtDialogs::Prompt(const std::string& title, const std::string& prompt,
                                             const std::string& text) {
  bool ok = false;
  const QString value =
      QInputDialog::getText(Owner(), QString::fromStdString(title), QString::fromStdString(prompt),
                            QLineEdit::Normal, QString::fromStdString(text), &ok);
  if (!ok) return std::nullopt;
  return value.toStdString();
}

void QtDialogs::Information(const std::string& text) {
  QMessageBox::information(Owner(), kTitle, QString::fromStdString(text));
}

Answer QtDialogs::Warning(const std::string& text) {
  const auto button = QMessageBox::warning(Owner(), kTitle, QString::fromStdString(text),
                                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  if (button == QMessageBox::Yes) return Answer::Yes;
  if (button == QMessageBox::No) return Answer::No;
  return Answer::Cancel;
}

void QtDialogs::Error(const std::string& text) {
  QMessageBox::critical(Owner(), kTitle, QString::fromStdString(text));
}

void QtDialogs::Beep() {
  QApplication::beep();
}

}  // namespace velmora

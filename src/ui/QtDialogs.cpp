#include "ui/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>

#include "recording/Files.h"

namespace velmora {
namespace {

constexpr const char* kTitle = "Velmora";

// Beside its text a title bar holds the window's icon and its buttons; without this much room
// besides, window systems elide a title.
constexpr int kTitleBarExtras = 160;

QWidget* Owner() {
  return QApplication::activeWindow();
}

// Title bars are usually drawn in a bold face: measure in the bold dialog font, which is the
// wider.
int TitleBarWidth(const QWidget& dialog, const QString& title) {
  QFont font = dialog.font();
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(title) + kTitleBarExtras;
}

}  // namespace

std::unique_ptr<QInputDialog> MakePromptDialog(QWidget* owner, const std::string& title,
                                               const std::string& prompt, const std::string& text) {
  auto dialog = std::make_unique<QInputDialog>(owner);
  dialog->setWindowTitle(QString::fromStdString(title));
  dialog->setLabelText(QString::fromStdString(prompt));
  dialog->setTextValue(QString::fromStdString(text));
  // The dialog sets its own minimum size from its layout, which it builds when first measured:
  // the room for the title goes to the prompt's label in it.
  dialog->sizeHint();
  if (auto* label = dialog->findChild<QLabel*>()) {
    const QMargins margins = dialog->layout()->contentsMargins();
    label->setMinimumWidth(TitleBarWidth(*dialog, dialog->windowTitle()) - margins.left() - margins.right());
  }
  return dialog;
}

namespace {

// Runs an open or save dialog over the file types; filterIndex is the type shown first and
// receives the one chosen.
template <typename Show>
std::optional<std::string> AskForFile(const std::vector<FileFilter>& filters, int& filterIndex, Show show) {
  QStringList names;
  for (const FileFilter& f : filters) {
    names << QString::fromStdString(f.Name + " (" + f.Pattern + ")");
  }
  QString selected = filterIndex >= 0 && filterIndex < names.size() ? names[filterIndex] : QString();
  const QString path = show(names.join(";;"), &selected);
  if (path.isEmpty()) return std::nullopt;
  if (const auto chosen = names.indexOf(selected); chosen >= 0) filterIndex = static_cast<int>(chosen);
  return path.toStdString();
}

}  // namespace

std::optional<std::string> QtDialogs::OpenFile(const std::string& title,
                                               const std::vector<FileFilter>& filters, int& filterIndex,
                                               const std::string& folder) {
  return AskForFile(filters, filterIndex, [&](const QString& types, QString* selected) {
    return QFileDialog::getOpenFileName(Owner(), QString::fromStdString(title),
                                        QString::fromStdString(folder), types, selected);
  });
}

std::optional<std::string> QtDialogs::SaveFile(const std::string& title,
                                               const std::vector<FileFilter>& filters, int& filterIndex,
                                               const std::string& folder, const std::string& proposed) {
  const QString start =
      folder.empty() ? QString::fromStdString(proposed) : QString::fromStdString(folder + "/" + proposed);
  return AskForFile(filters, filterIndex, [&](const QString& types, QString* selected) {
    return QFileDialog::getSaveFileName(Owner(), QString::fromStdString(title), start, types, selected);
  });
}

std::optional<std::string> QtDialogs::Prompt(const std::string& title, const std::string& prompt,
                                             const std::string& text) {
  const std::unique_ptr<QInputDialog> dialog = MakePromptDialog(Owner(), title, prompt, text);
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  return dialog->textValue().toStdString();
}

void QtDialogs::Information(const std::string& text) {
  QMessageBox::information(Owner(), kTitle, QString::fromStdString(text));
}

void QtDialogs::Message(const std::string& title, const std::string& text) {
  QMessageBox::information(Owner(), QString::fromStdString(title), QString::fromStdString(text));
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

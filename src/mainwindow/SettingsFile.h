#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mainwindow/Settings.h"
#include "recording/Errors.h"

namespace velmora {

// A settings file that is refused. The message names the file, the line and the key; Line is 0
// and Key empty where the refusal concerns the whole file (it holds no settings, it is too big).
class SettingsFileError : public FormatError {
 public:
  SettingsFileError(const std::string& file, int64_t line, const std::string& key, const std::string& why);
  std::string File;
  int64_t Line = 0;
  std::string Key;  // "velocities.method"
};

// A settings file is a page of text; anything far larger is not one.
constexpr uint64_t MaxSettingsFileBytes = 1 << 20;

// Reads the settings from the text of a settings file (TOML) named fileName: each key sets its
// setting, a key left out keeps the value of `base`. A key the program does not know, a value of
// the wrong kind or outside what the setting accepts, a key given twice, text that is not TOML or
// not UTF-8, or a file without any setting is refused with a SettingsFileError naming the first
// fault in the file; nothing of the file is then used.
Settings ParseSettingsText(std::string_view text, const std::string& fileName, const Settings& base);

// The text of a settings file that holds every setting: one table per page of the Preferences and
// per menu, a comment above each key naming the setting as the dialog or menu does, and decimals
// with a point whatever the locale.
std::string SettingsText(const Settings& settings);

// Reads the file at path as ParseSettingsText does; a file that cannot be read throws an
// InputOutputError.
Settings ReadSettingsFile(const std::string& path, const Settings& base = DefaultSettings());

// Writes every setting to path, atomically (a failed write leaves the old file as it was). Settings
// that a reader would refuse are not written: a FormatError names the first.
void WriteSettingsFile(const std::string& path, const Settings& settings);

// Writes the settings the program starts with.
void WriteDefaultSettings(const std::string& path);

}  // namespace velmora

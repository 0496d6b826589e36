/*
 * Plays the user in tests without showing a window: each call records what it was asked, then
 * takes the front answer of its queue. Queues are independent, so a test fills them before the
 * command that opens the dialogs. An empty queue and a queued nullopt both read as Cancel.
 */
#include "support/ScriptedDialogs.h"

namespace velmora::testing {

std::optional<std::string> ScriptedDialogs::OpenFile(const std::string& title, const std::vector<FileFilter>&,
                                                     int& filterIndex, const std::string& folder) {
  // Recorded before a queued type replaces filterIndex, so the request holds the type the program
  // proposed.
  FileRequests.push_back({title, folder, filterIndex});
  // A queued type is used up even if the file answer is then Cancel, so both queues must be filled
  // in step.
  if (!FileTypes.empty()) {
    filterIndex = FileTypes.front();
    FileTypes.pop_front();
  }
  if (Files.empty()) return std::nullopt;
  std::optional<std::string> answer = Files.front();
  Files.pop_front();
  return answer;
}

std::optional<std::string> ScriptedDialogs::SaveFile(const std::string& title, const std::vector<FileFilter>&,
                                                     int&, const std::string& folder,
                                                     const std::string& proposedName) {
  SaveRequests.push_back({title, folder, proposedName});
  if (SaveFiles.empty()) return std::nullopt;
  std::optional<std::string> answer = SaveFiles.front();
  SaveFiles.pop_front();
  return answer;
}

std::optional<std::string> ScriptedDialogs::Prompt(const std::string& title, const std::string& prompt,
                                                   const std::string& text) {
  PromptTitles.push_back(title);
  PromptLabels.push_back(prompt);
  PromptTexts.push_back(text);
  if (Prompts.empty()) return std::nullopt;
  std::optional<std::string> answer = Prompts.front();
  Prompts.pop_front();
  return answer;
}

Answer ScriptedDialogs::Warning(const std::string& text) {
  // Warnings share Informations with plain messages, in the order shown.
  Informations.push_back(text);
  if (Warnings.empty()) return Answer::Cancel;
  const Answer answer = Warnings.front();
  Warnings.pop_front();
  return answer;
}

}  // namespace velmora::testing

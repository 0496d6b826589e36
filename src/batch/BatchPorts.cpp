#include "batch/BatchPorts.h"

namespace velmora {

std::optional<std::string> BatchDialogs::OpenFile(const std::string& title, const std::vector<FileFilter>&,
                                                  int&, const std::string&) {
  Errors.push_back("\"" + title + "\" asks for a file, which a batch does not choose");
  return std::nullopt;
}

std::optional<std::string> BatchDialogs::SaveFile(const std::string& title, const std::vector<FileFilter>&,
                                                  int&, const std::string&, const std::string&) {
  if (NextSavePath.empty()) {
    Errors.push_back("\"" + title + "\" asks where to save, which a batch does not choose");
    return std::nullopt;
  }
  std::string path;
  path.swap(NextSavePath);
  return path;
}

std::optional<std::string> BatchDialogs::Prompt(const std::string& /*title*/, const std::string& prompt,
                                                const std::string& text) {
  // The NI import asks for its number of samples and its length in lines; every other question
  // keeps the value it proposes, as a person pressing Enter would.
  if (prompt == "Give new nr of samples:") return options_.NISamples;
  if (prompt == "Give new signal length if necessary:") {
    // Asked again only after a length that cannot be read: that answer stands, so stop there.
    if (lengthAsked_++ > 0) return std::nullopt;
    return options_.NILength;
  }
  return text;
}

Answer BatchDialogs::Warning(const std::string& /*text*/) {
  return Answer::No;
}

}  // namespace velmora

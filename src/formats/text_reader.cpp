#include "formats/text_reader.h"

#include <filesystem>
#include <fstream>

#include "platform/os/debug_output.h"
#include "platform/os/message_box.h"

namespace glowmere {

bool readTextFile(const std::string& path, const std::function<void(const TokenList&)>& onLine) {
  std::error_code error;
  std::ifstream file;
  // A folder opens as a stream on Linux but has no lines: it is no text file either.
  if (!std::filesystem::is_directory(path, error)) file.open(path);
  if (!file.good() || !file.is_open()) {
    // The box does not say which file it means; the debugger output does.
    os::debugOutput("cannot open " + path + "\n");
    os::showMessageBox("no such file", "ERROR");
    return false;
  }
  TokenList tokens;
  std::string line;
  while (std::getline(file, line)) {
    // Files written with CR LF line ends read the same as with LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    tokens.clear();
    splitLine(line, " ", tokens);
    if (!tokens.empty()) onLine(tokens);
  }
  return true;
}

void VariableSelection::select(const std::string& name) {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == name) {
      current_ = i;
      return;
    }
  }
}

}  // namespace glowmere

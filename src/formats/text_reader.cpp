#include "formats/text_reader.h"

#include <string_view>

#include "formats/scene_folder.h"
#include "platform/os/debug_output.h"
#include "platform/os/message_box.h"
#include "platform/os/regular_file.h"

namespace glowmere {

namespace {

// Why the text cannot be read as lines; empty when every line is within the limit.
std::string whyNotLines(std::string_view text) {
  std::size_t number = 1;
  for (std::size_t start = 0; start < text.size(); ++number) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (end - start > os::maxTextLineBytes) {
      return "line " + std::to_string(number) + " is longer than " + std::to_string(os::maxTextLineBytes) + " bytes";
    }
    start = end + 1;
  }
  return {};
}

}  // namespace

bool readTextLines(const std::string& path, const std::function<void(std::size_t, const TokenList&)>& onLine,
                   std::string& why) {
  // The whole file is read and checked before any line is applied: a file refused for its size
  // or a line's length leaves nothing behind, like one that cannot be opened.
  std::string text;
  why = os::readRegularFile(path, os::maxTextFileBytes, text);
  if (why.empty()) why = whyNotLines(text);
  if (!why.empty()) return false;
  TokenList tokens;
  std::string line;
  std::size_t number = 0;
  for (std::size_t start = 0; start < text.size();) {
    ++number;
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    line.assign(text, start, end - start);
    start = end + 1;
    // Files written with CR LF line ends read the same as with LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    tokens.clear();
    splitLine(line, " ", tokens);
    if (!tokens.empty()) onLine(number, tokens);
  }
  return true;
}

bool readTextFile(const std::string& path, const std::function<void(const TokenList&)>& onLine) {
  return readNumberedTextFile(path, [&](std::size_t, const TokenList& tokens) { onLine(tokens); });
}

bool readNumberedTextFile(const std::string& path, const std::function<void(std::size_t, const TokenList&)>& onLine) {
  std::string why;
  return readTextLinesOf(path, true, onLine, why);
}

bool readTextLinesOf(const std::string& path, bool tellUser,
                     const std::function<void(std::size_t, const TokenList&)>& onLine, std::string& why) {
  if (!tellUser) return readTextLines(path, onLine, why);
  noteFileOutsideSceneFolder(path);
  if (readTextLines(path, onLine, why)) return true;
  // The box names the file; standard error also says why it cannot be read.
  os::debugOutput("cannot open " + path + "\n(" + why + ")\n");
  os::showMessageBox(("no such file: " + path).c_str(), "ERROR");
  return false;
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

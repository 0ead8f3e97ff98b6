/*
 * Builds a bash completion function from the app's option table. Named options are sorted by
 * whether their value names a folder, a file or something else. Those groups become branches of a
 * case on the previous word. After the case, a word starting with "-" completes to option names
 * and any other word to folders.
 */
#include "bash_completion.h"

#include <sstream>

#include "option_words.h"

namespace glowmere::manuals {

namespace {

// The shell function's name: the program's, its hyphens made underscores.
std::string functionName(const std::string& program) {
  // For example, glowmere-capture becomes _glowmere_capture.
  std::string name = "_" + program;
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

std::string joined(const std::vector<std::string>& words, const char* separator) {
  std::string out;
  // The separator goes only between words, never before the first.
  for (const std::string& word : words) out += (out.empty() ? "" : separator) + word;
  return out;
}

}  // namespace

std::string bashCompletion(const CLI::App& app) {
  const std::string program = app.get_name();
  std::vector<std::string> all;
  std::vector<std::string> folders;
  std::vector<std::string> files;
  std::vector<std::string> typed;
  for (const OptionWords& option : optionWordsOf(app)) {
    // Positional arguments have no option names; the final folder completion covers them.
    if (option.positional) continue;
    all.insert(all.end(), option.names.begin(), option.names.end());
    // An optional value is left to the next word's own completion.
    if (option.value.empty() || option.valueOptional) continue;
    // "DIR" is tested before "FILE", so a value naming both completes to folders.
    std::vector<std::string>& kind = option.value.find("DIR") != std::string::npos    ? folders
                                     : option.value.find("FILE") != std::string::npos ? files
                                                                                      : typed;
    kind.insert(kind.end(), option.names.begin(), option.names.end());
  }
  const std::string function = functionName(program);
  std::ostringstream script;
  script << "# bash completion for " << program << ", written by tools/man_pages from its option table.\n";
  script << function << "() {\n";
  script << "  local current=${COMP_WORDS[COMP_CWORD]} previous=${COMP_WORDS[COMP_CWORD-1]} i\n";
  script << "  COMPREPLY=()\n";
  // Scans the words before the cursor; once a bare "--" appears, the current word completes to
  // files.
  script << "  for ((i = 1; i < COMP_CWORD; i++)); do\n";
  script << "    if [[ ${COMP_WORDS[i]} == -- ]]; then\n";
  script << "      mapfile -t COMPREPLY < <(compgen -f -- \"$current\")\n";
  script << "      return 0\n";
  script << "    fi\n";
  script << "  done\n";
  script << "  case $previous in\n";
  if (!folders.empty()) {
    script << "    " << joined(folders, "|") << ")\n";
    script << "      mapfile -t COMPREPLY < <(compgen -d -- \"$current\")\n      return 0 ;;\n";
  }
  if (!files.empty()) {
    script << "    " << joined(files, "|") << ")\n";
    script << "      mapfile -t COMPREPLY < <(compgen -f -- \"$current\")\n      return 0 ;;\n";
  }
  // These options return with COMPREPLY empty, so bash offers nothing for their value.
  if (!typed.empty()) script << "    " << joined(typed, "|") << ")\n      return 0 ;;\n";
  script << "  esac\n";
  script << "  if [[ $current == -* ]]; then\n";
  script << "    mapfile -t COMPREPLY < <(compgen -W \"" << joined(all, " ") << "\" -- \"$current\")\n";
  script << "  else\n";
  script << "    mapfile -t COMPREPLY < <(compgen -d -- \"$current\")\n";
  script << "  fi\n";
  script << "}\n";
  // With -o filenames, bash treats the replies as file names, for example marking folders with a
  // trailing slash.
  script << "complete -o filenames -F " << function << " " << program << "\n";
  return script.str();
}

}  // namespace glowmere::manuals

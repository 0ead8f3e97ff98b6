#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace glowmere {

// How bad a problem is: an error is something the player ignores or cannot use; a warning is
// something it reads differently from what it looks like.
enum class Severity { error, warning };

// One problem of a scene: the file and line (from 1; 0 for the file as a whole) it stands at.
struct Finding {
  std::string file;
  std::size_t line = 0;
  Severity severity = Severity::error;
  std::string message;
};

const char* severityWord(Severity severity);

// "file:line: error: message", or "file: error: message" for the file as a whole.
std::string formatFinding(const Finding& finding);

bool hasErrors(std::span<const Finding> findings);

// Collects the findings of one line of one file.
class LineReport {
 public:
  LineReport(std::vector<Finding>& findings, const std::string& file, std::size_t line)
      : findings_(findings), file_(file), line_(line) {}

  void error(std::string message) const { add(Severity::error, std::move(message)); }
  void warning(std::string message) const { add(Severity::warning, std::move(message)); }

  std::size_t line() const { return line_; }

 private:
  void add(Severity severity, std::string message) const {
    findings_.push_back({file_, line_, severity, std::move(message)});
  }

  std::vector<Finding>& findings_;
  const std::string& file_;
  std::size_t line_;
};

}  // namespace glowmere

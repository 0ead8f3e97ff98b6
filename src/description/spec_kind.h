#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "description/finding.h"
#include "description/keyword_tables.h"
#include "description/kind_specs.h"
#include "formats/text_tokens.h"

namespace glowmere {

// What a tool may look at while a scene is read, as the lines come: the image and mesh files that
// spec files' lines name. The player reads without one; the checker looks at each file there.
struct DescribedNode;

class ReadingObserver {
 public:
  virtual ~ReadingObserver() = default;
  virtual void imageLine(const std::string& path, const LineReport& report) = 0;
  virtual void meshLine(const std::string& path, const LineReport& report) = 0;
  // A spec file read for its kind, at the SPEC line naming it first: whether the kind keeps what
  // it needs (its mesh) once the files of the lines that count are loaded.
  virtual bool specRead(const SpecFileTables& tables, const KindSpec& spec, std::vector<Finding>& findings) = 0;
  // A node made of a scene file, its kind lines read, before its children are read.
  virtual void nodeMade(const DescribedNode& node, std::vector<Finding>& findings) = 0;
};

// How a scene is read. `tellUser`: a file that cannot be opened is shown in the "no such file" box
// and a file outside the scene folder named on standard error, as the player does; without it
// nobody is told and the findings say it all.
struct ReadingOptions {
  bool tellUser = false;
  ReadingObserver* observer = nullptr;
};

// The reading of one spec file with its kind's tables: each line the table takes is handed on with
// the index of its keyword; every line the kind's reader cannot use, or reads differently from how
// it looks, becomes a finding.
class SpecFileReading {
 public:
  using ApplyLine = std::function<void(std::size_t keyword, const TokenList& tokens, std::size_t line)>;

  SpecFileReading(const ReadingOptions& options, std::vector<Finding>& findings)
      : options_(options), findings_(findings) {}

  // False, with the reason in why(), when the file cannot be read; nothing was handed on then.
  bool readLines(const std::string& path, const SpecFileTables& tables, const ApplyLine& apply);
  const std::string& why() const { return why_; }

 private:
  const ReadingOptions& options_;
  std::vector<Finding>& findings_;
  std::string why_;
};

// A spec file kind: its tables (its word, keywords, variables, whether it needs a mesh, its view)
// and the reading of its file into its spec. read returns null when the file cannot be read.
struct SpecKind {
  SpecFileTables tables;
  std::unique_ptr<KindSpec> (*read)(const std::string& path, SpecFileReading& reading);

  std::string_view word() const { return tables.kindWord; }
};

// Reads a spec file with a kind's keyword rules into its spec: each rule is carried out on the
// lines its keyword takes, with the spec, the variable the latest "var" line selected and the line.
template <typename Spec>
struct SpecLine {
  Spec& spec;
  std::size_t variable;
  std::size_t line;
};

template <typename Spec, std::size_t N>
std::unique_ptr<KindSpec> readSpecFile(const std::string& path, SpecFileReading& reading,
                                       const SpecFileTables& tables, const KeywordRule<SpecLine<Spec>> (&rules)[N]) {
  auto spec = std::make_unique<Spec>();
  spec->file = path;
  std::size_t variable = 0;
  const bool read = reading.readLines(path, tables, [&](std::size_t keyword, const TokenList& tokens, std::size_t line) {
    if (rules[keyword].word == "var") {
      for (std::size_t i = 0; i < tables.variables.size(); ++i) {
        if (tables.variables[i] == tokens[1]) variable = i;
      }
      return;
    }
    SpecLine<Spec> target{*spec, variable, line};
    rules[keyword].apply(target, tokens);
  });
  if (!read) return nullptr;
  return spec;
}

}  // namespace glowmere

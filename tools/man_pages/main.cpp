// man_pages: writes each program's manual page (man1/<program>.1) and bash completion
// (completions/<program>) from the same CLI11 option tables the programs print --help from, so
// that neither can say something the program does not do. Run at build time.
//   man_pages <output folder>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "bash_completion.h"
#include "described_programs.h"
#include "manual_page.h"

namespace {

bool writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  if (!out) std::cerr << "man_pages: cannot write " << path.string() << "\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace glowmere::manuals;
  if (argc != 2) {
    std::cerr << "usage: man_pages <output folder>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder / "man1", error);
  std::filesystem::create_directories(folder / "completions", error);
  bool written = true;
  for (const auto& program : describePrograms()) {
    const std::string name = program->app.get_name();
    written = writeFile(folder / "man1" / (name + ".1"), manualPage(program->app, program->sections, GLOWMERE_SOURCE)) &&
              written;
    written = writeFile(folder / "completions" / name, bashCompletion(program->app)) && written;
  }
  return written ? 0 : 1;
}

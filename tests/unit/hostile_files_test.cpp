// Files of a scene folder that are not what they claim: devices, FIFOs, folders, runaway files and
// lines. Each is refused at once, named, and leaves nothing behind; none makes a reader wait.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "formats/mesh_import.h"
#include "formats/text_reader.h"
#include "platform/os/regular_file.h"

namespace glowmere {
namespace {

// A folder holding one of each kind of file a scene could name.
struct HostileFolder {
  HostileFolder() {
    text = folder.write("plain.txt", "word one\nword two\n");
    std::filesystem::create_symlink(text, folder.path("link.txt"));
    EXPECT_EQ(mkfifo(folder.path("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder.path("zero-link"));
    std::filesystem::create_directories(folder.path("folder"));
  }
  // A sparse file of `bytes` bytes (nothing is written).
  std::string sparse(const std::string& name, std::uintmax_t bytes) const {
    const std::string path = folder.write(name, "");
    std::filesystem::resize_file(path, bytes);
    return path;
  }

  TempFolder folder;
  std::string text;
};

struct Refusal {
  const char* name;  // in the folder, or an absolute path
  const char* why;   // a part of the reason given
};

const Refusal refusals[] = {
    {"missing", "does not exist"},      {"fifo", "not a regular file"},     {"/dev/zero", "not a regular file"},
    {"zero-link", "not a regular file"}, {"folder", "a folder"},
};

std::string pathOf(const HostileFolder& hostile, const char* name) {
  return name[0] == '/' ? std::string(name) : hostile.folder.path(name);
}

TEST(RegularFile, ReadsRegularFilesAndLinksToThem) {
  HostileFolder hostile;
  for (const char* name : {"plain.txt", "link.txt"}) {
    const std::string path = hostile.folder.path(name);
    EXPECT_EQ(os::whyNotReadable(path, 100), "") << name;
    std::string contents;
    EXPECT_EQ(os::readRegularFile(path, 100, contents), "") << name;
    EXPECT_EQ(contents, "word one\nword two\n") << name;
    EXPECT_EQ(os::readRegularFileStart(path, 100, 8, contents), "") << name;
    EXPECT_EQ(contents, "word one") << name;
    EXPECT_EQ(os::readRegularFileStart(path, 100, 1000, contents), "") << name;
    EXPECT_EQ(contents, "word one\nword two\n") << name << ": a shorter file is read whole";
  }
  // The proc file system's files say they are empty; they are read to their end all the same.
  std::string contents;
  EXPECT_EQ(os::readRegularFile("/proc/self/status", 1 << 20, contents), "");
  EXPECT_NE(contents.find("Name:"), std::string::npos);
}

TEST(RegularFile, RefusesWhatIsNoRegularFile) {
  HostileFolder hostile;
  for (const Refusal& refusal : refusals) {
    const std::string path = pathOf(hostile, refusal.name);
    EXPECT_NE(os::whyNotReadable(path, 100).find(refusal.why), std::string::npos) << path;
    std::string contents = "old";
    EXPECT_NE(os::readRegularFile(path, 100, contents).find(refusal.why), std::string::npos) << path;
    EXPECT_EQ(contents, "") << path;
    contents = "old";
    EXPECT_NE(os::readRegularFileStart(path, 100, 10, contents).find(refusal.why), std::string::npos) << path;
    EXPECT_EQ(contents, "") << path;
  }
}

TEST(RegularFile, RefusesFilesBeyondTheLimit) {
  HostileFolder hostile;
  const std::string path = hostile.text;  // 18 bytes
  std::string contents;
  EXPECT_EQ(os::whyNotReadable(path, 18), "");
  EXPECT_EQ(os::readRegularFile(path, 18, contents), "");
  EXPECT_EQ(contents.size(), 18u);
  EXPECT_EQ(os::whyNotReadable(path, 17), "larger than 17 bytes");
  EXPECT_EQ(os::readRegularFileStart(path, 17, 4, contents), "larger than 17 bytes");
  EXPECT_EQ(os::readRegularFile(path, 17, contents), "larger than 17 bytes");
  EXPECT_EQ(contents, "");
  // A file of the proc file system says 0 bytes: the limit holds while it is read.
  EXPECT_EQ(os::readRegularFile("/proc/self/status", 10, contents), "larger than 10 bytes");
}

// Reads a text file, returning whether it opened, the lines applied and what the debugger output said.
struct TextRead {
  bool opened = false;
  std::vector<TokenList> lines;
  std::string said;
};

TextRead readText(const std::string& path) {
  TextRead read;
  testing::internal::CaptureStderr();
  read.opened = readTextFile(path, [&](const TokenList& tokens) { read.lines.push_back(tokens); });
  read.said = testing::internal::GetCapturedStderr();
  return read;
}

void expectRefused(const TextRead& read, const std::string& path, const std::string& why) {
  EXPECT_FALSE(read.opened) << path;
  EXPECT_TRUE(read.lines.empty()) << path << ": nothing of a refused file is applied";
  EXPECT_NE(read.said.find("cannot open " + path + "\n"), std::string::npos) << read.said;
  EXPECT_NE(read.said.find(why), std::string::npos) << read.said;
  EXPECT_NE(read.said.find("ERROR: no such file: " + path + "\n"), std::string::npos) << read.said;
}

TEST(TextReaderLimits, RefusesDevicesFifosAndFoldersLikeMissingFiles) {
  HostileFolder hostile;
  for (const Refusal& refusal : refusals) {
    const std::string path = pathOf(hostile, refusal.name);
    expectRefused(readText(path), path, refusal.why);
  }
  const TextRead linked = readText(hostile.folder.path("link.txt"));
  EXPECT_TRUE(linked.opened);
  EXPECT_EQ(linked.lines.size(), 2u);
}

TEST(TextReaderLimits, RefusesAFileBeyondTheFileLimit) {
  HostileFolder hostile;
  const std::string atLimit = hostile.sparse("at-limit.txt", os::maxTextFileBytes);
  // Zero bytes make one long line: refused for the line, not for the file's size.
  expectRefused(readText(atLimit), atLimit, "line 1 is longer");
  const std::string beyond = hostile.sparse("beyond.txt", os::maxTextFileBytes + 1);
  expectRefused(readText(beyond), beyond, "larger than " + std::to_string(os::maxTextFileBytes) + " bytes");
}

TEST(TextReaderLimits, RefusesALineBeyondTheLineLimit) {
  HostileFolder hostile;
  struct Case {
    std::string lastLine;
    bool opened;
  };
  const Case cases[] = {
      {std::string(os::maxTextLineBytes, 'x'), true},
      {std::string(os::maxTextLineBytes - 1, 'x') + "\r", true},  // the carriage return counts
      {std::string(os::maxTextLineBytes + 1, 'x'), false},
      {"word " + std::string(os::maxTextLineBytes, ' '), false},
  };
  for (const Case& c : cases) {
    const std::string path = hostile.folder.write("long.txt", "word first\n\n" + c.lastLine + "\nword last");
    const TextRead read = readText(path);
    if (c.opened) {
      EXPECT_TRUE(read.opened) << c.lastLine.size();
      EXPECT_EQ(read.lines.size(), 3u);
    } else {
      expectRefused(read, path, "line 3 is longer than " + std::to_string(os::maxTextLineBytes) + " bytes");
    }
  }
}

const char* triangleObj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";

TEST(MeshImportLimits, RefusesMeshFilesThatAreNoRegularFiles) {
  HostileFolder hostile;
  for (const Refusal& refusal : refusals) {
    const std::string path = pathOf(hostile, refusal.name);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(importMeshData(path).has_value()) << path;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot read mesh " + path + ": "), std::string::npos) << said;
    EXPECT_NE(said.find(refusal.why), std::string::npos) << said;
  }
  const std::string beyond = hostile.sparse("beyond.obj", os::maxAssetFileBytes + 1);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(importMeshData(beyond).has_value());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("larger than"), std::string::npos);
}

// A mesh file may name other files (an OBJ file its material library): those are opened only when
// they are regular files too, and the mesh itself still imports.
TEST(MeshImportLimits, FilesAMeshNamesAreOpenedOnlyWhenRegular) {
  HostileFolder hostile;
  for (const char* library : {"fifo", "/dev/zero", "zero-link", "folder"}) {
    const std::string path = hostile.folder.write("named.obj", std::string("mtllib ") + library + "\n" + triangleObj);
    testing::internal::CaptureStderr();
    const auto mesh = importMeshData(path);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(mesh.has_value()) << library;
    EXPECT_EQ(mesh->indices.size(), 3u) << library;
  }
}

}  // namespace
}  // namespace glowmere

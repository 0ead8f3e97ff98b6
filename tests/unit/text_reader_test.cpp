#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/temp_folder.h"
#include "formats/text_reader.h"

namespace glowmere {
namespace {

struct Recorded {
  std::vector<TokenList> alpha;
  std::vector<TokenList> beta;
};

constexpr KeywordRule<Recorded> rules[] = {
    {"alpha", 2, [](Recorded& r, const TokenList& t) { r.alpha.push_back(t); }},
    {"beta", 4, [](Recorded& r, const TokenList& t) { r.beta.push_back(t); }},
};

Recorded readWithRules(const std::string& path, bool* opened = nullptr) {
  Recorded recorded;
  const bool ok = readKeywordFile<Recorded>(path, rules, recorded);
  if (opened != nullptr) *opened = ok;
  return recorded;
}

TEST(TextReader, AppliesKeywordsWithEnoughTokens) {
  TempFolder folder;
  const std::string path = folder.write("a.txt",
                                        "alpha one\n"
                                        "alpha\n"             // too few tokens: ignored
                                        "beta 1 2\n"          // too few tokens: ignored
                                        "Alpha x\n"           // case matters
                                        "gamma 1 2 3\n"       // unknown keyword
                                        "\n   \n"
                                        "alpha\tone\n"        // a tab is no separator
                                        "beta 1 2 3 extra\r\n"
                                        "alpha last");        // no line break at the end
  bool opened = false;
  const Recorded r = readWithRules(path, &opened);
  EXPECT_TRUE(opened);
  ASSERT_EQ(r.alpha.size(), 2u);
  EXPECT_EQ(r.alpha[0], (TokenList{"alpha", "one"}));
  EXPECT_EQ(r.alpha[1], (TokenList{"alpha", "last"}));
  ASSERT_EQ(r.beta.size(), 1u);
  EXPECT_EQ(r.beta[0], (TokenList{"beta", "1", "2", "3", "extra"}));
}

TEST(TextReader, EmptyFileIsNoError) {
  TempFolder folder;
  bool opened = false;
  const Recorded r = readWithRules(folder.write("empty.txt", ""), &opened);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(r.alpha.empty());
}

TEST(TextReader, MissingFileIsReportedAndReturnsFalse) {
  TempFolder folder;
  testing::internal::CaptureStderr();
  bool opened = true;
  readWithRules(folder.path("missing.txt"), &opened);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(opened);
  testing::internal::CaptureStderr();
  readWithRules(folder.root().string(), &opened);
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(opened) << "a folder is no text file";
  EXPECT_NE(said.find("ERROR"), std::string::npos);
  EXPECT_NE(said.find("no such file"), std::string::npos);
}

// The box names the file after "no such file", so an author can tell which of a scene's files is
// missing; standard error names it too, with the reason. Without a display the box itself goes to
// standard error as well.
TEST(TextReader, FileThatCannotBeOpenedIsNamedInTheBoxAndOnStandardError) {
  TempFolder folder;
  std::filesystem::create_directories(folder.path("scene"));
  const std::string cases[] = {
      folder.path("scene/missing.txt"),  // no such file
      folder.path("scene"),              // a folder, no text file
  };
  for (const std::string& path : cases) {
    testing::internal::CaptureStderr();
    bool opened = true;
    readWithRules(path, &opened);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(opened) << path;
    EXPECT_NE(said.find(path + "\n"), std::string::npos) << "the file is not named: " << said;
    const std::string box = "ERROR: no such file: " + path + "\n";
    EXPECT_NE(said.find(box), std::string::npos) << said;
    EXPECT_EQ(said.find("no such file"), said.rfind("no such file")) << "the box text once: " << said;
  }
}

TEST(VariableSelection, FollowsKnownNamesOnly) {
  static constexpr std::string_view names[] = {"material", "meshColor", "soundColor"};
  VariableSelection selection(names);
  EXPECT_EQ(selection.current(), 0u);
  selection.select("meshColor");
  EXPECT_EQ(selection.current(), 1u);
  selection.select("nothing");
  EXPECT_EQ(selection.current(), 1u);
  selection.select("material");
  EXPECT_EQ(selection.current(), 0u);
}

}  // namespace
}  // namespace glowmere

/*
 * These tests pin down the text helpers the scene readers build on. Lines are cut into tokens only
 * at spaces. Numbers are read leniently by the parsers and strictly by the checks. Booleans come
 * from a fixed word list, and narrow text is widened byte by byte.
 */
#include <gtest/gtest.h>

#include "formats/text_tokens.h"

namespace glowmere {
namespace {

TEST(SplitLine, CutsOnlyAtSpaces) {
  struct Case {
    std::string line;
    TokenList expected;
  };
  const Case cases[] = {
      {"  tex   file.png  ", {"tex", "file.png"}},
      {"tex\tfile.png", {"tex\tfile.png"}},
      {"", {}},
      {"    ", {}},
      {"one", {"one"}},
      {"s J 0 1 2 3", {"s", "J", "0", "1", "2", "3"}},
      {"a\r", {"a\r"}},
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    TokenList tokens;
    // Only a space is passed as the separator. The tab and carriage-return cases show that no
    // other whitespace splits a token or is trimmed, and runs of spaces give no empty tokens.
    splitLine(line, " ", tokens);
    EXPECT_EQ(tokens, c.expected) << "line '" << c.line << "'";
  }
}

TEST(SplitLine, AppendsToTheListAndLeavesTheLastToken) {
  TokenList tokens{"before"};
  std::string line = "a b  c";
  splitLine(line, " ", tokens);
  EXPECT_EQ(tokens, (TokenList{"before", "a", "b", "c"}));
  // splitLine uses up the string as it goes, leaving only the last token's text in it. A caller
  // that needs the line afterwards must pass a copy.
  EXPECT_EQ(line, "c");
}

TEST(ParseNumbers, FollowTheCLibraryReading) {
  struct FloatCase {
    const char* text;
    float expected;
  };
  const FloatCase floats[] = {{"1.5abc", 1.5f}, {"abc", 0.0f}, {"2e1", 20.0f}, {"-0.25", -0.25f},
                              {"  3", 3.0f},    {"", 0.0f},    {"0.1", 0.1f},  {".5", 0.5f}};
  // A valid prefix is read and the rest ignored, so "1.5abc" gives 1.5. Leading spaces are
  // skipped, and text with no number in front, even empty text, gives 0.
  for (const FloatCase& c : floats) EXPECT_EQ(parseFloat(c.text), c.expected) << c.text;

  struct IntCase {
    const char* text;
    int32_t expected;
  };
  const IntCase ints[] = {{"12.9", 12}, {"-3", -3}, {"x", 0}, {"+7", 7}, {" 42z", 42},
                          {"99999999999", INT32_MAX}, {"-99999999999", INT32_MIN}};
  // A fraction is cut at the dot, so 12.9 gives 12. Values beyond 32 bits clamp to INT32_MAX or
  // INT32_MIN.
  for (const IntCase& c : ints) EXPECT_EQ(parseInt(c.text), c.expected) << c.text;
}

// What the checker calls a number: the whole token is read, nothing is cut off or read as 0.
TEST(NumberForms, TellWholeTokensFromPrefixes) {
  struct Case {
    const char* text;
    bool decimal;
    bool whole;
  };
  // Unlike the parsers, these checks accept no surrounding whitespace, hex, inf, nan or bare
  // exponent. A decimal may lack digits on one side of the dot, but not on both; 12.9 is decimal
  // but not whole.
  const Case cases[] = {
      {"0", true, true},      {"-3", true, true},     {"+7", true, true},      {"0.5", true, false},
      {".5", true, false},    {"5.", true, false},    {"-1e2", true, false},   {"2E-3", true, false},
      {"1,5", false, false},  {"1.5m", false, false}, {"zero", false, false},  {"", false, false},
      {"-", false, false},    {".", false, false},    {"1e", false, false},    {"e5", false, false},
      {"0x10", false, false}, {"inf", false, false},  {"nan", false, false},   {" 3", false, false},
      {"3\t", false, false},  {"1.2.3", false, false}, {"--1", false, false}, {"12.9", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isDecimalNumber(c.text), c.decimal) << "'" << c.text << "'";
    EXPECT_EQ(isWholeNumber(c.text), c.whole) << "'" << c.text << "'";
  }
}

TEST(ParseBool, AcceptsExactlyTheEightWords) {
  // Only these exact spellings are true. Mixed case, lower-case forms and a trailing space all
  // read as false.
  for (const char* word : {"true", "TRUE", "t", "T", "YES", "Y", "JA", "J"}) EXPECT_TRUE(parseBool(word)) << word;
  for (const char* word : {"True", "yes", "ja", "1", "", "on", "TRUE ", "j", "y"}) EXPECT_FALSE(parseBool(word)) << word;
}

TEST(ToWide, SignExtendsEachByte) {
  EXPECT_EQ(toWide("tex/a.png"), u"tex/a.png");
  // With a signed char, the byte 0xE4 is negative and widens to 0xFFE4. ASCII bytes pass through
  // unchanged.
  const std::u16string wide = toWide("a\xE4z");
  ASSERT_EQ(wide.size(), 3u);
  EXPECT_EQ(wide[1], char16_t{0xFFE4});
  EXPECT_EQ(wide[2], u'z');
}

}  // namespace
}  // namespace glowmere

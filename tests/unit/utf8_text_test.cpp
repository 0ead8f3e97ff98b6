// Names of any bytes printed where only UTF-8 text may stand (JSON): UTF-8 text as it is, anything
// else with its stray bytes written as \xHH and its backslashes doubled, so that no two names print
// alike.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "formats/utf8_text.h"

namespace glowmere {
namespace {

using namespace std::string_view_literals;

struct Escaping {
  std::string_view text;
  bool utf8;
  std::string_view printed;
};

const Escaping escapings[] = {
    {"scene/root.txt", true, "scene/root.txt"},
    {"", true, ""},
    {"sc\xC3\xA4ne/\\b.txt", true, "sc\xC3\xA4ne/\\b.txt"},          // ä; a backslash in UTF-8 text stays
    {"\xF0\x9F\x8C\x8A \xE2\x82\xAC", true, "\xF0\x9F\x8C\x8A \xE2\x82\xAC"},  // four- and three-byte characters
    {"a\0b"sv, true, "a\0b"sv},
    {"sc\xE4ne.txt", false, "sc\\xE4ne.txt"},                     // Latin-1 ä
    {"\\\xFF", false, "\\\\\\xFF"},
    {"\xC0\xAF", false, "\\xC0\\xAF"},                             // an overlong /
    {"\xED\xA0\x80", false, "\\xED\\xA0\\x80"},                    // a surrogate
    {"\xF4\x90\x80\x80", false, "\\xF4\\x90\\x80\\x80"},           // beyond U+10FFFF
    {"\xE2\x82", false, "\\xE2\\x82"},                             // cut short
    {"\xE2\x82\xAC\x80", false, "\xE2\x82\xAC\\x80"},              // a character, then a stray byte
};

TEST(Utf8Text, StrayBytesArePrintedEscaped) {
  for (const Escaping& e : escapings) {
    const std::string shown = testing::PrintToString(std::string(e.text));
    EXPECT_EQ(isUtf8(e.text), e.utf8) << shown;
    EXPECT_EQ(escapedUtf8(e.text), e.printed) << shown;
    EXPECT_TRUE(isUtf8(escapedUtf8(e.text))) << shown;
  }
}

}  // namespace
}  // namespace glowmere

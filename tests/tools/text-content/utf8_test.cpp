/*
 * Checks that DecodeUtf8 turns UTF-8 bytes into code points and puts one replacement character for
 * each byte that fits no valid sequence.
 */
#include "tools/text-content/utf8.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pb::text_content {
namespace {

TEST(DecodeUtf8Test, DecodesEveryLengthAndReplacesWhatIsMalformed) {
  constexpr char32_t kBad = kReplacementCharacter;
  struct Case {
    const char* name;
    std::string text;
    std::vector<char32_t> codePoints;
  };
  // Limits walks the edges of the encoded lengths: 7F is the last single byte, C2 80 the first
  // pair and F4 8F BF BF the highest code point. Some literals are split because a following a or
  // b would be read as part of the hex escape.
  const Case cases[] = {
      {"Empty", "", {}},
      {"Ascii", "OK 1", {U'O', U'K', U' ', U'1'}},
      {"TwoBytes", "é Я", {0xE9, U' ', 0x42F}},
      {"ThreeBytes", "关卡…", {0x5173, 0x5361, 0x2026}},
      {"FourBytes", "\xF0\x9F\x98\x80", {0x1F600}},
      {"Limits",
       "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF",
       {0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10FFFF}},
      {"LoneContinuation",
       "a\x80"
       "b",
       {U'a', kBad, U'b'}},
      {"CutShort", "a\xE5\x85", {U'a', kBad, kBad}},
      {"CutByAscii", "\xE5\x85z", {kBad, kBad, U'z'}},
      {"OverlongSlash", "\xC0\xAF", {kBad, kBad}},
      {"OverlongThree", "\xE0\x80\xAF", {kBad, kBad, kBad}},
      {"Surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}},
      {"AboveUnicode", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
      {"InvalidLead",
       "\xFF"
       "a",
       {kBad, U'a'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeUtf8(c.text), c.codePoints);
  }
}

}  // namespace
}  // namespace pb::text_content

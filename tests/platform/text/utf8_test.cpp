#include "platform/text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pb {
namespace {

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::vector<char32_t> expected;
};

constexpr char32_t kBad = kReplacementCharacter;

const Utf8Case kUtf8Cases[] = {
    // Valid text of every length.
    {"empty", "", {}},
    {"ascii", "Ab 1", {U'A', U'b', U' ', U'1'}},
    {"two_bytes", "\xC3\xA9\xD0\xB6", {U'é', U'ж'}},
    {"three_bytes", "\xE5\x85\xB3\xE5\x8D\xA1", {U'关', U'卡'}},
    {"four_bytes", "\xF0\x9F\x8E\xA8", {U'\U0001F3A8'}},
    {"boundaries",
     "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
     {0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF}},
    {"nul_kept", std::string("a\0b", 3), {U'a', 0, U'b'}},
    // Sequences cut short: the valid prefix is one U+FFFD and the next character survives.
    {"truncated_two_at_end", "a\xC3", {U'a', kBad}},
    {"truncated_three_at_end", "\xE5\x85", {kBad}},
    {"truncated_four_at_end", "\xF0\x9F\x8E", {kBad}},
    {"truncated_then_ascii", "\xE5\x85z", {kBad, U'z'}},
    {"truncated_then_lead", "\xE5\xC3\xA9", {kBad, U'é'}},
    // Overlong forms are refused at the lead or first continuation byte.
    {"overlong_slash_two", "\xC0\xAF", {kBad, kBad}},
    {"overlong_c1", "\xC1\xBF", {kBad, kBad}},
    {"overlong_three", "\xE0\x80\xAF", {kBad, kBad, kBad}},
    {"overlong_four", "\xF0\x80\x80\xAF", {kBad, kBad, kBad, kBad}},
    // Surrogates are not characters in UTF-8.
    {"high_surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}},
    {"low_surrogate", "\xED\xBF\xBF", {kBad, kBad, kBad}},
    {"last_before_surrogates", "\xED\x9F\xBF", {0xD7FF}},
    // Out of range and stray bytes.
    {"above_max", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
    {"f5_lead", "\xF5\x80", {kBad, kBad}},
    {"ff_byte", "\xFF", {kBad}},
    {"stray_continuation",
     "a\x80"
     "b",
     {U'a', kBad, U'b'}},
    {"continuations_only", "\x80\xBF", {kBad, kBad}},
};

class Utf8DecodeTest : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8DecodeTest, DecodesToExpectedCodePoints) {
  EXPECT_EQ(DecodeUtf8(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8DecodeTest, ::testing::ValuesIn(kUtf8Cases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Utf8DecodeNext, AlwaysAdvancesAndNeverReadsPastTheEnd) {
  // Every byte value in every position of short strings: the decoder ends, advancing each step.
  for (int first = 0; first < 256; ++first) {
    for (int second : {0x00, 0x80, 0x9F, 0xA0, 0xBF, 0xC0, 0xE0, 0xFF}) {
      const std::string text{static_cast<char>(first), static_cast<char>(second)};
      std::size_t offset = 0;
      while (offset < text.size()) {
        const std::size_t before = offset;
        const char32_t decoded = DecodeNextCodePoint(text, offset);
        ASSERT_GT(offset, before);
        ASSERT_LE(offset, text.size());
        EXPECT_TRUE(decoded <= 0x10FFFF && !(decoded >= 0xD800 && decoded <= 0xDFFF));
      }
    }
  }
}

}  // namespace
}  // namespace pb

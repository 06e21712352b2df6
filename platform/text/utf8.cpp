#include "platform/text/utf8.h"

#include <cassert>

namespace pb {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

}  // namespace

char32_t DecodeNextCodePoint(std::string_view text, std::size_t& offset) {
  assert(offset < text.size() && "decoding past the end of the text");
  const auto lead = static_cast<unsigned char>(text[offset]);
  ++offset;
  if (lead < 0x80u) return lead;

  int length = 0;
  char32_t value = 0;
  // The range of the first continuation byte excludes overlong forms, surrogates and values past
  // U+10FFFF at once (the well-formed table of the Unicode standard).
  unsigned char low = 0x80u;
  unsigned char high = 0xBFu;
  if (lead >= 0xC2u && lead <= 0xDFu) {
    length = 2;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0u && lead <= 0xEFu) {
    length = 3;
    value = lead & 0x0Fu;
    if (lead == 0xE0u) low = 0xA0u;
    if (lead == 0xEDu) high = 0x9Fu;
  } else if (lead >= 0xF0u && lead <= 0xF4u) {
    length = 4;
    value = lead & 0x07u;
    if (lead == 0xF0u) low = 0x90u;
    if (lead == 0xF4u) high = 0x8Fu;
  } else {
    return kReplacementCharacter;  // a stray continuation byte, C0, C1 or F5..FF
  }

  for (int i = 1; i < length; ++i) {
    if (offset >= text.size()) return kReplacementCharacter;
    const auto byte = static_cast<unsigned char>(text[offset]);
    const bool inRange = i == 1 ? (byte >= low && byte <= high) : IsContinuation(byte);
    if (!inRange) return kReplacementCharacter;  // the bad byte starts the next character
    value = (value << 6) | (byte & 0x3Fu);
    ++offset;
  }
  return value;
}

std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> codePoints;
  codePoints.reserve(text.size());
  std::size_t offset = 0;
  while (offset < text.size()) codePoints.push_back(DecodeNextCodePoint(text, offset));
  return codePoints;
}

}  // namespace pb

/*
 * Decodes from left to right: the lead byte gives the length, the following bytes add six bits
 * each, and the result is checked before it is stored.
 */
#include "tools/text-content/utf8.h"

namespace pb::text_content {

std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> codePoints;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The length of the sequence and the smallest value it may carry (anything less is overlong).
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Keeps the payload bits of the lead byte. For E5 85 B3 this is 5; the loop makes it 0x145,
    // then 0x5173.
    char32_t value = length == 1   ? lead
                     : length == 2 ? lead & 0x1Fu
                     : length == 3 ? lead & 0x0Fu
                                   : lead & 0x07u;
    // This guards the loop against reading past the end of the text.
    bool valid = length != 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      value = (value << 6) | (next & 0x3Fu);
    }
    valid = valid && value >= smallest[length] && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
    codePoints.push_back(valid ? value : kReplacementCharacter);
    // After an error only one byte is skipped, so E5 41 gives U+FFFD and then "A".
    i += valid ? length : 1;
  }
  return codePoints;
}

}  // namespace pb::text_content

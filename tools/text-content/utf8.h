#pragma once
// UTF-8 text to code points, for collecting the characters a font subset must hold.
#include <string_view>
#include <vector>

namespace pb::text_content {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// The code points of `text` in order. A malformed or overlong sequence, a surrogate or a value above
// U+10FFFF becomes one U+FFFD per offending byte, so a bad text never stops the build by itself.
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace pb::text_content

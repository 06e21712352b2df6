#pragma once
// UTF-8 text to code points. Labels show whatever text they are given (localised strings, player names),
// so malformed bytes never fail: each maximal bad sequence becomes one U+FFFD.
#include <string_view>
#include <vector>

namespace pb {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Decodes one code point starting at `text[offset]` and advances `offset` past it (at least one byte).
// Overlong forms, surrogates, values above U+10FFFF, stray continuation bytes and sequences cut short
// give U+FFFD; a cut-short sequence consumes only its valid prefix, so the next character survives.
char32_t DecodeNextCodePoint(std::string_view text, std::size_t& offset);

std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace pb

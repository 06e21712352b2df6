#pragma once
// The localised string table that the SDK stand-in serves: one text per key and language.
//
// The table file is {"format": "pencilbox-strings", "version": 1, "languages": [...],
// "strings": {"<key>": {"en": "...", "ru": "...", ...}}}. The languages are the ten the game ships
// (kTableLanguages); a device language code is reduced to one of them by BaseLanguage.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pb {

inline constexpr std::array<std::string_view, 10> kTableLanguages = {"en", "ru", "de", "fr", "es",
                                                                     "it", "pt", "ja", "zh", "ko"};

// The table language of a device language code, or an empty view when it is none of them:
// "pt-BR" -> "pt", "zh-Hant" -> "zh", "en_US.UTF-8" -> "en", "DE" -> "de", "sv-SE" -> "".
std::string_view BaseLanguage(std::string_view code);

class LocalizedStrings {
 public:
  // The text of `key` for the device language `language` (any code BaseLanguage understands); else the
  // English text; else the key itself, so a label never ends up blank.
  std::string Find(std::string_view key, std::string_view language) const;

  // Every key, in sorted order.
  std::vector<std::string> Keys() const;
  // Every text the table holds in one table language ("en", not "en-US"), in key order.
  std::vector<std::string> TextsOf(std::string_view language) const;

  // Adds or replaces one text; `language` must be a table language.
  void Set(std::string key, std::string_view language, std::string text);

 private:
  // key -> table language -> text
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> _texts;
};

// Parses a table file. A broken file gives an empty table, a broken entry or text is skipped; each is
// logged once, naming `fileName`. Never throws.
LocalizedStrings LoadLocalizedStrings(std::string_view json, std::string_view fileName);

}  // namespace pb

/*
 * Reads a JSON table of texts per key and language, and answers lookups that fall back from the
 * wanted language to English and then to the key. LoadLocalizedStrings filters its input so that
 * Set receives only declared table languages and non-empty texts, which lets Find return what it
 * finds unchecked. Find reduces a device code through BaseLanguage first, while Set and TextsOf
 * take the language exactly as it is stored.
 */
#include "platform/vantor/localized_strings.h"

#include <algorithm>
#include <cassert>
#include <nlohmann/json.hpp>

#include "platform/error_log.h"

namespace pb {
namespace {

constexpr std::string_view kEnglish = "en";

// Exact and case-sensitive: "en" passes, "EN" and "en-US" do not.
bool IsTableLanguage(std::string_view language) {
  return std::ranges::find(kTableLanguages, language) != kTableLanguages.end();
}

// Touches only ASCII letters and ignores the locale, which is enough because the table codes are
// plain ASCII.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view BaseLanguage(std::string_view code) {
  // The primary subtag ends at a region or script ("-", "_"), an encoding (".") or a modifier ("@").
  const std::string_view primary = code.substr(0, code.find_first_of("-_.@"));
  for (std::string_view language : kTableLanguages) {
    // Only the device's side is lowered, as the table codes are lower case already. The whole
    // subtag has to match, so "eng" does not count as "en".
    if (primary.size() == language.size() &&
        std::ranges::equal(primary, language, [](char a, char b) { return LowerAscii(a) == b; })) {
      // The result views the constant in kTableLanguages, not a piece of `code`, so it stays valid
      // after the caller's string is gone.
      return language;
    }
  }
  return {};
}

std::string LocalizedStrings::Find(std::string_view key, std::string_view language) const {
  const auto entry = _texts.find(key);
  if (entry == _texts.end()) return std::string(key);
  const std::string_view base = BaseLanguage(language);
  for (std::string_view candidate : {base, kEnglish}) {
    // BaseLanguage gives an empty view for a code such as "sv-SE", which leaves English as the
    // only candidate. "pt-BR" tries "pt", then "en".
    if (candidate.empty()) continue;
    const auto text = entry->second.find(candidate);
    if (text != entry->second.end()) return text->second;
  }
  return std::string(key);
}

std::vector<std::string> LocalizedStrings::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, texts] : _texts) keys.push_back(key);
  return keys;
}

std::vector<std::string> LocalizedStrings::TextsOf(std::string_view language) const {
  std::vector<std::string> texts;
  for (const auto& [key, byLanguage] : _texts) {
    const auto text = byLanguage.find(language);
    // Keys without a text in this language are left out, so positions here need not line up with
    // those of Keys().
    if (text != byLanguage.end()) texts.push_back(text->second);
  }
  return texts;
}

void LocalizedStrings::Set(std::string key, std::string_view language, std::string text) {
  assert(IsTableLanguage(language) && "texts are stored under a table language such as \"en\"");
  // The first text of a key creates its inner map; a later one for the same language replaces the
  // earlier.
  _texts[std::move(key)].insert_or_assign(std::string(language), std::move(text));
}

LocalizedStrings LoadLocalizedStrings(std::string_view json, std::string_view fileName) {
  LocalizedStrings table;
  const std::string where = "string table " + std::string(fileName) + ": ";
  // With exceptions off, a syntax error yields a discarded value, which the next test catches.
  const auto document = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded() || !document.is_object()) {
    LogError(where + "not a JSON object");
    return table;
  }
  const auto format = document.find("format");
  const auto version = document.find("version");
  // A missing field is end(), so each test against end() has to come before the dereference beside
  // it.
  if (format == document.end() || *format != "pencilbox-strings" || version == document.end() ||
      *version != 1) {
    LogError(where + "expected format \"pencilbox-strings\" version 1");
    return table;
  }
  const auto languages = document.find("languages");
  const auto strings = document.find("strings");
  if (languages == document.end() || !languages->is_array() || strings == document.end() ||
      !strings->is_object()) {
    LogError(where + "expected a list \"languages\" and an object \"strings\"");
    return table;
  }
  std::vector<std::string> declared;
  for (const auto& language : *languages) {
    // The type is tested first because get<std::string>() throws on a value of another type.
    if (language.is_string() && IsTableLanguage(language.get<std::string>())) {
      declared.push_back(language.get<std::string>());
    } else {
      LogError(where + "languages: " + language.dump() + " is not one of the game's languages; skipped");
    }
  }
  for (const auto& [key, texts] : strings->items()) {
    if (key.empty() || !texts.is_object()) {
      LogError(where + "strings." + key + ": expected a non-empty key with an object of texts; skipped");
      continue;
    }
    for (const auto& [language, text] : texts.items()) {
      // `declared` holds only table languages, so this test also meets the precondition of Set. A
      // table language that the file uses but does not list under "languages" is dropped too.
      if (std::ranges::find(declared, language) == declared.end()) {
        LogError(where + "strings." + key + "." + language + ": language not declared; skipped");
      } else if (!text.is_string() || text.get_ref<const std::string&>().empty()) {
        LogError(where + "strings." + key + "." + language + ": expected a non-empty text; skipped");
      } else {
        table.Set(key, language, text.get<std::string>());
      }
    }
  }
  return table;
}

}  // namespace pb

#pragma once
// The language the player's device is set to, as a code such as "en", "pt-BR" or "zh-Hant".
#include <string>
#include <string_view>

namespace pb {

// The device's interface language; "en" when the system names none.
std::string DeviceLanguage();

// The language code of a POSIX locale name: "pt_BR.UTF-8" -> "pt-BR", "de_DE@euro" -> "de-DE",
// "C", "POSIX" and "" -> "" (no language named).
std::string LanguageOfLocale(std::string_view locale);

}  // namespace pb

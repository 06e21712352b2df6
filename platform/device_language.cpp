#include "platform/device_language.h"

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include "platform/web/browser_page.h"
#endif

namespace pb {

std::string LanguageOfLocale(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return {};
  std::string code(locale);
  for (char& c : code)
    if (c == '_') c = '-';
  return code;
}

std::string DeviceLanguage() {
#ifdef __EMSCRIPTEN__
  // The browser's first language, already a language tag.
  return web::PageLanguage();
#else
  // The first of the variables that names a language wins, as for every program of the system.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr) continue;
    std::string code = LanguageOfLocale(value);
    if (!code.empty()) return code;
  }
  return "en";
#endif
}

}  // namespace pb

#include "platform/device_language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace pb {
namespace {

TEST(LanguageOfLocale, GivesTheLanguageCodeOfALocaleName) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"pt_BR.UTF-8", "pt-BR"},
      {"de_DE@euro", "de-DE"},
      {"ja_JP.eucJP", "ja-JP"},
      {"ru", "ru"},
      {"zh_TW", "zh-TW"},
      {"C", ""},
      {"POSIX", ""},
      {"C.UTF-8", ""},
      {"", ""},
  };
  for (const auto& [locale, code] : cases) EXPECT_EQ(LanguageOfLocale(locale), code) << locale;
}

// Sets or clears the locale variables for one test and puts them back after it.
class LocaleEnvironment {
 public:
  static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

  LocaleEnvironment() {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      _saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  ~LocaleEnvironment() {
    for (std::size_t i = 0; i < _saved.size(); ++i) {
      if (_saved[i])
        setenv(kVariables[i], _saved[i]->c_str(), 1);
      else
        unsetenv(kVariables[i]);
    }
  }
  LocaleEnvironment(const LocaleEnvironment&) = delete;
  LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

 private:
  std::vector<std::optional<std::string>> _saved;
};

TEST(DeviceLanguage, TakesTheFirstVariableThatNamesALanguage) {
  const LocaleEnvironment environment;
  EXPECT_EQ(DeviceLanguage(), "en");  // none set
  setenv("LANG", "fr_FR.UTF-8", 1);
  EXPECT_EQ(DeviceLanguage(), "fr-FR");
  setenv("LC_MESSAGES", "ko_KR.UTF-8", 1);
  EXPECT_EQ(DeviceLanguage(), "ko-KR");
  // C names no language: the next variable decides.
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(DeviceLanguage(), "ko-KR");
  setenv("LC_ALL", "ja_JP.UTF-8", 1);
  EXPECT_EQ(DeviceLanguage(), "ja-JP");
}

}  // namespace
}  // namespace pb

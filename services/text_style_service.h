#pragma once
// Chooses, once per run, the text style of the device's language: the font faces and the header and
// description looks that every styled label takes.
#include <string>
#include <string_view>

#include "services/localize_style_configs.h"

namespace pb {

class TextStyleService {
 public:
  using Styles = decltype(LocalizeStyleConfigs::LocalizationStyles);

  // `currentLang`: the device language as the platform reports it ("pt-BR", "zh-Hans", ...).
  TextStyleService(Styles styles, std::string currentLang)
      : _localizationStyleConfig(std::move(styles)), _currentLang(std::move(currentLang)) {}

  void Initialize() { SetLocalizationStyle(_currentLang); }

  const std::string& CurrentLang() const { return _currentLang; }
  // The chosen style; an empty one for a language outside the ten (labels then keep their own look).
  const pb::LocalizationStyleConfig& LocalizationStyleConfig() const { return *_chosen; }

 private:
  void SetLocalizationStyle(std::string_view language);

  Styles _localizationStyleConfig;
  std::string _currentLang;
  pb::LocalizationStyleConfig defaultLocalizationStyleConfig;
  const pb::LocalizationStyleConfig* _chosen = &defaultLocalizationStyleConfig;
};

}  // namespace pb

#include "services/text_style_service.h"

#include "platform/vantor/localized_strings.h"

namespace pb {

void TextStyleService::SetLocalizationStyle(std::string_view language) {
  // Simplified and traditional Chinese share the one Chinese style: BaseLanguage reduces both to "zh".
  const std::string_view base = BaseLanguage(language);
  _chosen = &defaultLocalizationStyleConfig;
  for (std::size_t i = 0; i < kLocalizeStyleLanguages.size(); ++i)
    if (kLocalizeStyleLanguages[i] == base) _chosen = &_localizationStyleConfig[i];
}

}  // namespace pb

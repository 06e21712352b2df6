// libFuzzer target: any bytes as the string table. The reader never throws, and whatever it kept, a
// label asked for any key in any language gets a text that is not blank.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/vantor/localized_strings.h"

namespace {

// Table languages, device codes reduced to them, and codes of no table language.
constexpr std::string_view kDeviceLanguages[] = {"en",    "ru",      "de",          "fr",    "es",
                                                 "it",    "pt",      "ja",          "zh",    "ko",
                                                 "pt-BR", "zh-Hant", "en_US.UTF-8", "sv-SE", ""};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const pb::LocalizedStrings table = pb::LoadLocalizedStrings(pb::fuzz::AsText(data, size), "strings.json");
  const std::vector<std::string> keys = table.Keys();
  for (const std::string& key : keys) {
    PB_FUZZ_REQUIRE(!key.empty());
    for (const std::string_view language : kDeviceLanguages)
      PB_FUZZ_REQUIRE(!table.Find(key, language).empty());
  }
  for (const std::string_view language : pb::kTableLanguages) {
    for (const std::string& text : table.TextsOf(language)) PB_FUZZ_REQUIRE(!text.empty());
  }
  // A key the table lacks shows as itself.
  constexpr std::string_view kAbsent = "fuzz probe: no such key";
  if (std::ranges::find(keys, kAbsent) == keys.end()) PB_FUZZ_REQUIRE(table.Find(kAbsent, "de") == kAbsent);
  return 0;
}

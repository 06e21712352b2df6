// text-content: cuts the game's font subsets from the installed fonts and writes the text styles.
//
//   text-content --strings data/text/strings.json --content <build>/app/content --work <scratch>
//                --python /usr/bin/python3 --noto-sans /usr/share/fonts/truetype/noto
//                --noto-cjk /usr/share/fonts/opentype/noto
//                --noto-sans-copyright /usr/share/doc/fonts-noto-core/copyright
//                --noto-cjk-copyright /usr/share/doc/fonts-noto-cjk/copyright
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include "tools/text-content/text_content.h"

// Reads the options as name and value pairs, checks that none is left out, and hands the settings
// to GenerateTextContent. The exit code is 2 for a bad command line, 1 when generation fails and 0
// on success, so a build can tell the cases apart.
int main(int argc, char** argv) {
  using pb::text_content::TextContentSettings;
  TextContentSettings settings;
  // Maps each option to the settings field it fills. Both loops below use this table, so one new
  // entry is parsed and also becomes required.
  const std::map<std::string_view, std::filesystem::path TextContentSettings::*> options = {
      {"--strings", &TextContentSettings::stringsFile},
      {"--content", &TextContentSettings::contentFolder},
      {"--work", &TextContentSettings::workFolder},
      {"--python", &TextContentSettings::python},
      {"--noto-sans", &TextContentSettings::notoSansFolder},
      {"--noto-cjk", &TextContentSettings::cjkFolder},
      {"--noto-sans-copyright", &TextContentSettings::notoSansCopyright},
      {"--noto-cjk-copyright", &TextContentSettings::cjkCopyright},
  };
  // argv[i] is a name and argv[i + 1] its value. With argc 4, i goes 1, 3, and the name at 3 has
  // no value because 3 + 1 == argc. A repeated option keeps its last value.
  for (int i = 1; i < argc; i += 2) {
    const auto option = options.find(argv[i]);
    if (option == options.end() || i + 1 == argc) {
      std::fprintf(stderr, "text-content: unknown option or missing value: %s\n", argv[i]);
      return 2;
    }
    settings.*(option->second) = argv[i + 1];
  }
  // An empty path means the option was not given or was given an empty value; both are refused.
  for (const auto& [name, field] : options) {
    if ((settings.*field).empty()) {
      std::fprintf(stderr, "text-content: %.*s is required\n", static_cast<int>(name.size()), name.data());
      return 2;
    }
  }
  return pb::text_content::GenerateTextContent(settings) ? 0 : 1;
}

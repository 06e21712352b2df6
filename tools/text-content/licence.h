#pragma once
// The fonts' licence file, put together from the copyright files of the installed font packages.
#include <string>
#include <string_view>
#include <vector>

namespace pb::text_content {

struct FontPackage {
  std::string name;           // how the licence file names the fonts, e.g. "Noto Sans"
  std::string copyrightFile;  // the text of the package's machine-readable copyright file
};

// The copyright holders of every package's fonts (the "Files: *" paragraph), then the Open Font Licence
// text, once (the stand-alone "License: OFL-1.1" or "License: SIL-1.1" paragraph of the first package
// that has one). Empty when a package names no holders or no package holds the licence text.
std::string FontLicenceText(const std::vector<FontPackage>& packages);

}  // namespace pb::text_content

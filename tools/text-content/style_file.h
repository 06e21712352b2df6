#pragma once
// The text-style file the game reads (text/localize_styles.json): one style per language, in the game's
// fixed order, with the subset faces of the font plan and the label materials below.
#include <string>

#include "tools/text-content/font_plan.h"

namespace pb::text_content {

// Headers: bold white with a soft outline and shadow; descriptions: regular dark grey, plain. Dense CJK
// glyphs get a thinner outline so their strokes stay open.
LabelMaterial HeaderMaterial(std::string_view language);
LabelMaterial DescriptionMaterial();

// The file's text, faces named "fonts/<file name>" (relative to the content folder); ends with a line break.
std::string LocalizeStylesFileText(const FontPlan& plan);

}  // namespace pb::text_content

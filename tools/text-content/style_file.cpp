/*
 * Builds the text-style JSON in memory from a font plan and fixed label materials.
 * LocalizeStylesFileText walks the language list and joins, for each language, its regular and
 * bold faces with a header and a description material. The ordered JSON type keeps keys in the
 * order they are added, so the same plan gives the same text.
 */
#include "tools/text-content/style_file.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace pb::text_content {
namespace {

using Json = nlohmann::ordered_json;

// Four decimals are plenty for a colour or a pixel size, and keep the file readable (0.32, not 0.3199...).
double Rounded(float value) { return std::round(static_cast<double>(value) * 1e4) / 1e4; }

Json ColorJson(Color color) {
  return Json::array({Rounded(color.r), Rounded(color.g), Rounded(color.b), Rounded(color.a)});
}

Json MaterialJson(const LabelMaterial& material) {
  return {{"faceColor", ColorJson(material.faceColor)},
          {"outlineColor", ColorJson(material.outlineColor)},
          {"outlineWidth", Rounded(material.outlineWidth)},
          {"shadowColor", ColorJson(material.shadowColor)},
          {"shadowOffset", Json::array({Rounded(material.shadowOffset.x), Rounded(material.shadowOffset.y)})},
          {"bold", material.bold}};
}

// Starts from Json::array() so that an empty list is written as [] and not null. The index is 0
// for every entry because each subset is a font file of its own, even when its source was one face
// of a collection.
Json FacesJson(const std::vector<std::string>& fileNames) {
  Json faces = Json::array();
  for (const std::string& fileName : fileNames)
    faces.push_back({{"file", "fonts/" + fileName}, {"index", 0}});
  return faces;
}

}  // namespace

LabelMaterial HeaderMaterial(std::string_view language) {
  // The match is exact: "ja", "zh" and "ko" get an outline of 2, and any other text, including a
  // longer code such as "zh-TW", gets 3.
  const bool cjk = language == "ja" || language == "zh" || language == "ko";
  return {.faceColor = Color::White(),
          .outlineColor = {0.32f, 0.2f, 0.56f, 1},
          .outlineWidth = cjk ? 2.0f : 3.0f,
          .shadowColor = {0.12f, 0.06f, 0.25f, 0.4f},
          .shadowOffset = {0, 3},
          .bold = true};
}

// Fields not named here keep the defaults of LabelMaterial.
LabelMaterial DescriptionMaterial() { return {.faceColor = {0.24f, 0.23f, 0.3f, 1}, .bold = false}; }

std::string LocalizeStylesFileText(const FontPlan& plan) {
  Json styles = Json::array();
  // plan.styles is read by the same index as the language list, so both must have the same order
  // and the plan at least as many styles.
  for (std::size_t i = 0; i < kLocalizeStyleLanguages.size(); ++i) {
    const std::string language(kLocalizeStyleLanguages[i]);
    styles.push_back(
        {{"language", language},
         {"fontAsset",
          {{"faces", FacesJson(plan.styles[i].regular)}, {"boldFaces", FacesJson(plan.styles[i].bold)}}},
         {"headerMat", MaterialJson(HeaderMaterial(language))},
         {"descMat", MaterialJson(DescriptionMaterial())}});
  }
  const Json file = {{"format", "pencilbox-localize-styles"}, {"version", 1}, {"LocalizationStyles", styles}};
  return file.dump(2) + "\n";
}

}  // namespace pb::text_content

/*
 * Exercises LoadLocalizeStyleConfigs, which turns the JSON text of a styles file into one style
 * per language and logs what it cannot use. Entry builds one complete style, and StylesFile puts
 * one for each language into the file's outer object. The tests load that good text, a damaged
 * copy of it, or a short broken text, with an ErrorLogCapture started before the load so that the
 * logged lines can be counted and searched. Three outcomes are kept apart: a bad outer object
 * empties all styles with one line, a bad entry empties only its own slot, and a wrong number of
 * entries costs only the missing slots.
 */
#include "services/localize_style_configs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/error_log.h"

namespace pb {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Json = nlohmann::json;

// A full entry for `language`, with its own face file so that entries can be told apart.
Json Entry(std::string_view language) {
  // The language goes into the path, so a style loaded into the wrong slot fails the comparison:
  // "fr" gives fonts/fr.ttf and fonts/fr-bold.ttf.
  const std::string face = "fonts/" + std::string(language) + ".ttf";
  // In nlohmann::json a braced list becomes an object only when each element is a pair starting
  // with a string, and an array otherwise. The extra braces around the face objects therefore
  // matter: they make "faces" and "boldFaces" arrays. The fallback and bold faces use the indexes
  // 2 and 1, so an index that was dropped and read as 0 would show. descMat leaves out the outline
  // and shadow on purpose, to test the defaults.
  return {{"language", language},
          {"fontAsset",
           {{"faces", {{{"file", face}, {"index", 0}}, {{"file", "fonts/fallback.otf"}, {"index", 2}}}},
            {"boldFaces", {{{"file", "fonts/" + std::string(language) + "-bold.ttf"}, {"index", 1}}}}}},
          {"headerMat",
           {{"faceColor", {1, 1, 1, 1}},
            {"outlineColor", {0.25, 0.5, 0.75, 1}},
            {"outlineWidth", 3},
            {"shadowColor", {0, 0, 0, 0.5}},
            {"shadowOffset", {1, 2.5}},
            {"bold", true}}},
          {"descMat", {{"faceColor", {0.2, 0.2, 0.3, 1}}, {"bold", false}}}};
}

// Keeps the order of kLocalizeStyleLanguages, because the loader ties each entry to its position:
// the WrongPlace case below puts "es" at index 3 and is refused, since "fr" is expected there.
Json StylesFile() {
  Json styles = Json::array();
  for (std::string_view language : kLocalizeStyleLanguages) styles.push_back(Entry(language));
  return {{"format", "pencilbox-localize-styles"}, {"version", 1}, {"LocalizationStyles", styles}};
}

TEST(LoadLocalizeStyleConfigsTest, ReadsTheTenStylesInTheirFixedOrder) {
  ErrorLogCapture log;
  const LocalizeStyleConfigs configs = LoadLocalizeStyleConfigs(StylesFile().dump(), "styles.json");
  EXPECT_THAT(log.Lines(), IsEmpty());
  for (std::size_t i = 0; i < kLocalizeStyleLanguages.size(); ++i) {
    SCOPED_TRACE(kLocalizeStyleLanguages[i]);
    const std::string language(kLocalizeStyleLanguages[i]);
    const LocalizationStyleConfig& style = configs.LocalizationStyles[i];
    EXPECT_FALSE(style.IsEmpty());
    // ElementsAre checks length and order too, so the language's own file must come before the
    // fallback.
    EXPECT_THAT(style.fontAsset.faces,
                ElementsAre(FontFace{"fonts/" + language + ".ttf", 0}, FontFace{"fonts/fallback.otf", 2}));
    EXPECT_THAT(style.fontAsset.boldFaces, ElementsAre(FontFace{"fonts/" + language + "-bold.ttf", 1}));
  }
  // One slot is enough for the materials, since Entry gives every language the same ones. Index 9
  // is the last slot, so this also shows that reading reaches the end of the list.
  const LocalizationStyleConfig& korean = configs.LocalizationStyles[9];
  EXPECT_EQ(korean.headerMat, (LabelMaterial{.faceColor = {1, 1, 1, 1},
                                             .outlineColor = {0.25f, 0.5f, 0.75f, 1},
                                             .outlineWidth = 3,
                                             .shadowColor = {0, 0, 0, 0.5f},
                                             .shadowOffset = {1, 2.5f},
                                             .bold = true}));
  // Fields a material leaves out keep the plain defaults: no outline, no shadow, regular.
  EXPECT_EQ(korean.descMat, (LabelMaterial{.faceColor = {0.2f, 0.2f, 0.3f, 1}}));
  // The comparison above takes its defaults from LabelMaterial itself and would still pass if
  // those changed. These two checks pin the actual numbers: width 0 and shadow alpha 0.
  EXPECT_EQ(korean.descMat.outlineWidth, 0);
  EXPECT_EQ(korean.descMat.shadowColor.a, 0);
}

TEST(LoadLocalizeStyleConfigsTest, BoldFacesDefaultToTheRegularChain) {
  Json file = StylesFile();
  // Leaving the key out is allowed and logs nothing, unlike an empty "boldFaces" list, which the
  // EmptyBoldFaces case below expects to be an error.
  file["LocalizationStyles"][0]["fontAsset"].erase("boldFaces");
  ErrorLogCapture log;
  const LocalizeStyleConfigs configs = LoadLocalizeStyleConfigs(file.dump(), "styles.json");
  EXPECT_THAT(log.Lines(), IsEmpty());
  const FontAsset& english = configs.LocalizationStyles[0].fontAsset;
  // The whole chain is taken over, so bold text has the fallback face with index 2 as well as the
  // language's regular file.
  EXPECT_EQ(english.boldFaces, english.faces);
}

// Covers text that does not parse, a root that is not an object, a missing or different format or
// version, and a style list that is missing or not an array.
TEST(LoadLocalizeStyleConfigsTest, ABrokenFileLeavesEveryStyleEmptyWithOneLine) {
  const std::string brokenFiles[] = {
      "",
      "{",
      "[]",
      R"({"version": 1, "LocalizationStyles": []})",
      R"({"format": "pencilbox-strings", "version": 1, "LocalizationStyles": []})",
      R"({"format": "pencilbox-localize-styles", "version": 2, "LocalizationStyles": []})",
      R"({"format": "pencilbox-localize-styles", "LocalizationStyles": []})",
      R"({"format": "pencilbox-localize-styles", "version": 1})",
      R"({"format": "pencilbox-localize-styles", "version": 1, "LocalizationStyles": {"en": {}}})",
  };
  for (const std::string& broken : brokenFiles) {
    SCOPED_TRACE(broken);
    // A new capture for each text, so lines logged for an earlier one are not counted again.
    ErrorLogCapture log;
    const LocalizeStyleConfigs configs = LoadLocalizeStyleConfigs(broken, "styles.json");
    for (const LocalizationStyleConfig& style : configs.LocalizationStyles) EXPECT_TRUE(style.IsEmpty());
    // Exactly one line also shows that loading stops at the outer object. Several of these texts
    // hold an empty list, and going on to its entries would add a "missing" line for each
    // language. ASSERT is needed because front() on an empty list is undefined.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines().front(), HasSubstr("styles.json"));
  }
}

TEST(LoadLocalizeStyleConfigsTest, ABrokenEntryIsLoggedAndLeftEmptyAndTheOthersStay) {
  // breakEntry changes a good entry in place, and logged is a part of the line that must result,
  // usually the path to the damaged field.
  struct Case {
    const char* name;
    std::function<void(Json&)> breakEntry;
    const char* logged;
  };
  // Each case does one kind of damage. Some values are chosen for their limits: the index
  // 3000000000 is above 2147483647, the largest 32-bit signed integer, and the outline 1e300 fits
  // a double but not a float. The path fonts/../../x.ttf begins inside a folder yet ends one level
  // above the starting point, so checking only the start of a path would miss it.
  const Case cases[] = {
      {"NotAnObject", [](Json& e) { e = "fr"; }, "LocalizationStyles[3]: expected an object"},
      {"NoLanguage", [](Json& e) { e.erase("language"); }, "[3].language"},
      {"WrongPlace", [](Json& e) { e["language"] = "es"; }, "[3].language: expected \"fr\""},
      {"NoFontAsset", [](Json& e) { e.erase("fontAsset"); }, "[3].fontAsset: missing"},
      {"NoHeader", [](Json& e) { e.erase("headerMat"); }, "[3].headerMat: missing"},
      {"NoDescription", [](Json& e) { e.erase("descMat"); }, "[3].descMat: missing"},
      {"UnknownField", [](Json& e) { e["font"] = 1; }, "[3].font: unknown field"},
      {"NoFaces", [](Json& e) { e["fontAsset"].erase("faces"); }, "[3].fontAsset.faces: missing"},
      {"EmptyFaces", [](Json& e) { e["fontAsset"]["faces"] = Json::array(); },
       "[3].fontAsset.faces: expected"},
      {"FacesNotAList", [](Json& e) { e["fontAsset"]["faces"] = "fonts/fr.ttf"; },
       "fontAsset.faces: expected"},
      {"EmptyBoldFaces", [](Json& e) { e["fontAsset"]["boldFaces"] = Json::array(); }, "fontAsset.boldFaces"},
      {"FaceAsText", [](Json& e) { e["fontAsset"]["faces"][1] = "fonts/fr.ttf"; }, "fontAsset.faces[1]"},
      {"FaceNoFile", [](Json& e) { e["fontAsset"]["faces"][0].erase("file"); }, "fontAsset.faces[0]"},
      {"FaceEmptyFile", [](Json& e) { e["fontAsset"]["faces"][0]["file"] = ""; }, "fontAsset.faces[0]"},
      {"FaceAbsolute", [](Json& e) { e["fontAsset"]["faces"][0]["file"] = "/etc/passwd"; }, "faces[0]"},
      {"FaceOutside", [](Json& e) { e["fontAsset"]["faces"][0]["file"] = "fonts/../../x.ttf"; }, "faces[0]"},
      {"FaceUpFirst", [](Json& e) { e["fontAsset"]["faces"][0]["file"] = "../x.ttf"; }, "faces[0]"},
      {"FaceNoIndex", [](Json& e) { e["fontAsset"]["faces"][0].erase("index"); }, "faces[0]"},
      {"FaceNegativeIndex", [](Json& e) { e["fontAsset"]["faces"][0]["index"] = -1; }, "faces[0]"},
      {"FaceFractionIndex", [](Json& e) { e["fontAsset"]["faces"][0]["index"] = 0.5; }, "faces[0]"},
      {"FaceHugeIndex", [](Json& e) { e["fontAsset"]["faces"][0]["index"] = 3000000000LL; }, "faces[0]"},
      {"FaceExtraField", [](Json& e) { e["fontAsset"]["faces"][0]["bold"] = true; }, "faces[0]"},
      {"FontAssetUnknown", [](Json& e) { e["fontAsset"]["italicFaces"] = Json::array(); },
       "fontAsset.italicFaces"},
      {"MaterialNotObject", [](Json& e) { e["headerMat"] = 1; }, "[3].headerMat: expected an object"},
      {"ThreeChannels",
       [](Json& e) {
         // A colour needs all four channels; a missing alpha is an error and is not filled in.
         e["headerMat"]["faceColor"] = {1, 1, 1};
       },
       "headerMat.faceColor"},
      {"ChannelAboveOne",
       [](Json& e) {
         // A channel above 1 is refused, not clamped: 1.5 costs the whole entry.
         e["descMat"]["faceColor"] = {1.5, 1, 1, 1};
       },
       "descMat.faceColor"},
      {"ChannelAsText",
       [](Json& e) {
         e["headerMat"]["shadowColor"] = {"0", 0, 0, 1};
       },
       "headerMat.shadowColor"},
      {"NegativeOutline", [](Json& e) { e["headerMat"]["outlineWidth"] = -1; }, "headerMat.outlineWidth"},
      {"OutlineAsText", [](Json& e) { e["headerMat"]["outlineWidth"] = "3"; }, "headerMat.outlineWidth"},
      {"HugeOutline", [](Json& e) { e["headerMat"]["outlineWidth"] = 1e300; }, "headerMat.outlineWidth"},
      {"OffsetOneNumber", [](Json& e) { e["headerMat"]["shadowOffset"] = {1}; }, "headerMat.shadowOffset"},
      {"OffsetAsText",
       [](Json& e) {
         // This stays an array of a text and a number, because the elements are not pairs
         // themselves. Text is not converted, even when it reads as a number.
         e["headerMat"]["shadowOffset"] = {"1", 2};
       },
       "headerMat.shadowOffset"},
      {"BoldAsNumber", [](Json& e) { e["descMat"]["bold"] = 1; }, "descMat.bold"},
      {"MaterialUnknown", [](Json& e) { e["descMat"]["italic"] = true; }, "descMat.italic: unknown field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so that damage does not add up from one case to the next.
    Json file = StylesFile();
    // Indexing returns a reference, so the change lands in file itself. Index 3 has good entries
    // on both sides, which shows that reading goes on after a broken one.
    c.breakEntry(file["LocalizationStyles"][3]);
    ErrorLogCapture log;
    const LocalizeStyleConfigs configs = LoadLocalizeStyleConfigs(file.dump(), "styles.json");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines().front(), HasSubstr("styles.json"));
    EXPECT_THAT(log.Lines().front(), HasSubstr(c.logged));
    for (std::size_t i = 0; i < kLocalizeStyleLanguages.size(); ++i) {
      // Checks both directions: slot 3 must be empty and every other slot must be filled.
      EXPECT_EQ(configs.LocalizationStyles[i].IsEmpty(), i == 3) << kLocalizeStyleLanguages[i];
    }
    // Nothing of the broken entry is half kept.
    EXPECT_EQ(configs.LocalizationStyles[3].headerMat, LabelMaterial{});
    // BoldAsNumber, for example, damages only descMat; the good fonts and header beside it must
    // not stay in the slot either.
    EXPECT_THAT(configs.LocalizationStyles[3].fontAsset.boldFaces, IsEmpty());
  }
}

TEST(LoadLocalizeStyleConfigsTest, MissingEntriesAreLoggedOneByOneAndExtraOnesIgnored) {
  Json shortFile = StylesFile();
  // A reference, so that the erase below shortens the list inside shortFile.
  Json& shortStyles = shortFile["LocalizationStyles"];
  shortStyles.erase(shortStyles.begin() + 7, shortStyles.end());  // ja, zh and ko are missing
  {
    // The block ends this capture before the long file is loaded, which keeps the two counts
    // apart.
    ErrorLogCapture log;
    const LocalizeStyleConfigs configs = LoadLocalizeStyleConfigs(shortFile.dump(), "styles.json");
    // Seven entries remain for ten languages, so one line each is due for indexes 7, 8 and 9.
    EXPECT_EQ(log.Count("missing; left empty"), 3);
    EXPECT_TRUE(log.Contains("LocalizationStyles[7]: missing"));
    EXPECT_TRUE(log.Contains("LocalizationStyles[9]: missing"));
    for (std::size_t i = 0; i < kLocalizeStyleLanguages.size(); ++i) {
      EXPECT_EQ(configs.LocalizationStyles[i].IsEmpty(), i >= 7) << kLocalizeStyleLanguages[i];
    }
  }
  Json longFile = StylesFile();
  // Lands at index 10, one past the last slot.
  longFile["LocalizationStyles"].push_back(Entry("sv"));
  {
    ErrorLogCapture log;
    const LocalizeStyleConfigs configs = LoadLocalizeStyleConfigs(longFile.dump(), "styles.json");
    // The surplus is reported once, and the ten expected styles still load in full.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines().front(), HasSubstr("11 entries"));
    for (const LocalizationStyleConfig& style : configs.LocalizationStyles) EXPECT_FALSE(style.IsEmpty());
  }
}

}  // namespace
}  // namespace pb

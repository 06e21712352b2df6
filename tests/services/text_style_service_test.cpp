// The text style of the device language and the labels that take it with their localised text.
#include "services/text_style_service.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/container.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/text_label.h"
#include "platform/vantor/vantor.h"
#include "platform/vantor/vantor_stand_in.h"
#include "services/localize_style.h"
#include "tests/support/temp_folder.h"

namespace pb {
namespace {

// Ten styles told apart by their face file and colours: entry i has face "fonts/<language>.ttf".
TextStyleService::Styles DistinctStyles() {
  // The array has a fixed size, so a default-constructed one already holds an entry for each
  // index; entry i belongs to kLocalizeStyleLanguages[i]. The tests below rely on index 1 being
  // "ru".
  TextStyleService::Styles styles;
  for (std::size_t i = 0; i < styles.size(); ++i) {
    styles[i].fontAsset.faces = {{"fonts/" + std::string(kLocalizeStyleLanguages[i]) + ".ttf", 0}};
    // The red channel carries the index, so entry 1 gets 0.1, while green marks the header and
    // blue the description. A mix-up of languages or of the two materials therefore fails a
    // comparison.
    const float shade = static_cast<float>(i) / 10;
    styles[i].headerMat.faceColor = {shade, 1, 0, 1};
    styles[i].headerMat.bold = true;
    styles[i].descMat.faceColor = {shade, 0, 1, 1};
  }
  return styles;
}

// An empty style has no faces, and calling front() on it would be undefined, so it is reported as
// "". That is the value the table below expects for unsupported languages.
std::string ChosenFace(const TextStyleService& service) {
  const auto& faces = service.LocalizationStyleConfig().fontAsset.faces;
  return faces.empty() ? "" : faces.front().file;
}

// The style is found by the language part of the code, so "en-GB" takes the "en" entry and both
// "zh-Hans" and "zh-Hant" take "zh". CurrentLang still returns the full code it was given.
TEST(TextStyleService, ChoosesTheStyleOfTheDeviceLanguageOnce) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"en", "fonts/en.ttf"},
      {"en-GB", "fonts/en.ttf"},
      {"ru-RU", "fonts/ru.ttf"},
      {"de", "fonts/de.ttf"},
      {"fr-CA", "fonts/fr.ttf"},
      {"es-419", "fonts/es.ttf"},
      {"it", "fonts/it.ttf"},
      {"pt-BR", "fonts/pt.ttf"},
      {"ja-JP", "fonts/ja.ttf"},
      {"zh-Hans", "fonts/zh.ttf"},
      {"zh-Hant", "fonts/zh.ttf"},
      {"zh-TW", "fonts/zh.ttf"},
      {"ko-KR", "fonts/ko.ttf"},
      // Any other language gets the empty style.
      {"sv-SE", ""},
      {"", ""},
  };
  for (const auto& [language, face] : cases) {
    TextStyleService service(DistinctStyles(), language);
    EXPECT_TRUE(service.LocalizationStyleConfig().IsEmpty()) << "chosen before Initialize: " << language;
    service.Initialize();
    EXPECT_EQ(ChosenFace(service), face) << language;
    EXPECT_EQ(service.CurrentLang(), language);
  }
}

// A scene with a text style service in `language` and the SDK stand-in serving a small string table.
class LocalizeStyleTest : public ::testing::Test {
 protected:
  explicit LocalizeStyleTest(const std::string& language = "ru") {
    const auto table = folder / "strings.json";
    std::ofstream(table) << R"({"format": "pencilbox-strings", "version": 1, "languages": ["en", "ru"],
        "strings": {"next": {"en": "Next", "ru": "Дальше"}}})";
    _standIn =
        std::make_unique<VantorStandIn>(VantorStandInSettings{.stringsFile = table, .language = language});
    Vantor::Install(_standIn.get());
    // The factory copies the language, because the constructor's parameter is a reference that may
    // be gone when the lambda runs.
    container.Register<TextStyleService>(
        [language](Container&) { return std::make_unique<TextStyleService>(DistinctStyles(), language); });
    container.Build();
  }
  ~LocalizeStyleTest() override { Vantor::Install(nullptr); }

  // A label with the built text "built", styled when the scene starts (after one frame).
  TextLabel& StyledLabel(TextType type, const std::string& key) {
    // The built text is set before LocalizeStyle is added, so a test can tell a text left alone
    // from one that was replaced.
    GameObject& object = container.Instantiate(engine.activeScene(), nullptr, "Label", [&](GameObject& o) {
      o.AddComponent<TextLabel>().SetText("built");
      o.AddComponent<LocalizeStyle>(type, key);
    });
    engine.Step(FrameTime::kFrameStep);
    return *object.GetComponent<TextLabel>();
  }

  testing::TempFolder folder{"pb-styles"};
  Engine engine;
  Container container;

 private:
  std::unique_ptr<VantorStandIn> _standIn;
};

// Index 1 is the Russian entry, so the header colour must be {0.1, 1, 0, 1} and the description
// colour {0.1, 0, 1, 1}.
TEST_F(LocalizeStyleTest, HeaderAndDescriptionTakeTheirMaterialAndTheLocalisedText) {
  const LocalizationStyleConfig russian = DistinctStyles()[1];
  const TextLabel& header = StyledLabel(TextType::Header, "next");
  EXPECT_EQ(header.fontAsset(), russian.fontAsset);
  EXPECT_EQ(header.labelMaterial(), russian.headerMat);
  EXPECT_EQ(header.text(), "Дальше");
  const TextLabel& description = StyledLabel(TextType::Description, "next");
  EXPECT_EQ(description.labelMaterial(), russian.descMat);
}

TEST_F(LocalizeStyleTest, ABlankKeyKeepsTheBuiltTextButTakesTheStyle) {
  // Spaces and tabs count as blank just like the empty key. Each pass adds a new label to the same
  // scene.
  for (const std::string key : {"", "   ", " \t "}) {
    const TextLabel& label = StyledLabel(TextType::Header, key);
    EXPECT_EQ(label.text(), "built") << "[" << key << "]";
    EXPECT_EQ(label.fontAsset(), DistinctStyles()[1].fontAsset);
  }
}

TEST_F(LocalizeStyleTest, AnUnknownTextTypeChangesOnlyTheFont) {
  // The value 7 stands for neither Header nor Description, so no material is chosen; the font does
  // not depend on the type.
  const TextLabel& label = StyledLabel(static_cast<TextType>(7), "");
  EXPECT_EQ(label.fontAsset(), DistinctStyles()[1].fontAsset);
  EXPECT_EQ(label.labelMaterial(), LabelMaterial{});
}

// "sv" has no entry among the styles, so the service ends up with the empty style.
class LocalizeStyleWithoutStyleTest : public LocalizeStyleTest {
 protected:
  LocalizeStyleWithoutStyleTest() : LocalizeStyleTest("sv") {}
};

TEST_F(LocalizeStyleWithoutStyleTest, ALanguageWithoutStyleKeepsTheBuiltLookAndReadsEnglish) {
  const TextLabel& label = StyledLabel(TextType::Header, "next");
  EXPECT_EQ(label.fontAsset(), FontAsset{});
  EXPECT_EQ(label.labelMaterial(), LabelMaterial{});
  // The table holds no "sv" text for "next", so the English one is used.
  EXPECT_EQ(label.text(), "Next");
}

}  // namespace
}  // namespace pb

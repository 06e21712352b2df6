// The committed string table and the fonts and styles the build made from it.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/error_log.h"
#include "platform/vantor/localized_strings.h"
#include "tests/support/temp_folder.h"
#include "tools/text-content/text_content.h"
#include "tools/text-content/utf8.h"

namespace pb::text_content {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Json = nlohmann::json;

// The order is part of the checks: the table's languages array must equal this list, and style i
// must carry language i. Adding or moving a language means changing it here, in the table and in
// the built styles together.
const char* const kLanguages[] = {"en", "ru", "de", "fr", "es", "it", "pt", "ja", "zh", "ko"};

// Shown as they are in every language: the level label with its number, percentages, the final card's
// reaction phrases.
const char* const kVerbatimTexts[] = {
    "关卡0123456789", "%",         "So coool!",  "Amazing!",   "Fantastic!",
    "Brilliant!",     "Geniusly!", "Marvelous!", "WOW!",       "Nice job",
    "Thanks",         "Like",      "Exactly so", "OK",         "I\u2019m grateful",
    "Very nice",      "Really?",   "So-so... ",  "Alright...", "Enough...",
    "Seriously?",     "OMG...",
};

// Both roots come in as compile definitions. The committed table is read under the first, the
// fonts and styles the build wrote under the second.
const fs::path kSourceDir = PB_SOURCE_DIR;
const fs::path kContentDir = PB_CONTENT_DIR;

// Binary mode keeps the bytes as they are, which the byte-for-byte comparison below needs. A file
// that cannot be opened reads as an empty string rather than an error, so callers have to test for
// emptiness themselves.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Parses the table afresh on each call. A missing file reads as empty text, on which parse throws,
// so the calling test fails at once.
Json ShippedTable() { return Json::parse(ReadFile(kSourceDir / "data/text/strings.json")); }

// Pads to at least four hex digits: 0x41 gives U+0041 and 0x1F600 gives U+1F600. Even eight digits
// need just 11 bytes with the prefix and the terminator.
std::string CodePointName(char32_t c) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return name;
}

TEST(ShippedStringTableTest, EveryKeyHasANonEmptyTextInAllTenLanguages) {
  const Json table = ShippedTable();
  EXPECT_EQ(table["format"], "pencilbox-strings");
  EXPECT_EQ(table["version"], 1);
  EXPECT_EQ(table["languages"], Json(std::vector<std::string>(std::begin(kLanguages), std::end(kLanguages))));
  ASSERT_TRUE(table["strings"].is_object());
  EXPECT_FALSE(table["strings"].empty());
  for (const auto& [key, texts] : table["strings"].items()) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(texts.is_object());
    // The equal count together with the contains check below rules out an extra language as well
    // as a lacking one.
    EXPECT_EQ(texts.size(), std::size(kLanguages));
    for (const char* language : kLanguages) {
      // This must be an ASSERT: operator[] on a const Json has no defined result for a key that is
      // not there.
      ASSERT_TRUE(texts.contains(language)) << language;
      ASSERT_TRUE(texts[language].is_string()) << language;
      const std::string text = texts[language];
      EXPECT_FALSE(text.empty()) << language;
      // front() and back() are undefined on an empty string, and the failure is already recorded.
      if (text.empty()) continue;
      EXPECT_NE(text.front(), ' ') << language << ": no leading blank";
      EXPECT_NE(text.back(), ' ') << language << ": no trailing blank";
    }
  }
}

TEST(ShippedStringTableTest, TheGameReadsItWithoutAComplaint) {
  // The capture has to exist before the load, or complaints made while loading would not be in it.
  ErrorLogCapture log;
  const LocalizedStrings strings =
      LoadLocalizedStrings(ReadFile(kSourceDir / "data/text/strings.json"), "strings.json");
  EXPECT_THAT(log.Lines(), IsEmpty());
  EXPECT_EQ(strings.Keys().size(), ShippedTable()["strings"].size());
  // kLanguages has zh but no zh-Hant, so a tag with a script part has to find the zh text.
  EXPECT_EQ(strings.Find("settings_title", "zh-Hant"), "设置");
}

// Every face file of the built styles, read and opened once for all the tests below.
class BuiltFontsTest : public ::testing::Test {
 protected:
  // stbtt_InitFont keeps a pointer into the font data instead of copying it, so info is usable
  // only while bytes stays alive and is not reallocated. The map below helps here, as its elements
  // do not move when others are inserted.
  struct OpenFace {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    bool opened = false;
  };

  static void SetUpTestSuite() {
    styles = Json::parse(ReadFile(kContentDir / "text/localize_styles.json"));
    for (const Json& style : styles["LocalizationStyles"]) {
      for (const char* chain : {"faces", "boldFaces"}) {
        for (const Json& face : style["fontAsset"][chain]) {
          const std::string file = face["file"];
          const int index = face["index"];
          // operator[] creates the entry even if the file turns out to be missing. It then stays
          // with empty bytes and opened false, which is how EveryFaceOfEveryStyleExistsAndOpens
          // finds it.
          OpenFace& open = faces[{file, index}];
          // Several styles can name the same face, so a pair of file and index that is already
          // loaded is not read again.
          if (!open.bytes.empty()) continue;
          const std::string bytes = ReadFile(kContentDir / file);
          open.bytes.assign(bytes.begin(), bytes.end());
          if (open.bytes.empty()) continue;
          // The offset is -1 when the file has no face of that index, for example index 1 in a
          // file with a single font. The face then counts as not opened.
          const int offset = stbtt_GetFontOffsetForIndex(open.bytes.data(), index);
          open.opened = offset >= 0 && stbtt_InitFont(&open.info, open.bytes.data(), offset) != 0;
        }
      }
    }
  }
  static void TearDownTestSuite() { faces.clear(); }

  // The first face of the chain that has a glyph for `c`, or -1.
  static int FaceFor(const Json& chain, char32_t c) {
    for (std::size_t i = 0; i < chain.size(); ++i) {
      // at() throws for an unknown pair, so the chain has to come from styles, whose faces
      // SetUpTestSuite has entered.
      OpenFace& face = faces.at({chain[i]["file"], chain[i]["index"]});
      // Glyph index 0 is the font's missing-glyph box, so it counts as not found and the search
      // goes on to the next face.
      if (face.opened && stbtt_FindGlyphIndex(&face.info, static_cast<int>(c)) != 0)
        return static_cast<int>(i);
    }
    return -1;
  }

  static std::set<char32_t> CodePoints(const std::vector<std::string>& texts) {
    std::set<char32_t> codePoints;
    for (const std::string& text : texts) {
      for (char32_t c : DecodeUtf8(text)) {
        if (c != U'\n') codePoints.insert(c);
      }
    }
    return codePoints;
  }

  static std::vector<std::string> TextsOf(const std::string& language) {
    const Json table = ShippedTable();
    std::vector<std::string> texts;
    for (const auto& [key, byLanguage] : table["strings"].items()) texts.push_back(byLanguage[language]);
    return texts;
  }

  // Static because gtest builds a new fixture object for each test, while these two are filled
  // once for the suite.
  static inline Json styles;
  static inline std::map<std::pair<std::string, int>, OpenFace> faces;
};

TEST_F(BuiltFontsTest, EveryFaceOfEveryStyleExistsAndOpens) {
  ASSERT_EQ(styles["LocalizationStyles"].size(), std::size(kLanguages));
  for (const auto& [face, open] : faces) {
    SCOPED_TRACE(face.first);
    EXPECT_FALSE(open.bytes.empty()) << "missing or empty";
    EXPECT_TRUE(open.opened);
  }
}

// A hit anywhere in the chain is enough here: for en, 关 may come from the fallback at index 1.
// Just -1, no face at all, is a failure.
TEST_F(BuiltFontsTest, EveryStyleDrawsItsTextsTheLevelLabelDigitsAndPhrasesInBothWeights) {
  for (std::size_t i = 0; i < std::size(kLanguages); ++i) {
    const Json& style = styles["LocalizationStyles"][i];
    // Texts are taken by kLanguages[i] and the chain by position i, so a different order would
    // check a style against another language's texts.
    ASSERT_EQ(style["language"], kLanguages[i]);
    std::vector<std::string> texts = TextsOf(kLanguages[i]);
    texts.insert(texts.end(), std::begin(kVerbatimTexts), std::end(kVerbatimTexts));
    for (const char* chain : {"faces", "boldFaces"}) {
      SCOPED_TRACE(std::string(kLanguages[i]) + " " + chain);
      for (char32_t c : CodePoints(texts)) {
        EXPECT_NE(FaceFor(style["fontAsset"][chain], c), -1) << CodePointName(c) << " has no glyph";
      }
    }
  }
}

TEST_F(BuiltFontsTest, TheLanguagesOwnFaceDrawsAllOfItsTexts) {
  // A character taken from the fallback would show another region's form (Chinese forms in Japanese).
  for (std::size_t i = 0; i < std::size(kLanguages); ++i) {
    const Json& style = styles["LocalizationStyles"][i];
    for (const char* chain : {"faces", "boldFaces"}) {
      SCOPED_TRACE(std::string(kLanguages[i]) + " " + chain);
      // The verbatim texts are left out on purpose, since the fallback may draw those. The
      // language's own texts have to be found at index 0.
      for (char32_t c : CodePoints(TextsOf(kLanguages[i]))) {
        EXPECT_EQ(FaceFor(style["fontAsset"][chain], c), 0) << CodePointName(c);
      }
    }
  }
}

TEST_F(BuiltFontsTest, TheSubsetsAreSmall) {
  std::uintmax_t folderBytes = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(kContentDir / "fonts")) {
    SCOPED_TRACE(entry.path().filename().string());
    const std::uintmax_t bytes = entry.file_size();
    folderBytes += bytes;
    EXPECT_LT(bytes, 300'000u);  // a CJK face holds only the characters our texts use
  }
  // A limit of its own, tighter than the one per file: ten faces just under 300,000 bytes would
  // pass above and still add up to nearly 3,000,000.
  EXPECT_LT(folderBytes, 2'000'000u);
}

TEST_F(BuiltFontsTest, TheFontLicenceSitsBesideTheFonts) {
  const std::string licence = ReadFile(kContentDir / "fonts/LICENSE-fonts.txt");
  EXPECT_THAT(licence, HasSubstr("SIL Open Font License"));
  EXPECT_THAT(licence, HasSubstr("Copyright 2015-2020, Google LLC."));
  EXPECT_THAT(licence, HasSubstr("Copyright 2010-2012, Google Corporation"));
  EXPECT_THAT(licence, HasSubstr("PERMISSION & CONDITIONS"));
  EXPECT_THAT(licence, HasSubstr("THE FONT SOFTWARE IS PROVIDED \"AS IS\""));
}

TextContentSettings InstalledFontSettings(const fs::path& strings, const fs::path& content,
                                          const fs::path& work) {
  return {.stringsFile = strings,
          .contentFolder = content,
          .workFolder = work,
          .python = "/usr/bin/python3",
          .notoSansFolder = "/usr/share/fonts/truetype/noto",
          .cjkFolder = "/usr/share/fonts/opentype/noto",
          .notoSansCopyright = "/usr/share/doc/fonts-noto-core/copyright",
          .cjkCopyright = "/usr/share/doc/fonts-noto-cjk/copyright"};
}

TEST(GenerateTextContentTest, TheSameInputsGiveTheSameBytesAsTheBuild) {
  pb::testing::TempFolder folder("pb-text-content");
  ASSERT_TRUE(GenerateTextContent(InstalledFontSettings(kSourceDir / "data/text/strings.json",
                                                        folder.Path() / "content", folder.Path() / "work")));
  int compared = 0;
  // The walk covers the fresh output, so a file it did not produce is noticed by the count below
  // and not by the comparison.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.Path() / "content")) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), folder.Path() / "content");
    SCOPED_TRACE(relative.string());
    // EXPECT_TRUE on the comparison keeps two whole font files out of the failure message, which
    // EXPECT_EQ would print.
    EXPECT_TRUE(ReadFile(entry.path()) == ReadFile(kContentDir / relative)) << "differs from the build's";
    ++compared;
  }
  EXPECT_EQ(compared, 12);  // ten faces, their licence and the styles
}

TEST(GenerateTextContentTest, ATableTheGameWouldComplainAboutStopsTheBuild) {
  pb::testing::TempFolder folder("pb-text-content");
  const fs::path strings = folder.Path() / "strings.json";
  // The stream is a temporary, so it is closed and flushed at the end of this statement, before
  // the generator reads the file.
  std::ofstream(strings) << R"({"format": "pencilbox-strings", "version": 1, "languages": ["en"],
                               "strings": {"ok": {"en": ""}}})";
  ErrorLogCapture log;
  EXPECT_FALSE(
      GenerateTextContent(InstalledFontSettings(strings, folder.Path() / "content", folder.Path() / "work")));
  // The complaint names the place in the table: strings, then the key ok, then the language en,
  // whose text is empty.
  EXPECT_TRUE(log.Contains("strings.ok.en"));
  EXPECT_FALSE(fs::exists(folder.Path() / "content/text/localize_styles.json"));
}

TEST(GenerateTextContentTest, AMissingTableOrSubsetterStopsTheBuild) {
  pb::testing::TempFolder folder("pb-text-content");
  {
    ErrorLogCapture log;
    EXPECT_FALSE(GenerateTextContent(InstalledFontSettings(
        folder.Path() / "none.json", folder.Path() / "content", folder.Path() / "work")));
    EXPECT_TRUE(log.Contains("none.json"));
  }
  {
    TextContentSettings settings = InstalledFontSettings(kSourceDir / "data/text/strings.json",
                                                         folder.Path() / "content", folder.Path() / "work");
    // Nothing has been created under this name in the new temporary folder, so the interpreter
    // cannot be started.
    settings.python = folder.Path() / "no-python";
    // Each block has its own capture, so a line logged by the first failure cannot satisfy the
    // second check.
    ErrorLogCapture log;
    EXPECT_FALSE(GenerateTextContent(settings));
    EXPECT_TRUE(log.Contains("no-python"));
  }
}

}  // namespace
}  // namespace pb::text_content

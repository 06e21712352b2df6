/*
 * Tests the way from a device's language code to the text a player reads. BaseLanguage cuts the
 * code down to a two-letter table language or to nothing, Find looks a key up in that language,
 * then in English, then gives back the key itself, and LoadLocalizedStrings fills the table from
 * JSON. The loader reports bad input through the error log, so its tests open an ErrorLogCapture
 * before loading. A fault in the head of the JSON empties the table, while a fault in one entry or
 * text costs only that part.
 */
#include "platform/vantor/localized_strings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/error_log.h"

namespace pb {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(BaseLanguageTest, ReducesDeviceCodesToTheTableLanguage) {
  struct Case {
    const char* code;
    const char* base;
  };
  // A code counts when its first two letters, in either case, name a table language and the code
  // ends there or goes on with a separator such as '-', '_' or '@'. So "eng" and "ptBR" give
  // nothing for want of a separator, and "sv-SE" because Swedish is not in the table.
  const Case cases[] = {
      {"en", "en"},      {"EN", "en"},     {"en-US", "en"}, {"en_GB.UTF-8", "en"},
      {"pt-BR", "pt"},   {"pt_PT", "pt"},  {"zh", "zh"},    {"zh-Hans", "zh"},
      {"zh-Hant", "zh"}, {"zh-CN", "zh"},  {"zh-TW", "zh"}, {"zh_Hant_HK", "zh"},
      {"ja-JP", "ja"},   {"ko-KR", "ko"},  {"ru-RU", "ru"}, {"de@euro", "de"},
      {"fr-CA", "fr"},   {"es-419", "es"}, {"it", "it"},    {"sv-SE", ""},
      {"", ""},          {"e", ""},        {"eng", ""},     {"enx", ""},
      {"-en", ""},       {"ptBR", ""},     {"zho", ""},     {"C", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(BaseLanguage(c.code), c.base);
  }
}

class LocalizedStringsFindTest : public ::testing::Test {
 protected:
  LocalizedStringsFindTest() {
    // "next" has no German text and "sound" has only a German one, so the lookups can reach both
    // fallbacks. English is the only other language tried: "sound" in French gives the key, not
    // "Ton".
    strings.Set("next", "en", "Next");
    strings.Set("next", "ru", "Дальше");
    strings.Set("next", "zh", "下一关");
    strings.Set("sound", "de", "Ton");  // no English text
  }
  LocalizedStrings strings;
};

TEST_F(LocalizedStringsFindTest, FallsBackToEnglishThenToTheKey) {
  struct Case {
    const char* key;
    const char* language;
    const char* text;
  };
  const Case cases[] = {
      {"next", "ru", "Дальше"},       // the language's own text
      {"next", "ru-RU", "Дальше"},    // a regional code finds its base language
      {"next", "zh-Hant", "下一关"},  // traditional Chinese reads the Chinese texts
      {"next", "de", "Next"},         // a table language without this text: English
      {"next", "sv-SE", "Next"},      // a language outside the table: English
      {"next", "", "Next"},           // no language at all: English
      {"sound", "de-AT", "Ton"},
      {"sound", "en", "sound"},  // neither the language nor English: the key itself
      {"sound", "fr", "sound"},
      {"missing", "en", "missing"},  // an unknown key: the key itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " in " + c.language);
    EXPECT_EQ(strings.Find(c.key, c.language), c.text);
  }
}

TEST_F(LocalizedStringsFindTest, ListsKeysAndTheTextsOfOneLanguage) {
  strings.Set("next", "en", "Onward");  // a second Set replaces the text
  // ElementsAre checks order too, and "next" appears once although it was set four times.
  EXPECT_THAT(strings.Keys(), ElementsAre("next", "sound"));
  // TextsOf does not fall back as Find does: "sound" has no English text and is simply left out.
  EXPECT_THAT(strings.TextsOf("en"), ElementsAre("Onward"));
  EXPECT_THAT(strings.TextsOf("de"), ElementsAre("Ton"));
  EXPECT_THAT(strings.TextsOf("ko"), IsEmpty());
}

// Puts entries into a valid head that declares en, ru and ja. The argument is pasted in as it is,
// so it must be JSON members separated by commas, without the outer braces.
std::string TableText(const std::string& strings) {
  return R"({"format": "pencilbox-strings", "version": 1, "languages": ["en", "ru", "ja"], "strings": {)" +
         strings + "}}";
}

TEST(LoadLocalizedStringsTest, ReadsEveryTextOfADeclaredLanguage) {
  ErrorLogCapture log;
  const LocalizedStrings strings = LoadLocalizedStrings(
      TableText(R"("next": {"en": "Next", "ru": "Дальше", "ja": "次へ"}, "ok": {"en": "OK"})"),
      "strings.json");
  EXPECT_THAT(log.Lines(), IsEmpty());
  EXPECT_THAT(strings.Keys(), ElementsAre("next", "ok"));
  EXPECT_EQ(strings.Find("next", "ja-JP"), "次へ");
  EXPECT_EQ(strings.Find("ok", "ru"), "OK");
}

TEST(LoadLocalizedStringsTest, ABrokenFileGivesAnEmptyTableAndOneLine) {
  // The first three are no JSON object; the others have a missing or wrong format, version,
  // language list or strings object. Where a good "ok" text is present, it must be dropped as
  // well.
  const std::string brokenFiles[] = {
      "",
      "not json",
      "[]",
      R"({"version": 1, "languages": ["en"], "strings": {}})",
      R"({"format": "pencilbox-level", "version": 1, "languages": ["en"], "strings": {}})",
      R"({"format": "pencilbox-strings", "version": 2, "languages": ["en"], "strings": {}})",
      R"({"format": "pencilbox-strings", "version": "1", "languages": ["en"], "strings": {}})",
      R"({"format": "pencilbox-strings", "version": 1, "strings": {"ok": {"en": "OK"}}})",
      R"({"format": "pencilbox-strings", "version": 1, "languages": "en", "strings": {"ok": {"en": "OK"}}})",
      R"({"format": "pencilbox-strings", "version": 1, "languages": ["en"]})",
      R"({"format": "pencilbox-strings", "version": 1, "languages": ["en"], "strings": [{"en": "OK"}]})",
  };
  for (const std::string& broken : brokenFiles) {
    SCOPED_TRACE(broken);
    ErrorLogCapture log;
    EXPECT_THAT(LoadLocalizedStrings(broken, "strings.json").Keys(), IsEmpty());
    // An assertion, not an expectation, because front() on an empty list is undefined.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines().front(), HasSubstr("strings.json"));
  }
}

TEST(LoadLocalizedStringsTest, ABrokenEntryOrTextIsLoggedAndSkippedAndTheRestStays) {
  // When the whole entry is dropped, "ok" reads as its key; when only the Russian text is dropped,
  // it reads the English "OK". In the last case the English text is the broken one and the Russian
  // one survives.
  struct Case {
    const char* entry;   // placed between two good entries
    const char* logged;  // what the one line names
    const char* okInRu;  // what "ok" reads in Russian afterwards
  };
  const Case cases[] = {
      {R"("ok": "OK")", "strings.ok", "ok"},
      {R"("ok": ["OK"])", "strings.ok", "ok"},
      {R"("": {"en": "OK"})", "strings.:", "ok"},
      {R"("ok": {"en": "OK", "ru": ""})", "strings.ok.ru", "OK"},
      {R"("ok": {"en": "OK", "ru": 5})", "strings.ok.ru", "OK"},
      {R"("ok": {"en": "OK", "ru": null})", "strings.ok.ru", "OK"},
      {R"("ok": {"en": "OK", "de": "OK"})", "strings.ok.de", "OK"},          // not declared in this file
      {R"("ok": {"en": "OK", "en-US": "Okay"})", "strings.ok.en-US", "OK"},  // codes are base languages
      {R"("ok": {"en": 1, "ru": "ОК"})", "strings.ok.en", "ОК"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    ErrorLogCapture log;
    // The bad entry stands between two good ones, so finding "skip" afterwards shows that loading
    // went on past it.
    const LocalizedStrings strings = LoadLocalizedStrings(
        TableText(std::string(R"("back": {"en": "Back"}, )") + c.entry + R"(, "skip": {"ru": "Пропустить"})"),
        "strings.json");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines().front(), HasSubstr("strings.json"));
    EXPECT_THAT(log.Lines().front(), HasSubstr(c.logged));
    EXPECT_EQ(strings.Find("back", "ru"), "Back");
    EXPECT_EQ(strings.Find("skip", "ru"), "Пропустить");
    EXPECT_EQ(strings.Find("ok", "ru"), c.okInRu);
  }
}

TEST(LoadLocalizedStringsTest, AnUnknownDeclaredLanguageIsLoggedAndItsTextsSkipped) {
  ErrorLogCapture log;
  const LocalizedStrings strings = LoadLocalizedStrings(
      R"({"format": "pencilbox-strings", "version": 1, "languages": ["en", "sv", 7],
          "strings": {"ok": {"en": "OK", "sv": "Okej"}}})",
      "strings.json");
  // One line for "sv", which is no table language, and one for 7, which is no string. The rest of
  // the list still counts, so the English text loads and answers for Swedish.
  EXPECT_EQ(log.Count("languages: "), 2);
  EXPECT_EQ(log.Count("strings.ok.sv"), 1);
  EXPECT_EQ(strings.Find("ok", "sv"), "OK");
}

}  // namespace
}  // namespace pb

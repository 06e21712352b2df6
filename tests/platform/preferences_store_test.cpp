/*
 * Exercises a key-value store of integers and texts, first purely in memory and then backed by a
 * JSON file in a temporary folder. The file tests share one pattern: write through one store, or
 * put raw bytes on disk, then open another store on the same path and compare what it reads. An
 * error-log capture is placed around the step under test, so a line count shows both that a fault
 * is reported and that a good run stays quiet. Damaged contents come from a table; each must end
 * up beside the original path with its bytes intact, while the store goes on working.
 */
#include "platform/preferences_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/error_log.h"
#include "tests/support/temp_folder.h"

namespace pb {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Binary mode avoids line-end translation, so two results can be compared byte for byte. A file
// that cannot be opened gives an empty string rather than an error.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  // An output stream does not create missing folders, so they have to exist before it opens the
  // file.
  fs::create_directories(file.parent_path());
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before a store opens it.
  std::ofstream(file, std::ios::binary) << bytes;
}

class PreferencesStoreTest : public ::testing::Test {
 protected:
  // The += appends to the file name without a separator, giving preferences.json.corrupt; the /
  // operator would name a child of the file instead.
  fs::path Aside() const {
    fs::path aside = _file;
    aside += ".corrupt";
    return aside;
  }

  // Must stay above _file, whose initialiser reads it: members are initialised in declaration
  // order.
  testing::TempFolder _folder{"pb-preferences"};
  // The fixture does not create the "data" level, so opening a store has to do it.
  fs::path _file = _folder / "data" / "preferences.json";
};

// --- values in memory ---

TEST(PreferencesStoreMemoryTest, AbsentKeysGiveTheDefaultAndStoredZeroIsNotAbsent) {
  PreferencesStore store;
  EXPECT_TRUE(store.File().empty());
  EXPECT_FALSE(store.HasKey("LevelShow"));
  EXPECT_EQ(store.GetInt("LevelShow"), 0);
  EXPECT_EQ(store.GetInt("LevelShow", 1), 1);
  EXPECT_EQ(store.GetString("SavedSequence"), "");
  EXPECT_EQ(store.GetString("SavedSequence", "1,2"), "1,2");

  // Zero and empty text are also what the getters return for an absent key without a fallback.
  // Reading with the fallbacks 1 and "1,2" tells the two situations apart.
  store.SetInt("LevelShow", 0);
  store.SetString("SavedSequence", "");
  EXPECT_TRUE(store.HasKey("LevelShow"));
  EXPECT_EQ(store.GetInt("LevelShow", 1), 0);
  EXPECT_EQ(store.GetString("SavedSequence", "1,2"), "");

  store.DeleteKey("LevelShow");
  // Deleting a key that was not stored must pass without effect.
  store.DeleteKey("NeverStored");
  EXPECT_FALSE(store.HasKey("LevelShow"));
  EXPECT_EQ(store.GetInt("LevelShow", 1), 1);
}

TEST(PreferencesStoreMemoryTest, AValueOfTheOtherTypeReadsAsTheDefault) {
  PreferencesStore store;
  // The text "3" looks like a number but is not converted: GetInt gives the fallback 9, although
  // HasKey still reports the key as present.
  store.SetString("Level", "3");
  store.SetInt("SavedSequence", 4);
  EXPECT_TRUE(store.HasKey("Level"));
  EXPECT_EQ(store.GetInt("Level", 9), 9);
  EXPECT_EQ(store.GetString("SavedSequence", "none"), "none");

  store.SetInt("Level", 3);  // a set replaces the value whatever its type
  EXPECT_EQ(store.GetInt("Level", 9), 3);
  EXPECT_EQ(store.GetString("Level", "none"), "none");
}

TEST(PreferencesStoreMemoryTest, InvalidUtf8IsReplacedAndReported) {
  ErrorLogCapture log;
  PreferencesStore store;
  // The byte FF cannot occur in UTF-8. It becomes U+FFFD, encoded as EF BF BD, while the
  // characters around it stay.
  store.SetString("Name", "ok\xff!");
  EXPECT_EQ(store.GetString("Name"), "ok\xEF\xBF\xBD!");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("\"Name\" is not valid UTF-8"));
}

// --- the file ---

TEST_F(PreferencesStoreTest, EveryValueSurvivesAReopen) {
  // Covers both ends of the int range and a stored zero, which must come back as a value and not
  // as an absent key.
  const std::vector<std::pair<std::string, int>> ints = {
      {"Level", 41}, {"Lap", 0}, {"Negative", -7}, {"Lowest", INT_MIN}, {"Highest", INT_MAX}};
  // The s suffix on the awkward text keeps its embedded nul; built from a plain literal, the
  // string would end there. The other entries cover escaping, multi-byte characters, length and a
  // key with a dot.
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"SavedSequence", "3,1,2"},
      {"Empty", ""},
      {"Awkward", "quote \" backslash \\ newline \n tab \t nul \0 end"s},
      {"Unicode", "\xE2\x9C\x8F\xEF\xB8\x8F \xC3\xBC \xE6\x97\xA5\xE6\x9C\xAC"},
      {"Long", std::string(20000, 'q')},
      {"pencil.7PencilJustOpened", "key with punctuation"}};
  {
    PreferencesStore store(_file);
    for (const auto& [key, value] : ints) store.SetInt(key, value);
    for (const auto& [key, value] : texts) store.SetString(key, value);
    store.SetInt("Deleted", 5);
    store.DeleteKey("Deleted");
    store.SetString("TypeChanged", "was text");
    store.SetInt("TypeChanged", 12);
  }

  // Starts after the writing store is gone, so the lines counted come from the reopening.
  ErrorLogCapture log;
  const PreferencesStore reopened(_file);
  EXPECT_TRUE(log.Lines().empty());
  // The fallbacks 99 and "absent" occur in neither table, so a lost key cannot pass for a stored
  // value.
  for (const auto& [key, value] : ints) EXPECT_EQ(reopened.GetInt(key, 99), value) << key;
  for (const auto& [key, value] : texts) EXPECT_EQ(reopened.GetString(key, "absent"), value) << key;
  EXPECT_FALSE(reopened.HasKey("Deleted"));
  EXPECT_EQ(reopened.GetInt("TypeChanged"), 12);
  EXPECT_EQ(reopened.GetString("TypeChanged", "not text"), "not text");
}

TEST_F(PreferencesStoreTest, EverySetIsOnDiskBeforeItReturns) {
  PreferencesStore writer(_file);
  writer.SetInt("Level", 1);
  // A second store reads the file while the writer is still alive, so the value cannot have been
  // saved by the writer's destructor.
  EXPECT_EQ(PreferencesStore(_file).GetInt("Level"), 1);
  writer.SetString("SavedSequence", "2,0,1");
  EXPECT_EQ(PreferencesStore(_file).GetString("SavedSequence"), "2,0,1");
  writer.DeleteKey("Level");
  EXPECT_FALSE(PreferencesStore(_file).HasKey("Level"));
}

TEST_F(PreferencesStoreTest, SetsWrittenTogetherReachTheFileInOneWriteWhenTheLastScopeEnds) {
  PreferencesStore writer(_file);
  writer.SetInt("Level", 4);
  writer.SetInt("LevelShow", 5);
  // Snapshot of the file with Level 4 and LevelShow 5. Comparing against it later shows whether
  // anything was written inside the scopes.
  const std::string before = ReadBytes(_file);
  {
    // While a scope is open, sets change the values in memory but not the file. Scopes nest, and
    // the write waits for the outermost one to end.
    const PreferencesStore::WriteTogether win(writer);
    writer.SetInt("Level", 5);
    {
      const PreferencesStore::WriteTogether inner(writer);
      writer.SetInt("Lap", 1);
    }
    EXPECT_EQ(ReadBytes(_file), before) << "an inner scope wrote before the outer one ended";
    writer.SetInt("LevelShow", 6);
    // Lap was set in the inner scope and is deleted before the outer one ends, so the reopened
    // store must not have it.
    writer.DeleteKey("Lap");
    EXPECT_EQ(writer.GetInt("Level"), 5) << "the values change at once";
    EXPECT_EQ(ReadBytes(_file), before);
  }
  // The writer is still alive here, so it was the end of the outer scope that saved the values.
  const PreferencesStore reopened(_file);
  EXPECT_EQ(reopened.GetInt("Level"), 5);
  EXPECT_EQ(reopened.GetInt("LevelShow"), 6);
  EXPECT_FALSE(reopened.HasKey("Lap"));
  // Each set after the scope is on disk at once again.
  writer.SetInt("Level", 6);
  EXPECT_EQ(PreferencesStore(_file).GetInt("Level"), 6);
}

TEST_F(PreferencesStoreTest, AScopeWithoutChangesWritesNothing) {
  PreferencesStore writer(_file);
  { const PreferencesStore::WriteTogether nothing(writer); }
  // Neither opening the store nor closing an empty scope creates the file.
  EXPECT_FALSE(fs::exists(_file));
}

TEST_F(PreferencesStoreTest, OpeningCreatesTheFolderAndAFirstRunIsQuiet) {
  ErrorLogCapture log;
  PreferencesStore store(_file);
  EXPECT_TRUE(fs::is_directory(_file.parent_path()));
  // A missing file means a first run, not damage: the folder is made, the file waits for the first
  // change, and nothing is logged.
  EXPECT_FALSE(fs::exists(_file));
  EXPECT_FALSE(store.HasKey("Level"));
  EXPECT_EQ(store.File(), _file);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferencesStoreTest, AFailedWriteIsReportedAndTheValueStaysInMemory) {
  // A regular file stands where the parent folder should be, so the path below it cannot be
  // created or opened.
  const fs::path blocker = _folder / "blocker";
  WriteBytes(blocker, "in the way");
  const fs::path file = blocker / "preferences.json";
  PreferencesStore store(file);
  // Opened after the store, so the single expected line belongs to the failed set and not to the
  // opening.
  ErrorLogCapture log;
  store.SetInt("Level", 8);
  EXPECT_EQ(store.GetInt("Level"), 8);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("cannot write the file \"" + file.string() + "\""));
}

// One value of each shape beside a good one: only 32-bit integers and texts load, each other value is
// skipped with its own line and the rest of the file still counts.
TEST_F(PreferencesStoreTest, ValuesOfTheWrongTypeAreSkippedOneByOne) {
  // A case with both optionals empty describes a value that must be skipped.
  struct Case {
    const char* json;
    std::optional<int> loadedInt;
    std::optional<std::string> loadedText;
  };
  // The limits of int load, and one step beyond either is refused; 18446744073709551616 is 2^64,
  // too large for 64 bits as well. 3.0 and 1e3 are whole numbers, but their floating-point
  // notation rules them out.
  const Case cases[] = {
      {"7", 7, std::nullopt},
      {"-2147483648", INT_MIN, std::nullopt},
      {"2147483647", INT_MAX, std::nullopt},
      {"\"12\"", std::nullopt, "12"},
      {"2147483648", std::nullopt, std::nullopt},
      {"-2147483649", std::nullopt, std::nullopt},
      {"18446744073709551616", std::nullopt, std::nullopt},
      {"1.5", std::nullopt, std::nullopt},
      {"3.0", std::nullopt, std::nullopt},
      {"1e3", std::nullopt, std::nullopt},
      {"true", std::nullopt, std::nullopt},
      {"null", std::nullopt, std::nullopt},
      {"[1]", std::nullopt, std::nullopt},
      {"{\"value\": 1}", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The case's text is pasted in unquoted; 7 gives {"version": 1, "values": {"Good": 5, "Level":
    // 7}}.
    WriteBytes(_file, std::string(R"({"version": 1, "values": {"Good": 5, "Level": )") + c.json + "}}");
    ErrorLogCapture log;
    const PreferencesStore store(_file);
    EXPECT_EQ(store.GetInt("Good"), 5);
    const bool loaded = c.loadedInt || c.loadedText;
    EXPECT_EQ(store.HasKey("Level"), loaded);
    if (c.loadedInt) {
      EXPECT_EQ(store.GetInt("Level", 99), *c.loadedInt);
    }
    if (c.loadedText) {
      EXPECT_EQ(store.GetString("Level"), *c.loadedText);
    }
    if (loaded) {
      EXPECT_TRUE(log.Lines().empty());
    } else {
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_TRUE(log.Contains("\"" + _file.string() + "\""));
      EXPECT_TRUE(log.Contains("the value of \"Level\" is"));
    }
    // One unusable value does not make the file damaged, so it is not moved aside.
    EXPECT_FALSE(fs::exists(Aside()));
  }
}

// --- damaged files ---

struct DamagedFileCase {
  // Ends up in the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  // A std::string rather than a char pointer, because one case contains nul bytes.
  std::string content;
  const char* fault;
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class PreferencesDamagedFileTest : public PreferencesStoreTest,
                                   public ::testing::WithParamInterface<DamagedFileCase> {};

TEST_P(PreferencesDamagedFileTest, IsReportedOnceKeptAsideAndTheStoreCarriesOn) {
  WriteBytes(_file, GetParam().content);
  {
    ErrorLogCapture log;
    PreferencesStore store(_file);
    // An assertion that stops the test, because front() on an empty list is undefined.
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string line = log.Lines().front();
    EXPECT_NE(line.find("\"" + _file.string() + "\""), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().fault), std::string::npos) << line;
    EXPECT_NE(line.find("kept aside as \"" + Aside().string() + "\""), std::string::npos) << line;
    EXPECT_FALSE(store.HasKey("Level"));
    EXPECT_EQ(ReadBytes(Aside()), GetParam().content);

    // The damaged file has left its path, so this set must start a fresh one there.
    store.SetInt("Level", 5);
  }
  ErrorLogCapture log;
  const PreferencesStore reopened(_file);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(reopened.GetInt("Level"), 5);
  // Writing and reopening the new file must leave the copy kept aside untouched.
  EXPECT_EQ(ReadBytes(Aside()), GetParam().content);
}

// Each entry is paired with a fragment of the message it must cause. The list moves from
// unparsable text to valid JSON of the wrong shape. A bad UTF-8 byte condemns the whole file, and
// a version given as text counts as no version.
INSTANTIATE_TEST_SUITE_P(
    Contents, PreferencesDamagedFileTest,
    ::testing::Values(
        DamagedFileCase{"Empty", "", "the file is empty"},
        DamagedFileCase{"OnlyWhitespace", " \n", "not valid JSON"},
        DamagedFileCase{"TornTail", R"({"version": 1, "values": {"Level": 3, "LevelSh)", "not valid JSON"},
        DamagedFileCase{"TrailingComma", R"({"version": 1, "values": {"Level": 3,}})", "not valid JSON"},
        DamagedFileCase{"BinaryJunk", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe"s, "not valid JSON"},
        DamagedFileCase{"InvalidUtf8", "{\"version\": 1, \"values\": {\"Name\": \"\xff\"}}",
                        "not valid JSON"},
        DamagedFileCase{"NotAnObject", "[1, 2, 3]", "not a JSON object"},
        DamagedFileCase{"NoVersion", R"({"values": {"Level": 3}})", "no format version"},
        DamagedFileCase{"VersionAsText", R"({"version": "1", "values": {"Level": 3}})", "no format version"},
        DamagedFileCase{"FutureVersion", R"({"version": 2, "values": {"Level": 3}})",
                        "format version 2 is not supported"},
        DamagedFileCase{"NoValues", R"({"version": 1})", "no \"values\" object"},
        DamagedFileCase{"ValuesAsList", R"({"version": 1, "values": [3]})", "no \"values\" object"}),
    [](const ::testing::TestParamInfo<DamagedFileCase>& each) { return std::string(each.param.name); });

TEST_F(PreferencesStoreTest, AFolderInPlaceOfTheFileIsKeptAside) {
  // Makes a folder at the file's own path. The child inside it shows later that the folder was
  // moved with its contents.
  fs::create_directories(_file / "inside");
  {
    ErrorLogCapture log;
    PreferencesStore store(_file);
    EXPECT_TRUE(log.Contains("is damaged (it cannot be read)"));
    EXPECT_TRUE(fs::is_directory(Aside() / "inside"));
    store.SetInt("Level", 2);
  }
  EXPECT_EQ(PreferencesStore(_file).GetInt("Level"), 2);
}

}  // namespace
}  // namespace pb

/*
 * Writes pencil lists into a temporary folder and loads them with LoadPencilListOrPlain: lists
 * that give no pencils to play with, then a usable one. The error log is captured around each
 * load, so the tests check both the returned list and what was logged.
 */
#include "collection/pencil_list_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/error_log.h"
#include "tests/support/temp_folder.h"

namespace pb {
namespace {

TEST(PencilListFile, AMissingBrokenOrEmptyListPlaysWithThePlainPencil) {
  const struct {
    const char* name;
    const char* text;  // null: no file
  } cases[] = {
      {"missing", nullptr},
      {"broken", "{\"format\": "},
      {"empty", R"({"format": "pencilbox-pencils", "version": 1, "Pencils": []})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::TempFolder folder;
    const auto file = folder / "pencils.json";
    // A null text leaves the file unwritten. The stream is a temporary that closes at the end of
    // the statement, so the text is complete before the load reads it.
    if (c.text) std::ofstream(file) << c.text;
    const ErrorLogCapture log;
    const PencilConfigs configs = LoadPencilListOrPlain(file);
    // Asserted rather than expected, because the lines below index element 0.
    ASSERT_EQ(configs.Pencils.size(), 1u);
    EXPECT_EQ(configs.Pencils[0].ID, PlainPencil().ID);
    EXPECT_EQ(configs.Pencils[0].OpenLevel, 0);
    EXPECT_TRUE(log.Contains("playing with the plain pencil"));
  }
}

TEST(PencilListFile, AGoodListIsTakenAsItIs) {
  const testing::TempFolder folder;
  const auto file = folder / "pencils.json";
  std::string sprites;
  for (const char* field : {"IconInGallery", "BackInProgress", "FrontInProgress", "GameplayPencilColorBody",
                            "GameplayPencilDetails", "PencilTip", "Shadow"})
    sprites += std::string(", \"") + field + "\": {\"image\": \"a.png\"}";
  std::ofstream(file)
      << R"({"format": "pencilbox-pencils", "version": 1, "Pencils": [{"ID": "ink", "OpenLevel": 0)"
      << sprites << "}]}";
  const ErrorLogCapture log;
  const PencilConfigs configs = LoadPencilListOrPlain(file);
  ASSERT_EQ(configs.Pencils.size(), 1u);
  EXPECT_EQ(configs.Pencils[0].ID, "ink");
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace pb

/*
 * Checks how LoadAudioConfig turns JSON text into an AudioConfig and what it logs on the way. The
 * tests start from one complete, valid document, change a single thing in it and parse it again
 * under a made-up file name that is expected back in the log. Two levels of failure are kept
 * apart: a bad field loses only its own value, while a document that is not a version 1 audio
 * configuration gives the defaults throughout. Either way exactly one line is logged.
 */
#include "services/audio_config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "platform/error_log.h"

namespace pb {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Every field with a value of its own, so a key read into the wrong member shows.
nlohmann::json FullConfig() {
  return {{"format", "pencilbox-audio-config"},
          {"version", 1},
          {"levelWonSound", "win.wav"},
          {"levelWonVolume", 0.8},
          {"buttonUISound", "button.wav"},
          {"buttonUISoundVolume", 0.5},
          {"colorButtonUISound", "color-button.wav"},
          {"colorButtonUIVolume", 0.45},
          {"borderStepWonSound", "border-step.wav"},
          {"borderStepWonVolume", 0.7},
          {"coloringStepWonSound", "coloring-step.wav"},
          {"coloringStepWonVolume", 0.65},
          {"nextLevelSound", "next-level.wav"},
          {"nextLevelVolume", 0.6},
          {"drawingClip", "loops/drawing.wav"},
          {"drawingVolume", 0.3},
          {"coloringClip", "coloring.wav"},
          {"coloringVolume", 0.25},
          {"backgroundMusic", "music.wav"},
          {"musicVolume", 0.4},
          {"failSound", "fail.wav"},
          {"hintClip", "hint.wav"}};
}

TEST(AudioConfigTest, ReadsEveryClipAndVolume) {
  ErrorLogCapture log;
  const AudioConfig config = LoadAudioConfig(FullConfig().dump(), "default.json");
  // A complete document must produce no complaint, so a field the reader does not find would show
  // here as well as in its value.
  EXPECT_THAT(log.Lines(), IsEmpty());
  EXPECT_EQ(config.levelWonSound, "win.wav");
  EXPECT_FLOAT_EQ(config.levelWonVolume, 0.8f);
  EXPECT_EQ(config.buttonUISound, "button.wav");
  EXPECT_FLOAT_EQ(config.buttonUISoundVolume, 0.5f);
  EXPECT_EQ(config.colorButtonUISound, "color-button.wav");
  EXPECT_FLOAT_EQ(config.colorButtonUIVolume, 0.45f);
  EXPECT_EQ(config.borderStepWonSound, "border-step.wav");
  EXPECT_FLOAT_EQ(config.borderStepWonVolume, 0.7f);
  EXPECT_EQ(config.coloringStepWonSound, "coloring-step.wav");
  EXPECT_FLOAT_EQ(config.coloringStepWonVolume, 0.65f);
  EXPECT_EQ(config.nextLevelSound, "next-level.wav");
  EXPECT_FLOAT_EQ(config.nextLevelVolume, 0.6f);
  // A file in a subfolder is a valid name; the paths refused further down are those that climb out
  // of the folder or start at the root.
  EXPECT_EQ(config.drawingClip, "loops/drawing.wav");
  EXPECT_FLOAT_EQ(config.drawingVolume, 0.3f);
  EXPECT_EQ(config.coloringClip, "coloring.wav");
  EXPECT_FLOAT_EQ(config.coloringVolume, 0.25f);
  EXPECT_EQ(config.backgroundMusic, "music.wav");
  EXPECT_FLOAT_EQ(config.musicVolume, 0.4f);
  EXPECT_EQ(config.failSound, "fail.wav");
  EXPECT_EQ(config.hintClip, "hint.wav");
}

// These are the values a field falls back to, so the fallback tests below depend on them: full
// volume, and an empty name for no clip.
TEST(AudioConfigTest, VolumesStartAtOneAndClipsEmpty) {
  const AudioConfig config;
  for (float volume : {config.levelWonVolume, config.buttonUISoundVolume, config.colorButtonUIVolume,
                       config.borderStepWonVolume, config.coloringStepWonVolume, config.nextLevelVolume,
                       config.drawingVolume, config.coloringVolume, config.musicVolume}) {
    EXPECT_EQ(volume, 1.0f);
  }
  EXPECT_THAT(config.levelWonSound, IsEmpty());
  EXPECT_THAT(config.hintClip, IsEmpty());
}

TEST(AudioConfigTest, VolumeEdgesAreAccepted) {
  nlohmann::json json = FullConfig();
  // Both ends of the range belong to it, and whole numbers are accepted as well as fractions.
  json["musicVolume"] = 0;
  json["drawingVolume"] = 1;
  ErrorLogCapture log;
  const AudioConfig config = LoadAudioConfig(json.dump(), "default.json");
  EXPECT_THAT(log.Lines(), IsEmpty());
  EXPECT_EQ(config.musicVolume, 0.0f);
  EXPECT_EQ(config.drawingVolume, 1.0f);
}

using ClipMember = std::string AudioConfig::*;
using VolumeMember = float AudioConfig::*;

// One way to spoil a single field, with the member it fills and the complaint expected for it.
struct BadField {
  const char* field;
  nlohmann::json value;  // null: the field is left out
  // Clips are strings and volumes are floats, so the variant lets one table hold both kinds of
  // member.
  std::variant<ClipMember, VolumeMember> member;
  const char* reason;
};

TEST(AudioConfigTest, ABadFieldIsLoggedWithFileAndNameAndFallsBackAlone) {
  // Volumes are tried missing, as text, above 1, below 0 and as a boolean, which does not count as
  // a number. Clips are tried missing, as a number, empty and as paths that leave the folder:
  // sounds/../../x.wav goes one level down and two up, so it ends outside even though it does not
  // begin with dots.
  const BadField cases[] = {
      {"levelWonVolume", nullptr, &AudioConfig::levelWonVolume, "missing; using 1"},
      {"musicVolume", "loud", &AudioConfig::musicVolume, "expected a number from 0 to 1; using 1"},
      {"drawingVolume", 1.5, &AudioConfig::drawingVolume, "expected a number from 0 to 1; using 1"},
      {"coloringVolume", -0.1, &AudioConfig::coloringVolume, "expected a number from 0 to 1; using 1"},
      {"nextLevelVolume", true, &AudioConfig::nextLevelVolume, "expected a number from 0 to 1; using 1"},
      {"levelWonSound", nullptr, &AudioConfig::levelWonSound, "missing; no clip"},
      {"hintClip", nullptr, &AudioConfig::hintClip, "missing; no clip"},
      {"backgroundMusic", 7, &AudioConfig::backgroundMusic, "expected a file name"},
      {"failSound", "", &AudioConfig::failSound, "expected a file name"},
      {"drawingClip", "../secret.wav", &AudioConfig::drawingClip, "expected a file name"},
      {"coloringClip", "sounds/../../x.wav", &AudioConfig::coloringClip, "expected a file name"},
      {"buttonUISound", "/etc/passwd", &AudioConfig::buttonUISound, "expected a file name"},
  };
  // The parsed form of the undamaged document, used as the baseline from which each expected
  // result is made.
  const AudioConfig good = LoadAudioConfig(FullConfig().dump(), "corvane.json");
  for (const BadField& bad : cases) {
    SCOPED_TRACE(bad.field);
    nlohmann::json json = FullConfig();
    if (bad.value.is_null()) {
      // Null is the table's mark for removal and is not written into the document, so these rows
      // test an absent key.
      json.erase(bad.field);
    } else {
      json[bad.field] = bad.value;
    }
    ErrorLogCapture log;
    const AudioConfig config = LoadAudioConfig(json.dump(), "corvane.json");
    // One line exactly: the damaged field must not draw complaints about its neighbours.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0], HasSubstr("corvane.json"));
    // Joins to text such as "musicVolume: expected a number from 0 to 1; using 1".
    EXPECT_THAT(log.Lines()[0], HasSubstr(std::string(bad.field) + ": " + bad.reason));

    // Only the bad field falls back to its default.
    AudioConfig expected = good;
    // The generic lambda is instantiated for both member types and copies the default into the
    // baseline. For musicVolume that turns 0.4 into 1, and for a clip it turns the file name into
    // an empty string.
    std::visit([&expected](auto member) { expected.*member = AudioConfig().*member; }, bad.member);
    // Comparing the whole structure also catches damage to fields the row does not mention.
    EXPECT_TRUE(config == expected);
  }
}

TEST(AudioConfigTest, AFileThatIsNotAnAudioConfigurationGivesTheDefaults) {
  // Both variants are complete apart from one header value, so only the format or version check
  // can reject them.
  nlohmann::json otherFormat = FullConfig();
  otherFormat["format"] = "pencilbox-pencils";
  nlohmann::json otherVersion = FullConfig();
  otherVersion["version"] = 2;
  // In order: no text, cut-off JSON, valid JSON that is an array, valid JSON that is a string, a
  // wrong format and a wrong version.
  const std::string cases[] = {"", "{", "[1, 2]", "\"win.wav\"", otherFormat.dump(), otherVersion.dump()};
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    ErrorLogCapture log;
    // None of the good fields in the last two documents may be kept: the result equals a
    // default-constructed configuration.
    EXPECT_TRUE(LoadAudioConfig(text, "music/default.json") == AudioConfig());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0], HasSubstr("audio configuration music/default.json: "));
  }
}

}  // namespace
}  // namespace pb

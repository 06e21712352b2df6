#include "services/audio_clips.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/error_log.h"
#include "tests/support/temp_folder.h"

namespace pb {
namespace {

using ::testing::HasSubstr;

std::string U16(unsigned value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}
std::string U32(std::uint32_t value) { return U16(value & 0xFFFF) + U16(value >> 16); }

// A mono 16-bit WAV file of `frames` frames.
std::string Wav(std::uint32_t frames) {
  const std::string data(frames * 2, '\x10');
  const std::string chunks = "fmt " + U32(16) + U16(1) + U16(1) + U32(22050) + U32(44100) + U16(2) + U16(16) +
                             "data" + U32(static_cast<std::uint32_t>(data.size())) + data;
  return "RIFF" + U32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

class AudioConfigClipsTest : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories((folder / name).parent_path());
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }

  testing::TempFolder folder{"pb-audio-clips"};
};

TEST_F(AudioConfigClipsTest, DecodesEveryClipRelativeToTheConfigurationsFolder) {
  nlohmann::json config = {{"format", "pencilbox-audio-config"}, {"version", 1}};
  const char* fields[] = {
      "levelWonSound",  "buttonUISound", "colorButtonUISound", "borderStepWonSound", "coloringStepWonSound",
      "nextLevelSound", "drawingClip",   "coloringClip",       "backgroundMusic",    "failSound",
      "hintClip"};
  std::uint32_t frames = 10;
  for (const char* field : fields) {
    config[field] = std::string("clips/") + field + ".wav";
    Write(std::string("audio/clips/") + field + ".wav", Wav(frames++));
  }
  config["drawingVolume"] = 0.4;
  Write("audio/default.json", config.dump());

  ErrorLogCapture log;
  const AudioConfigClips loaded = LoadAudioConfigClips(folder / "audio/default.json");
  EXPECT_THAT(log.Lines(), ::testing::Not(::testing::Contains(HasSubstr("audio clip"))));
  EXPECT_FLOAT_EQ(loaded.config.drawingVolume, 0.4f);
  // Each field got its own file: the lengths tell them apart.
  const std::shared_ptr<const AudioClip> AudioConfigClips::*clips[] = {
      &AudioConfigClips::levelWonSound,
      &AudioConfigClips::buttonUISound,
      &AudioConfigClips::colorButtonUISound,
      &AudioConfigClips::borderStepWonSound,
      &AudioConfigClips::coloringStepWonSound,
      &AudioConfigClips::nextLevelSound,
      &AudioConfigClips::drawingClip,
      &AudioConfigClips::coloringClip,
      &AudioConfigClips::backgroundMusic,
      &AudioConfigClips::failSound,
      &AudioConfigClips::hintClip};
  std::size_t expectedFrames = 10;
  for (auto clip : clips) {
    ASSERT_TRUE(loaded.*clip) << expectedFrames;
    EXPECT_EQ((loaded.*clip)->FrameCount(), expectedFrames++);
  }
}

TEST_F(AudioConfigClipsTest, MissingAndBrokenClipsAreLoggedOnceAndLeftAbsent) {
  Write("cfg.json", nlohmann::json{{"format", "pencilbox-audio-config"},
                                   {"version", 1},
                                   {"levelWonSound", "shared.wav"},
                                   {"nextLevelSound", "shared.wav"},
                                   {"buttonUISound", "broken.wav"},
                                   {"hintClip", "broken.wav"},
                                   {"backgroundMusic", "absent.ogg"}}
                        .dump());
  Write("shared.wav", Wav(100));
  Write("broken.wav", "RIFF....WAVEjunk");

  ErrorLogCapture log;
  const AudioConfigClips loaded = LoadAudioConfigClips(folder / "cfg.json");
  EXPECT_TRUE(loaded.levelWonSound);
  EXPECT_EQ(loaded.levelWonSound, loaded.nextLevelSound);  // one file, decoded once
  EXPECT_FALSE(loaded.buttonUISound);
  EXPECT_FALSE(loaded.hintClip);
  EXPECT_FALSE(loaded.backgroundMusic);
  EXPECT_FALSE(loaded.drawingClip);  // not named at all
  EXPECT_EQ(log.Count("broken.wav: "), 1);
  EXPECT_EQ(log.Count("absent.ogg: missing or unreadable"), 1);
}

TEST_F(AudioConfigClipsTest, AMissingConfigurationGivesNoSoundsAndALogLine) {
  ErrorLogCapture log;
  const AudioConfigClips loaded = LoadAudioConfigClips(folder / "nowhere.json");
  EXPECT_FALSE(loaded.buttonUISound);
  EXPECT_FLOAT_EQ(loaded.config.musicVolume, 1.0f);
  EXPECT_EQ(log.Count("nowhere.json: missing or unreadable"), 1);
}

TEST(ShippedAudioConfigTest, BothConfigurationsLoadEveryClip) {
  for (const char* file : {"default.json", "corvane.json"}) {
    SCOPED_TRACE(file);
    ErrorLogCapture log;
    const AudioConfigClips loaded =
        LoadAudioConfigClips(std::filesystem::path(PB_CONTENT_DIR) / "audio" / file);
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
    for (const auto& clip : {loaded.levelWonSound, loaded.buttonUISound, loaded.colorButtonUISound,
                             loaded.borderStepWonSound, loaded.coloringStepWonSound, loaded.nextLevelSound,
                             loaded.drawingClip, loaded.coloringClip, loaded.backgroundMusic})
      EXPECT_TRUE(clip && clip->FrameCount() > 0);
  }
}

}  // namespace
}  // namespace pb

/*
 * Drives AudioConfigLoad one frame at a time and checks what has arrived after each. A load runs
 * in three stages, a frame apiece: the configuration file, then the ten short clips, then the
 * background music. Most tests write their files to a temporary folder, call Start, pump frames
 * through the asset loader and look at the clips, the error log and the count of live loads. The
 * last test runs the same path over the content folder.
 */
#include "services/audio_clips.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/error_log.h"
#include "platform/files.h"
#include "tests/services/audio_test_files.h"
#include "tests/support/temp_folder.h"

namespace pb {
namespace {

using ::testing::HasSubstr;
using testing::PumpFrames;
using testing::WavBytes;
using testing::WriteFile;

// The order matters: the first test expects clip lengths to rise by one frame along this list, so
// it has to match the order in which the test files are written.
const AudioClipField kAllFields[] = {&AudioConfigClips::levelWonSound,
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

// Loads through a headless loader: a load started in one frame completes in the next.
class AudioConfigLoadTest : public ::testing::Test {
 protected:
  // The loader has to know the audio asset types before a load asks for them, so they are
  // registered before any test body runs.
  AudioConfigLoadTest() { RegisterAudioAssetTypes(assets); }

  testing::TempFolder folder{"pb-audio-clips"};
  AssetLoader assets{AssetLoader::Completion::deterministic};
};

TEST_F(AudioConfigLoadTest, LoadsTheFileThenTheShortClipsThenTheMusicEachIntoItsField) {
  testing::WriteAudioConfig(folder / "audio", "set", 0.4f, 10);
  AudioConfigLoad load(assets, folder / "audio/set.json");
  std::vector<std::string> arrivals;
  auto configArrival = load.OnConfigArrived().Subscribe([&] { arrivals.push_back("configuration"); });
  auto clipArrival = load.OnClipArrived().Subscribe([&](AudioClipField field) {
    // Clips are told apart by comparing member pointers, so the music is recognised by its field
    // and not by a file name.
    arrivals.push_back(field == &AudioConfigClips::backgroundMusic ? "music" : "short");
  });
  ErrorLogCapture log;
  PumpFrames(assets, 2);
  EXPECT_EQ(assets.LiveLoads(), 0u) << "nothing is read before Start";

  load.Start();
  // The second Start must change nothing. Had it begun the load again, the count of 12 arrivals
  // below would be exceeded.
  load.Start();
  // The first frame brings only the configuration: its volume is readable while the clip fields
  // are still empty.
  PumpFrames(assets, 1);
  EXPECT_FLOAT_EQ(load.Clips().config.drawingVolume, 0.4f);
  EXPECT_FALSE(load.Clips().buttonUISound);
  PumpFrames(assets, 1);
  EXPECT_TRUE(load.Clips().buttonUISound);
  EXPECT_FALSE(load.Clips().backgroundMusic) << "the music comes after the short clips";
  PumpFrames(assets, 1);
  EXPECT_TRUE(load.Clips().backgroundMusic);
  // Two spare frames, so that a late or repeated arrival would still show in the counts below.
  PumpFrames(assets, 2);

  EXPECT_THAT(log.Lines(), ::testing::IsEmpty());
  EXPECT_EQ(assets.LiveLoads(), 0u) << "every handle is released once its clip is taken";
  // One configuration, ten short clips and one piece of music.
  ASSERT_EQ(arrivals.size(), 12u);
  EXPECT_EQ(arrivals.front(), "configuration");
  EXPECT_EQ(arrivals.back(), "music");
  EXPECT_EQ(std::ranges::count(arrivals, "short"), 10);
  // Each field got its own file: the lengths (10 frames, one more per field in file order) tell them apart.
  std::size_t expectedFrames = 10;
  for (AudioClipField field : kAllFields) {
    ASSERT_TRUE(load.Clips().*field) << expectedFrames;
    // The increment follows the comparison: levelWonSound, first in the list, has 10 frames,
    // backgroundMusic, ninth, has 18, and hintClip, last, has 20.
    EXPECT_EQ((load.Clips().*field)->FrameCount(), expectedFrames++);
  }
}

TEST_F(AudioConfigLoadTest, MissingAndBrokenClipsAreOneLogLineEachAndStayAbsent) {
  // Two fields share a good file, two share a broken one and one names a file that does not exist.
  // Other fields are left out altogether, so the checks below count log lines by file name and do
  // not compare the whole log.
  WriteFile(folder / "cfg.json", nlohmann::json{{"format", "pencilbox-audio-config"},
                                                {"version", 1},
                                                {"levelWonSound", "shared.wav"},
                                                {"nextLevelSound", "shared.wav"},
                                                {"buttonUISound", "broken.wav"},
                                                {"hintClip", "broken.wav"},
                                                {"backgroundMusic", "absent.ogg"}}
                                     .dump());
  WriteFile(folder / "shared.wav", WavBytes(100));
  // Carries the RIFF and WAVE marks but no usable chunks after them, so the file is found and read
  // and fails only when decoded.
  WriteFile(folder / "broken.wav", "RIFF....WAVEjunk");

  ErrorLogCapture log;
  AudioConfigLoad load(assets, folder / "cfg.json");
  load.Start();
  PumpFrames(assets, 5);
  const AudioConfigClips& clips = load.Clips();
  EXPECT_TRUE(clips.levelWonSound);
  EXPECT_EQ(clips.levelWonSound, clips.nextLevelSound);  // one file, decoded once
  EXPECT_FALSE(clips.buttonUISound);
  EXPECT_FALSE(clips.hintClip);
  EXPECT_FALSE(clips.backgroundMusic);
  EXPECT_FALSE(clips.drawingClip);  // not named at all
  // Two fields name this file, yet its failure is reported once.
  EXPECT_EQ(log.Count("broken.wav"), 1);
  EXPECT_EQ(log.Count("absent.ogg\": audio clip: missing or unreadable"), 1);
}

TEST_F(AudioConfigLoadTest, AMissingConfigurationIsOneLogLineAndNoSounds) {
  ErrorLogCapture log;
  AudioConfigLoad load(assets, folder / "nowhere.json");
  bool configArrived = false;
  // The arrival is signalled even when the file cannot be read, so listeners waiting for volumes
  // are not left hanging.
  auto arrival = load.OnConfigArrived().Subscribe([&] { configArrived = true; });
  load.Start();
  PumpFrames(assets, 3);
  EXPECT_TRUE(configArrived) << "the defaults stand in for it";
  EXPECT_FALSE(load.Clips().buttonUISound);
  EXPECT_FLOAT_EQ(load.Clips().config.musicVolume, 1.0f);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_THAT(log.Lines()[0], HasSubstr("nowhere.json\": audio configuration missing or unreadable"));
}

// The inner block ends the load's life between two stages, while clips are still in flight.
TEST_F(AudioConfigLoadTest, ALoadDestroyedMidwayReleasesWhatIsStillLoading) {
  testing::WriteAudioConfig(folder / "audio", "set");
  {
    AudioConfigLoad load(assets, folder / "audio/set.json");
    load.Start();
    PumpFrames(assets, 1);  // the short clips are now loading
    EXPECT_GT(assets.LiveLoads(), 0u);
  }
  EXPECT_EQ(assets.LiveLoads(), 0u);
  // Capturing starts only after the load is gone, so a line here could come only from the frames
  // pumped next.
  ErrorLogCapture log;
  PumpFrames(assets, 3);  // their arrival is dropped
  EXPECT_THAT(log.Lines(), ::testing::IsEmpty());
}

// The content the build ships: both configurations name Ogg Vorbis files, and each decodes.
TEST(ShippedAudioConfigTest, BothConfigurationsLoadEveryClipFromOggVorbis) {
  // PB_CONTENT_DIR is a macro supplied from outside this source, so the test reads the real
  // content folder and not a temporary one.
  const std::filesystem::path audio = std::filesystem::path(PB_CONTENT_DIR) / "audio";
  AssetLoader assets(AssetLoader::Completion::deterministic);
  RegisterAudioAssetTypes(assets);
  for (const char* file : {"default.json", "corvane.json"}) {
    SCOPED_TRACE(file);
    ErrorLogCapture log;
    AudioConfigLoad load(assets, audio / file);
    load.Start();
    // Three frames cover the configuration, the short clips and the music; the fourth is spare.
    PumpFrames(assets, 4);
    EXPECT_THAT(log.Lines(), ::testing::IsEmpty());
    for (AudioClipField field : kAllFields) {
      const std::shared_ptr<const AudioClip>& clip = load.Clips().*field;
      ASSERT_TRUE(clip);
      EXPECT_GT(clip->FrameCount(), 0u);
      EXPECT_THAT(clip->name, ::testing::EndsWith(".ogg"));
      // The clip's name is the path it was read from, so the raw file can be opened again. Ogg
      // pages begin with the bytes OggS, which proves the format by content and not only by
      // extension. An unreadable file becomes an empty string and fails the comparison.
      EXPECT_EQ(files::ReadWholeFile(clip->name).value_or("").substr(0, 4), "OggS") << clip->name;
    }
  }
}

}  // namespace
}  // namespace pb

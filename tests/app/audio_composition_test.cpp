// The sound services in the real composition, headless on OpenAL's null output.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/audio_source.h"
#include "platform/error_log.h"
#include "services/audio_service.h"
#include "services/settings_service.h"
#include "tests/app/game_scene_fixture.h"

namespace pb {
namespace {

class AudioCompositionTest : public GameSceneTest {
 protected:
  AudioService& Audio() { return app->container().Resolve<AudioService>(); }
};

TEST_F(AudioCompositionTest, TheShippedSoundsLoadAndTheMusicStartsWithTheFirstLevel) {
  ErrorLogCapture log;
  Launch();
  AudioService& audio = Audio();
  ASSERT_NE(audio.SoundMusicHolder(), nullptr);
  EXPECT_EQ(&audio.SoundMusicHolder()->scene(), &app->engine().persistentScene());
  ASSERT_TRUE(audio.AudioSourceForMusic());
  EXPECT_FALSE(audio.AudioSourceForMusic()->IsPlaying());
  // The shipped remote configuration turns music on for a first run, and the switch is stored at once.
  EXPECT_EQ(Stored(SettingsService::MusicKey), 1);

  PlayUntil("OnLevelStarted");
  // The sounds load in the background; the music, the last of them, starts when it arrives if not yet.
  for (int frame = 0; frame < 10 && !audio.AudioSourceForMusic()->IsPlaying(); ++frame) Frame();
  EXPECT_EQ(log.Count("audio"), 0) << ::testing::PrintToString(log.Lines());
  EXPECT_EQ(audio.CurrentAudioConfig().config.backgroundMusic, "music.ogg");
  ASSERT_TRUE(audio.AudioSourceForMusic());
  EXPECT_TRUE(audio.AudioSourceForMusic()->IsPlaying());
  EXPECT_EQ(audio.AudioSourceForMusic()->clip(), audio.CurrentAudioConfig().backgroundMusic);
  Quit();
}

TEST_F(AudioCompositionTest, MissingSoundFilesLeaveTheGameSilentButPlaying) {
  std::filesystem::remove_all(content / "audio");
  ErrorLogCapture log;
  Launch();
  PlayUntil("OnLevelStarted");
  // Only the configuration in use is read.
  EXPECT_EQ(log.Count("audio configuration"), 1);
  EXPECT_FALSE(Audio().AudioSourceForMusic()->IsPlaying());
  Audio().ButtonUISound();
  EXPECT_FALSE(Audio().AudioSourceForUi()->IsPlaying());
  Quit();
}

}  // namespace
}  // namespace pb

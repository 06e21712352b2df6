/*
 * Checks how AudioSource turns play, pause, stop, clip, volume and loop requests into calls on its
 * voice, and what happens when its object is deactivated or destroyed. The source is added to an
 * object in a real engine scene but plays on a fake device. Tests compare the source's own answers
 * with the record the fake voice keeps.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "tests/platform/audio/fake_audio_device.h"

namespace pb {
namespace {

using testing::FakeAudioDevice;
using testing::FakeVoiceRecord;
using testing::MakeTestClip;

class AudioSourceTest : public ::testing::Test {
 protected:
  // The order matters: adding the component creates the voice, and only then does the device have
  // a first record to refer to.
  AudioSourceTest()
      : object(engine.activeScene().CreateObject("Speaker")),
        source(object.AddComponent<AudioSource>(device)),
        voice(*device.Voices().at(0)) {}

  // Declared before the engine so that it is destroyed after it, and with it after the components
  // using it.
  FakeAudioDevice device;
  Engine engine;
  GameObject& object;
  AudioSource& source;
  // The device shares ownership of the record, so it can still be read once the voice is
  // destroyed.
  FakeVoiceRecord& voice;
};

TEST_F(AudioSourceTest, PlayStartsPauseHoldsAndPlayResumes) {
  source.SetClip(MakeTestClip("tap"));
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.IsPaused());
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  // The second Play came out of a pause, so it counts as a resume, not a start.
  EXPECT_EQ(voice.starts, 1);
  EXPECT_EQ(voice.resumes, 1);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FALSE(source.IsPaused());
  source.Play();  // after a stop: from the start
  EXPECT_EQ(voice.starts, 2);
}

TEST_F(AudioSourceTest, PlayWhilePlayingStartsAgainAndPlayWithoutAClipDoesNothing) {
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(voice.starts, 0);
  source.SetClip(MakeTestClip("tap"));
  source.Play();
  source.Play();
  EXPECT_EQ(voice.starts, 2);
}

TEST_F(AudioSourceTest, OnlyADifferentClipStopsWhatPlays) {
  const auto loop = MakeTestClip("loop");
  source.SetLoop(true);
  source.SetClip(loop);
  source.Play();
  source.SetClip(loop);
  EXPECT_TRUE(source.IsPlaying());
  source.SetClip(MakeTestClip("other loop"));
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(voice.clip, source.clip());
  // The loop setting was made before either clip and must survive the change.
  EXPECT_TRUE(voice.loop);
}

TEST_F(AudioSourceTest, VolumeIsKeptWithinZeroToOne) {
  struct Case {
    float asked;
    float kept;
  };
  for (const Case& c :
       {Case{-0.5f, 0.0f}, Case{0.0f, 0.0f}, Case{0.3f, 0.3f}, Case{1.0f, 1.0f}, Case{2.0f, 1.0f}}) {
    source.SetVolume(c.asked);
    EXPECT_FLOAT_EQ(source.volume(), c.kept) << c.asked;
    EXPECT_FLOAT_EQ(voice.volume, c.kept) << c.asked;
  }
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsTheSound) {
  source.SetLoop(true);
  source.SetClip(MakeTestClip("loop"));
  source.Play();
  object.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheObjectAnnouncesItAndReleasesTheVoice) {
  int announced = 0;
  auto subscription = source.OnDestroyed().Subscribe([&] { ++announced; });
  source.SetClip(MakeTestClip("tap"));
  source.Play();
  engine.Destroy(object);
  engine.Step(FrameTime::kFrameStep);
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(voice.destroyed);
  // The fake voice's destructor leaves the state alone, so the sound must have been stopped before
  // the voice was released.
  EXPECT_EQ(voice.state, VoiceState::stopped);
}

}  // namespace
}  // namespace pb

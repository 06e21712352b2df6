// The real OpenAL output, headless (its null output): what the sources ask of it and what it reports back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/error_log.h"
#include "tests/platform/audio/fake_audio_device.h"

namespace pb {
namespace {

using testing::MakeTestClip;

// Runs each test against a real device opened in headless mode, with sources living as components
// in an engine scene, so the calls take the same path as in the game.
class OpenAlDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = OpenAudioDevice(AudioDeviceSettings{.headless = true});
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
    // device without checking it again.
    ASSERT_TRUE(device->IsOpen()) << "the headless OpenAL output did not open";
  }
  // The sources refer to the device, so they go while it still exists, whatever a test left
  // playing.
  void TearDown() override { engine.DestroyAllObjects(); }

  AudioSource& NewSource(const char* name) {
    return engine.activeScene().CreateObject(name).AddComponent<AudioSource>(*device);
  }

  std::unique_ptr<AudioDevice> device;
  Engine engine;  // destroyed first: its sources go before the device
};

TEST_F(OpenAlDeviceTest, ALoopPlaysPausesResumesAndStops) {
  AudioSource& music = NewSource("Music");
  // Looping keeps the source playing however slow the checks are; a clip that ran to its end would
  // turn IsPlaying false on its own.
  music.SetLoop(true);
  music.SetVolume(0.5f);
  music.SetClip(MakeTestClip("loop", 44100));
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  music.Pause();
  EXPECT_TRUE(music.IsPaused());
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_FALSE(music.IsPaused());
}

TEST_F(OpenAlDeviceTest, SourcesShareAClipAndAClipChangeStops) {
  const auto loop = MakeTestClip("loop", 44100);
  AudioSource& first = NewSource("First");
  AudioSource& second = NewSource("Second");
  for (AudioSource* source : {&first, &second}) {
    source->SetLoop(true);
    source->SetClip(loop);
    source->Play();
  }
  EXPECT_TRUE(first.IsPlaying());
  EXPECT_TRUE(second.IsPlaying());
  // Only the second source gets another clip. The first must keep playing the clip they shared.
  second.SetClip(MakeTestClip("stereo loop", 44100));
  EXPECT_FALSE(second.IsPlaying());
  EXPECT_TRUE(first.IsPlaying());
  // Without a clip, Play is accepted but starts nothing.
  second.SetClip(nullptr);
  second.Play();
  EXPECT_FALSE(second.IsPlaying());
}

TEST_F(OpenAlDeviceTest, VoicesBeyondTheOutputsLimitAreSilentNotFatal) {
  ErrorLogCapture log;
  std::vector<std::unique_ptr<AudioVoice>> voices;
  for (int i = 0; i < 400; ++i) voices.push_back(device->CreateVoice());
  // The message is expected exactly once, however many of the 400 requests went past the limit.
  EXPECT_EQ(log.Count("audio: no more voices"), 1);
  const auto clip = MakeTestClip("tap", 44100);
  // The last voice came after the limit was reached: it still exists and takes every call, but
  // Play leaves it stopped.
  voices.back()->SetClip(clip);
  voices.back()->Play();
  EXPECT_EQ(voices.back()->State(), VoiceState::stopped);
  // The first voice was created below the limit, and running out later must not affect it.
  voices.front()->SetClip(clip);
  voices.front()->SetLoop(true);
  voices.front()->Play();
  EXPECT_EQ(voices.front()->State(), VoiceState::playing);
}

TEST_F(OpenAlDeviceTest, VoicesOutliveTheirDeviceObject) {
  auto voice = device->CreateVoice();
  voice->SetClip(MakeTestClip("tap", 44100));
  voice->SetLoop(true);
  voice->Play();
  // The voice is still playing here, so it can't depend on the AudioDevice object for its later
  // calls.
  device.reset();
  EXPECT_EQ(voice->State(), VoiceState::playing);
  voice->Stop();
  EXPECT_EQ(voice->State(), VoiceState::stopped);
}

TEST(SilentAudioDeviceTest, EveryCallIsANoOp) {
  auto device = MakeSilentAudioDevice();
  EXPECT_FALSE(device->IsOpen());
  Engine engine;
  AudioSource& source = engine.activeScene().CreateObject("Speaker").AddComponent<AudioSource>(*device);
  // With a clip and looping set, only the silent device can be the reason why nothing plays.
  source.SetClip(MakeTestClip("tap"));
  source.SetLoop(true);
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  source.Pause();
  source.Stop();
  EXPECT_FALSE(source.IsPaused());
}

}  // namespace
}  // namespace pb

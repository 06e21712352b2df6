// What a source plays reaches the output: OpenAL's wave output records it into a WAV file.
//
// OpenAL reads its settings once per process, so the recording runs in a fresh run of this test binary
// (GoogleTest's "threadsafe" death-test style re-executes it) with an ALSOFT_CONF file choosing the wave
// output; this process then reads the recording.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/wav.h"
#include "platform/engine.h"
#include "platform/files.h"

namespace pb {
namespace {

constexpr int kRate = 44100;
constexpr double kToneHz = 880;
constexpr double kToneSeconds = 0.3;
constexpr std::int16_t kToneAmplitude = 20000;
// Handed to the recording process, which runs this test's body again from the start.
constexpr const char* kRecordingVariable = "PB_TEST_WAVE_RECORDING";

std::shared_ptr<const AudioClip> Tone() {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(kRate * kToneSeconds));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(
        std::lround(kToneAmplitude * std::sin(2 * M_PI * kToneHz * static_cast<double>(i) / kRate)));
  return std::make_shared<const AudioClip>(
      AudioClip{WavClip{.sampleRate = kRate, .channels = 1, .samples = std::move(samples)}, "tone"});
}

// In the recording process: plays the tone to the wave output and closes it, which completes the file.
[[noreturn]] void RecordTone(const std::filesystem::path& recording) {
  const auto settings = std::filesystem::path(recording).concat(".conf");
  std::ofstream(settings) << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\n"
                          << "frequency = " << kRate << "\n[wave]\nfile = " << recording.string() << "\n";
  unsetenv("ALSOFT_DRIVERS");
  setenv("ALSOFT_CONF", settings.c_str(), 1);
  auto device = OpenAudioDevice(AudioDeviceSettings{.headless = true});
  if (!device->IsOpen()) std::exit(2);
  {
    Engine engine;
    AudioSource& source = engine.activeScene().CreateObject("Speaker").AddComponent<AudioSource>(*device);
    source.SetClip(Tone());
    source.Play();
    // The wave output mixes in real time: wait for the clip to end (a short clip; generous bound).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (source.IsPlaying() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    if (source.IsPlaying()) std::exit(3);
  }
  device.reset();
  std::exit(0);
}

struct Loud {
  std::size_t first = 0;
  std::size_t frames = 0;  // from the first loud frame to the last
};

Loud FindLoudPart(const WavClip& recorded, int threshold) {
  Loud loud;
  bool found = false;
  const std::size_t frames = recorded.FrameCount();
  for (std::size_t frame = 0; frame < frames; ++frame) {
    const int left = recorded.samples[frame * 2];
    if (std::abs(left) < threshold) continue;
    if (!found) loud.first = frame;
    found = true;
    loud.frames = frame - loud.first + 1;
  }
  return loud;
}

TEST(WaveRecordingDeathTest, APlayedClipLandsInTheRecordedFile) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  if (std::getenv(kRecordingVariable) == nullptr) {
    const auto file = std::filesystem::path(::testing::TempDir()) /
                      ("pb-wave-recording-" + std::to_string(getpid()) + ".wav");
    setenv(kRecordingVariable, file.c_str(), 1);
  }
  const std::filesystem::path recording = std::getenv(kRecordingVariable);
  EXPECT_EXIT(RecordTone(recording), ::testing::ExitedWithCode(0), "");

  const auto bytes = files::ReadWholeFile(recording);
  std::error_code ignored;
  std::filesystem::remove(recording, ignored);
  std::filesystem::remove(std::filesystem::path(recording).concat(".conf"), ignored);
  ASSERT_TRUE(bytes) << "no recording at " << recording;
  std::string error;
  const auto recorded = DecodeWav(*bytes, error);
  ASSERT_TRUE(recorded) << error;
  ASSERT_EQ(recorded->channels, 2);
  ASSERT_EQ(recorded->sampleRate, kRate);

  // The output spreads the mono tone over both channels at a lower level; silence is below 1/100 of it.
  const Loud loud = FindLoudPart(*recorded, kToneAmplitude / 100);
  ASSERT_GT(loud.frames, 0u) << "the recording is silent";
  const double seconds = static_cast<double>(loud.frames) / kRate;
  EXPECT_NEAR(seconds, kToneSeconds, 0.01);
  int crossings = 0;
  int peak = 0;
  for (std::size_t frame = loud.first + 1; frame < loud.first + loud.frames; ++frame) {
    const int previous = recorded->samples[(frame - 1) * 2];
    const int left = recorded->samples[frame * 2];
    if (previous < 0 && left >= 0) ++crossings;
    peak = std::max(peak, std::abs(left));
  }
  EXPECT_NEAR(crossings / seconds, kToneHz, kToneHz * 0.02);
  EXPECT_GT(peak, kToneAmplitude / 3);
}

}  // namespace
}  // namespace pb

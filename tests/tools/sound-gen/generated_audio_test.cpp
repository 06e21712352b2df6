// The audio folder the build wrote, read as the game reads it: both configurations, every clip they name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/wav.h"
#include "platform/error_log.h"
#include "platform/files.h"
#include "services/audio_config.h"
#include "tools/sound-gen/analysis.h"
#include "tools/sound-gen/sound_set.h"

namespace pb {
namespace {

using ::testing::IsEmpty;

const std::filesystem::path kAudioFolder = std::filesystem::path(PB_CONTENT_DIR) / "audio";

enum class Kind { oneShot, loop };

struct ClipRole {
  const char* field;
  std::string AudioConfig::*clip;
  Kind kind;
  double minSeconds, maxSeconds;
  int sampleRate;
};

const ClipRole kRoles[] = {
    {"levelWonSound", &AudioConfig::levelWonSound, Kind::oneShot, 1.0, 4.0, 44100},
    {"buttonUISound", &AudioConfig::buttonUISound, Kind::oneShot, 0.05, 0.8, 44100},
    {"colorButtonUISound", &AudioConfig::colorButtonUISound, Kind::oneShot, 0.05, 0.8, 44100},
    {"borderStepWonSound", &AudioConfig::borderStepWonSound, Kind::oneShot, 0.4, 2.5, 44100},
    {"coloringStepWonSound", &AudioConfig::coloringStepWonSound, Kind::oneShot, 0.4, 2.5, 44100},
    {"nextLevelSound", &AudioConfig::nextLevelSound, Kind::oneShot, 0.4, 2.5, 44100},
    {"drawingClip", &AudioConfig::drawingClip, Kind::loop, 1.0, 3.0, 44100},
    {"coloringClip", &AudioConfig::coloringClip, Kind::loop, 1.0, 3.0, 44100},
    {"backgroundMusic", &AudioConfig::backgroundMusic, Kind::loop, 20.0, 40.0, 22050},
    {"failSound", &AudioConfig::failSound, Kind::oneShot, 0.4, 2.5, 44100},
    {"hintClip", &AudioConfig::hintClip, Kind::oneShot, 0.4, 2.5, 44100},
};

// The noise loops are the only clips allowed a little energy high up.
bool IsTonal(const ClipRole& role) {
  return role.clip != &AudioConfig::drawingClip && role.clip != &AudioConfig::coloringClip;
}

AudioConfig ReadConfig(const char* name) {
  const auto text = files::ReadWholeFile(kAudioFolder / name);
  EXPECT_TRUE(text) << "missing " << (kAudioFolder / name);
  ErrorLogCapture log;
  AudioConfig config = LoadAudioConfig(text.value_or(""), name);
  EXPECT_THAT(log.Lines(), IsEmpty()) << name;
  return config;
}

std::vector<float> ReadClip(const std::string& name, WavClip& clip) {
  const auto bytes = files::ReadWholeFile(kAudioFolder / name);
  if (!bytes) {
    ADD_FAILURE() << "missing " << (kAudioFolder / name);
    return {};
  }
  std::string error;
  auto decoded = DecodeWav(*bytes, error);
  if (!decoded) {
    ADD_FAILURE() << name << ": " << error;
    return {};
  }
  clip = *decoded;
  std::vector<float> samples(clip.samples.size());
  std::transform(clip.samples.begin(), clip.samples.end(), samples.begin(),
                 [](std::int16_t sample) { return static_cast<float>(sample) / 32768.0f; });
  return samples;
}

// Steps around the loop point: the one across it may be no larger than the largest of its neighbours,
// and it may bend no more sharply than they do.
void ExpectSeamless(const std::vector<float>& samples) {
  ASSERT_GT(samples.size(), 200u);
  const std::size_t n = samples.size();
  auto at = [&](std::ptrdiff_t i) {
    return samples[static_cast<std::size_t>((i + static_cast<std::ptrdiff_t>(n)) %
                                            static_cast<std::ptrdiff_t>(n))];
  };
  float largestStep = 0, largestBend = 0;
  for (std::ptrdiff_t i = -64; i < 64; ++i) {
    if (i == -1 || i == 0) continue;  // the steps and bends across the join itself
    largestStep = std::max(largestStep, std::fabs(at(i + 1) - at(i)));
    largestBend = std::max(largestBend, std::fabs(at(i + 1) - 2 * at(i) + at(i - 1)));
  }
  EXPECT_LE(std::fabs(at(0) - at(-1)), largestStep * 1.25f);
  EXPECT_LE(std::fabs(at(0) - 2 * at(-1) + at(-2)), largestBend * 1.5f);
  EXPECT_LE(std::fabs(at(1) - 2 * at(0) + at(-1)), largestBend * 1.5f);
  // No swell or dip at the join: the first and last 20 ms are about as loud.
  const std::size_t edge = n / 100;
  const float head = sound::Rms({samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(edge)});
  const float tail = sound::Rms({samples.end() - static_cast<std::ptrdiff_t>(edge), samples.end()});
  EXPECT_GT(head, tail * 0.4f);
  EXPECT_LT(head, tail * 2.5f);
  // And the join is no surprise to a predictor that knows the loop.
  EXPECT_LE(sound::LoopJoinSurprise(samples), 1.5f);
}

class GeneratedAudioTest : public ::testing::TestWithParam<const char*> {};

TEST_P(GeneratedAudioTest, EveryClipDecodesAndIsCleanLoudEnoughAndOfItsLength) {
  const AudioConfig config = ReadConfig(GetParam());
  for (const ClipRole& role : kRoles) {
    const std::string& name = config.*role.clip;
    SCOPED_TRACE(std::string(role.field) + " = " + name);
    ASSERT_FALSE(name.empty());
    WavClip clip;
    const std::vector<float> samples = ReadClip(name, clip);
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(clip.channels, 1);
    EXPECT_EQ(clip.sampleRate, role.sampleRate);
    EXPECT_GE(clip.Seconds(), role.minSeconds);
    EXPECT_LE(clip.Seconds(), role.maxSeconds);

    EXPECT_LT(sound::ToDecibels(sound::Peak(samples)), -1.0f) << "too close to clipping";
    EXPECT_GT(sound::ToDecibels(sound::Rms(samples)), -32.0f) << "too quiet";
    const float loudness = sound::ToDecibels(
        sound::LoudestWindowRms(samples, static_cast<std::size_t>(clip.sampleRate * 3 / 10)));
    EXPECT_GT(loudness, -25.0f);  // balanced: every clip within a few dB of the others
    EXPECT_LT(loudness, -15.0f);
    EXPECT_LT(std::fabs(sound::Mean(samples)), 1e-3f) << "DC offset";
    if (IsTonal(role)) {
      EXPECT_LT(sound::EnergyShareAbove(samples, clip.sampleRate, 8000), 0.005f);
    }
    if (role.kind == Kind::loop) {
      ExpectSeamless(samples);
    } else {
      EXPECT_EQ(clip.samples.front(), 0);
      EXPECT_EQ(clip.samples.back(), 0);
      // Edges fade in and out: the first quarter millisecond and the last 5 ms hold nothing loud.
      const std::size_t head = static_cast<std::size_t>(clip.sampleRate / 4000);
      const std::size_t tail = static_cast<std::size_t>(clip.sampleRate / 200);
      for (std::size_t i = 0; i < head; ++i) ASSERT_LT(std::fabs(samples[i]), 0.03f) << "sample " << i;
      for (std::size_t i = 0; i < tail; ++i) ASSERT_LT(std::fabs(samples[samples.size() - 1 - i]), 0.03f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothConfigurations, GeneratedAudioTest,
                         ::testing::Values("default.json", "corvane.json"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           const std::string name = param.param;
                           return name.substr(0, name.find('.'));
                         });

TEST(GeneratedAudioTest, TheConfigurationsHaveTheirOwnMusicAndWinSound) {
  const AudioConfig first = ReadConfig("default.json");
  const AudioConfig second = ReadConfig("corvane.json");
  for (auto clip : {&AudioConfig::backgroundMusic, &AudioConfig::levelWonSound}) {
    ASSERT_NE(first.*clip, second.*clip);
    const auto a = files::ReadWholeFile(kAudioFolder / (first.*clip));
    const auto b = files::ReadWholeFile(kAudioFolder / (second.*clip));
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
  }
  // The music of the two is not just longer or shorter: a different piece.
  WavClip firstClip, secondClip;
  ReadClip(first.backgroundMusic, firstClip);
  ReadClip(second.backgroundMusic, secondClip);
  EXPECT_GT(std::fabs(firstClip.Seconds() - secondClip.Seconds()), 0.5);
  for (const AudioConfig* config : {&first, &second}) {
    for (float volume : {config->levelWonVolume, config->buttonUISoundVolume, config->colorButtonUIVolume,
                         config->borderStepWonVolume, config->coloringStepWonVolume, config->nextLevelVolume,
                         config->drawingVolume, config->coloringVolume, config->musicVolume}) {
      EXPECT_GT(volume, 0.0f);
      EXPECT_LE(volume, 1.0f);
    }
  }
}

TEST(GeneratedAudioTest, GenerationIsDeterministicAndTheBuildWroteItsOutput) {
  const std::vector<sound::SoundFile> first = sound::GenerateSoundSet();
  const std::vector<sound::SoundFile> second = sound::GenerateSoundSet();
  ASSERT_EQ(first.size(), second.size());
  std::map<std::string, int> names;
  for (std::size_t i = 0; i < first.size(); ++i) {
    SCOPED_TRACE(first[i].fileName);
    EXPECT_EQ(first[i].fileName, second[i].fileName);
    EXPECT_TRUE(first[i].bytes == second[i].bytes);
    EXPECT_EQ(++names[first[i].fileName], 1) << "written twice";
    const auto onDisk = files::ReadWholeFile(kAudioFolder / first[i].fileName);
    ASSERT_TRUE(onDisk);
    EXPECT_TRUE(*onDisk == first[i].bytes) << "the built file is stale";
  }
}

}  // namespace
}  // namespace pb

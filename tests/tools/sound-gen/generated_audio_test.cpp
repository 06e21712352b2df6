// What the build wrote: the synthesised WAV files, checked for how they sound, and the shipped audio folder
// read as the game reads it (both configurations, every Ogg Vorbis clip they name), checked against them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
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
const std::filesystem::path kWavFolder = PB_SOUND_WAV_DIR;

// The synthesised source of a shipped clip: "music.ogg" -> "music.wav".
std::string SourceName(const std::string& shipped) {
  return std::filesystem::path(shipped).replace_extension(".wav").string();
}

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

std::vector<float> ToFloats(const WavClip& clip) {
  std::vector<float> samples(clip.samples.size());
  std::transform(clip.samples.begin(), clip.samples.end(), samples.begin(),
                 [](std::int16_t sample) { return static_cast<float>(sample) / 32768.0f; });
  return samples;
}

// A synthesised WAV file, by the name a configuration gives its shipped clip.
std::vector<float> ReadClip(const std::string& shippedName, WavClip& clip) {
  const std::string name = SourceName(shippedName);
  const auto bytes = files::ReadWholeFile(kWavFolder / name);
  if (!bytes) {
    ADD_FAILURE() << "missing " << (kWavFolder / name);
    return {};
  }
  std::string error;
  auto decoded = DecodeWav(*bytes, error);
  if (!decoded) {
    ADD_FAILURE() << name << ": " << error;
    return {};
  }
  clip = *decoded;
  return ToFloats(clip);
}

// Steps around the loop point: the one across it may be no larger than the largest of its neighbours,
// and it may bend no more sharply than they do. `exactJoin`: the synthesised loop, which must also be no
// surprise to a predictor; a lossy encoding's noise is such a surprise anywhere, so the encoded loop is
// checked against its source instead (EveryShippedClipIsAFaithfulOggVorbisEncodingOfItsSource).
void ExpectSeamless(const std::vector<float>& samples, bool exactJoin = true) {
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
  if (exactJoin) {
    EXPECT_LE(sound::LoopJoinSurprise(samples), 1.5f);
  }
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

// Signal to encoding noise over [from, to), in dB: the source's energy over that of what the encoding
// changed.
double EncodingSnr(const std::vector<float>& source, const std::vector<float>& decoded, std::size_t from,
                   std::size_t to) {
  double signal = 0, noise = 0;
  for (std::size_t i = from; i < to; ++i) {
    const double error = static_cast<double>(decoded[i]) - source[i];
    signal += static_cast<double>(source[i]) * source[i];
    noise += error * error;
  }
  return 10 * std::log10(std::max(signal, 1e-12) / std::max(noise, 1e-12));
}

TEST_P(GeneratedAudioTest, EveryShippedClipIsAFaithfulOggVorbisEncodingOfItsSource) {
  const AudioConfig config = ReadConfig(GetParam());
  for (const ClipRole& role : kRoles) {
    const std::string& name = config.*role.clip;
    SCOPED_TRACE(std::string(role.field) + " = " + name);
    ASSERT_TRUE(name.ends_with(".ogg"));
    WavClip source;
    const std::vector<float> sourceSamples = ReadClip(name, source);
    const std::string bytes = files::ReadWholeFile(kAudioFolder / name).value_or("");
    ASSERT_TRUE(bytes.starts_with("OggS"));
    std::string error;
    const auto decoded = DecodeAudioClip(bytes, name, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->sampleRate, source.sampleRate);
    EXPECT_EQ(decoded->channels, source.channels);
    // Sample for sample as long: a loop keeps its period, a one-shot its fade-out.
    ASSERT_EQ(decoded->FrameCount(), source.FrameCount());
    const std::vector<float> samples = ToFloats(*decoded);

    EXPECT_LT(sound::ToDecibels(sound::Peak(samples)), -0.5f) << "the encoding clips";
    EXPECT_NEAR(sound::ToDecibels(sound::Rms(samples)), sound::ToDecibels(sound::Rms(sourceSamples)), 1.0f);
    const std::size_t n = samples.size();
    const double snr = EncodingSnr(sourceSamples, samples, 0, n);
    // Notes keep their waveform; a noise texture is re-synthesised by the codec, not kept.
    if (IsTonal(role)) {
      EXPECT_GT(snr, 18.0) << "signal to encoding noise, dB";
    }
    if (role.kind == Kind::loop) {
      ExpectSeamless(samples, false);
      // No click at the join: over the 5 ms either side of it the encoding is about as faithful as
      // anywhere (a cut would be far off).
      const std::size_t edge = static_cast<std::size_t>(decoded->sampleRate / 200);
      EXPECT_GT(EncodingSnr(sourceSamples, samples, 0, edge), snr - 6);
      EXPECT_GT(EncodingSnr(sourceSamples, samples, n - edge, n), snr - 6);
    }
  }
}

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
    const auto onDisk = files::ReadWholeFile(kWavFolder / first[i].fileName);
    ASSERT_TRUE(onDisk);
    EXPECT_TRUE(*onDisk == first[i].bytes) << "the built file is stale";
    // The configurations are shipped as written; the clips as their Ogg Vorbis encodings.
    const bool isClip = first[i].fileName.ends_with(".wav");
    const auto shipped = files::ReadWholeFile(
        kAudioFolder / (isClip ? sound::ShippedName(first[i].fileName) : first[i].fileName));
    ASSERT_TRUE(shipped) << "not shipped";
    if (isClip) {
      EXPECT_FALSE(std::filesystem::exists(kAudioFolder / first[i].fileName))
          << "a WAV file is shipped besides its encoding";
    } else {
      EXPECT_TRUE(*shipped == first[i].bytes) << "the shipped configuration is stale";
    }
  }
}

}  // namespace
}  // namespace pb

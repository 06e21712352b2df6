#include "platform/audio/audio_clip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/ogg_vorbis.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace pb {
namespace {

using ::testing::HasSubstr;

std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(PB_SOURCE_DIR) / "tests/platform/audio/data" / name;
}

std::string ReadFixture(const std::string& name) {
  const auto bytes = files::ReadWholeFile(Fixture(name));
  EXPECT_TRUE(bytes) << name;
  return bytes.value_or("");
}

std::string U16(unsigned value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}
std::string U32(std::uint32_t value) { return U16(value & 0xFFFF) + U16(value >> 16); }

// A 16-bit PCM WAV file with the given samples.
std::string Wav(int sampleRate, int channels, const std::vector<std::int16_t>& samples) {
  const auto rate = static_cast<std::uint32_t>(sampleRate);
  const auto blockAlign = static_cast<unsigned>(channels) * 2;
  std::string data;
  for (std::int16_t sample : samples) data += U16(static_cast<std::uint16_t>(sample));
  const std::string fmt = "fmt " + U32(16) + U16(1) + U16(static_cast<unsigned>(channels)) + U32(rate) +
                          U32(rate * blockAlign) + U16(blockAlign) + U16(16);
  const std::string chunks = fmt + "data" + U32(static_cast<std::uint32_t>(data.size())) + data;
  return "RIFF" + U32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

// Upward zero crossings per second of one channel: the pitch of a pure tone.
double Frequency(const AudioClip& clip, int channel) {
  int crossings = 0;
  const auto step = static_cast<std::size_t>(clip.channels);
  for (std::size_t i = static_cast<std::size_t>(channel) + step; i < clip.samples.size(); i += step)
    if (clip.samples[i - step] < 0 && clip.samples[i] >= 0) ++crossings;
  return crossings / clip.Seconds();
}

int Peak(const AudioClip& clip) {
  int peak = 0;
  for (std::int16_t sample : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
  return peak;
}

// The fixtures: 440 Hz sine tones at 12000 of 32767, encoded at the lowest quality; in the stereo file the
// right channel is the left one inverted.
struct OggFixture {
  const char* file;
  int sampleRate;
  int channels;
  double seconds;
};

class OggClipTest : public ::testing::TestWithParam<OggFixture> {};

TEST_P(OggClipTest, DecodesTheToneWithItsFormatLengthAndPitch) {
  const OggFixture& fixture = GetParam();
  std::string error;
  const auto clip = DecodeAudioClip(ReadFixture(fixture.file), fixture.file, error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name, fixture.file);
  EXPECT_EQ(clip->sampleRate, fixture.sampleRate);
  EXPECT_EQ(clip->channels, fixture.channels);
  EXPECT_EQ(clip->FrameCount(), static_cast<std::size_t>(fixture.sampleRate * fixture.seconds));
  EXPECT_NEAR(Frequency(*clip, 0), 440.0, 440.0 * 0.05);
  EXPECT_GT(Peak(*clip), 9000);
  EXPECT_LT(Peak(*clip), 16000);
  if (fixture.channels == 2) {
    // Interleaving kept: the two channels are in opposition frame by frame.
    double product = 0;
    for (std::size_t i = 0; i + 1 < clip->samples.size(); i += 2)
      product += static_cast<double>(clip->samples[i]) * clip->samples[i + 1];
    EXPECT_LT(product, 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, OggClipTest,
                         ::testing::Values(OggFixture{"tone-mono-22050.ogg", 22050, 1, 0.5},
                                           OggFixture{"tone-stereo-44100.ogg", 44100, 2, 0.25}));

TEST(AudioClipTest, DecodesWavBytes) {
  std::string error;
  const auto clip = DecodeAudioClip(Wav(16000, 2, {1, -1, 300, -300, 32767, -32768}), "pair.wav", error);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->sampleRate, 16000);
  EXPECT_EQ(clip->channels, 2);
  EXPECT_EQ(clip->samples, (std::vector<std::int16_t>{1, -1, 300, -300, 32767, -32768}));
  EXPECT_EQ(clip->FrameCount(), 3u);
}

struct BrokenClip {
  const char* label;
  std::string bytes;
  const char* reason;
};

std::vector<BrokenClip> BrokenClips() {
  const std::string ogg = ReadFixture("tone-mono-22050.ogg");
  std::string headerOnly = ogg.substr(0, 58);  // the first page: the identification header alone
  return {
      {"empty", "", "neither a WAV nor an Ogg Vorbis file"},
      {"text", "hello, this is not a sound", "neither a WAV nor an Ogg Vorbis file"},
      {"riff-without-wave", "RIFF\x04\x00\x00\x00JUNK", "not a RIFF/WAVE file"},
      {"wav-without-data", Wav(16000, 1, {}).substr(0, 36), "no data chunk"},
      {"ogg-signature-only", "OggS", "not a readable Ogg Vorbis stream"},
      {"ogg-first-page-only", headerOnly, "not a readable Ogg Vorbis stream"},
      {"ogg-garbage", "OggS" + std::string(500, '\x5a'), "not a readable Ogg Vorbis stream"},
  };
}

TEST(AudioClipTest, BrokenBytesGiveNoClipAndTheReason) {
  for (const BrokenClip& broken : BrokenClips()) {
    SCOPED_TRACE(broken.label);
    std::string error;
    EXPECT_FALSE(DecodeAudioClip(broken.bytes, broken.label, error));
    EXPECT_THAT(error, HasSubstr(broken.reason));
  }
}

// Every cut of a real file either decodes to no more than the whole clip or is refused with a line in the
// reason; none may crash or read past the bytes (the sanitizer build checks the latter).
TEST(AudioClipTest, TruncatedOggIsRefusedOrShorterNeverACrash) {
  const std::string ogg = ReadFixture("tone-stereo-44100.ogg");
  std::string error;
  const auto whole = DecodeAudioClip(ogg, "whole", error);
  ASSERT_TRUE(whole);
  for (std::size_t length = 0; length < ogg.size(); length += 61) {
    SCOPED_TRACE(length);
    error.clear();
    const auto clip = DecodeAudioClip(std::string_view(ogg).substr(0, length), "cut", error);
    if (clip)
      EXPECT_LE(clip->FrameCount(), whole->FrameCount());
    else
      EXPECT_FALSE(error.empty());
  }
}

// The Ogg page checksum (polynomial 0x04c11db7, no reflection, zero start), over the page with its
// checksum field zeroed.
std::uint32_t OggCrc(std::string_view page) {
  std::uint32_t crc = 0;
  for (unsigned char byte : page) {
    crc ^= static_cast<std::uint32_t>(byte) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  return crc;
}

// A stream whose last page claims billions of samples is refused from its header, before any memory for
// the samples is taken.
TEST(AudioClipTest, OggClaimingTooManySamplesIsRefusedBeforeDecoding) {
  std::string ogg = ReadFixture("tone-mono-22050.ogg");
  const std::size_t lastPage = ogg.rfind("OggS");
  ASSERT_NE(lastPage, std::string::npos);
  const std::uint64_t granule = 3'000'000'000ull;
  for (int i = 0; i < 8; ++i)
    ogg[lastPage + 6 + static_cast<std::size_t>(i)] = static_cast<char>(granule >> (8 * i));
  for (int i = 0; i < 4; ++i) ogg[lastPage + 22 + static_cast<std::size_t>(i)] = 0;
  const std::uint32_t crc = OggCrc(std::string_view(ogg).substr(lastPage));
  for (int i = 0; i < 4; ++i)
    ogg[lastPage + 22 + static_cast<std::size_t>(i)] = static_cast<char>(crc >> (8 * i));

  std::string error;
  EXPECT_FALSE(DecodeOggVorbis(ogg, error));
  EXPECT_THAT(error, HasSubstr("too long"));
}

TEST(AudioClipTest, LoadsAFileNamedByItsPath) {
  std::string error;
  const auto clip = LoadAudioClip(Fixture("tone-mono-22050.ogg"), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name, Fixture("tone-mono-22050.ogg").string());
  EXPECT_EQ(clip->sampleRate, 22050);
}

TEST(AudioClipTest, MissingOrOversizedFilesGiveNoClipAndTheReason) {
  testing::TempFolder folder("pb-audio-clip");
  const auto huge = folder / "huge.wav";
  { std::ofstream(huge, std::ios::binary) << "RIFF"; }
  // Sparse: the size is checked before anything is read.
  std::filesystem::resize_file(huge, kMaxAudioFileBytes + 1);

  std::string error;
  EXPECT_FALSE(LoadAudioClip(folder / "absent.ogg", error));
  EXPECT_EQ(error, "missing or unreadable");
  EXPECT_FALSE(LoadAudioClip(huge, error));
  EXPECT_THAT(error, HasSubstr("the file is too large"));
}

}  // namespace
}  // namespace pb

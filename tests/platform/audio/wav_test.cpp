/*
 * Builds small WAV files byte by byte in strings and checks what DecodeWav makes of them. Byte
 * writers feed the chunk and header builders, and Riff wraps the result, so a test can change one
 * field and leave the rest valid. Good files must come back as signed 16-bit samples with their
 * rate and channel count, whatever the stored encoding. Bad ones must give no clip and a reason in
 * the error string.
 */
#include "platform/audio/wav.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace pb {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Writes the low byte first, as WAV requires: 44100 is 0xAC44 and becomes 0x44, 0xAC. Bits above
// the lowest sixteen are dropped.
std::string U16(unsigned value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}
// The low half goes first, so 0x7FFFFFF0 becomes F0 FF FF 7F.
std::string U32(std::uint32_t value) { return U16(value & 0xFFFF) + U16(value >> 16); }

std::string Chunk(const std::string& id, const std::string& body) {
  // The size field counts the body alone, without the padding byte that brings an odd body to an
  // even length: "abc" declares 3 but the chunk takes 4 + 4 + 3 + 1 = 12 bytes.
  std::string chunk = id + U32(static_cast<std::uint32_t>(body.size())) + body;
  if (body.size() % 2 == 1) chunk += '\0';
  return chunk;
}

// The defaults describe a valid 16-bit mono PCM file, so each test names only the fields it
// changes.
struct Format {
  unsigned encoding = 1;
  unsigned channels = 1;
  std::uint32_t sampleRate = 44100;
  unsigned bits = 16;
  int blockAlign = -1;  // -1: the right one
};

std::string FmtBody(const Format& format) {
  // Bytes per frame: 2 channels of 16 bits give 4. The byte rate below is derived from this value,
  // so an overridden block size changes both fields together.
  const unsigned blockAlign =
      format.blockAlign >= 0 ? static_cast<unsigned>(format.blockAlign) : format.channels * format.bits / 8;
  return U16(format.encoding) + U16(format.channels) + U32(format.sampleRate) +
         U32(format.sampleRate * blockAlign) + U16(blockAlign) + U16(format.bits);
}

std::string Riff(const std::string& chunks) {
  // The RIFF size covers the "WAVE" tag and the chunks but not the first eight bytes, so Riff("")
  // declares 4 in a 12-byte file.
  return "RIFF" + U32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

std::string Pcm16(const std::vector<std::int16_t>& samples) {
  std::string data;
  // The cast keeps the two's complement bits: -1000 becomes 0xFC18 and is written as 18 FC.
  for (std::int16_t sample : samples) data += U16(static_cast<std::uint16_t>(sample));
  return data;
}

TEST(WavTest, DecodesSixteenBitMonoWithItsRateAndSamples) {
  std::string error;
  // The samples include both ends of the 16-bit range, which must pass through unchanged.
  const auto clip = DecodeWav(
      Riff(Chunk("fmt ", FmtBody({})) + Chunk("data", Pcm16({0, 1000, -1000, 32767, -32768}))), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->sampleRate, 44100);
  EXPECT_EQ(clip->channels, 1);
  EXPECT_THAT(clip->samples, ElementsAre(0, 1000, -1000, 32767, -32768));
  EXPECT_EQ(clip->FrameCount(), 5u);
  EXPECT_DOUBLE_EQ(clip->Seconds(), 5.0 / 44100);
}

TEST(WavTest, StereoKeepsFramesInterleaved) {
  std::string error;
  const auto clip = DecodeWav(Riff(Chunk("fmt ", FmtBody({.channels = 2, .sampleRate = 22050})) +
                                   Chunk("data", Pcm16({1, -1, 2, -2}))),
                              error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->channels, 2);
  EXPECT_EQ(clip->sampleRate, 22050);
  // Four samples over two channels are two frames; a frame counts once, not once per channel.
  EXPECT_EQ(clip->FrameCount(), 2u);
  EXPECT_THAT(clip->samples, ElementsAre(1, -1, 2, -2));
}

TEST(WavTest, EightBitIsUnsignedAroundTheMiddle) {
  std::string error;
  // Built from a list of characters because a string literal would end at the zero byte. Each byte
  // becomes (byte - 128) * 256: 0x80 gives 0, 0x00 gives -32768, 0xFF gives 32512 and 0x40 gives
  // -16384.
  const std::string data = {'\x80', '\x00', '\xFF', '\x40'};
  const auto clip = DecodeWav(Riff(Chunk("fmt ", FmtBody({.bits = 8})) + Chunk("data", data)), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_THAT(clip->samples, ElementsAre(0, -32768, 127 * 256, -64 * 256));
}

TEST(WavTest, FloatSamplesAreScaledAndClampedAndNanIsSilence) {
  std::string data;
  // The values beyond 1 and -1 test the clamping, and the last bit pattern is a NaN.
  for (float value : {0.0f, 0.5f, -1.0f, 3.0f, -7.0f, std::bit_cast<float>(0x7FC00000u)}) {
    data += U32(std::bit_cast<std::uint32_t>(value));
  }
  std::string error;
  const auto clip =
      DecodeWav(Riff(Chunk("fmt ", FmtBody({.encoding = 3, .bits = 32})) + Chunk("data", data)), error);
  ASSERT_TRUE(clip) << error;
  // The scale is 32767, so 0.5 gives 16383.5, rounded to 16384, and -1 gives -32767 rather than
  // -32768. 3 and -7 end at the same limits as 1 and -1.
  EXPECT_THAT(clip->samples, ElementsAre(0, 16384, -32767, 32767, -32767, 0));
}

TEST(WavTest, ExtensibleHeaderNamesItsEncodingInTheSubFormat) {
  // cbSize 22, valid bits, channel mask, then the sub-format identifier starting with the PCM tag.
  const std::string extension = U16(22) + U16(16) + U32(4) + U16(1) + std::string(14, '\x01');
  std::string error;
  // The extension adds 24 bytes to the 16 of the plain header. The last 14 are filler, so the
  // encoding has to come from the two bytes in front of them.
  const auto clip = DecodeWav(
      Riff(Chunk("fmt ", FmtBody({.encoding = 0xFFFE}) + extension) + Chunk("data", Pcm16({7, 8}))), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_THAT(clip->samples, ElementsAre(7, 8));
}

TEST(WavTest, SkipsUnknownAndOddSizedChunksAndDropsAPartialFrame) {
  std::string error;
  // "abc" is followed by a padding byte; a reader that forgot it would look for the next chunk one
  // byte too early. Three samples in stereo make one whole frame, so the 7 is left over and
  // dropped.
  const auto clip = DecodeWav(Riff(Chunk("LIST", "abc") + Chunk("fmt ", FmtBody({.channels = 2})) +
                                   Chunk("fact", "1234") + Chunk("data", Pcm16({5, 6, 7}))),
                              error);
  ASSERT_TRUE(clip) << error;
  EXPECT_THAT(clip->samples, ElementsAre(5, 6));
}

// The reason is only a part of the expected message, so a case can leave out wording that doesn't
// matter to it.
struct BrokenFile {
  const char* name;
  std::string bytes;
  const char* reason;
};

TEST(WavTest, RefusesBrokenOrAbsurdFilesWithAReason) {
  const std::string fmt = Chunk("fmt ", FmtBody({}));
  const std::string samples = Chunk("data", Pcm16({1, 2}));
  // A chunk header with no body behind it. Chunk can't build this, since it always writes the true
  // size.
  std::string hugeData = "data" + U32(0x7FFFFFF0u);
  // Each entry spoils one thing and keeps the rest usable, so the reason points at that fault.
  // "data before fmt" holds both chunks in the wrong order; "less than a frame" has the 2 bytes of
  // one sample where a stereo frame needs 4.
  const BrokenFile cases[] = {
      {"empty", "", "not a RIFF/WAVE file"},
      {"another RIFF type", "RIFF" + U32(4) + "AVI ", "not a RIFF/WAVE file"},
      {"header only", Riff(""), "no fmt chunk"},
      {"no data", Riff(fmt), "no data chunk"},
      {"data before fmt", Riff(samples + fmt), "before the fmt chunk"},
      {"short fmt", Riff(Chunk("fmt ", "1234") + samples), "fmt chunk is too short"},
      {"compressed", Riff(Chunk("fmt ", FmtBody({.encoding = 2, .bits = 4})) + samples),
       "unsupported sample encoding"},
      {"24-bit", Riff(Chunk("fmt ", FmtBody({.bits = 24})) + samples), "unsupported sample encoding"},
      {"16-bit float", Riff(Chunk("fmt ", FmtBody({.encoding = 3, .bits = 16})) + samples), "unsupported"},
      {"no channels", Riff(Chunk("fmt ", FmtBody({.channels = 0})) + samples), "channel count 0"},
      {"six channels", Riff(Chunk("fmt ", FmtBody({.channels = 6})) + samples), "channel count 6"},
      {"rate zero", Riff(Chunk("fmt ", FmtBody({.sampleRate = 0})) + samples), "sample rate out of range: 0"},
      {"absurd rate", Riff(Chunk("fmt ", FmtBody({.sampleRate = 4000000000u})) + samples),
       "sample rate out of range"},
      {"wrong block size", Riff(Chunk("fmt ", FmtBody({.blockAlign = 3})) + samples), "block size 3"},
      {"truncated data", Riff(fmt + "data" + U32(1000) + Pcm16({1, 2})), "data chunk runs past the end"},
      {"huge declared data", Riff(fmt + hugeData), "runs past the end"},
      {"truncated chunk", Riff(fmt + "LIST" + U32(50) + "ab"), "LIST chunk runs past the end"},
      {"empty data", Riff(fmt + Chunk("data", "")), "no samples"},
      {"less than a frame", Riff(Chunk("fmt ", FmtBody({.channels = 2})) + Chunk("data", Pcm16({1}))),
       "no samples"},
  };
  for (const BrokenFile& broken : cases) {
    // A fresh string for each case, so that a reason left by the case before can't satisfy the
    // check.
    std::string error;
    EXPECT_EQ(DecodeWav(broken.bytes, error), std::nullopt) << broken.name;
    EXPECT_THAT(error, HasSubstr(broken.reason)) << broken.name;
  }
}

TEST(WavTest, RefusesDataAboveTheSizeLimitEvenWhenItIsThere) {
  std::string error;
  // Two bytes, one mono 16-bit frame, over the limit. The bytes are really present, so the refusal
  // can't come from the check for data running past the end.
  const std::string data(kMaxWavDataBytes + 2, '\0');
  EXPECT_EQ(DecodeWav(Riff(Chunk("fmt ", FmtBody({})) + Chunk("data", data)), error), std::nullopt);
  EXPECT_THAT(error, HasSubstr("too large"));
}

}  // namespace
}  // namespace pb

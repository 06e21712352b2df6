/*
 * Walks the chunks of a RIFF/WAVE byte string and turns the first data chunk it meets into
 * interleaved 16-bit samples. ReadFormat must accept a fmt chunk before that, because its result
 * supplies the block size and sample width used to split the data. Decoding returns at the data
 * chunk, so whatever follows it is not examined.
 */
#include "platform/audio/wav.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace pb {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 192000;

// Reads little-endian without a range check, so callers first make sure that at + 1 is inside
// bytes. The unsigned char casts stop bytes of 0x80 and above from sign-extending; the bytes 34 12
// give 0x1234.
std::uint16_t ReadU16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(ReadU16(bytes, at)) | static_cast<std::uint32_t>(ReadU16(bytes, at + 2))
                                                              << 16;
}

struct SampleFormat {
  std::uint16_t encoding = 0;  // kFormatPcm or kFormatFloat
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  int blockAlign = 0;
};

// The fmt chunk's body, checked; nullopt with the reason otherwise.
std::optional<SampleFormat> ReadFormat(std::string_view body, std::string& error) {
  if (body.size() < 16) {
    error = "the fmt chunk is too short";
    return std::nullopt;
  }
  SampleFormat format;
  format.encoding = ReadU16(body, 0);
  format.channels = ReadU16(body, 2);
  // Capping at one above the maximum keeps a huge 32-bit rate from turning negative as an int, yet
  // still fails the range check below: 4294967295 becomes 192001.
  format.sampleRate = static_cast<int>(std::min<std::uint32_t>(ReadU32(body, 4), kMaxSampleRate + 1));
  format.blockAlign = ReadU16(body, 12);
  format.bitsPerSample = ReadU16(body, 14);
  if (format.encoding == kFormatExtensible) {
    // The first two bytes of the sub-format identifier carry the plain format tag.
    if (body.size() < 26) {
      error = "the extensible fmt chunk is too short";
      return std::nullopt;
    }
    format.encoding = ReadU16(body, 24);
  }
  const bool supported =
      (format.encoding == kFormatPcm && (format.bitsPerSample == 8 || format.bitsPerSample == 16)) ||
      (format.encoding == kFormatFloat && format.bitsPerSample == 32);
  if (!supported) {
    error = "unsupported sample encoding " + std::to_string(format.encoding) + " with " +
            std::to_string(format.bitsPerSample) + " bits";
    return std::nullopt;
  }
  if (format.channels < 1 || format.channels > 2) {
    error = "unsupported channel count " + std::to_string(format.channels);
    return std::nullopt;
  }
  if (format.sampleRate < kMinSampleRate || format.sampleRate > kMaxSampleRate) {
    // Rereads the raw field, since format.sampleRate may hold the capped value.
    error = "sample rate out of range: " + std::to_string(ReadU32(body, 4));
    return std::nullopt;
  }
  // Also guarantees a block size of at least 1, which DecodeWav divides by. For 16-bit stereo it
  // must be 2 * 16 / 8 = 4.
  if (format.blockAlign != format.channels * format.bitsPerSample / 8) {
    error = "block size " + std::to_string(format.blockAlign) + " does not match the sample format";
    return std::nullopt;
  }
  return format;
}

std::int16_t FloatToSample(float value) {
  if (!(value == value)) return 0;  // NaN
  // Clamping first keeps the scaled value within 16 bits: 1.0 gives 32767, -1.0 gives -32767, and
  // 2.5 is treated as 1.0.
  const float clamped = std::fmax(-1.0f, std::fmin(1.0f, value));
  return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

// Here count covers all channels together, and data must hold at least count samples of the
// format's width.
std::vector<std::int16_t> ConvertSamples(std::string_view data, const SampleFormat& format,
                                         std::size_t count) {
  std::vector<std::int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (format.bitsPerSample == 8) {
      // 8-bit samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes 0 and 255
      // becomes 32512.
      samples[i] = static_cast<std::int16_t>((static_cast<unsigned char>(data[i]) - 128) * 256);
    } else if (format.bitsPerSample == 16) {
      samples[i] = static_cast<std::int16_t>(ReadU16(data, i * 2));
    } else {
      samples[i] = FloatToSample(std::bit_cast<float>(ReadU32(data, i * 4)));
    }
  }
  return samples;
}

}  // namespace

std::optional<WavClip> DecodeWav(std::string_view bytes, std::string& error) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    error = "not a RIFF/WAVE file";
    return std::nullopt;
  }
  std::optional<SampleFormat> format;
  std::size_t at = 12;
  // The unsigned subtraction needs at to be no larger than bytes.size(); the 12-byte header check
  // and the break at the loop's end keep it so.
  while (bytes.size() - at >= 8) {
    const std::string_view id = bytes.substr(at, 4);
    const std::size_t size = ReadU32(bytes, at + 4);
    const std::size_t bodyStart = at + 8;
    // Comparing with the bytes left, rather than adding size to bodyStart, cannot overflow however
    // large the stated size is.
    if (size > bytes.size() - bodyStart) {
      error = "the " + std::string(id) + " chunk runs past the end of the file";
      return std::nullopt;
    }
    const std::string_view body = bytes.substr(bodyStart, size);
    if (id == "fmt ") {
      format = ReadFormat(body, error);
      if (!format) return std::nullopt;
    } else if (id == "data") {
      if (!format) {
        error = "the data chunk comes before the fmt chunk";
        return std::nullopt;
      }
      if (size > kMaxWavDataBytes) {
        error = "the sample data is too large: " + std::to_string(size) + " bytes";
        return std::nullopt;
      }
      // A trailing partial frame is dropped.
      const std::size_t frames = size / static_cast<std::size_t>(format->blockAlign);
      if (frames == 0) {
        error = "the clip has no samples";
        return std::nullopt;
      }
      // With 10 bytes of 16-bit stereo, the block size of 4 gives 2 whole frames, hence 4 samples.
      const std::size_t count = frames * static_cast<std::size_t>(format->channels);
      WavClip clip{.sampleRate = format->sampleRate,
                   .channels = format->channels,
                   .samples = ConvertSamples(body, *format, count)};
      return clip;
    }
    // A chunk of 5 bytes advances by 8 + 5 + 1 = 14.
    at = bodyStart + size + (size & 1);  // chunks are padded to an even size
    if (at > bytes.size()) break;        // a missing pad byte after the last chunk
  }
  error = format ? "the file has no data chunk" : "the file has no fmt chunk";
  return std::nullopt;
}

}  // namespace pb

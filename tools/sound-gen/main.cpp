// sound-gen: synthesises the game's sounds into an audio folder.
//
//   sound-gen OUT_DIR           writes every clip (WAV) and the two audio configurations
//   sound-gen --report          prints each clip's length and measured levels instead
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "tools/sound-gen/analysis.h"
#include "tools/sound-gen/sound_set.h"

namespace {

// Renders the clips and prints one row for each, writing no files. The widths in the header string
// match those in the row format below, so change both together.
int Report() {
  std::printf("%-26s %6s %7s %8s %8s %8s %9s %8s %10s\n", "clip", "rate", "seconds", "peak dB", "rms dB",
              "loud dB", "dc", ">8kHz %", "join");
  for (const pb::sound::RenderedClip& clip : pb::sound::RenderClips()) {
    const auto& samples = clip.samples;
    // Only a loop has a join to measure; a one-shot shows 0 in that column.
    const float joinSurprise = clip.loop ? pb::sound::LoopJoinSurprise(samples) : 0.0f;
    // The loudness window is 300 ms, the same length that mastering levels by: 13230 samples at
    // 44100 Hz.
    std::printf("%-26s %6d %7.2f %8.1f %8.1f %8.1f %9.1e %8.3f %10.2f\n", clip.fileName.c_str(),
                clip.sampleRate, static_cast<double>(samples.size()) / clip.sampleRate,
                static_cast<double>(pb::sound::ToDecibels(pb::sound::Peak(samples))),
                static_cast<double>(pb::sound::ToDecibels(pb::sound::Rms(samples))),
                static_cast<double>(pb::sound::ToDecibels(pb::sound::LoudestWindowRms(
                    samples, static_cast<std::size_t>(clip.sampleRate * 3 / 10)))),
                static_cast<double>(pb::sound::Mean(samples)),
                100.0 * static_cast<double>(pb::sound::EnergyShareAbove(samples, clip.sampleRate, 8000)),
                static_cast<double>(joinSurprise));
  }
  return 0;
}

// Stops at the first failure with exit code 1; files written before it stay in the folder.
int Write(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "sound-gen: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
    return 1;
  }
  for (const pb::sound::SoundFile& file : pb::sound::GenerateSoundSet()) {
    const std::filesystem::path path = folder / file.fileName;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    // Writes are buffered, so a full disk may only show at the flush. A failed open is caught here
    // too, since the stream stays in its failed state.
    if (!out.flush()) {
      std::fprintf(stderr, "sound-gen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--report") return Report();
  // A leading dash is refused so that a mistyped option does not become a folder; a folder that
  // starts with one can be given as ./-name.
  if (argc == 2 && argv[1][0] != '-') return Write(argv[1]);
  std::fprintf(stderr, "usage: sound-gen OUT_DIR | --report\n");
  return 2;
}

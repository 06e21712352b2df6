#pragma once
// Everything the generator writes into the game's audio folder: the clips of both sound configurations
// and the two configuration files that name them.
#include <string>
#include <vector>

#include "tools/sound-gen/signal.h"

namespace pb::sound {

struct RenderedClip {
  std::string fileName;
  int sampleRate;
  bool loop;   // played looping: must join itself without a seam
  bool tonal;  // made of notes (not noise): nothing harsh high up
  Signal samples;
};

struct SoundFile {
  std::string fileName;  // relative to the audio folder
  std::string bytes;
};

// Every clip, once, in a fixed order (clips shared by both configurations appear once).
std::vector<RenderedClip> RenderClips();

// The clips as WAV files, then "default.json" and "corvane.json". Same bytes on every run.
std::vector<SoundFile> GenerateSoundSet();

}  // namespace pb::sound

#pragma once
// Everything the generator writes: the clips of both sound configurations as WAV files and the two
// configuration files that name them. The build encodes each WAV file into the Ogg Vorbis file the game
// ships (tools/sound-gen/CMakeLists.txt), so the configurations name the shipped ".ogg" files.
#include <string>
#include <string_view>
#include <vector>

#include "tools/sound-gen/signal.h"

namespace pb::sound {

struct RenderedClip {
  std::string fileName;  // the WAV file, "music.wav"
  int sampleRate;
  bool loop;   // played looping: must join itself without a seam
  bool tonal;  // made of notes (not noise): nothing harsh high up
  Signal samples;
};

struct SoundFile {
  std::string fileName;  // relative to the audio folder
  std::string bytes;
};

// The file the game ships for a generated WAV file: "music.wav" -> "music.ogg".
std::string ShippedName(std::string_view wavName);

// Every clip, once, in a fixed order (clips shared by both configurations appear once).
std::vector<RenderedClip> RenderClips();

// The clips as WAV files, then "default.json" and "corvane.json". Same bytes on every run.
std::vector<SoundFile> GenerateSoundSet();

}  // namespace pb::sound

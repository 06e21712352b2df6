/*
 * Renders the two music loops from tables of chords, melody and patterns. Each song is plain data;
 * one arranger walks its bars, turns chord tones and scale degrees into MIDI pitches and mixes the
 * notes into a single buffer of exactly the loop's length. What passes the end wraps round to the
 * start, and the room and the filters then treat the buffer as a circle as well. The variation in
 * timing and velocity comes from one random source, so the order in which notes are placed is part
 * of the result.
 */
#include "tools/sound-gen/music.h"

#include <cassert>
#include <utility>
#include <vector>

#include "tools/sound-gen/filters.h"
#include "tools/sound-gen/mastering.h"
#include "tools/sound-gen/random_source.h"
#include "tools/sound-gen/reverb.h"

namespace pb::sound {
namespace {

constexpr int kRate = kMusicRate;
constexpr float kMusicLoudnessDb = -19;
// Far outside the degrees the melodies use; Render tests for it before converting a degree to a
// pitch.
constexpr int kRest = -100;

struct Chord {
  float root;  // MIDI note in the third octave
  bool minor;
  // `index` must not be negative, or it would read outside the table. Tone 4 of A minor (root 45)
  // is 45 + 3 + 12 = 60.
  float Tone(int index) const {  // 0 root, 1 third, 2 fifth; 3.. the same an octave up
    const float steps[] = {0, minor ? 3.0f : 4.0f, 7};
    return root + steps[index % 3] + 12.0f * static_cast<float>(index / 3);
  }
};

// A note of a pattern, placed in every bar: `tone` is a chord tone index (see Chord::Tone).
struct PatternNote {
  float beat;
  int tone;
  float beats;
  float velocity;
};

// Melody notes as degrees of the major scale from the tonic (7 is the octave), with their lengths.
struct MelodyNote {
  int degree;
  float beats;
};

struct Song {
  int beatsPerMinute;
  int beatsPerBar;
  float tonic;  // MIDI note of the melody's degree 0
  std::vector<Chord> bars;
  std::vector<MelodyNote> melody;
  std::vector<PatternNote> arpeggio;
  std::vector<PatternNote> bass;
  float padOctave;  // semitones added to the chord for the pad
  float melodyGain, arpeggioGain, bassGain, padGain;
};

float DegreeToSemitones(int degree) {
  constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
  // Integer division rounds towards 0, so negative degrees need their own formula to round down:
  // -1 gives octave -1 and step 6, hence 11 - 12 = -1 semitone. Degree 9 is octave 1 and step 2,
  // hence 4 + 12 = 16.
  const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
  return static_cast<float>(kMajor[degree - octave * 7] + 12 * octave);
}

// Good for one Render, which gives the buffer away at its end. It keeps references, so the song
// and the character must outlive it.
class Arranger {
 public:
  Arranger(const Song& song, const Character& character)
      : _song(song),
        _character(character),
        _samplesPerBeat(static_cast<std::size_t>(kRate * 60 / song.beatsPerMinute)),
        _loop(_samplesPerBeat * static_cast<std::size_t>(song.beatsPerBar) * song.bars.size()),
        _random(0x5EED'0000 + static_cast<std::uint64_t>(song.beatsPerMinute)) {
    // A beat is 13230 samples at 100 beats a minute and 14700 at 90. A tempo that leaves a
    // remainder would make the loop shorter than its beats.
    assert(kRate * 60 % song.beatsPerMinute == 0 && "a beat must be a whole number of samples");
  }

  Signal Render() {
    for (std::size_t bar = 0; bar < _song.bars.size(); ++bar) {
      const Chord& chord = _song.bars[bar];
      const float barStart = static_cast<float>(bar * static_cast<std::size_t>(_song.beatsPerBar));
      for (const PatternNote& note : _song.arpeggio) {
        Place(_character.arpeggio, barStart + note.beat, chord.Tone(note.tone) + 12, note.beats,
              note.velocity * _song.arpeggioGain);
      }
      for (const PatternNote& note : _song.bass) {
        Place(_character.bass, barStart + note.beat, chord.Tone(note.tone), note.beats,
              note.velocity * _song.bassGain);
      }
      for (int tone = 0; tone < 3; ++tone) {
        Place(_character.pad, barStart, chord.Tone(tone) + _song.padOctave,
              static_cast<float>(_song.beatsPerBar), _song.padGain);
      }
    }
    float beat = 0;
    for (const MelodyNote& note : _song.melody) {
      if (note.degree != kRest) {
        Place(_character.lead, beat, _song.tonic + DegreeToSemitones(note.degree), note.beats,
              _song.melodyGain);
      }
      beat += note.beats;
    }
    // The lengths are multiples of half a beat, which floats add exactly, so == is enough here.
    // Bars and melody have to change together: 12 bars of 4 need 48 beats.
    assert(beat == static_cast<float>(_song.beatsPerBar * static_cast<int>(_song.bars.size())) &&
           "the melody must fill the loop");

    // The room and the filters run as a loop: the tail of the last bars rings on into the first.
    Reverb room(_character.room, kRate);
    ProcessLooped(_loop, room);
    Biquad soften = Biquad::LowPass(5500, 0.6f, kRate);
    ProcessLooped(_loop, soften);
    // The level is set last, since the room and the low-pass both change it.
    MasterLoop(_loop, kRate, kMusicLoudnessDb);
    return std::move(_loop);
  }

 private:
  // A note with a touch of human timing and touch; what rings past the loop's end wraps to its start.
  void Place(const Instrument& instrument, float beat, float midi, float beats, float velocity) {
    const float seconds = 60.0f / static_cast<float>(_song.beatsPerMinute);
    const float jitter = _random.Range(-0.006f, 0.006f);
    // Notes are held for nine tenths of their written length: one beat at 100 a minute gives 0.6 *
    // 0.9 = 0.54 s. The random factor only ever softens a note, by up to 12%.
    const Note note{.frequency = NoteHz(midi),
                    .length = beats * seconds * 0.9f,
                    .velocity = velocity * _random.Range(0.88f, 1.0f)};
    const auto start =
        static_cast<std::ptrdiff_t>(beat * static_cast<float>(_samplesPerBeat) + jitter * kRate);
    const auto loopLength = static_cast<std::ptrdiff_t>(_loop.size());
    // The start can be negative, as when a note on beat 0 comes 6 ms (132 samples) early. % keeps
    // the sign in C++, so the length is added and % taken again, which puts that note 132 samples
    // before the loop's end.
    MixWrapped(_loop, instrument.Play(note, kRate, _random),
               static_cast<std::size_t>((start % loopLength + loopLength) % loopLength));
  }

  const Song& _song;
  const Character& _character;
  // Must stay declared before `_loop`, whose size the constructor works out from it.
  std::size_t _samplesPerBeat;
  Signal _loop;
  RandomSource _random;
};

}  // namespace

Signal BrightMusic(const Character& character) {
  const Chord C{48, false}, Am{45, true}, F{41, false}, G{43, false}, Em{40, true}, Dm{50, true};
  // Built on the first call and then kept. On the C chord the bass starts at 48 and the broken
  // chord and pad at 60, while the melody counts from 72, above them.
  static const Song song{
      .beatsPerMinute = 100,
      .beatsPerBar = 4,
      .tonic = 72,
      .bars = {C, Am, F, G, C, Em, F, G, Am, F, Dm, G},
      .melody =
          {// I  vi  IV  V: a question
           {2, 1},
           {4, 1},
           {7, 1.5f},
           {6, 0.5f},
           {5, 2},
           {4, 1},
           {2, 1},
           {3, 1},
           {5, 1},
           {7, 1},
           {5, 1},
           {4, 3},
           {kRest, 1},
           // I  iii  IV  V: the answer climbs a little higher
           {2, 1},
           {4, 1},
           {7, 1},
           {9, 1},
           {6, 2},
           {4, 1},
           {2, 1},
           {5, 1.5f},
           {3, 0.5f},
           {5, 1},
           {7, 1},
           {6, 1},
           {4, 1},
           {1, 2},
           // vi  IV  ii  V: leads back to the start
           {7, 1},
           {5, 1},
           {2, 1},
           {5, 1},
           {3, 2},
           {5, 1},
           {7, 1},
           {8, 1.5f},
           {7, 0.5f},
           {5, 1},
           {3, 1},
           {4, 1},
           {1, 1},
           {4, 2}},
      .arpeggio = {{0.0f, 0, 0.5f, 0.8f},
                   {0.5f, 1, 0.5f, 0.6f},
                   {1.0f, 2, 0.5f, 0.7f},
                   {1.5f, 3, 0.5f, 0.6f},
                   {2.0f, 4, 0.5f, 0.75f},
                   {2.5f, 3, 0.5f, 0.6f},
                   {3.0f, 2, 0.5f, 0.7f},
                   {3.5f, 1, 0.5f, 0.6f}},
      .bass = {{0.0f, 0, 1.8f, 1.0f}, {2.0f, 2, 1.0f, 0.8f}, {3.0f, 0, 0.9f, 0.75f}},
      .padOctave = 12,
      .melodyGain = 0.55f,
      .arpeggioGain = 0.22f,
      .bassGain = 0.5f,
      .padGain = 0.12f,
  };
  return Arranger(song, character).Render();
}

Signal WarmMusic(const Character& character) {
  const Chord F{41, false}, Dm{38, true}, Bb{46, false}, C{48, false}, Am{45, true};
  // The broken chord enters half a beat into each bar, which leaves the downbeat to the bass, the
  // pad and the melody. The melody fills 16 * 3 = 48 beats.
  static const Song song{
      .beatsPerMinute = 90,
      .beatsPerBar = 3,
      .tonic = 65,
      .bars = {F, Dm, Bb, C, F, Am, Bb, F, Dm, Bb, F, C, Bb, C, F, C},
      .melody = {{4, 2}, {2, 1}, {5, 2}, {4, 1}, {3, 1.5f}, {2, 0.5f}, {0, 1},    {1, 3},
                 {2, 1}, {4, 1}, {7, 1}, {6, 2}, {4, 1},    {5, 1},    {3, 1},    {5, 1},
                 {2, 3}, {5, 1}, {7, 1}, {9, 1}, {10, 2},   {7, 1},    {9, 1.5f}, {7, 0.5f},
                 {4, 1}, {6, 2}, {4, 1}, {3, 1}, {5, 1},    {7, 1},    {6, 1},    {4, 1},
                 {1, 1}, {2, 2}, {0, 1}, {1, 2}, {kRest, 1}},
      .arpeggio = {{0.5f, 2, 0.5f, 0.6f},
                   {1.0f, 4, 0.5f, 0.7f},
                   {1.5f, 2, 0.5f, 0.55f},
                   {2.0f, 3, 0.5f, 0.65f},
                   {2.5f, 1, 0.5f, 0.55f}},
      .bass = {{0.0f, 0, 2.5f, 1.0f}},
      .padOctave = 12,
      .melodyGain = 0.6f,
      .arpeggioGain = 0.3f,
      .bassGain = 0.55f,
      .padGain = 0.14f,
  };
  return Arranger(song, character).Render();
}

}  // namespace pb::sound

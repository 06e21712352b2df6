#pragma once
// Attack-decay-sustain-release envelopes for notes: smooth at both ends, so no note clicks.

namespace pb::sound {

struct Envelope {
  float attack = 0.005f;  // seconds from 0 up to 1
  float decay = 0.2f;     // time constant of the fall from 1 towards `sustain`
  float sustain = 0.0f;   // level held while the note is down
  float release = 0.1f;   // seconds from the level at note-off down to exactly 0

  // Level at `time` seconds for a note released at `noteOff` seconds (attack and decay may still be
  // running at note-off; the release starts from wherever the level is).
  float At(float time, float noteOff) const;
  // Seconds until the level is 0 for good.
  float Length(float noteOff) const { return noteOff + release; }
};

}  // namespace pb::sound

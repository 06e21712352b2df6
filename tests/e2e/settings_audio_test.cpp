// What the player hears, recorded: the real program plays to OpenAL's wave output (chosen through an
// ALSOFT_CONF file in its environment) while scripted taps press the settings window's buttons.
//
// The wave output mixes in real time, so these runs pace their frames at 60 per second (--real-time):
// frame N is then N / 60 seconds after the first frame, and the recording starts a little before it
// (start-up) and ends a little after the last frame (shutdown).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/audio/audio_clip.h"
#include "platform/audio/wav.h"
#include "tests/e2e/run_files.h"
#include "tests/e2e/settings_fixture.h"

namespace pb::e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr double kFrameSeconds = 1.0 / 60;
// A recorded sample this loud is sound; the wave output writes exact zeros for silence.
constexpr int kAudible = 100;

fs::path ShippedAudio(const std::string& name) {
  return fs::path(PB_PENCILBOX_PROGRAM).parent_path() / "content" / "audio" / name;
}

std::optional<WavClip> ReadWav(const fs::path& file) {
  std::string error;
  std::optional<WavClip> clip = DecodeWav(ReadText(file).value_or(""), error);
  EXPECT_TRUE(clip) << file << ": " << error;
  return clip;
}

// A shipped clip (Ogg Vorbis) decoded as the game decodes it.
std::optional<WavClip> ReadShipped(const std::string& name) {
  std::string error;
  const auto clip = LoadAudioClip(ShippedAudio(name), error);
  EXPECT_TRUE(clip) << name << ": " << error;
  return clip ? std::optional<WavClip>(*clip) : std::nullopt;
}

// The recording's left channel.
std::vector<double> LeftChannel(const WavClip& recording) {
  std::vector<double> left;
  for (std::size_t frame = 0; frame < recording.FrameCount(); ++frame)
    left.push_back(recording.samples[frame * static_cast<std::size_t>(recording.channels)]);
  return left;
}

// The first and last audible samples; none when all is silent.
std::optional<std::pair<std::size_t, std::size_t>> AudibleSpan(const std::vector<double>& samples) {
  const auto audible = [](double sample) { return std::abs(sample) >= kAudible; };
  const auto first = std::ranges::find_if(samples, audible);
  if (first == samples.end()) return std::nullopt;
  const auto last = std::ranges::find_if(samples.rbegin(), samples.rend(), audible);
  return std::pair(static_cast<std::size_t>(first - samples.begin()),
                   static_cast<std::size_t>(samples.rend() - last - 1));
}

// The longest run of inaudible samples between `from` and `to`, in seconds.
double LongestSilence(const std::vector<double>& samples, std::size_t from, std::size_t to) {
  std::size_t longest = 0, current = 0;
  for (std::size_t i = from; i < to; ++i) {
    current = std::abs(samples[i]) < kAudible ? current + 1 : 0;
    longest = std::max(longest, current);
  }
  return static_cast<double>(longest) / kRate;
}

// How closely the recording from `start` on follows the clip's shape: the best normalised correlation
// over starts up to `search` samples on either side (1: the same waveform at any level).
double Likeness(const std::vector<double>& recorded, const WavClip& clip, std::size_t start,
                std::size_t search) {
  double best = 0;
  const std::size_t length = clip.FrameCount();
  for (std::size_t at = start > search ? start - search : 0; at <= start + search; ++at) {
    if (at + length > recorded.size()) break;
    double product = 0, recordedEnergy = 0, clipEnergy = 0;
    for (std::size_t i = 0; i < length; ++i) {
      const double heard = recorded[at + i],
                   played = clip.samples[i * static_cast<std::size_t>(clip.channels)];
      product += heard * played;
      recordedEnergy += heard * heard;
      clipEnergy += played * played;
    }
    if (recordedEnergy > 0 && clipEnergy > 0)
      best = std::max(best, product / std::sqrt(recordedEnergy * clipEnergy));
  }
  return best;
}

// The frame of the first trace line with this event, from the trace file's own frame numbers.
std::optional<int> FirstFrameOf(const fs::path& trace, std::string_view event) {
  std::istringstream lines(ReadText(trace).value_or(""));
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    if (parsed.is_object() && parsed.value("event", "") == event) return parsed.value("frame", -1);
  }
  return std::nullopt;
}

class SettingsAudioFixture : public SettingsFixture {
 protected:
  // A real-time run whose output is recorded; returns the recording.
  std::optional<WavClip> RecordRun(const TouchScript& script, int frames) {
    const fs::path recording = Folder() / ("recording-" + std::to_string(++_recordings) + ".wav");
    const fs::path settings = fs::path(recording).concat(".conf");
    std::ofstream(settings) << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\n"
                            << "frequency = " << kRate << "\n[wave]\nfile = " << recording.string() << "\n";
    _lastTrace = NextTraceFile();
    RunScripted(script, frames, {}, {"--real-time"},
                {{"ALSOFT_DRIVERS", "wave"}, {"ALSOFT_CONF", settings.string()}});
    std::optional<WavClip> recorded = ReadWav(recording);
    if (!recorded) return recorded;
    EXPECT_EQ(recorded->sampleRate, kRate);
    EXPECT_EQ(recorded->channels, 2);
    // The output ran for the whole run: at least as long as its frames.
    EXPECT_GE(recorded->Seconds(), frames * kFrameSeconds - 0.05) << "the recording is cut short";
    return recorded;
  }
  const fs::path& LastTrace() const { return _lastTrace; }

 private:
  int _recordings = 0;
  fs::path _lastTrace;
};

struct ClickCase {
  const char* name;
  int storedSound;  // the "Sound" value a previous run left
  bool heard;
};
void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class ClickSound : public SettingsAudioFixture, public testing::WithParamInterface<ClickCase> {};

TEST_P(ClickSound, TheSettingsButtonClicksOnlyWithSoundOn) {
  constexpr int kTapFrame = 30, kRunFrames = 80;  // the click is released at frame 32 and lasts half a second
  const std::optional<UiElement> settingsButton = SettingsButton();
  ASSERT_TRUE(settingsButton);
  // Music off, so that the click is all there is to hear.
  StoreIntegers({{"Sound", GetParam().storedSound}, {"Music", 0}});

  const std::optional<WavClip> recording =
      RecordRun(TouchScript{}.Tap(kTapFrame, *settingsButton), kRunFrames);
  ASSERT_TRUE(recording);
  const std::vector<double> heard = LeftChannel(*recording);
  const auto span = AudibleSpan(heard);
  if (!GetParam().heard) {
    EXPECT_FALSE(span) << "sound at " << static_cast<double>(span->first) / kRate << " s with the sound off";
    return;
  }
  ASSERT_TRUE(span) << "the click is not heard";
  // Start-up and shutdown together take the recording's length beyond the frames' time.
  const double slack = recording->Seconds() - kRunFrames * kFrameSeconds + 0.1;
  const double onset = static_cast<double>(span->first) / kRate;
  const double release = (kTapFrame + 2) * kFrameSeconds;
  EXPECT_GE(onset, release - 0.05) << "sound before the tap";
  // Under load a frame before the tap can stall and the loop then catches up: half a second of room.
  EXPECT_LE(onset, release + slack + 0.5) << "the click comes late";

  const std::optional<WavClip> clip = ReadShipped("button.ogg");
  ASSERT_TRUE(clip);
  EXPECT_GT(Likeness(heard, *clip, span->first, kRate / 100), 0.9) << "what is heard is not the button click";
  const double heardSeconds = static_cast<double>(span->second - span->first) / kRate;
  EXPECT_LE(heardSeconds, clip->Seconds() + 0.02) << "more than one click, or another sound";
}

INSTANTIATE_TEST_SUITE_P(Switch, ClickSound,
                         testing::Values(ClickCase{"SoundOn", 1, true}, ClickCase{"SoundOff", 0, false},
                                         ClickCase{"AnyNonZeroIsOn", 5, true}),
                         CaseName<ClickCase>);

TEST_F(SettingsAudioFixture, MusicPlaysFromTheFirstLevelStartUntilSwitchedOff) {
  constexpr int kMusicTapFrame = 60, kRunFrames = 100;
  const std::optional<UiElement> settingsButton = SettingsButton();
  ASSERT_TRUE(settingsButton);
  const std::optional<UiElement> musicButton =
      FindElement(OpenSettings(*settingsButton).interface, kMusicButton);
  ASSERT_TRUE(musicButton);
  // Sound off, so that the taps make no clicks; music as a first run has it (on by the remote default).
  StoreIntegers({{"Sound", 0}});

  const std::optional<WavClip> recording =
      RecordRun(TouchScript{}.Tap(kOpenFrame, *settingsButton).Tap(kMusicTapFrame, *musicButton), kRunFrames);
  ASSERT_TRUE(recording);
  EXPECT_EQ(StoredIntegers()["Music"], 0);
  const std::optional<int> levelStart = FirstFrameOf(LastTrace(), "OnLevelStarted");
  ASSERT_TRUE(levelStart) << "no level started";

  const std::vector<double> heard = LeftChannel(*recording);
  const auto span = AudibleSpan(heard);
  ASSERT_TRUE(span) << "no music";
  // From the level start to the switch's release, whatever the start-up took. Pacing never runs ahead of
  // 60 frames per second; on a loaded machine frames may also take longer than their 1/60 s, so only the
  // lower bound is firm.
  const double played = static_cast<double>(span->second - span->first) / kRate;
  const double framesBetween = (kMusicTapFrame + 2 - *levelStart) * kFrameSeconds;
  EXPECT_GE(played, framesBetween - 0.3);
  EXPECT_LT(LongestSilence(heard, span->first, span->second), 0.05) << "the music breaks off";
  // It stays off until the end.
  const double silentAfter = static_cast<double>(heard.size() - span->second) / kRate;
  EXPECT_GE(silentAfter, (kRunFrames - kMusicTapFrame - 2) * kFrameSeconds - 0.1);

  const std::optional<WavClip> music = ReadShipped("music.ogg");
  ASSERT_TRUE(music);
  EXPECT_GT(music->Seconds(), played) << "the loop restarted within the recording, or another clip played";
}

}  // namespace
}  // namespace pb::e2e

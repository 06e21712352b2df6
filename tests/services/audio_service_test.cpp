/*
 * Exercises AudioService against a fake audio device, so that what plays, at which volume and how
 * often it was started can be read back. Sounds are triggered by direct calls or by raising events
 * on real level services, while settings and remote values decide whether they are heard and from
 * which configuration. The first tests hand the service finished clips. The later ones give it
 * file paths and pump the asset loader, to check what happens when a sound is wanted before its
 * clip is there. In both modes the settings are initialized first, then the service is made and
 * initialized.
 */
#include "services/audio_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/remote_configs_service.h"
#include "levels/classic_level_service.h"
#include "levels/large_levels_configs.h"
#include "levels/large_levels_service.h"
#include "levels/level_sequence.h"
#include "platform/asset_loader.h"
#include "platform/audio/audio_source.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/error_log.h"
#include "platform/preferences_store.h"
#include "platform/vantor/vantor.h"
#include "platform/vantor/vantor_stand_in.h"
#include "services/settings_service.h"
#include "tests/platform/audio/fake_audio_device.h"
#include "tests/services/audio_test_files.h"
#include "tests/support/temp_folder.h"

namespace pb {
namespace {

using testing::FakeAudioDevice;
using testing::FakeVoiceRecord;
using testing::MakeTestClip;
using testing::PumpFrames;

// A configuration whose every clip is named after the configuration and its field, with volumes of its own.
AudioConfigClips MakeConfig(const std::string& prefix, float drawingVolume) {
  // Clip names join the prefix and the field, as in "default drawing", so a check on the name
  // proves both the configuration and the clip. The volumes differ from one another so that a
  // mix-up between fields shows. No clip is set for failSound or hintClip.
  AudioConfigClips clips;
  AudioConfig& config = clips.config;
  config.levelWonVolume = 0.81f;
  config.buttonUISoundVolume = 0.62f;
  config.colorButtonUIVolume = 0.63f;
  config.borderStepWonVolume = 0.74f;
  config.coloringStepWonVolume = 0.75f;
  config.nextLevelVolume = 0.76f;
  config.drawingVolume = drawingVolume;
  config.coloringVolume = 0.35f;
  config.musicVolume = 0.5f;
  clips.levelWonSound = MakeTestClip(prefix + " win");
  clips.buttonUISound = MakeTestClip(prefix + " button");
  clips.colorButtonUISound = MakeTestClip(prefix + " colour button");
  clips.borderStepWonSound = MakeTestClip(prefix + " border step");
  clips.coloringStepWonSound = MakeTestClip(prefix + " colouring step");
  clips.nextLevelSound = MakeTestClip(prefix + " next level");
  clips.drawingClip = MakeTestClip(prefix + " drawing");
  clips.coloringClip = MakeTestClip(prefix + " colouring");
  clips.backgroundMusic = MakeTestClip(prefix + " music");
  return clips;
}

// The sources in the order the service makes them, which is the order of the fake device's voices.
enum SourceIndex { gameSounds = 0, uiSounds = 1, music = 2, drawing = 3 };

// The audio service over a fake device, with real level services (only their events are used), settings
// over a store in memory and the remote configuration served by the SDK stand-in.
class AudioServiceTest : public ::testing::Test {
 protected:
  // The container is built with the engine as its only registration, and the remote values start
  // with music on.
  AudioServiceTest() {
    _container.RegisterInstance<Engine>(engine);
    _container.Build();
    Configure({});
  }
  ~AudioServiceTest() override {
    engine.DestroyAllObjects();
    Vantor::Install(nullptr);
  }

  // Music is on in the shipped remote configuration; a test's own values come after and win.
  void Configure(const std::vector<std::pair<std::string, std::string>>& values) {
    // The default is placed first because a later entry wins: Configure with gameplay_musicState
    // set to 0 produces two entries for that key, and the music is off.
    std::vector<std::pair<std::string, std::string>> overrides = {{"gameplay_musicState", "1"}};
    overrides.insert(overrides.end(), values.begin(), values.end());
    Vantor::Install(nullptr);
    _standIn = std::make_unique<VantorStandIn>(VantorStandInSettings{.overrides = std::move(overrides)});
    Vantor::Install(_standIn.get());
  }

  // Makes the service from finished clips, so each sound is available at once. Calling it again in
  // one test replaces the earlier service, and references to that one are then no longer valid.
  AudioService& Start() {
    settings.Initialize();
    _service = std::make_unique<AudioService>(classic, large, settings, _remote, engine, device,
                                              MakeConfig("default", 0.8f), MakeConfig("corvane", 0.6f));
    _service->Initialize();
    return *_service;
  }
  // As the game does: the configurations are the files "default.json" and "corvane.json" in `audioFolder`,
  // loaded in the background (each frame completes the loads started before it).
  AudioService& StartLoading() {
    settings.Initialize();
    _service = std::make_unique<AudioService>(classic, large, settings, _remote, engine, device, assets,
                                              audioFolder / "default.json", audioFolder / "corvane.json");
    _service->Initialize();
    return *_service;
  }
  // A clip loaded from disk is named by its full path, so expected names are built with this and
  // not with the short names of MakeConfig.
  std::string File(const std::string& name) const { return (audioFolder / name).string(); }

  AudioSource& Source(SourceIndex index) const {
    // The order must match SourceIndex. The pointers become null once the engine has destroyed the
    // sources, so this must not be called after DestroyAllObjects unless a new service has been
    // started.
    AudioSource* sources[] = {_service->AudioSourceSounds(), _service->AudioSourceForUi(),
                              _service->AudioSourceForMusic(), _service->AudioSourceForDrawing()};
    return *sources[index];
  }
  // The device keeps the records of destroyed voices, so the index fits only the first service
  // started on it. A test that starts a second one should look at Source instead.
  FakeVoiceRecord& Voice(SourceIndex index) const { return *device.Voices().at(index); }
  std::string PlayingClip(SourceIndex index) const {
    // A stopped or paused source still holds its clip, so the name is reported only while it
    // plays.
    return Source(index).IsPlaying() ? Source(index).clip()->name : "(silent)";
  }

  Engine engine;
  // Members are destroyed in reverse order of declaration, so the engine, device and loader
  // declared here outlive the service, which is declared last.
  FakeAudioDevice device;
  PreferencesStore preferences;
  testing::TempFolder folder{"pb-audio-service"};
  const std::filesystem::path audioFolder = folder / "audio";
  AssetLoader assets{AssetLoader::Completion::deterministic};

 private:
  // These come before the level services and settings because those are constructed from them.
  Container _container;
  std::unique_ptr<VantorStandIn> _standIn;
  RemoteConfigsService _remote;
  LevelSequence _sequence;
  LargeLevelsConfigs _largeConfigs;

 public:
  // Public because the lambdas in the case tables are not members of the fixture and still need to
  // raise events and flip settings.
  ClassicLevelService classic{_container, _remote, _sequence, preferences};
  LargeLevelsService large{_largeConfigs, _container, _remote};
  SettingsService settings{_remote, preferences};

 private:
  // Last member, so it is destroyed before the level services, settings and device it was given.
  std::unique_ptr<AudioService> _service;
};

TEST_F(AudioServiceTest, MakesItsSourcesUnderAHolderThatSurvivesSceneLoads) {
  AudioService& audio = Start();
  GameObject* holder = audio.SoundMusicHolder();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->name(), "Sounds And Music");
  EXPECT_EQ(holder->parent(), nullptr);
  std::vector<std::string> children;
  for (const auto& child : holder->children()) children.push_back(child->name());
  EXPECT_EQ(children, (std::vector<std::string>{"Game Sounds", "UISounds", "MusicSource", "DrawingSounds"}));
  for (SourceIndex index : {gameSounds, uiSounds, music, drawing}) {
    // Ties each accessor to the child at the same index, so the names checked above belong to the
    // sources the other tests use.
    EXPECT_EQ(&Source(index).gameObject(), holder->children()[static_cast<std::size_t>(index)].get());
    EXPECT_FALSE(Source(index).IsPlaying()) << index;
  }
  EXPECT_FALSE(Source(gameSounds).loop());
  EXPECT_FALSE(Source(uiSounds).loop());
  EXPECT_TRUE(Source(music).loop());
  EXPECT_FLOAT_EQ(Source(music).volume(), 0.5f);
  EXPECT_TRUE(Source(drawing).loop());
  EXPECT_FLOAT_EQ(Source(drawing).volume(), 0.8f);
  // The drawing loop has its clip and volume from initialization on, before any path is drawn.
  EXPECT_EQ(Source(drawing).clip()->name, "default drawing");

  // Loading another scene would take an ordinary object with it; the holder has to be the same
  // object afterwards and live in the persistent scene.
  engine.RegisterScene("Game", [](Scene& scene) { scene.CreateObject("Board"); });
  engine.LoadSceneNow("Game");
  EXPECT_EQ(audio.SoundMusicHolder(), holder);
  EXPECT_EQ(&holder->scene(), &engine.persistentScene());
}

TEST_F(AudioServiceTest, AnyNonZeroRemoteIndexChoosesTheSecondConfiguration) {
  struct Case {
    const char* index;
    const char* buttonClip;
  };
  // Values past the second configuration and negative ones are not rejected or clamped to the
  // first: 2 and -3 choose the same set as 1.
  for (const Case& c : {Case{"0", "default button"}, Case{"1", "corvane button"}, Case{"2", "corvane button"},
                        Case{"-3", "corvane button"}}) {
    SCOPED_TRACE(c.index);
    // Removes the sources of the previous round, and the remote value is then replaced before
    // Start, so the new service is made with the index under test.
    engine.DestroyAllObjects();
    Configure({{"gameplay_audioConfigIndex", c.index}});
    AudioService& audio = Start();
    audio.ButtonUISound();
    EXPECT_EQ(PlayingClip(uiSounds), c.buttonClip);
  }
}

TEST_F(AudioServiceTest, MusicStartsAtTheFirstClassicLevelStartAndIsNeverRestarted) {
  Start();
  // A large level does not start the music; only the classic event does.
  large.OnLevelStarted.Raise();
  EXPECT_FALSE(Source(music).IsPlaying());
  classic.OnLevelStarted.Raise();
  EXPECT_EQ(PlayingClip(music), "default music");
  classic.OnLevelStarted.Raise();
  classic.OnLevelStarted.Raise();
  // Three level starts, one start of the voice: a level start while the music plays leaves it
  // where it is.
  EXPECT_EQ(Voice(music).starts, 1);
}

TEST_F(AudioServiceTest, TheMusicSwitchStopsAndRestartsTheMusicAtOnce) {
  Start();
  settings.SetIsMusicOn(false);
  // With the switch off a level start stays silent, and switching on afterwards is enough to begin
  // without another level start.
  classic.OnLevelStarted.Raise();
  EXPECT_FALSE(Source(music).IsPlaying());
  settings.SetIsMusicOn(true);
  EXPECT_EQ(PlayingClip(music), "default music");
  settings.SetIsMusicOn(false);
  EXPECT_FALSE(Source(music).IsPlaying());
  settings.SetIsMusicOn(true);
  EXPECT_TRUE(Source(music).IsPlaying());
  // One start for each time the switch was turned on; the level start in between added none.
  EXPECT_EQ(Voice(music).starts, 2);
}

TEST_F(AudioServiceTest, AFirstRunWithTheRemoteMusicOffPlaysNoMusic) {
  Configure({{"gameplay_musicState", "0"}});
  Start();
  classic.OnLevelStarted.Raise();
  EXPECT_FALSE(Source(music).IsPlaying());
  // The remote value becomes the stored setting on a first run. The fallback of -1 tells a stored
  // 0 from a key that was not written.
  EXPECT_EQ(preferences.GetInt("Music", -1), 0);
}

// One sound, however it is triggered: play either calls the service or raises a level event, and
// the rest says which source should carry which clip at which volume.
struct SoundCase {
  const char* label;
  void (*play)(AudioServiceTest&, AudioService&);
  SourceIndex source;
  const char* clip;  // nullptr: nothing plays
  float volume;
};

// Rows for direct calls ignore the fixture and rows for events ignore the service. The last two
// raise large mode events that must stay silent, although the classic next level event does have a
// sound.
const SoundCase kSoundCases[] = {
    {"button", [](AudioServiceTest&, AudioService& a) { a.ButtonUISound(); }, uiSounds, "default button",
     0.62f},
    {"colour button", [](AudioServiceTest&, AudioService& a) { a.ColorButtonUISound(); }, uiSounds,
     "default colour button", 0.63f},
    {"border step", [](AudioServiceTest&, AudioService& a) { a.StepWonSound(true); }, gameSounds,
     "default border step", 0.74f},
    {"colouring step", [](AudioServiceTest&, AudioService& a) { a.StepWonSound(false); }, gameSounds,
     "default colouring step", 0.75f},
    {"classic next level", [](AudioServiceTest& t, AudioService&) { t.classic.OnNextLevelClicked.Raise(); },
     gameSounds, "default next level", 0.76f},
    {"classic win", [](AudioServiceTest& t, AudioService&) { t.classic.OnLevelWon.Raise(); }, gameSounds,
     "default win", 0.81f},
    {"large win", [](AudioServiceTest& t, AudioService&) { t.large.OnLevelWon.Raise(); }, gameSounds,
     "default win", 0.81f},
    {"large next level", [](AudioServiceTest& t, AudioService&) { t.large.OnNextLevelClicked.Raise(); },
     gameSounds, nullptr, 0},
    {"large step", [](AudioServiceTest& t, AudioService&) { t.large.OnNextStepClicked.Raise(); }, gameSounds,
     nullptr, 0},
};

TEST_F(AudioServiceTest, EachSoundPlaysItsClipAtItsVolumeOnItsSource) {
  AudioService& audio = Start();
  for (const SoundCase& c : kSoundCases) {
    SCOPED_TRACE(c.label);
    // Silences both sources before each row, so that anything playing afterwards was started by
    // this row.
    for (SourceIndex index : {gameSounds, uiSounds}) Source(index).Stop();
    c.play(*this, audio);
    if (c.clip == nullptr) {
      // A silent row has no source of its own to check, so both are checked.
      EXPECT_FALSE(Source(gameSounds).IsPlaying());
      EXPECT_FALSE(Source(uiSounds).IsPlaying());
      continue;
    }
    EXPECT_EQ(PlayingClip(c.source), c.clip);
    EXPECT_FLOAT_EQ(Source(c.source).volume(), c.volume);
    // The sound must also not leak onto the other source.
    EXPECT_FALSE(Source(c.source == uiSounds ? gameSounds : uiSounds).IsPlaying());
  }
}

TEST_F(AudioServiceTest, SoundOffSilencesEverySoundButDoesNotCutOneThatPlays) {
  AudioService& audio = Start();
  // Started while sound is still on, to see whether turning the switch off cuts it.
  audio.StepWonSound(true);
  settings.SetIsSoundOn(false);
  EXPECT_EQ(PlayingClip(gameSounds), "default border step");
  // Runs the whole table with the switch off. Several rows use the same source, so one that got
  // through would replace the border step clip or raise its start count above 1.
  for (const SoundCase& c : kSoundCases) c.play(*this, audio);
  audio.DrawingSound();
  EXPECT_EQ(PlayingClip(gameSounds), "default border step");
  EXPECT_EQ(Voice(gameSounds).starts, 1);
  EXPECT_FALSE(Source(uiSounds).IsPlaying());
  EXPECT_FALSE(Source(drawing).IsPlaying());
  // The music has its own switch.
  classic.OnLevelStarted.Raise();
  EXPECT_TRUE(Source(music).IsPlaying());
}

TEST_F(AudioServiceTest, ANewSoundReplacesTheOneOnItsSource) {
  AudioService& audio = Start();
  audio.ButtonUISound();
  audio.ColorButtonUISound();
  EXPECT_EQ(PlayingClip(uiSounds), "default colour button");
  audio.ColorButtonUISound();
  // Button, colour button, colour button again: repeating a clip that already plays starts it
  // afresh and does not let it run on.
  EXPECT_EQ(Voice(uiSounds).starts, 3);
}

TEST_F(AudioServiceTest, TheDrawingLoopStartsOncePausesAndResumesWhereItStopped) {
  AudioService& audio = Start();
  // Pausing a loop that has not started must do nothing; a paused state here would turn the first
  // start into a resume.
  audio.PauseDrawingSound();
  EXPECT_FALSE(Source(drawing).IsPaused());
  audio.DrawingSound();
  audio.DrawingSound();
  EXPECT_EQ(PlayingClip(drawing), "default drawing");
  // The second call finds the loop playing and leaves it alone, so it can be called repeatedly
  // while a path is drawn.
  EXPECT_EQ(Voice(drawing).starts, 1);
  audio.PauseDrawingSound();
  EXPECT_TRUE(Source(drawing).IsPaused());
  audio.DrawingSound();
  EXPECT_TRUE(Source(drawing).IsPlaying());
  EXPECT_EQ(Voice(drawing).starts, 1);
  // The start count stays at 1 and a resume is counted instead, which shows that the loop went on
  // from its position and did not begin again.
  EXPECT_EQ(Voice(drawing).resumes, 1);
}

TEST_F(AudioServiceTest, TheDrawingClipFollowsThePathKindWhateverTheSoundSwitch) {
  AudioService& audio = Start();
  // Clip and volume are prepared even while sound is off, so the loop is already right when the
  // switch is turned on again.
  settings.SetIsSoundOn(false);
  audio.ChangeDrawingClip(false);
  EXPECT_EQ(Source(drawing).clip()->name, "default colouring");
  EXPECT_FLOAT_EQ(Source(drawing).volume(), 0.35f);
  audio.ChangeDrawingClip(true);
  EXPECT_EQ(Source(drawing).clip()->name, "default drawing");
  EXPECT_FLOAT_EQ(Source(drawing).volume(), 0.8f);
}

TEST_F(AudioServiceTest, TheDrawingVolumeIsTheSpeedCappedByTheConfiguredVolume) {
  AudioService& audio = Start();
  settings.SetIsSoundOn(false);  // not subject to the switch
  struct Case {
    float speed;
    float volume;
  };
  // The result is the smaller of the speed and the configured 0.8: a speed of 0.3 gives 0.3, 2.0
  // is held at 0.8, and 0 makes the loop inaudible.
  for (const Case& c : {Case{0.3f, 0.3f}, Case{2.0f, 0.8f}, Case{0.8f, 0.8f}, Case{0.0f, 0.0f}}) {
    audio.ChangeDrawingVolume(c.speed);
    EXPECT_FLOAT_EQ(Source(drawing).volume(), c.volume) << c.speed;
  }
}

TEST_F(AudioServiceTest, OnceTheEngineDestroysTheSourcesEverySoundIsANoOp) {
  AudioService& audio = Start();
  // The service outlives its sources here, as it can when the engine clears its objects first. Its
  // accessors then return null, and each later call and event has to cope with that.
  engine.DestroyAllObjects();
  EXPECT_EQ(audio.SoundMusicHolder(), nullptr);
  EXPECT_EQ(audio.AudioSourceForMusic(), nullptr);
  for (const SoundCase& c : kSoundCases) c.play(*this, audio);
  audio.DrawingSound();
  audio.PauseDrawingSound();
  audio.ChangeDrawingClip(false);
  audio.ChangeDrawingVolume(0.2f);
  classic.OnLevelStarted.Raise();
  settings.SetIsMusicOn(false);
  settings.SetIsMusicOn(true);
  // The records stay in the device after their voices are gone, so this confirms that all of them
  // were released and none was made anew by the calls above.
  for (const auto& voice : device.Voices()) EXPECT_TRUE(voice->destroyed);
}

// The clips as the game has them: still loading at start-up.
using LateAudioServiceTest = AudioServiceTest;

TEST_F(LateAudioServiceTest, ASoundAskedForBeforeItsClipArrivesIsSkippedSilently) {
  testing::WriteAudioConfig(audioFolder, "default", 0.8f);
  ErrorLogCapture log;
  AudioService& audio = StartLoading();
  // The first pass runs before anything has loaded and its pump brings the configuration. The
  // second runs with volumes but no clips, and its pump brings the short clips, so the checks
  // after the loop find them ready.
  for (int frame = 0; frame < 2; ++frame) {  // nothing yet, then only the configuration
    SCOPED_TRACE(frame);
    audio.ButtonUISound();
    audio.StepWonSound(true);
    audio.ChangeDrawingClip(true);
    audio.DrawingSound();
    for (SourceIndex index : {gameSounds, uiSounds, drawing}) EXPECT_FALSE(Source(index).IsPlaying());
    PumpFrames(assets, 1);
  }
  EXPECT_FLOAT_EQ(Source(drawing).volume(), 0.8f) << "the configuration's volumes came first";
  // The requests made too early are not queued. The sounds are asked for again here, and only then
  // do they play.
  audio.ButtonUISound();
  audio.StepWonSound(true);
  audio.DrawingSound();
  EXPECT_EQ(PlayingClip(uiSounds), File("default-buttonUISound.wav"));
  EXPECT_EQ(PlayingClip(gameSounds), File("default-borderStepWonSound.wav"));
  EXPECT_EQ(PlayingClip(drawing), File("default-drawingClip.wav"));
  // A clip that is merely late is not an error, so nothing may have been logged.
  EXPECT_THAT(log.Lines(), ::testing::IsEmpty());
}

TEST_F(LateAudioServiceTest, TheDrawingLoopOfThePathBeingDrawnIsSetWhenItArrives) {
  testing::WriteAudioConfig(audioFolder, "default");
  AudioService& audio = StartLoading();
  // The service has to remember the kind of path. If it did not, the arriving clips would leave
  // the source on the drawing loop it starts with.
  audio.ChangeDrawingClip(false);  // a colouring path, before any clip is here
  PumpFrames(assets, 3);
  audio.DrawingSound();
  EXPECT_EQ(PlayingClip(drawing), File("default-coloringClip.wav"));
}

// What happens between the start of loading and the arrival of the music clip, and whether music
// should be heard in the end.
struct MusicArrivalCase {
  const char* name;
  void (*beforeArrival)(AudioServiceTest&);
  bool heard;
};
// GoogleTest finds this function by its name and the argument's type, and uses it to print the
// parameter; without it the struct would be shown as raw bytes.
void PrintTo(const MusicArrivalCase& c, std::ostream* out) { *out << c.name; }

// Adds a parameter to the existing fixture, so the cases share its helpers and its loading mode.
class MusicArrival : public AudioServiceTest, public ::testing::WithParamInterface<MusicArrivalCase> {};

TEST_P(MusicArrival, MusicAskedForBeforeItsClipArrivesStartsOnArrivalUnlessSwitchedOff) {
  testing::WriteAudioConfig(audioFolder, "default");
  StartLoading();
  GetParam().beforeArrival(*this);
  // Whatever was asked for, nothing can play yet, because no frame has been pumped.
  EXPECT_FALSE(Source(music).IsPlaying());
  // Configuration, short clips and music take a frame each, and the fourth is spare.
  PumpFrames(assets, 4);
  if (GetParam().heard) {
    EXPECT_EQ(PlayingClip(music), File("default-backgroundMusic.wav"));
    // A remembered request leads to a single start when the clip arrives.
    EXPECT_EQ(Voice(music).starts, 1);
    EXPECT_FLOAT_EQ(Source(music).volume(), 0.5f);
  } else {
    EXPECT_FALSE(Source(music).IsPlaying());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MusicArrival,
    ::testing::Values(MusicArrivalCase{"LevelStarted",
                                       [](AudioServiceTest& test) { test.classic.OnLevelStarted.Raise(); },
                                       true},
                      MusicArrivalCase{"SwitchedOn",
                                       [](AudioServiceTest& test) {
                                         // Music is on by default here, so it is switched off
                                         // first to make the next call a real change. No level is
                                         // started: the switch alone counts as asking for music.
                                         test.settings.SetIsMusicOn(false);
                                         test.settings.SetIsMusicOn(true);
                                       },
                                       true},
                      MusicArrivalCase{"SwitchedOffAgain",
                                       [](AudioServiceTest& test) {
                                         test.classic.OnLevelStarted.Raise();
                                         // Withdraws the request made by the level start, so the
                                         // clip arrives and stays silent.
                                         test.settings.SetIsMusicOn(false);
                                       },
                                       false},
                      MusicArrivalCase{"NotAskedFor", [](AudioServiceTest&) {}, false}),
    [](const ::testing::TestParamInfo<MusicArrivalCase>& param) { return std::string(param.param.name); });

TEST_F(LateAudioServiceTest, OnlyTheSetInUseIsReadAndTheOtherOnceSwitchedTo) {
  testing::WriteAudioConfig(audioFolder, "default", 0.8f);
  // No second set on disk yet: reading it now would log its absence.
  ErrorLogCapture log;
  AudioService& audio = StartLoading();
  classic.OnLevelStarted.Raise();
  PumpFrames(assets, 4);
  // An attempt to read the absent second set would have left a line here.
  EXPECT_THAT(log.Lines(), ::testing::IsEmpty());
  EXPECT_EQ(PlayingClip(music), File("default-backgroundMusic.wav"));

  // The second set is written only now, just before the switch, so its loading has to begin with
  // UseAudioConfig.
  testing::WriteAudioConfig(audioFolder, "corvane", 0.6f);
  audio.UseAudioConfig(1);
  EXPECT_FALSE(Source(music).IsPlaying()) << "the first set's music goes on after the switch";
  // One frame brings the new configuration, and its drawing volume applies before any of its clips
  // are there.
  PumpFrames(assets, 1);
  EXPECT_FLOAT_EQ(Source(drawing).volume(), 0.6f);
  // The short clips and the music follow in the next frames. The music starts without a new level
  // start, because the earlier request still stands.
  PumpFrames(assets, 3);
  EXPECT_EQ(PlayingClip(music), File("corvane-backgroundMusic.wav"));
  audio.ButtonUISound();
  EXPECT_EQ(PlayingClip(uiSounds), File("corvane-buttonUISound.wav"));

  // The first set stays loaded: switching back needs no frame.
  audio.UseAudioConfig(0);
  EXPECT_EQ(PlayingClip(music), File("default-backgroundMusic.wav"));
  EXPECT_FLOAT_EQ(Source(drawing).volume(), 0.8f);
  // Choosing the set already in use must not restart its music.
  audio.UseAudioConfig(0);
  // First set, second set, first set again: three starts, with none added by the repeated call.
  EXPECT_EQ(Voice(music).starts, 3);
  EXPECT_THAT(log.Lines(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace pb

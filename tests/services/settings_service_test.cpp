#include "services/settings_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/remote_configs_service.h"
#include "platform/preferences_store.h"
#include "platform/vantor/vantor.h"
#include "platform/vantor/vantor_stand_in.h"
#include "tests/support/temp_folder.h"

namespace pb {
namespace {

// The service over a preferences file that a test can reopen, as a later run of the game would, with the
// remote music state served by the SDK stand-in.
class SettingsServiceTest : public ::testing::Test {
 protected:
  ~SettingsServiceTest() override { Vantor::Install(nullptr); }

  void UseRemoteMusicState(int state) {
    // A second call in one test replaces _standIn and destroys the old object, so that one is
    // uninstalled first.
    Vantor::Install(nullptr);
    _standIn = std::make_unique<VantorStandIn>(
        VantorStandInSettings{.overrides = {{"gameplay_musicState", std::to_string(state)}}});
    Vantor::Install(_standIn.get());
  }

  // A new run: the store read back from its file and a new service initialised over it.
  SettingsService& StartRun() {
    // The service goes before the store it refers to. References returned by an earlier StartRun
    // are dangling from here on.
    _service.reset();
    _preferences = std::make_unique<PreferencesStore>(_folder / "preferences.json");
    _service = std::make_unique<SettingsService>(_remote, *_preferences);
    _service->Initialize();
    return *_service;
  }

  PreferencesStore& Preferences() { return *_preferences; }

 private:
  // Members are destroyed in reverse order, so the service goes first, then the store, and the
  // folder holding its file last.
  testing::TempFolder _folder{"pb-settings"};
  std::unique_ptr<VantorStandIn> _standIn;
  RemoteConfigsService _remote;
  std::unique_ptr<PreferencesStore> _preferences;
  std::unique_ptr<SettingsService> _service;
};

TEST_F(SettingsServiceTest, SwitchesAreOnByDefaultAndPersistAcrossRuns) {
  UseRemoteMusicState(1);
  SettingsService& first = StartRun();
  EXPECT_TRUE(first.IsSoundOn());
  EXPECT_TRUE(first.IsMusicOn());
  EXPECT_TRUE(first.IsVibroOn());
  first.SetIsSoundOn(false);
  first.SetIsMusicOn(false);
  first.SetIsVibroOn(false);

  // From here first must not be used; its service is gone.
  SettingsService& second = StartRun();
  EXPECT_FALSE(second.IsSoundOn());
  EXPECT_FALSE(second.IsMusicOn());
  EXPECT_FALSE(second.IsVibroOn());
  // The default -1 tells a stored 0 from a missing key. The keys are spelled out, so renaming one,
  // which would lose players' saved settings, fails here.
  EXPECT_EQ(Preferences().GetInt("Sound", -1), 0);
  EXPECT_EQ(Preferences().GetInt("Music", -1), 0);
  EXPECT_EQ(Preferences().GetInt("Vibration", -1), 0);
  second.SetIsVibroOn(true);
  EXPECT_TRUE(StartRun().IsVibroOn());
  EXPECT_EQ(Preferences().GetInt("Vibration", -1), 1);
}

TEST_F(SettingsServiceTest, AnyStoredValueOtherThanZeroReadsAsOn) {
  UseRemoteMusicState(1);
  SettingsService& settings = StartRun();
  struct Case {
    int stored;
    bool on;
  };
  // The values are written past the setters, so the getters must read the store each time and not
  // a copy. The -1 shows that the test is for non-zero, not for positive.
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{5, true}, Case{-1, true}}) {
    for (const char* key :
         {SettingsService::SoundKey, SettingsService::MusicKey, SettingsService::VibrationKey})
      Preferences().SetInt(key, c.stored);
    EXPECT_EQ(settings.IsSoundOn(), c.on) << c.stored;
    EXPECT_EQ(settings.IsMusicOn(), c.on) << c.stored;
    EXPECT_EQ(settings.IsVibroOn(), c.on) << c.stored;
  }
}

TEST_F(SettingsServiceTest, EachSwitchRaisesOnlyItsOwnEventWithTheNewState) {
  UseRemoteMusicState(1);
  SettingsService& settings = StartRun();
  // One list for all three events, so it shows their order and any event raised by the wrong
  // switch.
  std::vector<std::string> heard;
  auto sound = settings.OnSoundStateChanged.Subscribe(
      [&](bool on) { heard.push_back("sound " + std::to_string(on)); });
  auto music = settings.OnMusicStateChanged.Subscribe(
      [&](bool on) { heard.push_back("music " + std::to_string(on)); });
  auto vibro = settings.OnVibroStateChanged.Subscribe(
      [&](bool on) { heard.push_back("vibro " + std::to_string(on)); });
  // The listener sees the store already written.
  auto check = settings.OnSoundStateChanged.Subscribe([&](bool on) { EXPECT_EQ(settings.IsSoundOn(), on); });
  settings.SetIsSoundOn(false);
  settings.SetIsMusicOn(false);
  settings.SetIsVibroOn(false);
  settings.SetIsSoundOn(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"sound 0", "music 0", "vibro 0", "sound 1"}));
}

TEST_F(SettingsServiceTest, TheRemoteMusicStateDecidesTheFirstRunOnly) {
  UseRemoteMusicState(0);
  EXPECT_FALSE(StartRun().IsMusicOn());
  EXPECT_EQ(Preferences().GetInt("Music", -1), 0);
  // The first run stores only the music state; the other two switches are on without a key.
  EXPECT_FALSE(Preferences().HasKey("Sound"));
  EXPECT_FALSE(Preferences().HasKey("Vibration"));

  // The player turns music on; later runs keep it whatever the remote value.
  StartRun().SetIsMusicOn(true);
  EXPECT_TRUE(StartRun().IsMusicOn());
  // The reverse case: the remote value says on, but the player's stored off must win.
  UseRemoteMusicState(1);
  StartRun().SetIsMusicOn(false);
  EXPECT_FALSE(StartRun().IsMusicOn());
}

TEST_F(SettingsServiceTest, TheFirstRunAnnouncesTheRemoteMusicState) {
  UseRemoteMusicState(0);
  // StartRun initialises before it returns, too late to subscribe, so this test builds its own
  // service. The new store has no music key yet, which makes this a first run.
  auto preferences = std::make_unique<PreferencesStore>();
  RemoteConfigsService remote;
  SettingsService settings(remote, *preferences);
  std::vector<bool> heard;
  auto music = settings.OnMusicStateChanged.Subscribe([&](bool on) { heard.push_back(on); });
  settings.Initialize();
  EXPECT_EQ(heard, std::vector<bool>{false});
}

}  // namespace
}  // namespace pb

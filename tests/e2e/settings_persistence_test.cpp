// The three switches of the settings window, toggled by scripted taps, are stored under their own keys
// and shown as stored in the next run.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/e2e/settings_fixture.h"

namespace pb::e2e {
namespace {

struct SwitchCase {
  const char* name;
  const char* button;  // the switch's object in the window
  const char* key;     // its preferences key
  const char* icon;    // its on and off icons are "<icon>_on" and "<icon>_off"
};
void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

const SwitchCase kSwitches[] = {
    {"Sound", "SoundButton", "Sound", "sound"},
    {"Music", "MusicButton", "Music", "music"},
    {"Vibration", "VibrationButton", "Vibration", "vibration"},
};

// Which switches the window shows as on (its on icon drawn, its off icon not) and as off (the reverse);
// a switch showing both or neither is reported.
testing::AssertionResult ShowsStates(const std::vector<UiElement>& interface, const std::string& offName) {
  for (const SwitchCase& other : kSwitches) {
    const bool on = IsDrawnUnder(interface, other.button, std::string(other.icon) + "_on");
    const bool off = IsDrawnUnder(interface, other.button, std::string(other.icon) + "_off");
    const bool wantOff = offName == other.name;
    if (on == wantOff || off != wantOff)
      return testing::AssertionFailure() << other.name << " shows on icon " << on << ", off icon " << off
                                         << "; expected " << (wantOff ? "off" : "on");
  }
  return testing::AssertionSuccess();
}

// A stored value other than 0 reads as on; an absent key is on too.
bool StoredOn(const std::map<std::string, int>& stored, const std::string& key) {
  const auto found = stored.find(key);
  return found == stored.end() || found->second != 0;
}

class SettingsPersistence : public SettingsFixture, public testing::WithParamInterface<SwitchCase> {};

TEST_P(SettingsPersistence, ATappedSwitchIsStoredAndShownInTheNextRunAndTapsBackOn) {
  const SwitchCase& toggled = GetParam();
  const std::optional<UiElement> settingsButton = SettingsButton();
  ASSERT_TRUE(settingsButton);

  // A first run: everything is on, and the window shows it.
  const ScriptedRun first = OpenSettings(*settingsButton);
  EXPECT_TRUE(ShowsStates(first.interface, ""));
  const std::optional<UiElement> switchButton = FindElement(first.interface, toggled.button);
  ASSERT_TRUE(switchButton) << toggled.button << " is not drawn in the open window";

  // Tap the switch off: only its own key changes.
  const TouchScript tapOff = TouchScript{}.Tap(kOpenFrame, *settingsButton).Tap(kOpenedFrame, *switchButton);
  const ScriptedRun switchedOff = RunScripted(tapOff, kOpenedFrame + 20);
  EXPECT_TRUE(ShowsStates(switchedOff.interface, toggled.name)) << "right after the tap";
  std::map<std::string, int> stored = StoredIntegers();
  EXPECT_EQ(stored[toggled.key], 0);
  for (const SwitchCase& other : kSwitches)
    if (other.key != std::string(toggled.key)) {
      EXPECT_TRUE(StoredOn(stored, other.key)) << other.key;
    }

  // The next run reads it back: the window opens showing it off, and nothing is rewritten.
  const ScriptedRun reopened = OpenSettings(*settingsButton);
  EXPECT_TRUE(ShowsStates(reopened.interface, toggled.name)) << "in the next run";
  EXPECT_EQ(StoredIntegers(), stored);

  // A tap in a later run turns it back on, and that is kept too.
  RunScripted(tapOff, kOpenedFrame + 20);
  stored = StoredIntegers();
  EXPECT_EQ(stored[toggled.key], 1);
  EXPECT_TRUE(ShowsStates(OpenSettings(*settingsButton).interface, ""));
}

INSTANTIATE_TEST_SUITE_P(Switches, SettingsPersistence, testing::ValuesIn(kSwitches), CaseName<SwitchCase>);

// The remote music state decides only a first run; the player's stored choice wins afterwards.
TEST_F(SettingsFixture, AStoredMusicChoiceOutlivesTheRemoteMusicState) {
  const std::optional<UiElement> settingsButton = SettingsButton();
  ASSERT_TRUE(settingsButton);
  std::error_code ignored;
  std::filesystem::remove_all(DataDir(), ignored);

  RunScripted(TouchScript{}, 5, {}, {"--set", "gameplay_musicState=0"});
  EXPECT_EQ(StoredIntegers()["Music"], 0) << "a first run with the remote music state off";

  StoreIntegers({{"Music", 1}});
  const ScriptedRun later = RunScripted(TouchScript{}.Tap(kOpenFrame, *settingsButton), kOpenedFrame, {},
                                        {"--set", "gameplay_musicState=0"});
  EXPECT_EQ(StoredIntegers()["Music"], 1);
  EXPECT_TRUE(IsDrawnUnder(later.interface, kMusicButton, "music_on"));
}

}  // namespace
}  // namespace pb::e2e

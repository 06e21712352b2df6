/*
 * Checks how the vibration service turns game moments into haptics, using a desktop implementation
 * that counts calls and writes log lines. Taps and the continuous haptic pass through the
 * vibration setting first, while a stop goes through regardless of it. The tests compare the
 * counters with the log, because a stop is counted each time but logged just when it ends a tap.
 */
#include "services/vibration_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/remote_configs_service.h"
#include "levels/classic_level_service.h"
#include "levels/level_sequence.h"
#include "platform/container.h"
#include "platform/haptics.h"
#include "platform/preferences_store.h"
#include "services/settings_service.h"

namespace pb {
namespace {

class VibrationServiceTest : public ::testing::Test {
 protected:
  std::vector<std::string> logged;
  // The callback writes to logged, which is declared earlier and so outlives the haptics.
  DesktopHaptics haptics{[this](std::string_view line) { logged.emplace_back(line); }};
  PreferencesStore preferences;
  RemoteConfigsService remote;
  SettingsService settings{remote, preferences};

 private:
  Container _container;
  LevelSequence _sequence;
  ClassicLevelService _classic{_container, remote, _sequence, preferences};

 protected:
  // Declared last because it is built from the members above, which must exist first.
  VibrationService vibration{_classic, settings, haptics};
};

TEST_F(VibrationServiceTest, LineStartAndStepWinGiveALightImpactWhileVibrationIsOn) {
  vibration.StartBorderLineVibro();
  vibration.FinishColoringVibro();
  EXPECT_EQ(haptics.LightImpactCount(), 2);
  EXPECT_EQ(logged, (std::vector<std::string>{"light impact", "light impact"}));
}

TEST_F(VibrationServiceTest, VibrationOffGivesNoHaptic) {
  settings.SetIsVibroOn(false);
  vibration.StartBorderLineVibro();
  vibration.FinishColoringVibro();
  // The switch also blocks the continuous haptic, so its playing mark stays off.
  vibration.PlayColoringVibro(true, 1.0f);
  EXPECT_EQ(haptics.LightImpactCount(), 0);
  EXPECT_FALSE(vibration.IsContinuousVibroPlaying());
  settings.SetIsVibroOn(true);
  vibration.FinishColoringVibro();
  // The count is 1 because the calls made while vibration was off are dropped, not kept for later.
  EXPECT_EQ(haptics.LightImpactCount(), 1);
}

TEST_F(VibrationServiceTest, HoldingMarksTheContinuousHapticWithoutATapAndStopEndsIt) {
  vibration.PlayColoringVibro(false, 0.5f);
  EXPECT_TRUE(vibration.IsContinuousVibroPlaying());
  EXPECT_EQ(haptics.LightImpactCount(), 0);
  vibration.StopVibro();
  EXPECT_FALSE(vibration.IsContinuousVibroPlaying());
  EXPECT_EQ(haptics.StopCount(), 1);
  // Stop also when vibration is off: a haptic started before the switch must not run on.
  settings.SetIsVibroOn(false);
  vibration.StopVibro();
  EXPECT_EQ(haptics.StopCount(), 2);
}

TEST_F(VibrationServiceTest, OnlyAStopThatEndsATapIsLogged) {
  // Idle frames stop the haptics over and over.
  vibration.StopVibro();
  vibration.StartBorderLineVibro();
  for (int frame = 0; frame < 3; ++frame) vibration.StopVibro();
  EXPECT_EQ(logged, (std::vector<std::string>{"light impact", "stop"}));
  // One stop before the tap and three after it make four calls, but the log gains a single "stop",
  // from the first one after the tap.
  EXPECT_EQ(haptics.StopCount(), 4);
}

}  // namespace
}  // namespace pb

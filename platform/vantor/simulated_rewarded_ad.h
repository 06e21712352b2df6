#pragma once
// The rewarded kind's names for the stand-in's full-screen advertisement (simulated_ad.h).
#include "platform/vantor/simulated_ad.h"

namespace pb {

using RewardedOutcome = AdOutcome;
using SimulatedRewardedAdSettings = SimulatedAdSettings;
using SimulatedRewardedAd = SimulatedAd;

}  // namespace pb

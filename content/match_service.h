#pragma once
// Rates a won classic level: the share of its colouring length finished in the true colours, less a
// penalty for wrong lines drawn past the ends of border lines. Never below 40: a low result is replaced
// by a random one from 40 to 59.
#include "platform/events.h"

namespace pb {

class ClassicLevelService;
class LevelData;
class Random;

class MatchService {
 public:
  static constexpr int kFloor = 40;              // the lowest score shown
  static constexpr int kRandomBelow = 60;        // raw scores below this are replaced by kFloor..59
  static constexpr float kWrongLinePenalty = 3;  // points per world unit of wrong line

  MatchService(ClassicLevelService& classicLevelService, Random& random);
  MatchService(const MatchService&) = delete;
  MatchService& operator=(const MatchService&) = delete;

  // Subscribes the rating to the classic level's win.
  void Initialize();

  Event<int> OnMatchPercentUpdated;
  int MatchPercent() const { return _matchPercent; }

  // The raw score of a level, before the floor and the cap: 0..100 (less when wrong lines cost more).
  static int RawMatchPercent(const LevelData& level);

 private:
  void CalculateMatchPercent();
  void SetMatchPercent(int value);

  ClassicLevelService& classicLevelService;
  Random& _random;
  int _matchPercent = 0;
  SubscriptionBag _subscriptions;
};

}  // namespace pb

#pragma once
// A row of rating stars: tapping star i (counting from 0) rates i + 1, fills the stars up to it, empties
// the rest and raises Rated.
#include <vector>

#include "platform/component.h"
#include "platform/events.h"

namespace pb::Qiro_UI::Elements {

class StarItem;

class StarsBar final : public Component {
 public:
  Event<> Rated;

  // In display order.
  std::vector<StarItem*> m_stars;

  // The chosen number of stars, 1 to the number of stars; 0 until a star is chosen.
  int Rating() const { return rating; }

  void Start() override;

 private:
  void SelectRating(int value);

  int rating = 0;
  SubscriptionBag _starClicks;
};

}  // namespace pb::Qiro_UI::Elements

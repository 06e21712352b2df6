/*
 * Turns a click on a star into a rating by its place in the row and redraws the whole row.
 */
#include "ui/qiro/stars_bar.h"

#include <cstddef>

#include "ui/qiro/star_item.h"

namespace pb::Qiro_UI::Elements {

void StarsBar::Start() {
  for (std::size_t i = 0; i < m_stars.size(); ++i) {
    const int starRating = static_cast<int>(i) + 1;
    _starClicks += m_stars[i]->Clicked.Subscribe([this, starRating] { SelectRating(starRating); });
  }
}

void StarsBar::SelectRating(int value) {
  rating = value;
  // A rating of 3 fills indices 0 to 2 and empties the rest.
  for (std::size_t i = 0; i < m_stars.size(); ++i) m_stars[i]->SetActive(static_cast<int>(i) < rating);
  Rated.Raise();
}

}  // namespace pb::Qiro_UI::Elements

/*
 * Swaps each visible marker for its hide animation: hiding turns the marker off and replays the
 * animation object in its place.
 */
#include "content/border_ends_controller.h"

#include "platform/game_object.h"

namespace pb {

namespace {
// Switching the object off and on replays its hide clip from the start.
void Replay(Transform& hideAnim) {
  hideAnim.gameObject().SetActive(false);
  hideAnim.gameObject().SetActive(true);
}
}  // namespace

void BorderEndsController::ShowStartPoint(Vec3 pos) {
  startPoint.SetPosition(pos);
  startHideAnim.SetPosition(pos);
  startPoint.gameObject().SetActive(true);
}

void BorderEndsController::ShowFinPoint(Vec3 pos) {
  finPoint.SetPosition(pos);
  finPoint.gameObject().SetActive(true);
}

void BorderEndsController::HideStartPoint() {
  if (!startPoint.gameObject().activeInHierarchy()) return;
  startPoint.gameObject().SetActive(false);
  Replay(startHideAnim);
}

void BorderEndsController::HideFinPoint() {
  if (!finPoint.gameObject().activeInHierarchy()) return;
  finPoint.gameObject().SetActive(false);
  // The end's animation is placed only now, where the marker last stood; the start's was placed
  // when its marker was shown.
  finHideAnim.SetPosition(finPoint.Position());
  Replay(finHideAnim);
}

}  // namespace pb

/*
 * Poses, plays and places the win banner. OnCreate picks one word animation and its show clip, and
 * Play and Hide act on that choice, so it must run before them. Start finds the camera, from which
 * Update sizes and places the banner each frame, whether it is shown or not.
 */
#include "content/win_spreading_controller.h"

#include <cassert>
#include <utility>

#include "app/remote_configs_service.h"
#include "content/camera_constants.h"
#include "platform/animation/animation.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"

namespace pb {

namespace {

// The banner sits this share of the view's half height above the view's centre.
constexpr float kRise = 0.3f;

// Puts the animation straight into the pose at the clip's end; a name with no clip leaves it as it
// is.
void ShowLastFrame(Animation& animation, const std::string& clipName) {
  if (const AnimationClip* clip = animation.GetClip(clipName)) animation.Sample(clipName, clip->length());
}

}  // namespace

WinSpreadingController::WinSpreadingController(WinSpreadingParts parts,
                                               const RemoteConfigsService& remoteConfigsService)
    : _parts(std::move(parts)), _remoteConfigsService(remoteConfigsService) {
  assert(_parts.mainAnim && _parts.ShortCompletedWordAnim && _parts.LongCompletedWordAnim &&
         _parts.shortSpreading && _parts.longSpreading && "the win banner needs all its parts");
}

void WinSpreadingController::OnCreate() {
  // The mode is read only here, so a later change of the configuration does not switch the
  // variant.
  const bool useLong = _remoteConfigsService.FinalWindowMode() != FinalWindowMode::classic;
  _parts.longSpreading->SetActive(useLong);
  _parts.LongCompletedWordAnim->gameObject().SetActive(useLong);
  _parts.ShortCompletedWordAnim->gameObject().SetActive(!useLong);
  _parts.shortSpreading->SetActive(!useLong);
  _currentCompletedAnimation = useLong ? _parts.LongCompletedWordAnim : _parts.ShortCompletedWordAnim;
  _currentCompletedShowClip = useLong ? _parts.longShowCompletedClip : _parts.shortShowCompletedClip;

  // The end of a hide clip is the hidden pose, so nothing is seen fading out at start-up.
  ShowLastFrame(*_parts.mainAnim, _parts.hideClip);
  ShowLastFrame(*_parts.ShortCompletedWordAnim, _parts.hideCompletedClip);
  ShowLastFrame(*_parts.LongCompletedWordAnim, _parts.hideCompletedClip);
  for (Animation* sparkle : _parts.localSpreading) ShowLastFrame(*sparkle, _parts.spreadingClip);
}

void WinSpreadingController::Start() { _camera = Camera::Main(engine()); }

void WinSpreadingController::Update() {
  if (!_camera) return;
  // A camera showing twice the reference height gives a zoom of 2, and doubling the world scale
  // keeps the size on screen.
  const float zoom = _camera->orthographicSize / CameraConstants::orthographicSize;
  _parts.mainAnim->gameObject().transform().localScale = {CameraConstants::aspect(*_camera) * zoom * 2.4f, 1,
                                                          1};
  if (_parts.ribbonHeight) _parts.ribbonHeight->localScale = {1, zoom, 1};
  if (_parts.content) _parts.content->localScale = {zoom, zoom, 1};
  const Vec3 view = _camera->gameObject().transform().Position();
  // With a half height of 10 the banner stands 3 units above the view's centre.
  gameObject().transform().SetPosition({view.x, view.y + kRise * _camera->orthographicSize, 0});
}

void WinSpreadingController::Play() {
  _parts.mainAnim->Play(_parts.showClip);
  _currentCompletedAnimation->Play(_currentCompletedShowClip);
  for (Animation* sparkle : _parts.localSpreading)
    if (sparkle->IsActiveAndEnabled()) sparkle->Play(_parts.spreadingClip);
  _shown = true;
}

void WinSpreadingController::Hide() {
  // A reset may come with no win before it; the hide clip would then run on a banner already
  // hidden.
  if (!_shown) return;
  _parts.mainAnim->Play(_parts.hideClip);
  _currentCompletedAnimation->Play(_parts.hideCompletedClip);
  _shown = false;
}

}  // namespace pb

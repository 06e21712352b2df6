#pragma once
// The win banner: a ribbon across the screen with the "completed" word and a few sparkles spreading
// from it. A short variant goes with the classic level-end window, a long one with the others.
#include <string>
#include <vector>

#include "platform/component.h"

namespace pb {

class Animation;
class Camera;
class GameObject;
class RemoteConfigsService;
class Transform;

// The banner's animated parts and the names of their clips.
struct WinSpreadingParts {
  // The sparkles; only those of the variant in use are active.
  std::vector<Animation*> localSpreading;
  Animation* mainAnim = nullptr;  // the ribbon; stretched to the screen's width every frame
  Animation* ShortCompletedWordAnim = nullptr;
  Animation* LongCompletedWordAnim = nullptr;
  GameObject* shortSpreading = nullptr;
  GameObject* longSpreading = nullptr;
  // Kept the same size on screen at any zoom, like the ribbon's width: the ribbon's height (scaled in y
  // under the stretched ribbon) and the rest of the banner (scaled evenly). Either may be none.
  Transform* ribbonHeight = nullptr;
  Transform* content = nullptr;
  std::string showClip = "Show";
  std::string hideClip = "Hide";
  std::string shortShowCompletedClip = "ShowShort";
  std::string longShowCompletedClip = "ShowLong";
  std::string hideCompletedClip = "HideWord";
  std::string spreadingClip = "Spread";
};

class WinSpreadingController : public Component {
 public:
  // Every part must be given (the sparkles may be none).
  WinSpreadingController(WinSpreadingParts parts, const RemoteConfigsService& remoteConfigsService);

  // Chooses the variant from the remote final-window mode and starts with everything hidden.
  void OnCreate() override;
  void Start() override;
  // Stretches the ribbon across the screen at the camera's zoom, keeps the rest of the banner the same
  // size on screen, and keeps the banner on the view.
  void Update() override;

  void Play();
  // Only after a Play: hides what Play showed.
  void Hide();

  bool shown() const { return _shown; }
  const WinSpreadingParts& parts() const { return _parts; }
  Animation& currentCompletedAnimation() const { return *_currentCompletedAnimation; }

 private:
  WinSpreadingParts _parts;
  const RemoteConfigsService& _remoteConfigsService;
  Animation* _currentCompletedAnimation = nullptr;
  std::string _currentCompletedShowClip;
  bool _shown = false;
  const Camera* _camera = nullptr;
};

}  // namespace pb

#pragma once
// The two looks of a button that asks for a rewarded advertisement: while the request loads, its on and
// off state objects give way to its loading objects; by default the on objects show and the rest do not.
#include <vector>

namespace pb {

class ButtonController;
class GameObject;

void ShowLoadingLook(const ButtonController& button, const std::vector<GameObject*>& loadingStateObjects);
void ShowDefaultLook(const ButtonController& button, const std::vector<GameObject*>& loadingStateObjects);

}  // namespace pb

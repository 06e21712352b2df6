/*
 * Turns the pencil service's state into one card look, and a tap into a choice or a rewarded
 * request. Init supplies the pencil and the services; SetPencilItemState then picks the look and
 * sets the flags that OnClick reads. A granted reward and a tap on an owned pencil both end in
 * ChoosePencil. The seen marks live in the preferences store under the pencil's ID, so they are
 * separate from the card object.
 */
#include "ui/pencil_item_ui.h"

#include <cassert>
#include <optional>
#include <string>

#include "collection/pencil_service.h"
#include "pencil/pencil_sprites.h"
#include "platform/container.h"
#include "platform/game_object.h"
#include "platform/preferences_store.h"
#include "platform/texture_loads.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "services/vantor_service.h"
#include "ui/reward_request_looks.h"

namespace pb {
namespace {

// The content pipeline draws every pencil's gallery picture at this size.
constexpr PixelSize kGalleryIconPixels{192, 192};

}  // namespace

void PencilItemUI::Inject(Container& container) {
  ButtonController::Inject(container);
  _sprites = &container.Resolve<PencilSprites>();
  // May be null; Init then takes the sprite directly from _sprites.
  _loads = container.TryResolve<TextureLoads>();
  _preferences = &container.Resolve<PreferencesStore>();
}

void PencilItemUI::OnAwake() {
  ButtonController::OnAwake();
  _clicks += OnClicked.Subscribe([this] { OnClick(); });
}

void PencilItemUI::Init(const PencilData& pencil, VantorService& vantorService,
                        PencilService& pencilService) {
  pencilData = pencil;
  _vantorService = &vantorService;
  _pencilService = &pencilService;
  // A pencil without a picture keeps the card's authored placeholder. Through the loads, the card shows
  // the picture from the frame it arrives in.
  std::optional<Sprite> icon;
  if (_loads != nullptr && _sprites != nullptr && !pencil.IconInGallery.image.empty()) {
    // A null placeholder leaves the icon empty, and the direct lookup below is not tried as a
    // second way.
    if (auto late = _loads->Placeholder(_sprites->FileOf(pencil.IconInGallery), kGalleryIconPixels))
      icon = Sprite{.texture = std::move(late)};
  } else if (_sprites != nullptr) {
    icon = _sprites->Get(pencil.IconInGallery);
  }
  if (!icon || !icon->texture) return;
  for (UIImageElement* image : pencilIcons) {
    image->texture = icon->texture;
    // A picture that comes through the loads has the default rect here, since only its texture was
    // set.
    image->spriteRect = icon->rect;
    image->color = Color::White();  // the picture in its own colours
  }
}

// The cases are tried in order: owned, in progress, available, locked. A pencil that is both owned
// and in progress therefore shows the owned look, and one that is filling never shows the reward
// look.
void PencilItemUI::SetPencilItemState(int levelShowNumber, bool isItemVisibleNow) {
  assert(_pencilService != nullptr && "a pencil item needs Init before its look is set");
  // Each branch below sets only what differs from the cleared state, so the looks and flags of the
  // previous call have to go first.
  ResetLook();
  if (_pencilService->IsPencilUnlocked(pencilData.ID)) {
    Activate(openedInactiveState);
    unlocked = true;
    if (isItemVisibleNow) SetItemAsShowed();
  } else if (_pencilService->PencilInProgress().ID == pencilData.ID) {
    Activate(inProgressState);
    // 60 percent gives a fill of 0.6; the cast comes before the division, as an integer division
    // would give 0 for anything below 100.
    if (progressImage != nullptr)
      progressImage->fillAmount = static_cast<float>(_pencilService->PencilInProgressPercents()) / 100;
    SetReceivesInput(false);
  } else if (pencilData.IsPencilAvailable(levelShowNumber)) {
    Activate(rewardState);
    forReward = true;
    // Read before the mark is written: SetItemAsShowed makes IsItemNew false, so the badge stays
    // on for this showing and is off at the next computation.
    const bool isNew = IsItemNew();
    if (newState != nullptr) newState->SetActive(isNew);
    if (isNew && isItemVisibleNow) SetItemAsShowed();
  } else {
    Activate(lockState);
    if (openLevelText != nullptr) openLevelText->SetText(std::to_string(pencilData.OpenLevel));
    SetReceivesInput(false);
  }
  // Comes last so that it overrides whichever branch ran, including a blocked input: the reset
  // inside ShowChosenLook lets the pointer in again.
  if (_pencilService->CurrentPencil().ID == pencilData.ID) ShowChosenLook(isItemVisibleNow);
}

void PencilItemUI::ShowChosenLook(bool isItemVisibleNow) {
  ResetLook();
  Activate(activeState);
  // The reset has just cleared this flag; setting it keeps the chosen card tappable like any owned
  // one.
  unlocked = true;
  if (isItemVisibleNow) SetItemAsShowed();
}

void PencilItemUI::CancelLoading() {
  // The gallery calls this on every item when it hides, and the service is shared, so only the
  // item that is waiting may stop the request.
  if (!loadingState) return;
  _vantorService->StopLoadingRewarded();
  SetDefaultLook();
}

bool PencilItemUI::IsItemNew() const {
  // An absent entry reads as 0 and so counts as not yet seen. A pencil with OpenLevel 1 or lower
  // is never new, while one with OpenLevel 2 is new until its mark is written.
  return _preferences->GetInt(pencilData.ID + PencilJustOpenedKey, 0) == 0 && pencilData.OpenLevel > 1;
}

void PencilItemUI::SetItemAsShowed() { _preferences->SetInt(pencilData.ID + PencilJustOpenedKey, 1); }

bool PencilItemUI::IsChosen() const { return activeState != nullptr && activeState->activeSelf(); }

bool PencilItemUI::ReceivesInput() const { return canvasGroup().blocksRaycasts; }

void PencilItemUI::ResetLook() {
  for (GameObject* look :
       {openedInactiveState, inProgressState, lockState, activeState, rewardState, newState})
    if (look != nullptr) look->SetActive(false);
  forReward = false;
  loadingState = false;
  unlocked = false;
  SetReceivesInput(true);
}

void PencilItemUI::Activate(GameObject* look) {
  if (look != nullptr) look->SetActive(true);
}

// Locked and filling pencils let the pointer through to the scroll view under them.
void PencilItemUI::SetReceivesInput(bool receives) { canvasGroup().blocksRaycasts = receives; }

void PencilItemUI::OnClick() {
  if (forReward) {
    // Refused while another request loads: the item stays as it is.
    if (_vantorService->RequestReward(VantorReward::MARKER_IN_GALLERY,
                                      [this](bool rewarded) { OnReward(rewarded); })) {
      // Set only for an accepted request, because CancelLoading takes this flag as the sign that
      // the request belongs to this item.
      loadingState = true;
      ShowLoadingLook(*this, loadingStateObjects);
    }
  } else if (unlocked) {
    ChoosePencil();
  }
}

// Both outcomes end the loading look; only a granted reward also makes the pencil current.
void PencilItemUI::OnReward(bool rewarded) {
  if (rewarded) ChoosePencil();
  SetDefaultLook();
}

void PencilItemUI::ChoosePencil() {
  // The service is told before the event is raised, so listeners run after the change.
  _pencilService->SetPencilById(pencilData.ID);
  OnPencilChosen.Raise();
  // Follows the event because a listener may close the gallery, which can reset this card's
  // loading look; the chosen look is then set on top. True also consumes the new mark.
  ShowChosenLook(true);
}

void PencilItemUI::SetDefaultLook() {
  loadingState = false;
  ShowDefaultLook(*this, loadingStateObjects);
}

}  // namespace pb

#include "ui/builders/final_card_builder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation.h"
#include "platform/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/text/font_asset.h"
#include "platform/ui/canvas_particles.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text_label.h"
#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"
#include "ui/final_card_window.h"

namespace pb {
namespace {

// Measures in canvas units. Texts keep their size whatever the card's size; the photograph takes the room
// that is left.
constexpr float kPadding = 28;
constexpr float kGap = 18;
constexpr float kAvatarSize = 92;
constexpr float kAvatarRing = 6;  // the ring around the avatar
constexpr float kNicknameFont = 48;
constexpr float kPhraseFont = 54;
constexpr float kLikesFont = 54;
constexpr float kFooterHeight = 90;
constexpr float kPhotoFrame = 8;  // the pale frame around the photograph
constexpr float kHeartSize = 76;
constexpr float kLikesWidth = 270;   // the heart and up to five digits
constexpr float kColumnLeast = 300;  // the narrowest column beside the photograph
constexpr float kShadowDrop = 12;

constexpr float kShowSeconds = 0.35f;
constexpr float kHideSeconds = 0.15f;
constexpr float kLikesPopSeconds = 0.45f;
constexpr const char* kCardPopClip = "CardPop";

constexpr Color kLikesColor{0.93f, 0.27f, 0.42f, 1};
constexpr Color kShadow{0.08f, 0.06f, 0.12f, 0.16f};

// Where the parts go, in the card's own units from its top-left corner, y down.
struct CardLayout {
  Rect nickname;
  Rect photo;
  Rect phrase;
  Rect likes;
  bool phraseInColumn = false;  // beside the photograph: centred, and wrapped to the column
};

// Two arrangements, whichever shows the larger photograph: a tall card stacks the user, the photograph
// and the reaction with the likes; a wide card puts the reaction and the likes beside the photograph.
CardLayout LayOut(Vec2 size) {
  const float headerBottom = kPadding + kAvatarSize;
  const float stackedSide =
      std::min(size.x - 2 * kPadding, size.y - headerBottom - 2 * kGap - kFooterHeight - kPadding);
  const float besideSide =
      std::min(size.y - headerBottom - kGap - kPadding, size.x - 2 * kPadding - kGap - kColumnLeast);
  CardLayout layout;
  layout.nickname = {kPadding + kAvatarSize + kGap, kPadding, size.x - 2 * kPadding - kAvatarSize - kGap,
                     kAvatarSize};
  if (stackedSide >= besideSide) {
    const float side = std::max(stackedSide, 0.0f);
    const float footerTop = size.y - kPadding - kFooterHeight;
    layout.photo = {(size.x - side) / 2, headerBottom + kGap, side, side};
    layout.phrase = {kPadding, footerTop, size.x - 2 * kPadding - kLikesWidth - kGap, kFooterHeight};
    layout.likes = {size.x - kPadding - kLikesWidth, footerTop, kLikesWidth, kFooterHeight};
  } else {
    const float side = std::max(besideSide, 0.0f);
    const float top = headerBottom + kGap;
    const float columnLeft = kPadding + side + kGap;
    const float columnWidth = size.x - columnLeft - kPadding;
    layout.photo = {kPadding, top, side, side};
    layout.phrase = {columnLeft, top, columnWidth, side - kFooterHeight - kGap};
    layout.likes = {columnLeft + (columnWidth - kLikesWidth) / 2, top + side - kFooterHeight, kLikesWidth,
                    kFooterHeight};
    layout.phraseInColumn = true;
  }
  return layout;
}

GameObject& Place(GameObject& parent, std::string name, const Rect& rect) {
  return MakeRect(parent, std::move(name), {0, 1}, rect.size(), {rect.x, -rect.y});
}

LabelMaterial Bold(const UiLook& look, Color color) {
  LabelMaterial material = look.style.descMat;
  material.faceColor = color;
  material.bold = true;
  return material;
}

// The user: a ringed round avatar and the nickname beside it.
void BuildHeader(GameObject& body, const UiLook& look, const CardLayout& layout, FinalCardWindow& card) {
  GameObject& ring = Place(body, "AvatarRing", {kPadding, kPadding, kAvatarSize, kAvatarSize});
  AddDisc(ring, look, kAvatarSize, look::kAccent).raycastTarget = false;
  const float avatarSize = kAvatarSize - 2 * kAvatarRing;
  GameObject& avatar = MakeRect(ring, "Avatar", {0.5f, 0.5f}, {avatarSize, avatarSize});
  card.avatarImage = &avatar.AddComponent<UIImageElement>();
  card.avatarImage->raycastTarget = false;
  card.avatarImage->SetEnabled(false);  // until a user with a picture comes
  card.fakeUserName = &AddLabel(Place(body, "Nickname", layout.nickname), look, "", kNicknameFont,
                                Bold(look, look::kInk), false);
}

void BuildPhoto(GameObject& body, const UiLook& look, const CardLayout& layout, FinalCardWindow& card) {
  const Rect& photo = layout.photo;
  GameObject& frame = Place(body, "PhotoFrame",
                            {photo.x - kPhotoFrame, photo.y - kPhotoFrame, photo.width + 2 * kPhotoFrame,
                             photo.height + 2 * kPhotoFrame});
  AddRoundedImage(frame, look, look::kRow).raycastTarget = false;
  card._rawImage = &Place(body, "Photo", photo).AddComponent<RawImage>();
  card._rawImage->raycastTarget = false;
}

// The heart with the count; the count pops and a few hearts fly up from the heart when the likes rise.
void BuildLikes(GameObject& body, const UiLook& look, const CardLayout& layout, FinalCardWindow& card) {
  GameObject& likes = Place(body, "Likes", layout.likes);
  const Vec2 size = layout.likes.size();
  const Vec2 heartCentre{-size.x / 2 + kHeartSize / 2, 0};
  MakeIcon(likes, look, "heart", kHeartSize, heartCentre);
  GameObject& count =
      MakeRect(likes, "Count", {0, 0.5f}, {size.x - kHeartSize - kGap, size.y}, {kHeartSize + kGap, 0});
  card.likesNumText = &AddLabel(count, look, "0", kLikesFont, Bold(look, kLikesColor), false);
  auto& pop = likes.AddComponent<Animation>();
  BindTransform(pop.bindings(), likes.transform());
  pop.AddClip(ScalePopClip(FinalCardWindow::kLikesClip,
                           {{0, 1}, {kLikesPopSeconds * 0.4f, 1.3f}, {kLikesPopSeconds, 1}}));
  card.likeAnim = &pop;

  GameObject& burst = MakeRect(likes, "LikesBurst", {0.5f, 0.5f}, {kHeartSize, kHeartSize}, heartCentre);
  auto& particles = burst.AddComponent<ParticleSystem>();
  particles.looping = false;
  particles.duration = 1;
  particles.emissionRate = 0;
  particles.bursts = {{.time = 0, .count = 12}};
  particles.startLifetime = {0.6f, 1.0f};
  particles.startSpeed = {260, 560};
  particles.startSize = {26, 46};
  particles.spreadDegrees = 55;
  particles.gravity = {0, -700, 0};
  particles.sizeOverLifetime = AnimationCurve::Linear({{0, 1}, {0.7f, 0.8f}, {1, 0}});
  particles.texture = look.Icon("heart");
  if (!particles.texture) particles.startColor = kLikesColor;
  burst.AddComponent<CanvasParticles>(particles);
  card._likesParticleSystem = &particles;
}

}  // namespace

FinalCardWindow& BuildFinalCard(GameObject& parent, const UiLook& look, Vec2 size, Vec2 position) {
  GameObject& object = MakeRect(parent, "FinalCard", {0.5f, 1}, size, position);
  AddHiddenGroup(object);

  // The body pops in about the card's middle.
  GameObject& body = MakeStretched(object, "Body");
  GameObject& shadow = MakeStretched(body, "Shadow");
  shadow.GetComponent<RectTransform>()->anchoredPosition = {0, -kShadowDrop};
  AddRoundedImage(shadow, look, kShadow).raycastTarget = false;
  AddRoundedImage(MakeStretched(body, "Panel"), look, Color::White()).raycastTarget = false;

  auto& animation = object.AddComponent<Animation>();
  BindTransform(animation.bindings(), body.transform());
  animation.AddClip(ScalePopClip(kCardPopClip, {{0, 0.7f}, {kShowSeconds * 0.6f, 1.04f}, {kShowSeconds, 1}}));

  auto& card = object.AddComponent<FinalCardWindow>();
  card.AnimationComponent = &animation;
  card.OpenAnimation = kCardPopClip;
  card.showDuration = kShowSeconds;
  card.hideDuration = kHideSeconds;

  const CardLayout layout = LayOut(size);
  BuildHeader(body, look, layout, card);
  BuildPhoto(body, look, layout, card);
  GameObject& phrase = Place(body, "Phrase", layout.phrase);
  card.resultText =
      &AddLabel(phrase, look, "", kPhraseFont, Bold(look, look::kAccent), layout.phraseInColumn);
  card.resultText->SetWrapping(layout.phraseInColumn);
  BuildLikes(body, look, layout, card);
  return card;
}

}  // namespace pb

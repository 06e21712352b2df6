/*
 * Drives a UI item through showing and hiding and checks its canvas group, its state and its
 * callback on the way. A show may first wait for a delay, then runs as a fade or as an animation
 * clip, and at the end sets the group's final values and calls back. Plain calls made during a
 * transition are dropped, while the DespiteTransition forms cut in. Time advances just by the
 * fixture's frames, and the expected counts correspond to 60 frames a second, so 0.5 seconds take
 * 30.
 */
#include "ui/base_ui_item.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/animation/animation.h"
#include "tests/ui/ui_item_fixture.h"
#include "ui/ui_show_hide_transition.h"

namespace pb {
namespace {

class BaseUiItemTest : public ::testing::Test, public testing::UiItemFixture {
 protected:
  // No clip is named, so the item fades in both directions. A duration of 0 makes the change
  // complete inside the call.
  BaseUiItem& FadingItem(float show, float hide, float itemDelay = 0) {
    return MakeItem<BaseUiItem>("item", [=](BaseUiItem& item) {
      item.showDuration = show;
      item.hideDuration = hide;
      item.delay = itemDelay;
    });
  }
  // The order is opacity, controls, input: {1, false, true} reads as opaque, controls off, still
  // catching raycasts.
  static GroupState Group(const BaseUiItem& item) {
    const CanvasGroup& g = item.canvasGroup();
    return {g.alpha, g.interactable, g.blocksRaycasts};
  }
  // One counter for callbacks from whichever item, so a test with two items has to expect their
  // sum.
  int calls = 0;
  BaseUiItem::Callback Count() {
    return [this] { ++calls; };
  }
};

TEST_F(BaseUiItemTest, InstantShowCompletesWithinTheCall) {
  BaseUiItem& item = FadingItem(0, 0);
  item.canvasGroup().alpha = 0;
  item.canvasGroup().interactable = false;
  item.canvasGroup().blocksRaycasts = false;
  // The state has no value until the first show or hide, which differs from being hidden.
  EXPECT_FALSE(item.IsShownNow().has_value());
  item.ShowWithCallback(Count());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Group(item), (GroupState{1, true, true}));
  EXPECT_EQ(item.IsShownNow(), true);
  EXPECT_FALSE(item.InTransitionNow());
  item.HideWithCallback(Count());
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Group(item), (GroupState{0, false, false}));
}

TEST_F(BaseUiItemTest, FirstShowRunsOnAnAuthoredVisibleItemASecondOneIsIgnored) {
  BaseUiItem& item = FadingItem(0.5f, 0.5f);
  ASSERT_EQ(item.canvasGroup().alpha, 1);
  // Turned off so that the check below can tell a show that ran to its end from one that was
  // skipped because the item was already opaque.
  item.canvasGroup().interactable = false;
  item.ShowWithCallback(Count());
  EXPECT_EQ(calls, 1) << "already opaque: the fade has nothing to do";
  EXPECT_EQ(item.IsShownNow(), true);
  EXPECT_TRUE(item.canvasGroup().interactable);
  item.ShowWithCallback(Count());
  EXPECT_FALSE(item.InTransitionNow());
  // A second is twice the fade's length, so a callback merely postponed by the second call would
  // have run by now.
  Frames(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(BaseUiItemTest, CallsDuringATransitionAreIgnoredAndTheirCallbacksNeverRun) {
  BaseUiItem& item = FadingItem(0.5f, 0.5f);
  item.canvasGroup().alpha = 0;
  // This show passes no callback, so a count above 0 could come just from the calls that should be
  // dropped.
  item.Show();
  Frames(5);
  item.ShowWithCallback(Count());
  item.HideWithCallback(Count());
  item.Hide();
  Frames(60);
  EXPECT_EQ(item.IsShownNow(), true);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Group(item), (GroupState{1, true, true}));
}

TEST_F(BaseUiItemTest, FadeInTakesInputAtOnceAndControlsAtTheEnd) {
  BaseUiItem& item = FadingItem(0.5f, 0.5f);
  item.canvasGroup().alpha = 0;
  item.canvasGroup().interactable = false;
  item.canvasGroup().blocksRaycasts = false;
  item.Show();
  // Raycasts are blocked from the first moment of the fade, while the controls wait for its end.
  EXPECT_EQ(Group(item), (GroupState{0, false, true}));
  // 15 frames are 0.25 seconds, half of the fade, hence the opacity of 0.5.
  Frames(15);
  EXPECT_NEAR(item.canvasGroup().alpha, 0.5f, 1e-4f);
  EXPECT_FALSE(item.canvasGroup().interactable);
  const int frames = 15 + FramesUntil([&] { return !item.InTransitionNow(); });
  EXPECT_NEAR(frames, 30, 1);
  EXPECT_EQ(Group(item), (GroupState{1, true, true}));

  item.Hide();
  // Hiding mirrors the show: the controls go off at once, and raycasts stay blocked until the item
  // has faded out.
  EXPECT_EQ(Group(item), (GroupState{1, false, true}));
  Frames(15);
  EXPECT_TRUE(item.canvasGroup().blocksRaycasts);
  FramesUntil([&] { return !item.InTransitionNow(); });
  EXPECT_EQ(Group(item), (GroupState{0, false, false}));
  EXPECT_EQ(item.IsShownNow(), false);
}

TEST_F(BaseUiItemTest, CutOffFadeOutResumesFromItsOpacityInProportionalTime) {
  BaseUiItem& item = FadingItem(1, 1);
  item.Show();
  Frame();
  ASSERT_EQ(item.IsShownNow(), true);
  item.HideWithCallback(Count());
  // The fade lasts one second, so 0.4 is reached after 36 frames. The small margin absorbs
  // rounding, which could otherwise cost one more frame.
  FramesUntil([&] { return item.canvasGroup().alpha <= 0.4f + 1e-4f; });
  ASSERT_NEAR(item.canvasGroup().alpha, 0.4f, 1e-3f);

  item.Show();
  EXPECT_LT(item.canvasGroup().alpha, 0.41f) << "a plain Show during the fade is ignored";
  item.ShowDespiteTransition();
  EXPECT_TRUE(item.InTransitionNow());
  // The opacity still to gain is 1 - 0.4 = 0.6, and 0.6 of one second is 36 frames. Starting over
  // from 0 would take 60.
  const int frames = FramesUntil([&] { return !item.InTransitionNow(); });
  EXPECT_NEAR(frames, 36, 1) << "0.6 of the show duration";
  EXPECT_EQ(item.IsShownNow(), true);
  EXPECT_EQ(calls, 0) << "the cut-off hide never calls back";
}

TEST_F(BaseUiItemTest, DespiteTransitionFormsIgnoreTheStateAndTheDelay) {
  // With zero durations the delay of one second is the one thing that could hold the change back,
  // so a state that is set right after the call proves it was skipped.
  BaseUiItem& item = FadingItem(0, 0, 1);
  item.ShowDespiteTransition();
  EXPECT_EQ(item.IsShownNow(), true) << "no delay";
  // Repeated while already shown, where a plain show would be ignored. The state has to stay the
  // same.
  item.ShowDespiteTransition();
  EXPECT_EQ(item.IsShownNow(), true);
  item.HideDespiteTransition();
  item.HideDespiteTransition();
  EXPECT_EQ(item.IsShownNow(), false);
  EXPECT_EQ(Group(item), (GroupState{0, false, false}));
}

struct DelayCase {
  float delay;
  bool waits;
};

class BaseUiItemDelayTest : public BaseUiItemTest, public ::testing::WithParamInterface<DelayCase> {};

// The bound is exclusive: 0.01 runs within the call, and 0.011 already goes through the wait.
TEST_P(BaseUiItemDelayTest, OnlyADelayAboveOneHundredthWaits) {
  BaseUiItem& item = FadingItem(0, 0, GetParam().delay);
  item.ShowWithCallback(Count());
  EXPECT_EQ(calls, GetParam().waits ? 0 : 1);
  EXPECT_FALSE(item.InTransitionNow()) << "nothing changes during the wait";
  // Two frames are about 0.033 seconds, longer than the largest delay in the list, 0.02.
  Frames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(item.IsShownNow(), true);
}

INSTANTIATE_TEST_SUITE_P(Delays, BaseUiItemDelayTest,
                         ::testing::Values(DelayCase{0, false}, DelayCase{0.01f, false},
                                           DelayCase{0.011f, true}, DelayCase{0.02f, true}));

TEST_F(BaseUiItemTest, ShowDuringTheDelayRestartsItAndHideCancelsIt) {
  BaseUiItem& item = FadingItem(0, 0, 0.5f);
  item.canvasGroup().alpha = 0;
  item.Show();
  // 20 of the 30 frames of the wait have passed. If the second show kept the old wait, its
  // callback would come after 10 more frames instead of 30.
  Frames(20);
  item.ShowWithCallback(Count());
  EXPECT_EQ(FramesUntil([&] { return calls > 0; }), 30) << "the wait starts again from zero";

  BaseUiItem& other = FadingItem(0, 0, 0.5f);
  other.canvasGroup().alpha = 0;
  other.ShowWithCallback(Count());
  Frames(10);
  other.Hide();
  // The hide takes effect during the wait, without letting the pending show run first.
  EXPECT_EQ(other.IsShownNow(), false);
  Frames(60);
  EXPECT_EQ(other.IsShownNow(), false);
  // The 1 comes from the first item. The cancelled show would have made it 2 within the 60 frames,
  // as just 20 of its wait were left.
  EXPECT_EQ(calls, 1) << "the pending show was cancelled";
}

struct ModeCase {
  bool open, close;
  UIShowHideMode mode;
};

class UIShowHideModeTest : public BaseUiItemTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(UIShowHideModeTest, ChosenFromTheClipsAtCreation) {
  const ModeCase c = GetParam();
  // The names are set in the setup callback because the mode is fixed at creation. No clip is
  // added to the component, so the names alone decide.
  auto& item = MakeItem<BaseUiItem>("clips", [&](BaseUiItem& it) {
    it.AnimationComponent = &it.gameObject().AddComponent<Animation>();
    if (c.open) it.OpenAnimation = "Open";
    if (c.close) it.CloseAnimation = "Close";
  });
  EXPECT_EQ(item.transition().Mode(), c.mode);
  // Both names are now set, so a mode worked out again would be BothAnimation and the first three
  // cases would fail.
  item.OpenAnimation = "Open";
  item.CloseAnimation = "Close";
  EXPECT_EQ(item.transition().Mode(), c.mode) << "not recomputed later";
}

INSTANTIATE_TEST_SUITE_P(Clips, UIShowHideModeTest,
                         ::testing::Values(ModeCase{false, false, UIShowHideMode::general},
                                           ModeCase{true, false, UIShowHideMode::OpenAnimation},
                                           ModeCase{false, true, UIShowHideMode::CloseAnimation},
                                           ModeCase{true, true, UIShowHideMode::BothAnimation}));

TEST_F(BaseUiItemTest, CloseClipOnlyFadesInAndHidesByItsClipStillTakingInput) {
  float scale = 1;
  auto& item = MakeItem<BaseUiItem>("popup", [&](BaseUiItem& it) {
    auto& animation = it.gameObject().AddComponent<Animation>();
    animation.bindings().Bind("scale", [&scale](float s) { scale = s; });
    AnimationClip close("Close");
    // The clip takes the scale from 1 to 0.5 in 0.25 seconds, which makes its progress visible
    // apart from the opacity.
    close.SetCurve("scale", AnimationCurve::Linear({{0, 1}, {0.25f, 0.5f}}));
    animation.AddClip(std::move(close));
    it.AnimationComponent = &animation;
    it.CloseAnimation = "Close";
    it.showDuration = 0.25f;
  });
  item.canvasGroup().alpha = 0;
  item.Show();
  Frames(5);
  EXPECT_GT(item.canvasGroup().alpha, 0);
  EXPECT_LT(item.canvasGroup().alpha, 1) << "the show fades";
  FramesUntil([&] { return !item.InTransitionNow(); });

  item.HideWithCallback(Count());
  // The clip replaces the fade, so the opacity stays at 1 while it plays and drops to 0 when it
  // ends. The controls are off from the start.
  EXPECT_EQ(Group(item), (GroupState{1, false, true}));
  EXPECT_TRUE(item.AnimationComponent->IsPlaying("Close"));
  // Seven frames are a little under half of the clip, whose 0.25 seconds make 15 frames.
  Frames(7);
  EXPECT_LT(scale, 1);
  EXPECT_EQ(Group(item), (GroupState{1, false, true})) << "still takes input while the clip plays";
  const int frames = 7 + FramesUntil([&] { return calls > 0; });
  EXPECT_NEAR(frames, 15, 1);
  EXPECT_EQ(Group(item), (GroupState{0, false, false}));
  EXPECT_FLOAT_EQ(scale, 0.5f);
}

TEST_F(BaseUiItemTest, OpenClipShowsOpaqueAtOnceAndTakesControlsWhenItStops) {
  auto& item = MakeItem<BaseUiItem>("popup", [&](BaseUiItem& it) {
    auto& animation = it.gameObject().AddComponent<Animation>();
    BindTransform(animation.bindings(), it.gameObject().transform());
    AnimationClip open("Open");
    open.SetCurve("localScale.x", AnimationCurve::Linear({{0, 0.5f}, {0.2f, 1}}));
    animation.AddClip(std::move(open));
    it.AnimationComponent = &animation;
    it.OpenAnimation = "Open";
  });
  item.canvasGroup().alpha = 0;
  item.canvasGroup().interactable = false;
  item.Show();
  EXPECT_EQ(Group(item), (GroupState{1, false, true}));
  // The scale already has the value of the clip's first key before a frame has passed, so the item
  // never appears at full size first.
  EXPECT_FLOAT_EQ(item.gameObject().transform().localScale.x, 0.5f);
  // When the clip stops, the controls come on and the scale rests at its last key, 1.
  FramesUntil([&] { return !item.InTransitionNow(); });
  EXPECT_EQ(Group(item), (GroupState{1, true, true}));
  EXPECT_FLOAT_EQ(item.gameObject().transform().localScale.x, 1);
  item.Hide();
  EXPECT_EQ(item.IsShownNow(), false) << "no close clip: an instant hide";
}

}  // namespace
}  // namespace pb

// The connection windows on the real services and a controllable network: the block window at path
// starts, offline and back online, and the two pop-ups raised by the connection service.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/base_path_item.h"
#include "content/level_data.h"
#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/text/text_resources.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/text_label.h"
#include "platform/vantor/vantor_stand_in.h"
#include "services/connection_service.h"
#include "tests/support/fake_network.h"
#include "tests/support/interface_fixture.h"
#include "ui/block_no_connection_window.h"
#include "ui/builders/connection_windows_builder.h"
#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"
#include "ui/button_controller.h"
#include "ui/connection_pop_up.h"
#include "ui/connection_windows.h"

namespace pb::testing {
namespace {

using test::FakeNetwork;
using Answer = FakeNetwork::PingAnswer;

// The time a window may take to fade in or out, plus three frames of slack for the steps around
// it.
constexpr float kFadeAllowance = connection_windows_layout::kFadeSeconds + 3 * FrameTime::kFrameStep;

// The test's network, made before the services that use it and gone after them.
struct OwnNetwork {
  // Held in a base class and not as a member of the fixture, because members are constructed after
  // all bases. Listed before InterfaceFixture, it exists before the container that holds the
  // services and is destroyed after it.
  FakeNetwork network;
};

// The connection windows over a game interface with one big button, on the real level services; the
// levels have one path each and load from memory.
class ConnectionWindowsFixture : private OwnNetwork, public InterfaceFixture {
 public:
  using OwnNetwork::network;

  // `language`: the built content's texts and fonts in that language, to measure labels; empty: none.
  explicit ConnectionWindowsFixture(bool blockWhenNoInternet, const std::string& language = "")
      : InterfaceFixture({.sdk = VantorStandInSettings{.overrides = {{"gameplay_blockWhenNoInternet",
                                                                      blockWhenNoInternet ? "1" : "0"}},
                                                       .stringsFile = ContentStrings(!language.empty()),
                                                       .language = language.empty() ? "en" : language}}) {
    // The order matters: levels and registrations come first, then the connection service on the
    // fake network, then the texts if a language was given, and only then are the services built
    // from all of it.
    LoadOnePathLevels({.count = 2});
    RegisterServices();
    container.Register<ConnectionService>([this](Container& c) {
      return std::make_unique<ConnectionService>(c.Resolve<Engine>(), network, "127.0.0.1");
    });
    if (!language.empty()) UseContentTexts(language);
    BuildServices();

    MakeCanvas("Game", [this](GameObject& root) {
      root.AddComponent<PointerEventSystem>();
      gameButton = &MakeButton<ButtonController>(root, "GameButton", look, {0.5f, 0.5f}, {500, 500}, {}, {});
    });
    // The sorting order puts this canvas above the game's, so that a shown window gets a press
    // before the big button does.
    MakeCanvas(
        "Connection", [this](GameObject& root) { parts = BuildConnectionWindows(root, look); },
        connection_windows_layout::kCanvasSortingOrder);
    Frame();  // the scene starts
    // The button is shown only after the scene has started, and the frames that follow let it
    // become pressable before a test taps it.
    gameButton->Show();
    Frames(3);
  }

  MainLevelService& Main() { return container.Resolve<MainLevelService>(); }
  ConnectionService& Connection() { return container.Resolve<ConnectionService>(); }

  void Seconds(double seconds) {
    // Counts game time, which moves on by frames, so the wait ends on the first frame at or past
    // the mark.
    const double until = engine.time().time + seconds;
    while (engine.time().time < until) Frame();
  }
  // Game seconds until the condition holds (at most `limit`).
  double SecondsUntil(const std::function<bool()>& condition, double limit = 20) {
    // The condition is tested before the first frame, so one that already holds gives 0. Running
    // into the limit is no failure here; callers have to check the condition themselves
    // afterwards.
    const double start = engine.time().time;
    while (!condition() && engine.time().time - start < limit) Frame();
    return engine.time().time - start;
  }

  // The first path start of a level (loading it), or a further start of the current path.
  void StartPath() {
    // Loading a level starts its first path by itself, so this branch returns without calling
    // StartPath; doing both would count as two path starts.
    if (Classic().LevelData() == nullptr) {
      Classic().LoadLevelNow();
      SecondsUntil([this] { return Classic().LevelData() != nullptr; });
      ASSERT_NE(Classic().LevelData(), nullptr) << "the level never started";
      return;
    }
    Classic().StartPath(*Classic().LevelData()->GetCurrentPath());
  }

  // A tap on the middle of the screen, then one frame; whether the game's button got it.
  bool TapReachesTheGame() {
    // The press and the release are queued together and handled in one frame. The screen's middle
    // lies inside the 500 by 500 button, so only something above it can keep the click away. Each
    // call counts afresh, and anything but exactly one click gives false.
    int clicks = 0;
    auto subscription = gameButton->OnClicked.Subscribe([&clicks] { ++clicks; });
    const Vec2 centre{kScreen.width / 2.0f, kScreen.height / 2.0f};
    engine.pointer().Push({PointerEvent::Kind::down, centre});
    engine.pointer().Push({PointerEvent::Kind::up, centre});
    Frame();
    return clicks == 1;
  }

  // Fully shown and taking every press.
  static bool Shown(const BaseUiItem& item) {
    // Stricter than the inherited Shown, which this one hides: a window still fading in has an
    // alpha below 1 and does not count yet.
    const GroupState groups = ResolveGroups(item.gameObject());
    return item.gameObject().activeInHierarchy() && groups.alpha >= 1 && groups.interactable &&
           groups.blocksRaycasts;
  }

  ButtonController* gameButton = nullptr;
  ConnectionWindowsParts parts;
};

TEST(BlockNoConnectionWindowTest, SwitchedOffItNeverChecksEvenOffline) {
  ConnectionWindowsFixture game(false);
  game.network.answer = Answer::noReplyTime;
  game.network.reachability = NetworkReachability::NotReachable;
  // The first call loads the level and starts its path, the second starts the same path again, so
  // both ways into a path start are covered.
  game.StartPath();
  game.StartPath();
  game.Seconds(7);
  EXPECT_TRUE(game.network.pinged.empty());
  EXPECT_FALSE(game.parts.block->gameObject().activeSelf());
  EXPECT_TRUE(game.TapReachesTheGame());
}

struct OfflineCase {
  const char* name;
  Answer answer;
  // Without the fade, which the test adds as kFadeAllowance.
  double showsAfter;  // game seconds from the path start
};

class BlockNoConnectionOfflineTest : public ::testing::TestWithParam<OfflineCase> {};

TEST_P(BlockNoConnectionOfflineTest, ShowsOfflineBlocksPlayAndHidesOnceBackOnline) {
  ConnectionWindowsFixture game(true);
  game.network.answer = GetParam().answer;
  game.network.reachability = NetworkReachability::NotReachable;
  const BlockNoConnectionWindow& block = *game.parts.block;
  EXPECT_TRUE(ConnectionWindowsFixture::Hidden(block));
  EXPECT_TRUE(game.TapReachesTheGame());

  game.StartPath();
  // Measured from the return of StartPath, so frames spent inside it are not counted; the 0.05
  // seconds below make up for that. The upper bound adds the fade, as Shown waits for full alpha.
  const double shownAfter = game.SecondsUntil([&block] { return ConnectionWindowsFixture::Shown(block); });
  EXPECT_GE(shownAfter, GetParam().showsAfter - 0.05);
  EXPECT_LE(shownAfter, GetParam().showsAfter + kFadeAllowance);
  ASSERT_TRUE(ConnectionWindowsFixture::Shown(block));

  // It stays and keeps checking, once a second.
  const std::size_t pingsWhenShown = game.network.pinged.size();
  // Half a second beyond three whole ones keeps the count off the edge: at one check a second, 3
  // or 4 new pings fit, depending on where in the cycle the window became fully shown.
  game.Seconds(3.5);
  EXPECT_TRUE(ConnectionWindowsFixture::Shown(block));
  EXPECT_GE(game.network.pinged.size(), pingsWhenShown + 3);
  EXPECT_LE(game.network.pinged.size(), pingsWhenShown + 4);
  EXPECT_LE(game.network.LivePings(), 1) << "one check at a time";
  EXPECT_FALSE(game.TapReachesTheGame()) << "the veil takes the press";

  game.network.answer = Answer::reply;
  const double hiddenAfter = game.SecondsUntil([&block] { return ConnectionWindowsFixture::Hidden(block); });
  // The window may wait for one recheck at most, then fades out.
  EXPECT_LE(hiddenAfter, BlockNoConnectionWindow::kRecheckTimeout + kFadeAllowance);
  EXPECT_TRUE(game.TapReachesTheGame());
  EXPECT_FALSE(game.parts.block->checkingConnection);

  // Online, the next path start checks once and nothing shows.
  const std::size_t pingsOnline = game.network.pinged.size();
  // Counting one ping over two seconds shows that the repeated checks run only while the window is
  // up; a successful check starts no further one.
  game.StartPath();
  game.Seconds(2);
  EXPECT_EQ(game.network.pinged.size(), pingsOnline + 1);
  EXPECT_TRUE(ConnectionWindowsFixture::Hidden(block));
}

// Both cases report no reachable network, yet silence waits out the whole timeout: the system's
// report does not cut short a ping that is still open. For noNetwork the lower bound is below
// zero, so only the fade allowance limits it.
INSTANTIATE_TEST_SUITE_P(Offline, BlockNoConnectionOfflineTest,
                         ::testing::Values(
                             // No answer at all: offline when the path start's check times out.
                             OfflineCase{"silence", Answer::silence,
                                         BlockNoConnectionWindow::kPathStartTimeout},
                             // The ping fails at once and the system reports no network: offline at once.
                             OfflineCase{"noNetwork", Answer::noReplyTime, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(BlockNoConnectionWindowTest, PathStartsDuringACheckStartNoOtherCheck) {
  ConnectionWindowsFixture game(true);
  game.network.answer = Answer::silence;
  game.StartPath();
  game.Seconds(1);
  game.StartPath();
  game.StartPath();
  // Three seconds in all, less than the first check's timeout. A second ping would mean that one
  // of the later path starts had begun its own check.
  game.Seconds(2);
  EXPECT_EQ(game.network.pinged.size(), 1u);
  EXPECT_EQ(game.network.LivePings(), 1);
  EXPECT_TRUE(ConnectionWindowsFixture::Hidden(*game.parts.block)) << "still within the first check";
}

TEST(BlockNoConnectionWindowTest, OnlineAtAPathStartNothingShows) {
  ConnectionWindowsFixture game(true);
  // No answer is set, so this relies on the fake network replying by default.
  game.StartPath();
  game.Seconds(2);
  EXPECT_EQ(game.network.pinged.size(), 1u);
  // The answered ping must also be let go of, not just counted.
  EXPECT_EQ(game.network.LivePings(), 0);
  EXPECT_TRUE(ConnectionWindowsFixture::Hidden(*game.parts.block));
  EXPECT_TRUE(game.TapReachesTheGame());
}

struct PopUpCase {
  const char* name;
  // Pointers to members, since the service and the windows exist only once the test has built its
  // fixture; the test applies them to that game's objects.
  Event<> ConnectionService::*event;
  ConnectionPopUp* ConnectionWindowsParts::*shown;
  ConnectionPopUp* ConnectionWindowsParts::*other;
};

class ConnectionPopUpTest : public ::testing::TestWithParam<PopUpCase> {};

TEST_P(ConnectionPopUpTest, ShowsOnItsEventAndItsButtonsCloseIt) {
  ConnectionWindowsFixture game(true);
  ConnectionPopUp& shown = *(game.parts.*GetParam().shown);
  ConnectionPopUp& other = *(game.parts.*GetParam().other);
  EXPECT_TRUE(ConnectionWindowsFixture::Hidden(shown));
  EXPECT_TRUE(ConnectionWindowsFixture::Hidden(other));

  // The event is raised again for each button, so the second round also shows that a pop-up closed
  // once can open again.
  for (ButtonController* closer : {shown.okButton, shown.CloseButtons.front()}) {
    SCOPED_TRACE(closer->gameObject().name());
    (game.Connection().*GetParam().event).Raise();
    game.Seconds(0.5);
    EXPECT_TRUE(ConnectionWindowsFixture::Shown(shown));
    EXPECT_TRUE(ConnectionWindowsFixture::Hidden(other));
    EXPECT_FALSE(game.TapReachesTheGame()) << "the pop-up's dim takes presses outside its panel";

    // Raises the click directly, so this checks what the button does and not whether a finger can
    // reach it.
    closer->OnClicked.Raise();
    game.Seconds(0.5);
    EXPECT_TRUE(ConnectionWindowsFixture::Hidden(shown));
    EXPECT_TRUE(game.TapReachesTheGame());
  }
}

// The two cases mirror each other, so an event that opened the wrong pop-up, or both, would fail.
INSTANTIATE_TEST_SUITE_P(Events, ConnectionPopUpTest,
                         ::testing::Values(PopUpCase{"noConnection", &ConnectionService::OnNoConnectionCalled,
                                                     &ConnectionWindowsParts::noConnection,
                                                     &ConnectionWindowsParts::badConnection},
                                           PopUpCase{"badConnection",
                                                     &ConnectionService::OnBadConnectionCalled,
                                                     &ConnectionWindowsParts::badConnection,
                                                     &ConnectionWindowsParts::noConnection}),
                         [](const auto& param) { return std::string(param.param.name); });

class ConnectionTextsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ConnectionTextsTest, EveryTextFitsItsPlace) {
  ConnectionWindowsFixture game(true, GetParam());
  // The element type is spelled out because the block window and the pop-ups are pointers to
  // different classes, from which a plain braced list could not deduce one.
  for (const BaseUiItem* window : std::initializer_list<const BaseUiItem*>{
           game.parts.block, game.parts.noConnection, game.parts.badConnection}) {
    // The windows are still hidden at this point, so inactive children have to be included.
    const std::vector<TextLabel*> labels = window->gameObject().GetComponentsInChildren<TextLabel>(true);
    // With no labels the loop below would pass without having measured anything.
    ASSERT_FALSE(labels.empty());
    for (TextLabel* label : labels) {
      SCOPED_TRACE(window->gameObject().name() + "/" + label->gameObject().name() + " \"" + label->text() +
                   "\"");
      EXPECT_FALSE(label->text().empty());
      // Treats an underscore as the sign of a text key, so no real text in these windows may
      // contain one.
      EXPECT_EQ(label->text().find('_'), std::string::npos) << "a key instead of its text";
      // Compares the size the text asks for in this language's font with the label's own
      // rectangle, in width and in height.
      const Vec2 needed = label->PreferredSize();
      const Vec2 room = label->rectTransform().size();
      EXPECT_LE(needed.x, room.x);
      EXPECT_LE(needed.y, room.y);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ConnectionTextsTest, ::testing::Values("en", "ru", "ja"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
}  // namespace pb::testing

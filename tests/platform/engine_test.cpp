#include "platform/engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pb {
namespace {

// Writes every hook it receives into a shared journal.
class Probe : public Component {
 public:
  Probe(std::vector<std::string>& journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

  Routine Ticker() {
    for (;;) {
      co_await NextFrame{};
      Note("tick");
    }
  }

 private:
  void Note(const char* hook) { _journal.push_back(_tag + ":" + hook); }
  std::vector<std::string>& _journal;
  std::string _tag;
};

// The same hooks reached through a base class.
class InheritedProbe : public Probe {
  using Probe::Probe;
};

// An update that only the class itself can name.
class PrivateUpdate : public Component {
 public:
  explicit PrivateUpdate(std::vector<std::string>& journal) : _journal(journal) {}

 private:
  void Update() override { _journal.push_back("private:update"); }
  std::vector<std::string>& _journal;
};

// Runs an action when disabled.
class OnDisableAction : public Component {
 public:
  explicit OnDisableAction(std::function<void()> action) : _action(std::move(action)) {}
  void OnDisable() override { _action(); }

 private:
  std::function<void()> _action;
};

// Runs an action on each update.
class OnUpdate : public Component {
 public:
  explicit OnUpdate(std::function<void()> action) : _action(std::move(action)) {}
  void Update() override { _action(); }

 private:
  std::function<void()> _action;
};

class EngineTest : public ::testing::Test {
 protected:
  void Frame() { engine.Step(FrameTime::kFrameStep); }
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  std::vector<std::string> journal;  // outlives the engine: destruction hooks write to it
  Engine engine;
};

using Journal = std::vector<std::string>;

TEST_F(EngineTest, HooksRunInLifecycleOrder) {
  auto& object = engine.activeScene().CreateObject("probe");
  object.AddComponent<Probe>(journal, "p");
  EXPECT_EQ(Take(), (Journal{"p:create", "p:enable"}));
  Frame();
  EXPECT_EQ(Take(), (Journal{"p:start", "p:update"}));
  Frame();
  EXPECT_EQ(Take(), (Journal{"p:update"}));
  engine.Destroy(object);
  EXPECT_EQ(Take(), (Journal{"p:disable"}));
  Frame();
  EXPECT_EQ(Take(), (Journal{"p:destroy"}));
  EXPECT_TRUE(engine.activeScene().roots().empty());
}

TEST_F(EngineTest, ComponentOfAnInactiveObjectWaitsForActivation) {
  auto& parent = engine.activeScene().CreateObject("parent");
  parent.SetActive(false);
  auto& child = parent.CreateChild("child");
  child.AddComponent<Probe>(journal, "c");
  Frame();
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(child.activeInHierarchy());
  parent.SetActive(true);
  EXPECT_EQ(Take(), (Journal{"c:create", "c:enable"}));
  Frame();
  EXPECT_EQ(Take(), (Journal{"c:start", "c:update"}));
}

TEST_F(EngineTest, DeactivationStopsRoutinesForGood) {
  auto& object = engine.activeScene().CreateObject("probe");
  auto& probe = object.AddComponent<Probe>(journal, "p");
  probe.StartRoutine(probe.Ticker());
  Frame();
  Take();
  object.SetActive(false);
  EXPECT_EQ(Take(), (Journal{"p:disable"}));
  object.SetActive(true);
  Frame();
  Frame();
  EXPECT_EQ(Take(), (Journal{"p:enable", "p:update", "p:update"}));
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(EngineTest, InactiveObjectStartsNoRoutine) {
  auto& object = engine.activeScene().CreateObject("probe");
  auto& probe = object.AddComponent<Probe>(journal, "p");
  object.SetActive(false);
  EXPECT_FALSE(probe.StartRoutine(probe.Ticker()));
}

TEST_F(EngineTest, DestroyingAParentDestroysChildrenOnceAtFrameEnd) {
  auto& parent = engine.activeScene().CreateObject("parent");
  auto& child = parent.CreateChild("child");
  child.AddComponent<Probe>(journal, "c");
  engine.Destroy(child);
  engine.Destroy(parent);
  EXPECT_EQ(parent.children().size(), 1u);
  Frame();
  EXPECT_EQ(Take(), (Journal{"c:create", "c:enable", "c:disable", "c:destroy"}));
  EXPECT_TRUE(engine.activeScene().roots().empty());
}

TEST_F(EngineTest, ComponentsInChildrenAreDepthFirstAndCanIncludeInactive) {
  auto& root = engine.activeScene().CreateObject("root");
  auto& a = root.CreateChild("a");
  auto& a1 = a.CreateChild("a1");
  auto& b = root.CreateChild("b");
  for (GameObject* object : {&root, &a, &a1, &b}) object->AddComponent<Probe>(journal, object->name());
  a.SetActive(false);
  auto names = [](const std::vector<Probe*>& probes) {
    std::vector<std::string> out;
    for (auto* probe : probes) out.push_back(probe->gameObject().name());
    return out;
  };
  EXPECT_EQ(names(root.GetComponentsInChildren<Probe>(true)), (Journal{"root", "a", "a1", "b"}));
  EXPECT_EQ(names(root.GetComponentsInChildren<Probe>(false)), (Journal{"root", "b"}));
}

TEST_F(EngineTest, SceneLoadReplacesTheSceneAtTheNextFrameAndKeepsPersistentObjects) {
  engine.RegisterScene(
      "Next", [this](Scene& scene) { scene.CreateObject("fresh").AddComponent<Probe>(journal, "n"); });
  auto& kept = engine.activeScene().CreateObject("kept");
  kept.AddComponent<Probe>(journal, "k");
  engine.DontDestroyOnLoad(kept);
  engine.activeScene().CreateObject("old").AddComponent<Probe>(journal, "o");
  Frame();
  Take();
  auto load = engine.LoadSceneAsync("Next");
  EXPECT_FALSE(load->isDone);
  Frame();
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(engine.activeScene().name(), "Next");
  EXPECT_EQ(Take(),
            (Journal{"o:disable", "o:destroy", "n:create", "n:enable", "n:start", "k:update", "n:update"}));
}

TEST_F(EngineTest, UpdatesFollowTheTreeAsItChanges) {
  auto& a = engine.activeScene().CreateObject("a");
  a.AddComponent<Probe>(journal, "a");
  auto& b = engine.activeScene().CreateObject("b");
  b.AddComponent<InheritedProbe>(journal, "b");
  b.AddComponent<PrivateUpdate>(journal);
  Frame();
  EXPECT_EQ(Take(), (Journal{"a:create", "a:enable", "b:create", "b:enable", "a:start", "b:start", "a:update",
                             "b:update", "private:update"}));
  // A child of the first root updates before the second root, wherever it was created.
  auto& a1 = a.CreateChild("a1");
  a1.AddComponent<Probe>(journal, "a1");
  Take();
  Frame();
  EXPECT_EQ(Take(), (Journal{"a1:start", "a:update", "a1:update", "b:update", "private:update"}));
  a.SetParent(&b);
  Frame();
  EXPECT_EQ(Take(), (Journal{"b:update", "private:update", "a:update", "a1:update"}));
  engine.Destroy(a1);
  Frame();
  Take();
  Frame();
  EXPECT_EQ(Take(), (Journal{"b:update", "private:update", "a:update"}));
}

TEST_F(EngineTest, ComponentsThatComeAliveDuringTheUpdatesWaitForTheNextFrame) {
  auto& later = engine.activeScene().CreateObject("later");
  later.SetActive(false);
  later.AddComponent<Probe>(journal, "l");
  GameObject* added = nullptr;
  auto& first = engine.activeScene().CreateObject("first");
  first.AddComponent<OnUpdate>([&] {
    if (added) return;
    later.SetActive(true);  // before this object in the tree
    added = &first.CreateChild("added");
    added->AddComponent<Probe>(journal, "n");
  });
  Frame();
  EXPECT_EQ(Take(), (Journal{"l:create", "l:enable", "n:create", "n:enable"}));
  Frame();
  EXPECT_EQ(Take(), (Journal{"l:start", "n:start", "l:update", "n:update"}));
}

TEST_F(EngineTest, ActivityInTheHierarchyFollowsParentsMovesAndDestruction) {
  auto& shelf = engine.activeScene().CreateObject("shelf");
  shelf.SetActive(false);
  auto& box = engine.activeScene().CreateObject("box");
  auto& item = box.CreateChild("item");
  auto& inner = item.CreateChild("inner");
  std::vector<bool> seenByHook;  // what a hook of the box sees of the object deepest under it
  box.AddComponent<OnDisableAction>([&] { seenByHook.push_back(inner.activeInHierarchy()); });
  EXPECT_TRUE(inner.activeInHierarchy());
  box.SetParent(&shelf);
  EXPECT_FALSE(inner.activeInHierarchy());
  box.SetParent(nullptr);
  EXPECT_TRUE(inner.activeInHierarchy());
  item.SetActive(false);
  EXPECT_FALSE(inner.activeInHierarchy());
  item.SetActive(true);
  box.SetActive(false);
  EXPECT_FALSE(inner.activeInHierarchy());
  EXPECT_TRUE(inner.activeSelf());
  box.SetActive(true);
  engine.Destroy(item);
  EXPECT_FALSE(inner.activeInHierarchy());
  EXPECT_TRUE(box.activeInHierarchy());
  EXPECT_EQ(seenByHook, (std::vector<bool>{false, false}));
  // The hook's record goes with this test; the box's last disabling must not outlive it.
  engine.DestroyAllObjects();
}

TEST_F(EngineTest, WorldPositionComposesParentScaleAndOffset) {
  auto& root = engine.activeScene().CreateObject("root");
  root.transform().localPosition = {1, 2, 0};
  root.transform().localScale = {2, 2, 1};
  auto& child = root.CreateChild("child");
  child.transform().localPosition = {1, 1, 0};
  EXPECT_EQ(child.transform().Position(), (Vec3{3, 4, 0}));
  child.transform().SetPosition({5, 2, 0});
  EXPECT_EQ(child.transform().localPosition, (Vec3{2, 0, 0}));
}

}  // namespace
}  // namespace pb

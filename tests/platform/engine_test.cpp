#include "platform/engine.h"

#include <gtest/gtest.h>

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

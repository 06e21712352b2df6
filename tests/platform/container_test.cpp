/*
 * Checks the service container: it creates services from registered factories when built, hands
 * them out by type, injects them into the components of game objects and destroys what it owns.
 * The services and components write what happens to them into a shared journal, and the tests
 * compare that list with the expected order. The first fixture leaves registering and building to
 * each test, while the scene fixture starts with a built container. Registration comes before
 * Build, and factories run only from Build on.
 */
#include "platform/container.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace pb {
namespace {

using ::testing::ElementsAre;

using Journal = std::vector<std::string>;

// A service that writes its construction, Initialize and destruction into a shared journal.
class Recorded {
 public:
  Recorded(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {
    _journal.push_back("create " + _name);
  }
  // A copy would write a "destroy" line without a matching "create" and spoil the expected order.
  Recorded(const Recorded&) = delete;
  Recorded& operator=(const Recorded&) = delete;
  virtual ~Recorded() { _journal.push_back("destroy " + _name); }

 protected:
  void Note(const std::string& what) { _journal.push_back(what + " " + _name); }

 private:
  // Only a reference, used up to the destructor, so the journal must outlive every service that
  // writes to it.
  Journal& _journal;
  std::string _name;
};

class Settings : public Recorded {
 public:
  explicit Settings(Journal& journal) : Recorded(journal, "Settings") {}
  // Not virtual and not declared in Recorded, so the container can only find it through the type
  // under which the service is registered.
  void Initialize() { Note("init"); }
};

// Depends on Settings, which is registered after it.
class Levels : public Recorded {
 public:
  Levels(Journal& journal, Settings& settings) : Recorded(journal, "Levels"), _settings(settings) {}
  void Initialize() { Note("init"); }
  Settings& settings() const { return _settings; }

 private:
  // Settings must outlive Levels. Destroying in reverse creation order ensures this, because
  // Settings has to exist before Levels can be constructed.
  Settings& _settings;
};

// No Initialize: nothing is called on it.
class Audio : public Recorded {
 public:
  explicit Audio(Journal& journal) : Recorded(journal, "Audio") {}
};

// Initialize exists but is not public: the container must not call it.
class Hidden : public Recorded {
 public:
  explicit Hidden(Journal& journal) : Recorded(journal, "Hidden") {}

 private:
  void Initialize() { Note("init"); }
};

class ContainerTest : public ::testing::Test {
 protected:
  // Levels, Audio, Settings, Hidden: Levels needs Settings, which comes later.
  void RegisterServices() {
    // The Resolve call inside the factory is what creates Settings early. The container learns
    // about the dependency only while this factory runs.
    container.Register<Levels>(
        [this](Container& c) { return std::make_unique<Levels>(journal, c.Resolve<Settings>()); });
    container.Register<Audio>([this](Container&) { return std::make_unique<Audio>(journal); });
    container.Register<Settings>([this](Container&) { return std::make_unique<Settings>(journal); });
    container.Register<Hidden>([this](Container&) { return std::make_unique<Hidden>(journal); });
  }

  // Declared before the container and so destroyed after it, because the services still write here
  // from their destructors.
  Journal journal;
  // Held by pointer so that a test can destroy the container midway and then read the journal.
  std::unique_ptr<Container> owned = std::make_unique<Container>();
  // Refers to the object in `owned`, so it must not be used after owned.reset().
  Container& container = *owned;
};

TEST_F(ContainerTest, CreatesOnBuildOnDemandFirstAndInitializesInRegistrationOrder) {
  RegisterServices();
  EXPECT_TRUE(journal.empty()) << "nothing is created before Build";
  EXPECT_FALSE(container.IsBuilt());

  container.Build();

  EXPECT_TRUE(container.IsBuilt());
  // Build starts with Levels, whose factory asks for Settings, so Settings is finished first;
  // Audio and Hidden follow. Initialize runs only when all four exist, and in registration order,
  // which puts Levels before Settings. Audio has no Initialize and Hidden's is private, so neither
  // adds a line.
  EXPECT_THAT(journal, ElementsAre("create Settings", "create Levels", "create Audio", "create Hidden",
                                   "init Levels", "init Settings"));
  EXPECT_EQ(&container.Resolve<Levels>().settings(), &container.Resolve<Settings>())
      << "one instance per type";
}

TEST_F(ContainerTest, DestroysOwnedInstancesInReverseCreationOrder) {
  RegisterServices();
  container.Build();
  // Drops the lines from building, so that only destruction is compared.
  journal.clear();

  owned.reset();

  // The reverse of creation, not of registration: Settings was registered third but created first,
  // so it goes last.
  EXPECT_THAT(journal, ElementsAre("destroy Hidden", "destroy Audio", "destroy Levels", "destroy Settings"));
}

class IScore {
 public:
  virtual ~IScore() = default;
  virtual int Score() const = 0;
};
class IName {
 public:
  virtual ~IName() = default;
  virtual std::string Name() const = 0;
};
// Two bases, so a reference through the second one needs a pointer adjustment.
class Player : public IScore, public IName {
 public:
  int Score() const override { return 7; }
  std::string Name() const override { return "player"; }
};

TEST_F(ContainerTest, InterfacesResolveToTheSameInstance) {
  int made = 0;
  container.Register<Player, IScore, IName>([&](Container&) {
    ++made;
    return std::make_unique<Player>();
  });
  container.Build();

  Player& player = container.Resolve<Player>();
  IName& name = container.Resolve<IName>();
  EXPECT_EQ(&container.Resolve<IScore>(), static_cast<IScore*>(&player));
  // IName is the second base, so its part of the object normally lies at another address than the
  // Player itself. The call to Name below would go wrong through an unadjusted pointer.
  EXPECT_EQ(&name, static_cast<IName*>(&player));
  EXPECT_EQ(name.Name(), "player");
  // Three types were resolved, but the factory ran once.
  EXPECT_EQ(made, 1);
}

TEST_F(ContainerTest, InstancesOwnedElsewhereAreInitializedButNotDestroyed) {
  // Both objects live on the test's stack and outlast the container, which is reset before the
  // test ends.
  Settings kept(journal);
  Settings placed(journal);
  int externalCalls = 0;
  container.RegisterInstance(kept);
  // Registered under the base type although the object is a Settings. The callback returns a
  // reference, so ownership stays with the test.
  container.RegisterExternal<Recorded>([&](Container&) -> Recorded& {
    ++externalCalls;
    return placed;
  });
  journal.clear();
  // Registering only stores the callback; it is called during Build.
  EXPECT_EQ(externalCalls, 0);

  container.Build();

  EXPECT_EQ(&container.Resolve<Settings>(), &kept);
  EXPECT_EQ(&container.Resolve<Recorded>(), &placed);
  EXPECT_EQ(externalCalls, 1);
  EXPECT_THAT(journal, ElementsAre("init Settings")) << "registered as Recorded, which has no Initialize";
  journal.clear();

  owned.reset();

  // Neither object wrote a "destroy" line, so both are still alive after the container is gone.
  EXPECT_TRUE(journal.empty());
}

TEST_F(ContainerTest, TryResolveOfAnUnregisteredTypeIsNull) {
  RegisterServices();
  container.Build();
  EXPECT_EQ(container.TryResolve<Player>(), nullptr);
  EXPECT_EQ(container.TryResolve<Audio>(), &container.Resolve<Audio>());
}

using ContainerDeathTest = ContainerTest;

TEST_F(ContainerDeathTest, ResolvingAnUnregisteredTypeNamesIt) {
  container.Build();
  // The ".*" in the pattern leaves room for the way the unnamed namespace is spelled in the
  // printed type name.
  EXPECT_DEATH(container.Resolve<Player>(), "nothing is registered as pb::.*Player");
}

// Declared ahead because the two constructors need each other's type; a reference parameter
// doesn't need the full definition.
struct Egg;
struct Hen {
  explicit Hen(Egg&) {}
};
struct Egg {
  explicit Egg(Hen&) {}
};

TEST_F(ContainerDeathTest, ACycleNamesItsTypes) {
  container.Register<Hen>([](Container& c) { return std::make_unique<Hen>(c.Resolve<Egg>()); });
  container.Register<Egg>([](Container& c) { return std::make_unique<Egg>(c.Resolve<Hen>()); });
  // Build begins with Hen, whose factory asks for Egg, whose factory asks for Hen while that is
  // still being created. The message lists the chain in this order and repeats the type that
  // closes it.
  EXPECT_DEATH(container.Build(), "dependency cycle: pb::.*Hen -> pb::.*Egg -> pb::.*Hen");
}

// A component that records its hooks and what it was given.
class Consumer : public Component {
 public:
  explicit Consumer(Journal& journal) : _journal(journal) {}
  // Passes a pointer to the member function; the container resolves one service for each of its
  // parameter types and calls it on this component.
  void Inject(Container& container) override { container.Construct(*this, &Consumer::Construct); }
  void Construct(Settings& settings, const IScore& score) {
    _journal.push_back("construct " + gameObject().name());
    receivedSettings = &settings;
    receivedScore = &score;
  }
  void OnCreate() override {
    // The suffix shows whether injection came before OnCreate: the pointer stays null until
    // Construct has run.
    _journal.push_back(std::string("create ") + gameObject().name() +
                       (receivedSettings ? " with services" : ""));
  }

  Settings* receivedSettings = nullptr;
  const IScore* receivedScore = nullptr;

 private:
  Journal& _journal;
};

// A component with no services: its default Inject does nothing.
class Plain : public Component {};

class ContainerSceneTest : public ContainerTest {
 protected:
  void SetUp() override {
    container.Register<Settings>([this](Container&) { return std::make_unique<Settings>(journal); });
    container.Register<Player, IScore>([](Container&) { return std::make_unique<Player>(); });
    container.Build();
    // Creating and initializing the services has already written lines; the tests expect only what
    // happens in the scene.
    journal.clear();
  }

  // Belongs to the derived fixture, so it is destroyed before the container and the journal that
  // its components refer to.
  Engine engine;
  Scene& scene = engine.activeScene();
};

TEST_F(ContainerSceneTest, ConstructReceivesTheResolvedServices) {
  GameObject& object = scene.CreateObject("object");
  // Switched off before the component is added, so that OnCreate can't run ahead of the injection.
  object.SetActive(false);
  auto& consumer = object.AddComponent<Consumer>(journal);

  container.InjectInto(object);

  EXPECT_EQ(consumer.receivedSettings, &container.Resolve<Settings>());
  EXPECT_EQ(consumer.receivedScore, &container.Resolve<IScore>());
}

TEST_F(ContainerSceneTest, InjectIntoReachesInactiveChildrenOnce) {
  GameObject& root = scene.CreateObject("root");
  root.SetActive(false);
  root.AddComponent<Consumer>(journal);
  GameObject& child = root.CreateChild("child");
  child.SetActive(false);
  child.AddComponent<Consumer>(journal);
  child.AddComponent<Plain>();

  // The walk covers the whole tree whether or not objects are active, parent before child, and
  // calls each Consumer once. Plain keeps the default Inject and leaves no line.
  container.InjectInto(root);

  EXPECT_THAT(journal, ElementsAre("construct root", "construct child"));
}

TEST_F(ContainerSceneTest, InstantiateInjectsBeforeOnCreateWherePlaced) {
  GameObject& parent = scene.CreateObject("parent");
  parent.SetLayer(3);
  parent.transform().localPosition = {5, 0, 0};
  std::vector<std::string> seenDuringBuild;

  // The callback runs when the object already sits under its parent but is still inactive. It
  // therefore sees the parent's layer 3 and the world position x = 5, while the OnCreate of the
  // components it adds is held back.
  GameObject& made = container.Instantiate(scene, &parent, "made", [&](GameObject& object) {
    object.AddComponent<Consumer>(journal);
    object.CreateChild("inner").AddComponent<Consumer>(journal);
    seenDuringBuild.push_back(object.activeInHierarchy() ? "active" : "inactive");
    seenDuringBuild.push_back("layer " + std::to_string(object.layer()));
    seenDuringBuild.push_back("x " + std::to_string(static_cast<int>(object.transform().Position().x)));
  });
  // A null parent makes the object a root of the scene, added after the existing ones.
  GameObject& root = container.Instantiate(
      scene, nullptr, "root", [&](GameObject& object) { object.AddComponent<Consumer>(journal); });

  EXPECT_THAT(seenDuringBuild, ElementsAre("inactive", "layer 3", "x 5"));
  // The whole tree is injected before the first OnCreate, so a component may rely on its
  // children's services there.
  EXPECT_THAT(journal,
              ElementsAre("construct made", "construct inner", "create made with services",
                          "create inner with services", "construct root", "create root with services"));
  EXPECT_EQ(made.parent(), &parent);
  ASSERT_EQ(parent.children().size(), 1u);
  EXPECT_TRUE(made.activeInHierarchy());
  EXPECT_EQ(root.parent(), nullptr);
  EXPECT_EQ(scene.roots().back().get(), &root);
  EXPECT_TRUE(root.activeInHierarchy());
}

TEST_F(ContainerSceneTest, InstantiateKeepsAnObjectThatBuildDeactivated) {
  GameObject& made = container.Instantiate(scene, nullptr, "hidden", [&](GameObject& object) {
    object.AddComponent<Consumer>(journal);
    // Switching the object off inside the callback must survive: Instantiate activates an object
    // afterwards only if the callback left that to it.
    object.SetActive(false);
  });

  EXPECT_FALSE(made.activeSelf());
  // Injection doesn't wait for activation, but OnCreate does.
  EXPECT_THAT(journal, ElementsAre("construct hidden"));

  made.SetActive(true);

  // The first activation runs OnCreate with the services received earlier; there is no second
  // "construct" line.
  EXPECT_THAT(journal, ElementsAre("construct hidden", "create hidden with services"));
}

}  // namespace
}  // namespace pb

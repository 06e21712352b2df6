#pragma once
// The dependency-injection container: one instance per registered type, reached by its own type and by
// the interfaces it was registered as.
//
//   container.Register<ClassicLevelService, ILevelService>(
//       [](Container& c) { return std::make_unique<ClassicLevelService>(c.Resolve<LevelSequence>()); });
//   container.Build();  // creates everything in registration order, then calls Initialize()
//
// Components receive their services through a Construct member function:
//   void Inject(Container& c) override { c.Construct(*this, &MyComponent::Construct); }
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace pb {

class GameObject;
class Scene;

namespace detail {
template <class T>
concept HasInitialize = requires(T& instance) {
  { instance.Initialize() } -> std::same_as<void>;
};
}  // namespace detail

class Container {
 public:
  Container() = default;
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;
  ~Container();  // destroys owned instances in reverse creation order

  // A single instance made by the factory and owned by the container. Nothing is created before Build().
  template <class T, class... Interfaces>
  void Register(std::function<std::unique_ptr<T>(Container&)> factory) {
    Add<T, Interfaces...>([factory = std::move(factory)](Container& container) {
      std::shared_ptr<T> made = factory(container);
      return Made{made.get(), std::move(made)};
    });
  }

  // An instance owned elsewhere (a component on a persistent object, the preferences store...).
  template <class T, class... Interfaces>
  void RegisterInstance(T& instance) {
    Add<T, Interfaces...>([&instance](Container&) { return Made{&instance, nullptr}; });
  }

  // Like Register, but the factory returns an object it placed elsewhere; the container does not own it.
  template <class T, class... Interfaces>
  void RegisterExternal(std::function<T&(Container&)> factory) {
    Add<T, Interfaces...>([factory = std::move(factory)](Container& container) {
      return Made{&factory(container), nullptr};
    });
  }

  // Creates every registration in registration order (one whose factory resolves a later registration
  // creates that one first), then calls Initialize() once, in registration order, on every instance whose
  // type has a public `void Initialize()`.
  void Build();
  bool IsBuilt() const { return _built; }

  // During and after Build(); resolving a registered type before Build() is a programming error.
  template <class T>
  T& Resolve() {
    T* found = TryResolve<T>();
    if (found == nullptr) FailUnregistered(typeid(T));
    return *found;
  }

  template <class T>
  T* TryResolve() {
    return static_cast<T*>(Find(typeid(T)));
  }

  // Calls target.Construct(Resolve<A>()...), with the parameter types taken from the member function.
  template <class C, class Owner, class... Args>
  void Construct(C& target, void (Owner::*construct)(Args&...)) {
    static_assert(std::is_base_of_v<Owner, C>, "Construct must be a member function of the target");
    (target.*construct)(Resolve<std::remove_const_t<Args>>()...);
  }

  // Calls Component::Inject(*this) once on every component under root, inactive ones included.
  void InjectInto(GameObject& root);

  // Creates an object under `parent` (a root of `scene` when null), lets `build` fill it while it is held
  // inactive, injects every component, then activates it, so OnCreate runs after Construct. An object
  // that `build` deactivated itself stays inactive: check activeSelf() of the result.
  GameObject& Instantiate(Scene& scene, GameObject* parent, std::string name,
                          const std::function<void(GameObject&)>& build);

 private:
  // What a factory produced: the instance, and its owner when the container owns it.
  struct Made {
    void* instance;
    std::shared_ptr<void> owner;
  };
  using Cast = void* (*)(void*);
  struct Registration {
    std::type_index type;
    std::function<Made(Container&)> make;
    void (*initialize)(void*) = nullptr;
    void* instance = nullptr;
    bool creating = false;
  };
  // Where a resolvable type leads: a registration and the cast from its instance to that type.
  struct Binding {
    std::size_t registration;
    Cast cast;
  };

  template <class From, class To>
  static void* Upcast(void* instance) {
    return static_cast<To*>(static_cast<From*>(instance));
  }

  template <class T, class... Interfaces>
  void Add(std::function<Made(Container&)> make) {
    static_assert((std::is_base_of_v<Interfaces, T> && ...), "T must derive from every listed interface");
    Registration registration{typeid(T), std::move(make)};
    if constexpr (detail::HasInitialize<T>)
      registration.initialize = [](void* p) { static_cast<T*>(p)->Initialize(); };
    const std::size_t index = AddRegistration(std::move(registration));
    Bind(typeid(T), index, &Upcast<T, T>);
    (Bind(typeid(Interfaces), index, &Upcast<T, Interfaces>), ...);
  }

  std::size_t AddRegistration(Registration registration);
  void Bind(std::type_index type, std::size_t registration, Cast cast);
  void* Find(std::type_index type);
  void Create(std::size_t registration);
  [[noreturn]] static void FailUnregistered(std::type_index type);

  std::vector<Registration> _registrations;
  std::unordered_map<std::type_index, Binding> _bindings;
  std::vector<std::shared_ptr<void>> _owned;  // in creation order
  std::vector<std::size_t> _creating;         // the chain of registrations being created, for cycle reports
  bool _building = false;
  bool _built = false;
};

}  // namespace pb

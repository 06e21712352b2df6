#include "platform/container.h"

#include <cxxabi.h>

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace pb {
namespace {

std::string TypeName(std::type_index type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

// A wrong registration or lookup is a programming mistake with no safe way on: say which, then stop.
[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "Container: %s\n", message.c_str());
  std::fflush(stderr);
  assert(false && "dependency-injection container misuse, see the message above");
  std::abort();
}

}  // namespace

Container::~Container() {
  while (!_owned.empty()) _owned.pop_back();
}

std::size_t Container::AddRegistration(Registration registration) {
  if (_building || _built) Fail("cannot register " + TypeName(registration.type) + " after Build()");
  _registrations.push_back(std::move(registration));
  return _registrations.size() - 1;
}

void Container::Bind(std::type_index type, std::size_t registration, Cast cast) {
  if (!_bindings.emplace(type, Binding{registration, cast}).second)
    Fail(TypeName(type) + " is registered twice");
}

void Container::Build() {
  if (_building || _built) Fail("Build() called twice");
  _building = true;
  for (std::size_t index = 0; index < _registrations.size(); ++index) Create(index);
  _building = false;
  _built = true;
  for (const Registration& registration : _registrations)
    if (registration.initialize) registration.initialize(registration.instance);
}

void* Container::Find(std::type_index type) {
  const auto binding = _bindings.find(type);
  if (binding == _bindings.end()) return nullptr;
  if (!_building && !_built) Fail(TypeName(type) + " resolved before Build()");
  Create(binding->second.registration);
  return binding->second.cast(_registrations[binding->second.registration].instance);
}

void Container::Create(std::size_t index) {
  if (_registrations[index].instance != nullptr) return;
  if (_registrations[index].creating) {
    std::string cycle;
    for (auto it = std::find(_creating.begin(), _creating.end(), index); it != _creating.end(); ++it)
      cycle += TypeName(_registrations[*it].type) + " -> ";
    Fail("dependency cycle: " + cycle + TypeName(_registrations[index].type));
  }
  _registrations[index].creating = true;
  _creating.push_back(index);
  Made made = _registrations[index].make(*this);  // may create the registrations it depends on first
  _creating.pop_back();
  Registration& registration = _registrations[index];
  registration.creating = false;
  if (made.instance == nullptr) Fail("the factory of " + TypeName(registration.type) + " returned nothing");
  registration.instance = made.instance;
  if (made.owner) _owned.push_back(std::move(made.owner));
}

void Container::FailUnregistered(std::type_index type) { Fail("nothing is registered as " + TypeName(type)); }

void Container::InjectInto(GameObject& root) {
  // A snapshot: components added by an injection are not part of what was asked for.
  for (Component* component : root.GetComponentsInChildren<Component>(true)) component->Inject(*this);
}

GameObject& Container::Instantiate(Scene& scene, GameObject* parent, std::string name,
                                   const std::function<void(GameObject&)>& build) {
  // The object is built under an inactive holder that stands where the parent is, so no hook runs before
  // injection while `build` still decides the object's own active flag.
  GameObject holder(parent ? parent->scene() : scene, "instantiating");
  holder.SetActive(false);
  if (parent) {
    holder.SetLayer(parent->layer());
    holder.transform().localPosition = parent->transform().Position();
    holder.transform().localRotation = parent->transform().Rotation();
    holder.transform().localScale = parent->transform().LossyScale();
  }
  GameObject& object = holder.CreateChild(std::move(name));
  if (build) build(object);
  InjectInto(object);
  object.SetParent(parent);  // activation hooks run here
  return object;
}

}  // namespace pb

/*
 * Stores a material's properties as a list of id and value pairs, with ids handed out by a name
 * table shared by the whole process. The typed setters all go through Set, which takes a new
 * revision only when a value really changes, and the getters go through Find. Changes inside a
 * texture do not pass through Set, so the fingerprint methods read each texture's content revision
 * when called.
 */
#include "platform/render/material.h"

#include <cassert>
#include <map>
#include <mutex>

#include "platform/render/fingerprint.h"
#include "platform/render/revision.h"
#include "platform/render/texture.h"

namespace pb {
namespace {

// Property names to ids for the whole run; materials may be made on loader threads.
struct PropertyNames {
  // Guards both containers, which must grow together.
  std::mutex lock;
  // The transparent comparison lets a string_view be looked up without building a string.
  std::map<std::string, int, std::less<>> ids;
  // The index is the id, so entries must never be removed or reordered.
  std::vector<std::string> names;
};

PropertyNames& Names() {
  static PropertyNames names;
  return names;
}

// Textures compare by pointer, not by pixels. A NaN never equals itself, so setting one again
// counts as a change.
bool SameValue(const Material::Value& a, const Material::Value& b) {
  // Both must hold the same type, or std::get below would throw.
  if (a.index() != b.index()) return false;
  if (const auto* x = std::get_if<float>(&a)) return *x == std::get<float>(b);
  if (const auto* v = std::get_if<Vec4>(&a)) {
    const Vec4& w = std::get<Vec4>(b);
    return v->x == w.x && v->y == w.y && v->z == w.z && v->w == w.w;
  }
  return std::get<std::shared_ptr<Texture>>(a) == std::get<std::shared_ptr<Texture>>(b);
}

}  // namespace

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : _shader(std::move(shader)), _name(std::move(name)), _revision(detail::NextRevision()) {}

// Stored properties stay, and the revision moves even if the shader is the same one.
void Material::SetShader(std::shared_ptr<Shader> shader) {
  _shader = std::move(shader);
  _revision = detail::NextRevision();
}

int Material::PropertyToID(std::string_view propertyName) {
  PropertyNames& names = Names();
  std::lock_guard guard(names.lock);
  if (auto found = names.ids.find(propertyName); found != names.ids.end()) return found->second;
  // Ids count up from 0 in order of first use, so they can differ between runs and should not be
  // saved.
  const int id = static_cast<int>(names.names.size());
  names.names.emplace_back(propertyName);
  names.ids.emplace(std::string(propertyName), id);
  return id;
}

// Returns a copy, because another thread may add a name and move the stored strings once the lock
// is released.
std::string Material::PropertyName(int id) {
  PropertyNames& names = Names();
  std::lock_guard guard(names.lock);
  assert(id >= 0 && static_cast<std::size_t>(id) < names.names.size() && "unknown property id");
  if (id < 0 || static_cast<std::size_t>(id) >= names.names.size()) return {};
  return names.names[static_cast<std::size_t>(id)];
}

// Ids start at 0, so -1 leaves nothing out.
std::uint64_t Material::TexturesRevision() const { return TexturesRevisionWithout(-1); }

std::uint64_t Material::TexturesRevisionWithout(int leftOut) const {
  detail::Fingerprint hash;
  for (const auto& [id, value] : _properties)
    if (const auto* texture = std::get_if<std::shared_ptr<Texture>>(&value);
        texture && *texture && id != leftOut)
      hash.Add((*texture)->contentRevision());
  return hash.value();
}

void Material::SetRevealProperty(std::string_view propertyName) {
  _revealProperty = PropertyToID(propertyName);
  _revision = detail::NextRevision();
}

std::uint64_t Material::FingerprintWithout(int leftOut) const {
  detail::Fingerprint hash;
  hash.Add(_shader.get());
  hash.Add(_screenAlignedTexture);
  hash.Add(_revealProperty);
  for (const auto& [id, value] : _properties) {
    if (id == leftOut) continue;
    hash.Add(id);
    if (const auto* number = std::get_if<float>(&value)) hash.Add(*number);
    if (const auto* vector = std::get_if<Vec4>(&value)) hash.Add(*vector);
    if (const auto* texture = std::get_if<std::shared_ptr<Texture>>(&value)) {
      // The pointer covers a swap to another texture, the content revision a repaint of the same
      // one. An empty slot adds null and 0.
      hash.Add(texture->get());
      hash.Add(*texture ? (*texture)->contentRevision() : 0);
    }
  }
  return hash.value();
}

void Material::SetScreenAlignedTexture(std::string_view propertyName) {
  _screenAlignedTexture = PropertyToID(propertyName);
  _revision = detail::NextRevision();
}

void Material::Set(int id, Value value) {
  for (auto& [existing, stored] : _properties)
    if (existing == id) {
      if (SameValue(stored, value)) return;  // the revision stays: nothing changed
      stored = std::move(value);
      _revision = detail::NextRevision();
      return;
    }
  // A first write counts as a change even when the value is zero, since Find now tells it apart
  // from an unset property.
  _properties.emplace_back(id, std::move(value));
  _revision = detail::NextRevision();
}

// The pointer leads into the property list, so use it before the next Set, which may overwrite or
// move the value.
const Material::Value* Material::Find(int id) const {
  for (const auto& [existing, stored] : _properties)
    if (existing == id) return &stored;
  return nullptr;
}

void Material::SetFloat(int id, float value) { Set(id, value); }
void Material::SetVector(int id, Vec4 value) { Set(id, value); }
// Colours are stored as vectors, so GetVector can read what SetColor wrote, and the reverse.
void Material::SetColor(int id, Color value) { Set(id, Vec4{value.r, value.g, value.b, value.a}); }
void Material::SetTexture(int id, std::shared_ptr<Texture> texture) { Set(id, std::move(texture)); }

// A property that is missing or holds another type reads as 0.
float Material::GetFloat(int id) const {
  const Value* value = Find(id);
  const float* stored = value ? std::get_if<float>(value) : nullptr;
  return stored ? *stored : 0.0f;
}

Vec4 Material::GetVector(int id) const {
  const Value* value = Find(id);
  const Vec4* stored = value ? std::get_if<Vec4>(value) : nullptr;
  return stored ? *stored : Vec4{};
}

Color Material::GetColor(int id) const {
  if (!HasProperty(id)) return {0, 0, 0, 0};
  const Vec4 v = GetVector(id);
  return {v.x, v.y, v.z, v.w};
}

const std::shared_ptr<Texture>& Material::GetTexture(int id) const {
  // The method returns a reference, so the empty result needs an object that outlives the call.
  static const std::shared_ptr<Texture> none;
  const Value* value = Find(id);
  const auto* stored = value ? std::get_if<std::shared_ptr<Texture>>(value) : nullptr;
  return stored ? *stored : none;
}

}  // namespace pb

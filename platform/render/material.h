#pragma once
// A shader with named property values. Values go to the uniforms of the same name, textures to the
// samplers of the same name; properties the shader lacks are kept and ignored.
//
// Materials are shared as std::shared_ptr<Material>; copying one makes an independent instance (what a
// renderer's material() does on its first call).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/math.h"
#include "platform/render/vec4.h"

namespace pb {

class Shader;
class Texture;

class Material {
 public:
  explicit Material(std::shared_ptr<Shader> shader, std::string name = {});

  // The same id for the same name for the whole run; look ids up once and keep them.
  static int PropertyToID(std::string_view propertyName);
  static std::string PropertyName(int id);

  const std::string& name() const { return _name; }
  const std::shared_ptr<Shader>& shader() const { return _shader; }
  void SetShader(std::shared_ptr<Shader> shader);

  // Changes with every set of the shader or a property (unique in the run): equal revisions of one
  // material mean equal values.
  std::uint64_t revision() const { return _revision; }
  // Changes when the contents of a texture it holds change (see Texture::contentRevision).
  std::uint64_t TexturesRevision() const;
  // The same, leaving out the texture of one property.
  std::uint64_t TexturesRevisionWithout(int id) const;

  void SetFloat(int id, float value);
  void SetVector(int id, Vec4 value);
  void SetColor(int id, Color value);  // stored as a vector (r, g, b, a)
  void SetTexture(int id, std::shared_ptr<Texture> texture);
  void SetFloat(std::string_view propertyName, float value) { SetFloat(PropertyToID(propertyName), value); }
  void SetVector(std::string_view propertyName, Vec4 value) { SetVector(PropertyToID(propertyName), value); }
  void SetColor(std::string_view propertyName, Color value) { SetColor(PropertyToID(propertyName), value); }
  void SetTexture(std::string_view propertyName, std::shared_ptr<Texture> texture) {
    SetTexture(PropertyToID(propertyName), std::move(texture));
  }

  // Absent (or of another kind): 0, (0, 0, 0, 0), transparent black (0, 0, 0, 0), null.
  float GetFloat(int id) const;
  Vec4 GetVector(int id) const;
  Color GetColor(int id) const;
  const std::shared_ptr<Texture>& GetTexture(int id) const;
  float GetFloat(std::string_view propertyName) const { return GetFloat(PropertyToID(propertyName)); }
  Vec4 GetVector(std::string_view propertyName) const { return GetVector(PropertyToID(propertyName)); }
  Color GetColor(std::string_view propertyName) const { return GetColor(PropertyToID(propertyName)); }
  const std::shared_ptr<Texture>& GetTexture(std::string_view propertyName) const {
    return GetTexture(PropertyToID(propertyName));
  }
  bool HasProperty(int id) const { return Find(id) != nullptr; }
  bool HasProperty(std::string_view propertyName) const { return HasProperty(PropertyToID(propertyName)); }

  // The texture property the shader reads at the fragment's own screen pixel (a screen-sized drawing
  // looked up at the pixel's place on the screen), or -1. A change to that texture then redraws only the
  // screen pixels that changed in it, not the whole draw.
  int screenAlignedTexture() const { return _screenAlignedTexture; }
  void SetScreenAlignedTexture(std::string_view propertyName);

  // The float property that reveals a strip mesh (a fragment shows only when its fraction is at most the
  // value), or -1. A change of that value then redraws only the triangles whose fractions lie between the
  // old and the new value (Camera::RenderChangedPart).
  int revealProperty() const { return _revealProperty; }
  void SetRevealProperty(std::string_view propertyName);
  // A fingerprint of the shader and the values, leaving out property `id` (textures by their contents).
  std::uint64_t FingerprintWithout(int id) const;

  using Value = std::variant<float, Vec4, std::shared_ptr<Texture>>;
  // The stored value, or null.
  const Value* Find(int id) const;

 private:
  void Set(int id, Value value);

  std::shared_ptr<Shader> _shader;
  std::string _name;
  std::vector<std::pair<int, Value>> _properties;  // few per material: a flat list beats a map
  std::uint64_t _revision;
  int _screenAlignedTexture = -1;
  int _revealProperty = -1;
};

}  // namespace pb

// Materials: a shader plus a bag of named properties (colours, floats, ints, vectors,
// matrices, textures with their scale and offset), keywords and a render queue.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/object/Object.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

/// The property values of a material, keyed by `Shader::PropertyToID`. Colours and vectors share storage.
struct MaterialProperties {
  std::map<int, float> floats;
  std::map<int, int> ints;
  std::map<int, Vector4> vectors;
  std::map<int, Matrix4x4> matrices;
  std::map<int, Ref<Texture>> textures;

  /// True when a property of any kind has that number.
  bool Has(int id) const;
  /// One "name=value" entry per property, sorted by name, separated by spaces (for traces).
  std::string Describe() const;
};

/// A material asset or per-renderer copy.
class Material : public Object {
 public:
  Material();
  ~Material() override;

  /// A runtime-owned material drawing with `shader` (may be null).
  static Material* Create(Shader* shader, const std::string& name = "");
  /// A runtime-owned copy of `source` (shader, properties, keywords, queue), named "<source> (Instance)".
  static Material* Copy(const Material* source);

  /// The shader (null when none).
  Shader* shader() const { return shader_.get(); }
  void set_shader(Shader* value);

  /// "_Color".
  Color color() const { return GetColor(ColorId()); }
  void set_color(Color value) { SetColor(ColorId(), value); }
  /// "_DiffuseColor", the colour lit game materials are tinted with at run time.
  Color diffuseColor() const { return GetColor(Shader::PropertyToID("_DiffuseColor")); }
  void set_diffuseColor(Color value) { SetColor(Shader::PropertyToID("_DiffuseColor"), value); }
  /// "_MainTex".
  Texture* mainTexture() const { return GetTexture(MainTexId()); }
  void set_mainTexture(Texture* value) { SetTexture(MainTexId(), value); }
  /// Scale of "_MainTex" ("_MainTex_ST".xy).
  Vector2 mainTextureScale() const { return GetTextureScale(MainTexId()); }
  void set_mainTextureScale(Vector2 value) { SetTextureScale(MainTexId(), value); }
  /// Offset of "_MainTex" ("_MainTex_ST".zw).
  Vector2 mainTextureOffset() const { return GetTextureOffset(MainTexId()); }
  void set_mainTextureOffset(Vector2 value) { SetTextureOffset(MainTexId(), value); }

  /// Float properties; an unset one reads 0 (an int property of that name is read as a float).
  void SetFloat(const std::string& name, float value) { SetFloat(Shader::PropertyToID(name), value); }
  void SetFloat(int id, float value);
  float GetFloat(const std::string& name) const { return GetFloat(Shader::PropertyToID(name)); }
  float GetFloat(int id) const;
  /// Int properties; an unset one reads 0 (a float property of that name is read truncated).
  void SetInt(const std::string& name, int value) { SetInt(Shader::PropertyToID(name), value); }
  void SetInt(int id, int value);
  int GetInt(const std::string& name) const { return GetInt(Shader::PropertyToID(name)); }
  int GetInt(int id) const;
  void SetInteger(const std::string& name, int value) { SetInt(name, value); }
  int GetInteger(const std::string& name) const { return GetInt(name); }
  /// Colour properties; an unset one reads transparent black.
  void SetColor(const std::string& name, Color value) { SetColor(Shader::PropertyToID(name), value); }
  void SetColor(int id, Color value);
  Color GetColor(const std::string& name) const { return GetColor(Shader::PropertyToID(name)); }
  Color GetColor(int id) const;
  /// Vector properties; an unset one reads zero.
  void SetVector(const std::string& name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
  void SetVector(int id, Vector4 value);
  Vector4 GetVector(const std::string& name) const { return GetVector(Shader::PropertyToID(name)); }
  Vector4 GetVector(int id) const;
  /// Matrix properties; an unset one reads the zero matrix.
  void SetMatrix(const std::string& name, const Matrix4x4& value) {
    SetMatrix(Shader::PropertyToID(name), value);
  }
  void SetMatrix(int id, const Matrix4x4& value);
  Matrix4x4 GetMatrix(const std::string& name) const { return GetMatrix(Shader::PropertyToID(name)); }
  Matrix4x4 GetMatrix(int id) const;
  /// Texture properties; an unset one (or a destroyed texture) reads null.
  void SetTexture(const std::string& name, Texture* value) { SetTexture(Shader::PropertyToID(name), value); }
  void SetTexture(int id, Texture* value);
  Texture* GetTexture(const std::string& name) const { return GetTexture(Shader::PropertyToID(name)); }
  Texture* GetTexture(int id) const;
  /// A texture's scale and offset, kept in the vector "<name>_ST"; (1, 1) and (0, 0) while it is unset.
  void SetTextureScale(const std::string& name, Vector2 value) {
    SetTextureScale(Shader::PropertyToID(name), value);
  }
  void SetTextureScale(int textureId, Vector2 value);
  Vector2 GetTextureScale(const std::string& name) const {
    return GetTextureScale(Shader::PropertyToID(name));
  }
  Vector2 GetTextureScale(int textureId) const;
  void SetTextureOffset(const std::string& name, Vector2 value) {
    SetTextureOffset(Shader::PropertyToID(name), value);
  }
  void SetTextureOffset(int textureId, Vector2 value);
  Vector2 GetTextureOffset(const std::string& name) const {
    return GetTextureOffset(Shader::PropertyToID(name));
  }
  Vector2 GetTextureOffset(int textureId) const;

  /// True when the property has been set, whatever its kind.
  bool HasProperty(const std::string& name) const { return HasProperty(Shader::PropertyToID(name)); }
  bool HasProperty(int id) const { return props_.Has(id); }
  /// True when a float (or int) property of that number is set.
  bool HasFloat(int id) const;
  /// Every property value (for programs, recordings and the viewer).
  const MaterialProperties& properties() const { return props_; }

  /// Shader keywords switched on.
  void EnableKeyword(const std::string& keyword);
  void DisableKeyword(const std::string& keyword);
  bool IsKeywordEnabled(const std::string& keyword) const;
  /// The keywords switched on, sorted.
  std::vector<std::string> shaderKeywords() const;
  void set_shaderKeywords(const std::vector<std::string>& keywords);

  /// Draw queue: the material's own, or the shader's (2000 without one) while unset (−1).
  int renderQueue() const;
  void set_renderQueue(int value) { renderQueue_ = value; }

  /// Takes shader-independent values from `source`: every property and keyword (the shader stays).
  void CopyPropertiesFromMaterial(const Material* source);
  /// Raised by every change, so the viewer knows when to upload again.
  std::uint64_t version() const { return version_; }

 private:
  static int ColorId();
  static int MainTexId();
  static int STIdOf(int textureId);
  void Touch() { ++version_; }

  Ref<Shader> shader_;
  MaterialProperties props_;
  std::set<std::string> keywords_;
  int renderQueue_ = -1;
  std::uint64_t version_ = 0;
  detail::LiveCount live_{&RenderCounts::materials};
};

}  // namespace engine

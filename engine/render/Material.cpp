// Materials: property bags, texture scale and offset, keywords and copies.
#include "engine/render/Material.h"

#include <algorithm>
#include <cstdio>

#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

// Stores material values in one map per kind, keyed by the integer ids that Shader gives to names,
// and reads them back with a default when an id is absent. Colours go through the vector map, and
// a texture's scale and offset share one vector under a second id derived from the texture's name.
// The setters for properties, keywords and shader end in Touch, so a change can be noticed by
// comparing version numbers. Create and Copy build new assets, while CopyPropertiesFromMaterial
// overwrites an existing one.
bool MaterialProperties::Has(int id) const {
  return floats.count(id) || ints.count(id) || vectors.count(id) || matrices.count(id) || textures.count(id);
}

std::string MaterialProperties::Describe() const {
  // Gathered in a map keyed by name, because the property maps run in id order and the text must
  // be sorted by name. If one id is set in several kinds, the later loop overwrites the earlier
  // entry, so a texture wins over a float.
  std::map<std::string, std::string> entries;
  auto num = [](float f) {
    char buf[32];
    // %g keeps six significant digits and drops trailing zeros, so 0.5 prints as 0.5 and 1 as 1;
    // the longest result fits well within the buffer.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
    return std::string(buf);
  };
  for (auto& [id, v] : floats) entries[Shader::IDToPropertyName(id)] = num(v);
  for (auto& [id, v] : ints) entries[Shader::IDToPropertyName(id)] = std::to_string(v);
  for (auto& [id, v] : vectors)
    entries[Shader::IDToPropertyName(id)] =
        "(" + num(v.x) + "," + num(v.y) + "," + num(v.z) + "," + num(v.w) + ")";
  for (auto& [id, v] : matrices) entries[Shader::IDToPropertyName(id)] = "matrix";
  for (auto& [id, v] : textures) entries[Shader::IDToPropertyName(id)] = v ? "'" + v->name() + "'" : "none";
  std::string out;
  for (auto& [name, text] : entries) {
    if (!out.empty()) out += ' ';
    out += name + "=" + text;
  }
  return out;
}

Material::Material() = default;
Material::~Material() = default;

Material* Material::Create(Shader* shader, const std::string& name) {
  auto* m = CreateAsset<Material>(name);
  m->shader_ = shader;
  return m;
}

Material* Material::Copy(const Material* source) {
  if (!source) return nullptr;
  auto* m = CreateAsset<Material>(source->name() + " (Instance)");
  m->shader_ = source->shader_;
  m->props_ = source->props_;
  m->keywords_ = source->keywords_;
  // The stored value is copied, not the result of renderQueue(), so a copy of a material at −1
  // still follows its shader.
  m->renderQueue_ = source->renderQueue_;
  return m;
}

void Material::set_shader(Shader* value) {
  shader_ = value;
  Touch();
}

int Material::ColorId() {
  // Looked up on the first call and kept for the rest of the run.
  static const int id = Shader::PropertyToID("_Color");
  return id;
}
int Material::MainTexId() {
  static const int id = Shader::PropertyToID("_MainTex");
  return id;
}
int Material::STIdOf(int textureId) {
  // The id is found through the name: the id of "_MainTex" leads to the id of "_MainTex_ST".
  return Shader::PropertyToID(Shader::IDToPropertyName(textureId) + "_ST");
}

void Material::SetFloat(int id, float value) {
  props_.floats[id] = value;
  Touch();
}
float Material::GetFloat(int id) const {
  // Floats are tried before ints, and GetInt tries them the other way round. Setting one kind does
  // not erase the other, so with both set under one id each getter returns its own kind.
  if (auto it = props_.floats.find(id); it != props_.floats.end()) return it->second;
  if (auto it = props_.ints.find(id); it != props_.ints.end()) return static_cast<float>(it->second);
  return 0.0f;
}
bool Material::HasFloat(int id) const { return props_.floats.count(id) || props_.ints.count(id); }

void Material::SetInt(int id, int value) {
  props_.ints[id] = value;
  Touch();
}
int Material::GetInt(int id) const {
  if (auto it = props_.ints.find(id); it != props_.ints.end()) return it->second;
  if (auto it = props_.floats.find(id); it != props_.floats.end()) {
    float f = it->second;
    // Casting a float outside the int range is undefined in C++, so such values read 0. 2147483520
    // is the largest float below 2^31. The test is written as a negated range so that NaN, which
    // fails both comparisons, also gives 0; 2.9 gives 2 and −2.9 gives −2.
    if (!(f > -2147483520.0f && f < 2147483520.0f)) return 0;
    return static_cast<int>(f);
  }
  return 0;
}

void Material::SetColor(int id, Color value) { SetVector(id, Vector4(value.r, value.g, value.b, value.a)); }
Color Material::GetColor(int id) const { return Color(GetVector(id)); }

void Material::SetVector(int id, Vector4 value) {
  props_.vectors[id] = value;
  Touch();
}
Vector4 Material::GetVector(int id) const {
  auto it = props_.vectors.find(id);
  return it == props_.vectors.end() ? Vector4() : it->second;
}

void Material::SetMatrix(int id, const Matrix4x4& value) {
  props_.matrices[id] = value;
  Touch();
}
Matrix4x4 Material::GetMatrix(int id) const {
  auto it = props_.matrices.find(id);
  return it == props_.matrices.end() ? Matrix4x4::zero() : it->second;
}

void Material::SetTexture(int id, Texture* value) {
  // Setting null stores an entry rather than removing one, so HasProperty is true afterwards.
  props_.textures[id] = value;
  Touch();
}
Texture* Material::GetTexture(int id) const {
  auto it = props_.textures.find(id);
  return it == props_.textures.end() ? nullptr : it->second.get();
}

void Material::SetTextureScale(int textureId, Vector2 value) {
  int st = STIdOf(textureId);
  // The vector is written whole, so the offset is read first and put back. On an unset texture a
  // scale of (2, 3) stores (2, 3, 0, 0); a later offset of (0.5, 0) makes it (2, 3, 0.5, 0).
  Vector2 offset = GetTextureOffset(textureId);
  SetVector(st, Vector4(value.x, value.y, offset.x, offset.y));
}
Vector2 Material::GetTextureScale(int textureId) const {
  int st = STIdOf(textureId);
  auto it = props_.vectors.find(st);
  // A missing vector must read as scale 1; the zero that GetVector returns would shrink the
  // texture coordinates to a point.
  return it == props_.vectors.end() ? Vector2(1.0f, 1.0f) : Vector2(it->second.x, it->second.y);
}
void Material::SetTextureOffset(int textureId, Vector2 value) {
  int st = STIdOf(textureId);
  Vector2 scale = GetTextureScale(textureId);
  SetVector(st, Vector4(scale.x, scale.y, value.x, value.y));
}
Vector2 Material::GetTextureOffset(int textureId) const {
  int st = STIdOf(textureId);
  auto it = props_.vectors.find(st);
  return it == props_.vectors.end() ? Vector2(0.0f, 0.0f) : Vector2(it->second.z, it->second.w);
}

void Material::EnableKeyword(const std::string& keyword) {
  keywords_.insert(keyword);
  Touch();
}
void Material::DisableKeyword(const std::string& keyword) {
  keywords_.erase(keyword);
  Touch();
}
bool Material::IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }
std::vector<std::string> Material::shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }
void Material::set_shaderKeywords(const std::vector<std::string>& keywords) {
  // Replaces the whole set; duplicates in the list collapse into one.
  keywords_ = std::set<std::string>(keywords.begin(), keywords.end());
  Touch();
}

int Material::renderQueue() const {
  // Zero counts as a queue of its own; a negative value hands the choice to the shader.
  if (renderQueue_ >= 0) return renderQueue_;
  Shader* s = shader_.get();
  return s ? s->renderQueue() : 2000;
}

void Material::CopyPropertiesFromMaterial(const Material* source) {
  // Copying from itself changes nothing, so the version stays the same.
  if (!source || source == this) return;
  // This replaces rather than merges: a property set here but not in the source is gone
  // afterwards. The render queue is left alone, as the shader is.
  props_ = source->props_;
  keywords_ = source->keywords_;
  Touch();
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Material) {
  type.Base<engine::Object>();
  type.Property("color", &engine::Material::color, &engine::Material::set_color);
  type.Property("diffuseColor", &engine::Material::diffuseColor, &engine::Material::set_diffuseColor);
  type.Property("mainTexture", &engine::Material::mainTexture, &engine::Material::set_mainTexture);
  type.Property("renderQueue", &engine::Material::renderQueue, &engine::Material::set_renderQueue);
  type.Property("shader", &engine::Material::shader, &engine::Material::set_shader);
}

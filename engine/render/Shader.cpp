// The shader registry, property numbers and the built-in shaders.
#include "engine/render/Shader.h"

#include <vector>

#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ImagePrograms.h"

namespace engine {

namespace {
// Property names are process-wide metadata (like type names): numbers never change within a run.
struct PropertyNames {
  // The two containers are inverses: the name with number n sits at names[n - 1]. Entries are only
  // ever added, which keeps numbers stable.
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;
};
PropertyNames& Names() {
  static PropertyNames n;
  return n;
}
}  // namespace

Shader::Shader() = default;

Shader* Shader::Find(const std::string& name) { return ShaderRegistry::Get().Find(name); }

Shader* Shader::Register(const std::string& name, ImageProgram program, int renderQueue) {
  return ShaderRegistry::Get().Register(name, std::move(program), renderQueue);
}

int Shader::PropertyToID(const std::string& name) {
  auto& n = Names();
  auto it = n.ids.find(name);
  if (it != n.ids.end()) return it->second;
  // Numbers start at 1, so the first name gets 1, the second 2, and 0 never denotes a property.
  int id = static_cast<int>(n.names.size()) + 1;
  n.ids.emplace(name, id);
  n.names.push_back(name);
  return id;
}

const std::string& Shader::IDToPropertyName(int id) {
  static const std::string none;
  auto& n = Names();
  if (id < 1 || id > static_cast<int>(n.names.size())) return none;
  return n.names[static_cast<std::size_t>(id - 1)];
}

ShaderRegistry::ShaderRegistry() {
  // Shaders content names without a CPU program: drawing with them copies the main texture.
  for (const char* plain :
       {"Standard", "Unlit/Color", "Unlit/Texture", "Unlit/Transparent", "Sprites/Default", "UI/Default",
        "Particles/Standard Unlit", "Legacy Shaders/Particles/Alpha Blended"}) {
    // Registers through this object, not through Get(), because the service is still being
    // constructed. The empty program marks a shader without CPU code.
    Register(plain, {}, 2000);
  }
  // These names must also appear in the loop above: operator[] would insert an empty entry for a
  // missing one, and there would be no shader to write to. The loop's queue of 2000 becomes 3000
  // here.
  shaders_["Unlit/Transparent"]->renderQueue_ = 3000;
  shaders_["Sprites/Default"]->renderQueue_ = 3000;
  shaders_["UI/Default"]->renderQueue_ = 3000;
  shaders_["Particles/Standard Unlit"]->renderQueue_ = 3000;
  shaders_["Legacy Shaders/Particles/Alpha Blended"]->renderQueue_ = 3000;
  Register(BuiltinShaders::Grayscale, &ImagePrograms::Grayscale, 2000);
  Register(BuiltinShaders::PaintStamp, &ImagePrograms::Stamp, 2000);
}

ShaderRegistry& ShaderRegistry::Get() { return Runtime::Current().Service<ShaderRegistry>(); }

// Gives null both for an unknown name and for a shader that has since been destroyed.
Shader* ShaderRegistry::Find(const std::string& name) const {
  auto it = shaders_.find(name);
  return it == shaders_.end() ? nullptr : it->second.get();
}

// Registering a known name updates the existing shader in place, so pointers already handed out
// see the new program and queue. If the old shader was destroyed, Find returns null and a new one
// takes over its entry.
Shader* ShaderRegistry::Register(const std::string& name, ImageProgram program, int renderQueue) {
  Shader* s = Find(name);
  if (!s) {
    s = CreateAsset<Shader>(name);
    shaders_[name] = s;
  }
  s->program_ = std::move(program);
  s->renderQueue_ = renderQueue;
  return s;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Shader) {
  type.Base<engine::Object>();
  type.Property("renderQueue", &engine::Shader::renderQueue);
}

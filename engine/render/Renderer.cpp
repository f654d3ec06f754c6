// Renderer materials, per-renderer copies and registration with the rendering step.
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Holds a renderer's material slots and makes private copies of them on demand. Reading the shared
// materials returns the slots as they are, while material() and materials() first replace each
// shared entry with a copy, so later shared reads return that copy too. Copies are tracked in a
// separate list until the renderer is destroyed. Enabling and disabling add the renderer to the
// rendering step and remove it.
Renderer::Renderer() = default;

Renderer::~Renderer() { ReleaseOwnCopies(); }

Material* Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0].get(); }

void Renderer::set_sharedMaterial(Material* value) {
  if (materials_.empty())
    materials_.emplace_back(value);
  else
    materials_[0] = value;
}

std::vector<Material*> Renderer::sharedMaterials() const {
  std::vector<Material*> out;
  out.reserve(materials_.size());
  for (const auto& m : materials_) out.push_back(m.get());
  return out;
}

void Renderer::set_sharedMaterials(const std::vector<Material*>& value) {
  // Copies that lose their slot stay in ownCopies_, so they live until ReleaseOwnCopies and can be
  // put back without being copied again.
  materials_.assign(value.begin(), value.end());
}

bool Renderer::OwnsMaterial(const Material* m) const {
  if (!m) return false;
  for (const auto& c : ownCopies_)
    if (c.get() == m) return true;
  return false;
}

// The slot index must be in range. The first call swaps shared material A for a copy and the
// second finds that copy owned and returns it. Two slots sharing A get two separate copies.
Material* Renderer::OwnCopy(std::size_t slot) {
  Material* current = materials_[slot].get();
  if (!current || OwnsMaterial(current)) return current;
  Material* copy = Material::Copy(current);
  ownCopies_.emplace_back(copy);
  materials_[slot] = copy;
  return copy;
}

Material* Renderer::material() { return materials_.empty() ? nullptr : OwnCopy(0); }

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  for (std::size_t i = 0; i < materials_.size(); ++i) out.push_back(OwnCopy(i));
  return out;
}

void Renderer::ReleaseOwnCopies() {
  // Both OnDestroy and the destructor come here; the first run empties the list, so the second
  // does nothing. Without a current runtime the copies are left alone.
  if (ownCopies_.empty() || !Runtime::CurrentOrNull()) return;
  for (auto& c : ownCopies_)
    if (c) Destroy(c.get());
  ownCopies_.clear();
}

Bounds Renderer::bounds() const {
  Bounds b;
  if (TryGetWorldBounds(b)) return b;
  return Bounds(transform()->position(), Vector3::zero());
}

// The base class has nothing to draw and leaves the output untouched, so bounds() falls back to a
// zero-size box unless a derived class overrides this.
bool Renderer::TryGetWorldBounds(Bounds&) const { return false; }

void Renderer::OnEnable() { RenderSystem::Get().Add(this); }
void Renderer::OnDisable() { RenderSystem::Get().Remove(this); }
void Renderer::OnDestroy() { ReleaseOwnCopies(); }

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Renderer) {
  type.Base<Behaviour>();
  type.Field("sharedMaterials", &Renderer::materials_);
  type.Field("sortingOrder", &Renderer::sortingOrder_);
  type.Field("sortingLayerName", &Renderer::sortingLayerName_);
  type.Field("shadowCastingMode", &Renderer::shadowCastingMode_);
  type.Field("receiveShadows", &Renderer::receiveShadows_);
  type.Property("isVisible", &Renderer::isVisible);
  type.Property("sharedMaterial", &Renderer::sharedMaterial, &Renderer::set_sharedMaterial);
}

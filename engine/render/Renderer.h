// The base of everything drawn: materials (shared assets or the renderer's own copies),
// sorting, shadow settings, world bounds and visibility to the cameras.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class Material;

/// How a renderer takes part in shadows (stored numbers).
enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

/// A component that draws something with materials.
class Renderer : public Behaviour {
 public:
  Renderer();
  ~Renderer() override;

  /// The first shared material (null when none).
  Material* sharedMaterial() const;
  /// Puts `value` into the first slot (adding one when there is none).
  void set_sharedMaterial(Material* value);
  /// Every slot, destroyed materials as null.
  std::vector<Material*> sharedMaterials() const;
  void set_sharedMaterials(const std::vector<Material*>& value);

  /// The renderer's own copy of the first material, made from the shared one on first access and destroyed
  /// with the renderer; null when the slot is empty. Changing it leaves the shared asset alone.
  Material* material();
  /// Puts `value` into the first slot as it is (no copy).
  void set_material(Material* value) { set_sharedMaterial(value); }
  /// Own copies of every slot (made on first access, as `material`).
  std::vector<Material*> materials();
  void set_materials(const std::vector<Material*>& value) { set_sharedMaterials(value); }
  /// True when `m` is a copy this renderer made (and will destroy).
  bool OwnsMaterial(const Material* m) const;

  /// Draw order among renderers of the same sorting layer (higher draws later, on top).
  int sortingOrder() const { return sortingOrder_; }
  void set_sortingOrder(int value) { sortingOrder_ = value; }
  /// Sorting layer by name ("Default").
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void set_sortingLayerName(const std::string& value) { sortingLayerName_ = value; }
  /// Whether it casts shadows.
  ShadowCastingMode shadowCastingMode() const { return shadowCastingMode_; }
  void set_shadowCastingMode(ShadowCastingMode value) { shadowCastingMode_ = value; }
  /// Whether it receives shadows.
  bool receiveShadows() const { return receiveShadows_; }
  void set_receiveShadows(bool value) { receiveShadows_ = value; }

  /// The world-space box of what it draws (a zero box at the object's position when it draws nothing).
  Bounds bounds() const;
  /// The world-space box of what it draws; false when it has nothing to draw.
  virtual bool TryGetWorldBounds(Bounds& out) const;
  /// True while some enabled camera sees its bounds (as of the last rendering step).
  bool isVisible() const { return visible_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class RenderSystem;
  ENGINE_REGISTRY_ACCESS;
  Material* OwnCopy(std::size_t slot);
  void ReleaseOwnCopies();

  std::vector<Ref<Material>> materials_;
  std::vector<Ref<Material>> ownCopies_;
  int sortingOrder_ = 0;
  std::string sortingLayerName_ = "Default";
  ShadowCastingMode shadowCastingMode_ = ShadowCastingMode::On;
  bool receiveShadows_ = true;
  bool visible_ = false;
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::ShadowCastingMode, "ShadowCastingMode")

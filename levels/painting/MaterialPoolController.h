// A small pool of material copies per source material, for renderers that need their own copy
// for a while and hand it back.
#pragma once

#include <map>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Material;
}

/// The copies of one source material.
struct MaterialPoolData {
  /// The source material.
  engine::Ref<engine::Material> OriginalMaterial;
  /// Copies ready to hand out, oldest first.
  std::vector<engine::Ref<engine::Material>> FreeMaterialList;
  /// Copies handed out and not yet returned.
  std::vector<engine::Ref<engine::Material>> UsedMaterialList;
};

/// Hands out and takes back copies of materials.
class MaterialPoolController : public engine::Behaviour {
 public:
  /// Materials registered when enabled.
  std::vector<engine::Ref<engine::Material>> MaterialList;
  /// Source material → its pool.
  std::map<engine::Material*, MaterialPoolData> _materialToPooledMaterialDict;

  /// Registers every listed material that has no pool yet (existing pools stay).
  void OnEnable() override;
  /// Destroys every free copy and forgets the pools; copies still out are the borrowers'.
  void OnDestroy() override;

  /// The oldest free copy of `original`, or a new one.
  engine::Material* GetFreeMaterial(engine::Material* original);
  /// Takes back a copy handed out for `original`; anything else is refused with a warning.
  bool ReturnUsedMaterial(engine::Material* original, engine::Material* used);

 private:
  MaterialPoolData& Register(engine::Material* original);
};

// Merges the meshes of an object's children into one mesh on the object.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Mesh;
}  // namespace engine

/// `Combine` merges the children's filters (the object's own filter receives the result and is left out
/// of the merge, so a second combine does not fold the first result in again).
class MeshCombineController : public engine::Behaviour {
 public:
  /// Keeps the combined mesh within 16-bit vertex indices.
  static constexpr int MAX_VERTEX_COUNT = 65535;

  ~MeshCombineController() override;

  /// False when the active filters on the object and its children hold more than `MAX_VERTEX_COUNT` vertices.
  bool CanCombine() const;
  /// Merges the children's meshes in world space into the object's own filter and hides the children.
  void Combine(bool includeInactive);
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  engine::Ref<engine::Mesh> _madeMesh;
  bool _isQuitting = false;
};

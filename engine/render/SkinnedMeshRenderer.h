// The skinned mesh renderer: a mesh drawn with bones and blend-shape weights (0–100),
// with a mesh bake that applies the weights on the CPU.
#pragma once

#include <vector>

#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"

namespace engine {

class Mesh;

/// Draws a deformable mesh.
class SkinnedMeshRenderer : public Renderer {
 public:
  SkinnedMeshRenderer();

  /// The mesh drawn.
  Mesh* sharedMesh() const;
  void set_sharedMesh(Mesh* value);
  /// Weight of blend shape `index`, 0–100 (0 for an index the mesh does not have).
  float GetBlendShapeWeight(int index) const;
  /// Sets a weight, clamped to [0, 100]; an error for an index the mesh does not have.
  void SetBlendShapeWeight(int index, float value);
  /// Writes the mesh with the blend-shape weights applied into `out` (which keeps its name).
  void BakeMesh(Mesh* out) const;

  /// Bones of the skin, in the mesh's bone order (destroyed ones as null).
  std::vector<Transform*> bones() const;
  void set_bones(const std::vector<Transform*>& value);
  /// The transform the bounds follow (the renderer's own when null).
  Transform* rootBone() const { return rootBone_.get(); }
  void set_rootBone(Transform* value) { rootBone_ = value; }
  /// Box of the drawn mesh in the root bone's space: the mesh's own bounds until set.
  Bounds localBounds() const;
  void set_localBounds(const Bounds& value) {
    localBounds_ = value;
    useMeshBounds_ = false;
  }
  /// Whether the skin is updated while no camera sees it.
  bool updateWhenOffscreen() const { return updateWhenOffscreen_; }
  void set_updateWhenOffscreen(bool value) { updateWhenOffscreen_ = value; }

  bool TryGetWorldBounds(Bounds& out) const override;

 private:
  ENGINE_REGISTRY_ACCESS;
  Ref<Mesh> mesh_;
  std::vector<float> weights_;
  std::vector<Ref<Transform>> bones_;
  Ref<Transform> rootBone_;
  Bounds localBounds_;
  bool useMeshBounds_ = true;
  bool updateWhenOffscreen_ = false;
};

}  // namespace engine

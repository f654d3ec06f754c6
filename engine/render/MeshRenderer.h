// The mesh renderer: draws the mesh of the object's mesh filter with its materials (one per sub-mesh).
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

/// Draws the mesh of the `MeshFilter` on the same object.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer();
  /// The filter's mesh box moved to world space; false without a filter or mesh.
  bool TryGetWorldBounds(Bounds& out) const override;
};

}  // namespace engine

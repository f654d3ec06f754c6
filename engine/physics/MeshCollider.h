// A collider made of a mesh's triangles, or of their convex hull.
#pragma once

#include <vector>

#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class Mesh;

/// A mesh collider. Non-convex meshes collide as triangles (static or on kinematic bodies; a dynamic
/// body simulates the hull) and report the triangle and texture coordinate of query hits.
class MeshCollider : public Collider {
 public:
  /// The mesh (the geometry is taken when the mesh is assigned; assign again after editing it).
  Mesh* sharedMesh() const { return sharedMesh_.get(); }
  void set_sharedMesh(Mesh* mesh);
  /// True to collide as the convex hull of the vertices.
  bool convex() const { return convex_; }
  void set_convex(bool value);

  ColliderShape shape() const override;

 private:
  ENGINE_REGISTRY_ACCESS;
  void Capture() const;

  Ref<Mesh> sharedMesh_;
  bool convex_ = false;
  // The mesh's geometry as of its assignment.
  mutable std::vector<Vector3> vertices_;
  mutable std::vector<int> triangles_;
  mutable std::vector<Vector2> uv_;
  mutable Ref<Mesh> captured_;
};

}  // namespace engine

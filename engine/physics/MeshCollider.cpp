// Mesh collider geometry, captured from its mesh when the mesh is assigned.
#include "engine/physics/MeshCollider.h"

#include "engine/render/Mesh.h"

namespace engine {

void MeshCollider::set_sharedMesh(Mesh* mesh) {
  sharedMesh_ = Ref<Mesh>(mesh);
  captured_ = nullptr;
  Capture();
  ShapeChanged();
}

void MeshCollider::set_convex(bool value) {
  if (convex_ == value) return;
  convex_ = value;
  ShapeChanged();
}

void MeshCollider::Capture() const {
  Mesh* mesh = sharedMesh_.get();
  if (mesh && captured_.get() == mesh) return;
  vertices_.clear();
  triangles_.clear();
  uv_.clear();
  captured_ = sharedMesh_;
  if (!mesh) return;
  vertices_ = mesh->vertices();
  triangles_ = mesh->triangles();
  uv_ = mesh->uv();
}

ColliderShape MeshCollider::shape() const {
  // A copy made by Instantiate or a data file holds the mesh but has not captured it yet.
  Capture();
  ColliderShape s;
  s.kind = convex_ ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::Mesh;
  s.vertices = vertices_;
  s.triangles = triangles_;
  s.uv = uv_;
  return s;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::MeshCollider) {
  type.Base<Collider>();
  type.Field("sharedMesh", &MeshCollider::sharedMesh_);
  type.Field("convex", &MeshCollider::convex_);
}

// Mesh filters and their per-object mesh copies.
#include "engine/render/MeshFilter.h"

#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"

namespace engine {

// Hands out the assigned mesh, or on mesh() a private copy that replaces it in mesh_ and is
// recorded in ownCopies_ for destruction with the filter.
MeshFilter::MeshFilter() = default;
MeshFilter::~MeshFilter() { ReleaseOwnCopy(); }

Mesh* MeshFilter::sharedMesh() const { return mesh_.get(); }
void MeshFilter::set_sharedMesh(Mesh* value) { mesh_ = value; }

Mesh* MeshFilter::mesh() {
  Mesh* current = mesh_.get();
  // A mesh assigned after an earlier copy is not in this list, so it gets a copy of its own.
  for (const auto& own : ownCopies_)
    if (current && own.get() == current) return current;
  Mesh* copy = current ? Mesh::Copy(current) : Mesh::Create("");
  ownCopies_.emplace_back(copy);
  mesh_ = copy;
  return copy;
}

void MeshFilter::ReleaseOwnCopy() {
  // Without a current runtime the references are only dropped.
  if (Runtime::CurrentOrNull())
    for (auto& own : ownCopies_)
      if (own) Destroy(own.get());
  ownCopies_.clear();
}

void MeshFilter::OnDestroy() { ReleaseOwnCopy(); }

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::MeshFilter) {
  type.Base<Component>();
  type.Field("sharedMesh", &MeshFilter::mesh_);
}

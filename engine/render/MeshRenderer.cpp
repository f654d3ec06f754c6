// Mesh renderers.
#include "engine/render/MeshRenderer.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {

// Supplies the world-space box used for visibility by moving the shared mesh's bounds through the
// object's matrix; reading sharedMesh() instead of mesh() keeps a bounds query from making a
// private copy.
MeshRenderer::MeshRenderer() = default;

bool MeshRenderer::TryGetWorldBounds(Bounds& out) const {
  auto* filter = GetComponent<MeshFilter>();
  Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
  if (!mesh || mesh->vertexCount() == 0) return false;
  out = TransformBounds(mesh->bounds(), transform()->localToWorldMatrix());
  return true;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::MeshRenderer) { type.Base<engine::Renderer>(); }

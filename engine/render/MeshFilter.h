// The mesh filter: which mesh an object's mesh renderer draws, shared or its own copy.
#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class Mesh;

/// Holds the mesh of an object.
class MeshFilter : public Component {
 public:
  MeshFilter();
  ~MeshFilter() override;

  /// The mesh asset as assigned (null when none or destroyed).
  Mesh* sharedMesh() const;
  void set_sharedMesh(Mesh* value);
  /// The filter's own copy: the first access clones the shared mesh (or makes an empty one) and assigns it;
  /// later accesses return that copy. The copy is destroyed with the filter.
  Mesh* mesh();
  /// Assigns `value` as the shared mesh.
  void set_mesh(Mesh* value) { set_sharedMesh(value); }

  void OnDestroy() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  void ReleaseOwnCopy();
  Ref<Mesh> mesh_;
  std::vector<Ref<Mesh>> ownCopies_;
};

}  // namespace engine

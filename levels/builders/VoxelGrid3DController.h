// A regular three-dimensional grid of chunk objects above a spawn point, created from one template
// when the level is set up and destroyed when it is unset.
#pragma once

#include <vector>

#include "core/gameplay/GameplayBehaviourBaseUpdateable.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/WiredEvent.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

/// One cell of the grid: can hide itself and report that it became invisible.
class VoxelGrid3DChunk : public engine::Behaviour {
 public:
  /// The chunk's transform.
  engine::Ref<engine::Transform> MyTransform;
  /// From the chunk's position to its top.
  engine::Vector3 OffsetToTop{0.0f, 0.5f, 0.0f};
  engine::Ref<engine::MeshRenderer> MyMeshRenderer;
  /// Raised when the chunk is hidden.
  engine::WiredEvent<> OnInvisible;

  /// Activates (true) or deactivates (false) the chunk's object; hiding raises `OnInvisible`.
  void SetVisible(bool value);
};

/// Centred on `SpawnTransform` horizontally and standing on it. Counts along an axis at or below zero
/// create nothing; grids above `kMaxChunks` cells are refused.
class VoxelGrid3DController : public GameplayBehaviourBaseUpdateable {
 public:
  /// Cells along x, y and z.
  struct GridSize {
    int x = 0;
    int y = 0;
    int z = 0;
  };
  /// Most chunks one grid may create (a bound on counts coming from data).
  static constexpr long long kMaxChunks = 100'000;

  /// The chunk template (its `VoxelGrid3DChunk` is collected).
  engine::Ref<engine::GameObject> VoxelPrefab;
  /// The grid's anchor and the chunks' parent (its own transform when first placed).
  engine::Ref<engine::Transform> SpawnTransform;
  /// The size of one cell.
  engine::Vector3 VoxelChunkSize{1.0f, 1.0f, 1.0f};
  GridSize VoxelGridSize{5, 2, 5};
  /// The chunks of the last `Setup`.
  std::vector<engine::Ref<VoxelGrid3DChunk>> ChunkInstanceList;

  /// Wires its own transform as the anchor when first placed.
  void Reset();
  /// The base set-up, then a new grid (a grid still standing is destroyed first, with a warning).
  void Setup() override;
  /// The base unset-up, then every chunk destroyed and the list emptied.
  void Unsetup(bool isQuittingGameplay) override;
  /// Nothing per frame.
  void CustomUpdate() override {}
  /// A white box per cell and a green one around the content.
  void OnDrawGizmosSelected() override;

  /// (p.x − T.x/2, p.y, p.z − T.z/2) for the grid's total size T.
  engine::Vector3 GetMinContentBound() const;
  /// (p.x + T.x/2, p.y + T.y, p.z + T.z/2).
  engine::Vector3 GetMaxContentBound() const;

 private:
  engine::Vector3 TotalSize() const;
  engine::Vector3 Anchor() const;
  void DestroyChunks();
};

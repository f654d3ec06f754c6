// Chunk creation and removal of the voxel grid, and its editor boxes.
#include "levels/builders/VoxelGrid3DController.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Gizmos.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Templates.h"

using engine::Vector3;

// Deactivation comes first, so listeners of OnInvisible run when the object is already inactive.
// The event follows each call with false, even if the chunk was hidden before; a call with true
// raises nothing.
void VoxelGrid3DChunk::SetVisible(bool value) {
  gameObject()->SetActive(value);
  if (!value) OnInvisible.Invoke();
}

void VoxelGrid3DController::Reset() { SpawnTransform = engine::Ref<engine::Transform>(transform()); }

// Multiplies cell size by count on each axis, with the counts taken as they are: the default 5, 2,
// 5 cells of size 1 give (5,2,5), and a zero count gives a flat extent on that axis.
Vector3 VoxelGrid3DController::TotalSize() const {
  return Vector3(VoxelChunkSize.x * static_cast<float>(VoxelGridSize.x),
                 VoxelChunkSize.y * static_cast<float>(VoxelGridSize.y),
                 VoxelChunkSize.z * static_cast<float>(VoxelGridSize.z));
}

Vector3 VoxelGrid3DController::Anchor() const {
  return SpawnTransform ? SpawnTransform->position() : transform()->position();
}

// Half the total is taken off on each axis and then given back on y, which puts the floor at the
// anchor's height. With the anchor at (10,0,10) and a total of (5,2,5) the minimum is (7.5,0,7.5)
// and the maximum (12.5,2,12.5). Only the anchor's position enters, not its rotation or scale.
Vector3 VoxelGrid3DController::GetMinContentBound() const {
  const Vector3 t = TotalSize();
  return Anchor() - t * 0.5f + Vector3(0.0f, t.y * 0.5f, 0.0f);
}

Vector3 VoxelGrid3DController::GetMaxContentBound() const {
  const Vector3 t = TotalSize();
  return Anchor() + t * 0.5f + Vector3(0.0f, t.y * 0.5f, 0.0f);
}

// Shared by Setup and Unsetup. Emptying the list at the end makes a second call do nothing.
void VoxelGrid3DController::DestroyChunks() {
  for (const auto& chunk : ChunkInstanceList) {
    if (chunk) engine::Destroy(chunk->gameObject());
  }
  ChunkInstanceList.clear();
}

void VoxelGrid3DController::Setup() {
  GameplayBehaviourBaseUpdateable::Setup();
  if (!ChunkInstanceList.empty()) {
    // Without this the earlier grid's chunks would stay in the scene with nothing left to remove them.
    engine::Log::Warning("VoxelGrid3DController - Setup while a grid exists; the earlier grid is destroyed",
                         this);
    // Comes before the checks below, so a Setup that is then refused still removes the earlier
    // grid.
    DestroyChunks();
  }
  const GridSize n = VoxelGridSize;
  if (n.x <= 0 || n.y <= 0 || n.z <= 0) return;
  // The cast makes the product 64 bits wide: 2000 cells on each axis give 8,000,000,000, too much
  // for a 32-bit int, and the limit check still sees the true number.
  const long long total = static_cast<long long>(n.x) * n.y * n.z;
  if (total > kMaxChunks) {
    engine::Log::Error("VoxelGrid3DController - a grid of " + std::to_string(total) +
                           " chunks is above the limit of " + std::to_string(kMaxChunks) +
                           "; nothing created",
                       this);
    return;
  }
  if (!VoxelPrefab) {
    engine::Log::Error("VoxelGrid3DController - no chunk template; nothing created", this);
    return;
  }
  engine::Transform* parent = SpawnTransform ? SpawnTransform.get() : transform();
  // Half a cell in from the minimum corner is the centre of cell (0,0,0). For the default grid at
  // the origin that is (-2,0.5,-2), and the last cell (4,1,4) lands on (2,1.5,2).
  const Vector3 start = GetMinContentBound() + VoxelChunkSize * 0.5f;
  ChunkInstanceList.reserve(static_cast<std::size_t>(total));
  for (int i = 0; i < n.x; ++i) {
    for (int j = 0; j < n.y; ++j) {
      for (int k = 0; k < n.z; ++k) {
        const Vector3 position = start + Vector3(VoxelChunkSize.x * static_cast<float>(i),
                                                 VoxelChunkSize.y * static_cast<float>(j),
                                                 VoxelChunkSize.z * static_cast<float>(k));
        engine::GameObject* copy =
            engine::Instantiate(VoxelPrefab.get(), position, engine::Quaternion::identity(), parent);
        // A failed copy is passed over, so the list can end up shorter than the reserved total.
        if (!copy) continue;
        ChunkInstanceList.emplace_back(copy->GetComponent<VoxelGrid3DChunk>());
      }
    }
  }
}

// The quitting flag only goes to the base; the chunks are destroyed either way.
void VoxelGrid3DController::Unsetup(bool isQuittingGameplay) {
  GameplayBehaviourBaseUpdateable::Unsetup(isQuittingGameplay);
  DestroyChunks();
}

// Uses the same start and steps as Setup, so the white boxes stand where the chunks will; a change
// to the placement has to be made in both.
void VoxelGrid3DController::OnDrawGizmosSelected() {
  const GridSize n = VoxelGridSize;
  const Vector3 start = GetMinContentBound() + VoxelChunkSize * 0.5f;
  // Negative counts read as 0 here, otherwise two of them would multiply to a positive total.
  // Above the limit the cell boxes are left out and only the green outline is drawn.
  const long long total =
      static_cast<long long>(n.x > 0 ? n.x : 0) * (n.y > 0 ? n.y : 0) * (n.z > 0 ? n.z : 0);
  if (total <= kMaxChunks) {
    engine::Gizmos::set_color(engine::Color::white());
    for (int i = 0; i < n.x; ++i) {
      for (int j = 0; j < n.y; ++j) {
        for (int k = 0; k < n.z; ++k) {
          engine::Gizmos::DrawWireCube(start + Vector3(VoxelChunkSize.x * static_cast<float>(i),
                                                       VoxelChunkSize.y * static_cast<float>(j),
                                                       VoxelChunkSize.z * static_cast<float>(k)),
                                       VoxelChunkSize);
        }
      }
    }
  }
  engine::Gizmos::set_color(engine::Color::green());
  engine::Gizmos::DrawWireCube((GetMinContentBound() + GetMaxContentBound()) * 0.5f, TotalSize());
}

ENGINE_REGISTER_TYPE(VoxelGrid3DChunk) {
  using C = VoxelGrid3DChunk;
  type.Base<engine::Behaviour>();
  type.Field("MyTransform", &C::MyTransform);
  type.Field("OffsetToTop", &C::OffsetToTop);
  type.Field("MyMeshRenderer", &C::MyMeshRenderer);
  type.Field("OnInvisible", &C::OnInvisible);
  type.Method("SetVisible", &C::SetVisible);
}

ENGINE_REGISTER_TYPE(VoxelGrid3DController::GridSize) {
  type.Namespace("VoxelGrid3DController");
  type.Field("x", &VoxelGrid3DController::GridSize::x);
  type.Field("y", &VoxelGrid3DController::GridSize::y);
  type.Field("z", &VoxelGrid3DController::GridSize::z);
}

ENGINE_REGISTER_TYPE(VoxelGrid3DController) {
  using C = VoxelGrid3DController;
  type.Base<GameplayBehaviourBaseUpdateable>();
  type.Field("VoxelPrefab", &C::VoxelPrefab);
  type.Field("SpawnTransform", &C::SpawnTransform);
  type.Field("VoxelChunkSize", &C::VoxelChunkSize);
  type.Field("VoxelGridSize", &C::VoxelGridSize);
  type.Field("ChunkInstanceList", &C::ChunkInstanceList);
  type.Reset(&C::Reset);
}

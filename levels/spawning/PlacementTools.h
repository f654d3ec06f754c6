// Designer tools that rearrange transforms: line up children, snap to a grid, centre a group and
// sort children into grid-cell objects. Each command is a registered method, callable by name.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Lines the children of its object up from the first child by `Offset` each.
class PositionChildrenHelper : public engine::Behaviour {
 public:
  /// Must be set for `Align` to act (its own transform when first added).
  engine::Ref<engine::Transform> ReferenceTransform;
  engine::Vector3 Offset{0, 0, 45};

  /// Child i (i ≥ 1) goes to child 0's world position + i × `Offset`; nothing with one child or less.
  void Align();
  void Reset();
};

/// Snaps world positions to multiples of `RoundingAmount`, halves going to the even multiple.
class PositionRoundingSnapHelper : public engine::Behaviour {
 public:
  float RoundingAmount = 1.0f;
  bool RoundXPosition = true;
  bool RoundYPosition = true;
  bool RoundZPosition = true;
  std::vector<engine::Ref<engine::Transform>> TransformList;

  /// Snaps every listed transform; a `RoundingAmount` of 0 is refused with a warning.
  void ApplyRounding();
  /// `value` snapped to a multiple of `amount` (halves to even).
  static float Snap(float value, float amount);
};

/// Lines the active members up along `_localSpaceOffset`, centred on the centre transform.
class LocalSpacePositionGroupController : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> _centerPositionTransform;
  engine::Vector3 _localSpaceOffset{0.3f, 0, 0};
  std::vector<engine::Ref<engine::Transform>> _transformList;

  /// Places the members whose objects are active themselves; the others keep their place.
  void Refresh();
};

/// Sorts the children of the source roots into one object per grid cell under `TargetRoot`.
class ReparentTransformsPerPosition : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> SourceRootList;
  engine::Ref<engine::Transform> TargetRoot;
  /// Its position is the grid origin, its x scale the cell size.
  engine::Ref<engine::Transform> ReferenceTransform;
  /// Cells drawn on each side in the editor.
  int Spaces = 5;
  engine::Vector3 PositionOffset;

  /// Every child of every source root moves by `PositionOffset` in world space.
  void ShiftChildrenPosition();
  /// Re-parents every child to its cell's object, keeping world positions; a zero cell size is refused
  /// with a warning.
  void Reparent();
  /// "(x, y, z)" for a cell.
  static std::string CellName(int x, int y, int z);
  void OnDrawGizmosSelected() override;
};

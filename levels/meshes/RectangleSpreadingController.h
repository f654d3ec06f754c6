// A ground rectangle that grows toward fixed limits as the player pushes it, shown by placing and
// scaling transforms: a central block, side chunks along its edges and a root that shrinks in height.
#pragma once

#include <vector>

#include "core/events/SafeEvent.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Transform;
}  // namespace engine

class RectangleSpreadingTopChunk;

/// Keeps the reached rectangle as a minimum and maximum corner in the x–z plane. The rectangle starts as
/// the single point at the controller's position, only grows, and stays within `SizeLimits` around it.
class RectangleSpreadingController : public engine::Behaviour {
 public:
  /// The central block, placed at the rectangle's centre and scaled to its size.
  engine::Ref<engine::Transform> CenterTransformToScalePosition;
  /// A root whose y scale shows the uncovered share.
  engine::Ref<engine::Transform> SideRootScaleYTransform;
  /// Side chunks placed along the edges.
  std::vector<engine::Ref<RectangleSpreadingTopChunk>> TopChunkList;
  /// Half the limit size along x and along z.
  engine::Vector2 SizeLimits{2.0f, 2.0f};
  /// Half-size of the square a position covers.
  engine::Vector3 ReachOffset{0.5f, 0.0f, 0.5f};
  /// The smallest y scale of the side root.
  float MinScale = 0.001f;
  /// The controller's world position when it woke.
  engine::Vector3 CenterPosition;
  /// The limit area.
  float FinalSurface = 0.0f;
  /// World limits (minimum, maximum) along x and z.
  engine::Vector2 SizeLimitsRuntimeX;
  engine::Vector2 SizeLimitsRuntimeZ;
  /// Raised once, when the rectangle first covers the limit area.
  SafeEvent<> OnLimitsReached;
  /// World corners of the reached rectangle (only x and z change).
  engine::Vector3 MinReachedSizeLeftBottom;
  engine::Vector3 MaxReachedSizeRightTop;

  /// Takes the position, the limits and the starting point of the rectangle.
  void Awake() override;
  /// Grows the rectangle to include the square from position − `ReachOffset` to position + `ReachOffset`.
  void UpdateSpreading(engine::Vector3 position);
  /// Grows the rectangle toward a drag direction (screen delta times speed times scaled frame time).
  void UpdateSpreadingDirection(engine::Vector2 screenSpaceDeltaRaw, float speed);
  /// Widens, clamps, places the transforms and reports a full rectangle.
  void UpdateSpreadingReached(engine::Vector3 minCurrentReach, engine::Vector3 maxCurrentReach);

  /// True once `OnLimitsReached` was raised.
  bool HasReachedLimits() const { return _limitsReached; }

 private:
  bool _limitsReached = false;
};

// The painting runner's brush stack: adds, removes, lays out and shoots brushes, finds them by
// colour and keeps the last one when an obstacle takes it.
#pragma once

#include <vector>

#include "core/events/OstrelEvents.h"
#include "core/events/SafeEvent.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "shipped/painting_runner/ColorTypeEnum.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine
class PelorinBrushSegment;
class PelorinPickup;

/// The stack on the player template; brushes in rows of `_maxRowBrushNumber` along local z.
class PelorinPlayerPickupController : public engine::Behaviour {
 public:
  /// The brush template (carries a `PelorinBrushSegment`).
  engine::Ref<engine::GameObject> SegmentTemplate;
  /// Handle drawn after the first brush when the brushes are not the player's body.
  engine::Ref<engine::Transform> _brushHandle;
  /// Parent of the brushes.
  engine::Ref<engine::Transform> _brushSegmentHolder;
  /// Rotation source of new brushes when the brushes are not the player's body.
  engine::Ref<engine::Transform> _rotY;
  int _maxRowBrushNumber = 7;
  float _segmentXPadding = 0.3f;
  float _segmentZPadding = 0.3f;
  /// The stack, first brush first.
  std::vector<engine::Ref<PelorinBrushSegment>> _brushSegments;
  /// The brushes are the player's body.
  bool _useBrush = false;
  /// The new number of brushes after an add or a removal.
  SafeEvent<int> OnSegmentChangeNumber;
  /// The pickup's world position after a pickup added a brush.
  OstrelEventVector3 OnPickup;
  /// The removed brush's world position.
  OstrelEventVector3 OnRemoveSegment;

  void Setup(int startingSegmentsNumber, bool useBrushAsPlayerSegment);
  /// One brush of the pickup's colour (a random palette colour without a pickup).
  void AddSegment(PelorinPickup* pickup, bool instantScaleUp);
  /// Takes brush `index` off; the last brush is never spent (see the continue rule).
  void RemoveSegment(int index, engine::Collider* other);
  /// Shoots brush `index` at the world point and takes it off, with no event.
  void ShootBrush(int index, engine::Vector3 endAreaShootPosition);
  void UpdateSegmentsPositions(int num);
  void UpdateIndexes(int num);
  /// (n − 1) / 2 for a row of n.
  static float FindMidPosition(int rowAmount);
  /// First brush of the kind in stack order, or null.
  PelorinBrushSegment* FindBrushWithColor(ColorTypeEnum type);
  std::vector<PelorinBrushSegment*> FindAllBrushWithColor(ColorTypeEnum type);
  int GetSegmentAmount() const { return static_cast<int>(_brushSegments.size()); }
  const std::vector<engine::Ref<PelorinBrushSegment>>& GetSegments() const { return _brushSegments; }
  engine::Transform* GetRotTransform() const { return _rotY.get(); }

  /// Handle follow.
  void LateUpdate() override;
};

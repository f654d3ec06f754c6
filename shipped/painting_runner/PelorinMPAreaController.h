// The painting runner's end area: the throwing end with its picture panel or the multiplier end
// with its row of blocks, switched at each level.
#pragma once

#include <vector>

#include "core/events/OstrelEvents.h"
#include "core/gameplay/GameplayBehaviourBase.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"
#include "shipped/painting_runner/ColorTypeEnum.h"

namespace engine {
class MeshRenderer;
class RichText;
class Transform;
}  // namespace engine
class PelorinMPAreaBlock;
class PelorinPaintingController;
class PelorinPlayerPickupController;

/// Listed after the logic controller, so the level's player exists at its set-up.
class PelorinMPAreaController : public GameplayBehaviourBase {
 public:
  /// The multiplier end's last point.
  engine::Ref<engine::Transform> EndPosition;
  /// Where the player stops at the throwing end.
  engine::Ref<engine::Transform> EndPositionThrow;
  /// Shown with the throwing end.
  engine::Ref<engine::GameObject> ThrowPanel;
  /// Shown with the throwing end.
  engine::Ref<PelorinPaintingController> PaintingController;
  std::vector<engine::Ref<PelorinMPAreaBlock>> EndAreaBlocks;
  engine::Ref<PelorinPlayerPickupController> _pickupController;
  /// A block was passed.
  OstrelEventInt OnMPPass;
  /// A block cannot be passed.
  OstrelEventInt OnCantPass;

  void Setup() override;
  void Unsetup(bool isQuittingGameplay) override;
  void PassMultiplier(int ind);
  void LoseMultiplier(int ind);

 private:
  /// The end type this area was set up with (the tear-down undoes that one).
  bool _setUpThrowingEnd = true;
};

/// One multiplier block: takes one brush of its kind from the player running over it.
class PelorinMPAreaBlock : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> _quadToScale;
  engine::Ref<engine::RichText> _multiplierNumberText;
  std::vector<engine::Ref<engine::MeshRenderer>> _borders;
  int MultiplierNumber = 0;
  engine::Color Color = engine::Color::white();
  ColorTypeEnum BlockColorType = ColorTypeEnum::Blue;
  engine::AnimationCurvePtr ScaleCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  float _scaleDuration = 0.5f;
  engine::Vector3 _startScale{0, 0, 0};
  engine::Vector3 _endScale{1, 1, 1};
  bool _isPassed = false;
  engine::Ref<PelorinMPAreaController> _MPAreaController;
  engine::Ref<PelorinPlayerPickupController> _pickupController;
  /// 0 when the block took a brush.
  OstrelEventInt OnPassMultiplier;
  /// 0 when the player left the block without passing it.
  OstrelEventInt OnLostMultiplier;

  void Setup(PelorinMPAreaController* area, PelorinPlayerPickupController* stack);
  /// Label, empty quad and colours.
  void SetBlock();
  /// Quad back to `_startScale`.
  void Unsetup();
  engine::Routine ScaleQuad();
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

// A coloured paint pickup on the lane, and the contact sensor and obstacle marker of the stack.
#pragma once

#include "core/events/SafeEvent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"
#include "shipped/painting_runner/ColorTypeEnum.h"

namespace engine {
class Collider;
class MeshRenderer;
class Transform;
}  // namespace engine

/// A pickup placed by the lane builder; a brush that touches it first collects it.
class PelorinPickup : public engine::Behaviour {
 public:
  /// Coloured through "_DiffuseColor".
  engine::Ref<engine::MeshRenderer> _myMeshRenderer;
  /// Random palette entry; otherwise chosen from the parent's z.
  bool _useRandomColor = true;
  /// Colour given to the brush.
  engine::Color PickupColor = engine::Color::white();
  /// Shrink after collection, seconds.
  float _scaleDuration = 0.5f;
  /// Weight of the shrink.
  engine::AnimationCurvePtr ScaleCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  /// Kind given to the brush.
  ColorTypeEnum ColorType = ColorTypeEnum::Blue;
  /// Collected: gone for the game, although its object lives until its shrink ends.
  bool _isPickedUp = false;
  engine::Ref<engine::Transform> _myTransform;
  engine::Ref<engine::Transform> _myParentTransform;
  engine::Ref<engine::Collider> _myCollider;

  /// Colours itself from the palette.
  void Awake() override;
  /// Once only: collider off, then shrinks and destroys its object.
  void Pickup();
  /// True once collected.
  bool IsPickedUp() const { return _isPickedUp; }
  /// Palette index of a fixed-colour pickup whose parent stands at world z (sign of z kept); −1 when
  /// z is negative or the palette is empty.
  static int FixedColorIndex(float z, int paletteLength);
  engine::Routine ScaleDownAndDestroyPickupCRT();
};

/// Contact sensor reporting pickups; nothing collects through it (the brushes do).
class PelorinPlayerPickupTrigger : public engine::Behaviour {
 public:
  SafeEvent<PelorinPickup*> OnPickup;
  void OnTriggerEnter(engine::Collider* other) override;
};

/// Marker of obstacle templates; contacts are recognised by the tag "Obstacle".
class PelorinObstacle : public engine::Behaviour {};

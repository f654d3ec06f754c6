// The input sources of the painter: a pointer ray, a tracked object over a flat box, and a
// trigger that stamps a texture on whatever paintable body enters it.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Collider;
class Material;
class MeshRenderer;
class Texture;
class Transform;
}  // namespace engine

class UVPaintingController;

/// Paints where the main camera's pointer ray hits while the primary button is held; the secondary
/// button clears.
class UVPaintingSimpleInputController : public engine::Behaviour {
 public:
  /// The painter.
  engine::Ref<UVPaintingController> PaintingController;
  /// The pointer handling of this frame.
  void Update() override;
};

/// Paints the position of a tracked object, mapped through a box on the painted surface, every
/// `UpdateDelay` seconds. Disabled while it has no target.
class WorldSpaceUVPaintingController : public engine::Behaviour {
 public:
  /// The painted surface; the box is in its local space.
  engine::Ref<engine::Transform> MyTransform;
  /// The tracked object.
  engine::Ref<engine::Transform> TargetTransform;
  /// The painter.
  engine::Ref<UVPaintingController> PaintingController;
  /// Template of the display material; the component shows its own copy.
  engine::Ref<engine::Material> MaterialTemplate;
  /// The surface's renderer.
  engine::Ref<engine::MeshRenderer> SurfaceRenderer;
  /// Centre of the box in the surface's local space.
  engine::Vector3 Offset;
  /// Extent of the box: x spans u, z spans v, y is only drawn.
  engine::Vector3 Size = engine::Vector3(1.0f, 0.0f, 1.0f);
  /// Added to the tracked world position before mapping.
  engine::Vector3 PositionOffset;
  /// Seconds between paints.
  float UpdateDelay = 0.1f;
  /// Time gathered toward the next paint.
  float _currentDelay = 0.0f;
  /// The own copy of the display material.
  engine::Ref<engine::Material> _materialInstance;
  /// Colour of the editor box.
  engine::Color GizmoColor = engine::Color::black();

  /// Copies the display material, shows it and hands it to the painter; disables itself without a target.
  void Awake() override;
  /// The interval paint.
  void Update() override;
  /// Destroys the own material copy.
  void OnDestroy() override;
  /// The box.
  void OnDrawGizmosSelected() override;

  /// Tracks `t`; enabled exactly when set, and then restarts the interval and paints at once.
  void SetTargetTransform(engine::Transform* t);
  /// Paints at the tracked position.
  void CustomUpdate();
  /// Paints at the tracked position with both brush sizes set to `radius` for this paint.
  void CustomUpdateWithRadius(float radius);
  /// Paints at `position` with `texture` as brush and both sizes `radius` for this paint.
  void CustomUpdateWithTextureAndRadius(const engine::Vector3& position, engine::Texture* texture,
                                        float radius);
  /// The texture coordinate of a world position; false (with a warning) for a degenerate box or surface.
  bool WorldToUV(const engine::Vector3& world, engine::Vector2& uv) const;

 private:
  void PaintAt(const engine::Vector3& world);
};

/// Stamps `_texture` on the first world-space painter of a body entering its trigger.
class CustomTriggerEnterWorldSpaceUVPaintingController : public engine::Behaviour {
 public:
  /// Paints as soon as a painter is found.
  bool _executeOnTriggerEnter = true;
  /// Brush size in texture-coordinate units.
  float _radius = 1.0f;
  /// The stamped brush.
  engine::Ref<engine::Texture> _texture;
  /// The painted point (the own transform when first placed).
  engine::Ref<engine::Transform> _transform;
  /// The last painter found.
  engine::Ref<WorldSpaceUVPaintingController> _customUvPaintingController;

  /// Takes the own transform.
  void Reset();
  /// Looks for a painter on the entering body.
  void OnTriggerEnter(engine::Collider* other) override;
  /// Stamps on the last painter found (nothing before one was).
  void Execute();
  /// A sphere of the radius.
  void OnDrawGizmos() override;
};

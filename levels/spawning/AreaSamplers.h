// Random samplers inside a capsule and an axis-aligned box.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// A cylinder of `_height` along `_heightAxis` with caps of `_radius`; draws offsets from its centre,
/// each part chosen by its share of the volume.
class CapsulePositionController : public engine::Behaviour {
 public:
  /// The centre (its own transform when first added).
  engine::Ref<engine::Transform> _transform;
  float _radius = 0.5f;
  /// Length of the cylinder part.
  float _height = 1.0f;
  engine::Vector3 _axis1{1, 0, 0};
  engine::Vector3 _axis2{0, 1, 0};
  engine::Vector3 _heightAxis{0, 0, 1};
  /// Draw the capsule outline.
  bool _debugDrawCapsule = true;
  /// Samples kept for the editor drawing.
  int _debugSampleCount = 100;
  std::vector<engine::Vector3> _debugSampleList;
  /// Size of a drawn sample.
  float _debugRadius = 0.01f;
  /// Radius and height the weights were computed for.
  float _cachedRadius = -1.0f;
  float _cachedHeight = -1.0f;
  /// Cap and cylinder weights (their volumes over π r²).
  float _sphereVolume = 0.0f;
  float _cylinderVolume = 0.0f;

  /// A random offset from the centre; the caller adds the centre.
  engine::Vector3 GetRandomPosition();
  /// Recomputes the weights when radius or height changed.
  void Cache();
  /// Refills `_debugSampleList` with `_debugSampleCount` draws.
  void DebugCacheSamples();
  /// Takes its own transform when first added.
  void Reset();
  void OnDrawGizmos() override;
};

/// A random point in a box of `Size` around `Transform`.
class AreaSamplerCube : public engine::Behaviour {
 public:
  /// The centre (its own transform when first added).
  engine::Ref<engine::Transform> Transform;
  engine::Vector3 Size{1, 0, 1};
  engine::Color WireColor{0, 1, 0, 1};
  engine::Color FullColor{0, 1, 0, 0.5f};

  /// Centre + a vector drawn per axis (x, y, z) from [-Size/2, Size/2].
  engine::Vector3 GetRandomPosition();
  void Reset();
  void OnDrawGizmosSelected() override;
};

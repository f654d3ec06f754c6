// A thin slab whose outline points are pushed toward their limit positions by a circular brush with a
// falloff curve, with three ways of turning a joystick direction into a brush position.
#pragma once

#include <vector>

#include "core/events/SafeEvent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
class Mesh;
class MeshFilter;
}  // namespace engine

/// How a joystick direction picks the brush position.
enum class JoystickType {
  ClosestVertexByAngle = 0,
  ClosestVertexByAngle_ClosestNeighbourByDistance = 1,
  ClosestVertexByDistanceWithinAngle = 2,
};

/// Outline of 4 × `_verticesPerSide` points (every corner stored twice, counter-clockwise from (−x, −z)),
/// a top fan from the centre and a side wall of `Height`. Mesh vertex 0 is the top centre and mesh vertex
/// i + 1 the raised outline point i.
class RectangleSpreadingMeshController : public engine::Behaviour {
 public:
  ~RectangleSpreadingMeshController() override;

  /// Receives the mesh (its own object's when first placed).
  engine::Ref<engine::MeshFilter> MyMeshFilter;
  /// The slab's thickness.
  float Height = 0.1f;
  /// Half-size of the limit rectangle.
  engine::Vector3 LocalExtentLimits{2.0f, 0.0f, 2.0f};
  /// The owned mesh.
  engine::Ref<engine::Mesh> MyMesh;

  engine::Vector3 DebugLocalCenter{0.0f, 0.0f, 0.0f};
  engine::Vector3 DebugLocalExtents{2.0f, 0.0f, 2.0f};
  int DebugVerticesPerSide = 4;
  float DebugBrushRadius = 1.0f;
  float DebugBrushStrength = 0.1f;
  engine::AnimationCurvePtr DebugBrushAnimationCurveFalloff =
      engine::AnimationCurve::Create({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
  /// The last joystick direction.
  engine::Vector3 DebugSpreadDirection;

  /// Raised in the update in which the last outline point reaches its limit.
  SafeEvent<> OnAllVerticesMovedToLimit;

  JoystickType CurrentJoystickType = JoystickType::ClosestVertexByAngle;
  float JoystickClosestVertexByAngleDistanceReduction = 0.1f;
  /// Degrees.
  float JoystickClosestVertexByDistanceWithinAngleRange = 10.0f;

  /// Wires the object's own mesh filter when first placed (subclasses may wire another).
  virtual void Reset();
  /// A new outline and its limits, then the mesh. Counts below 3 become 2.
  void GenerateMesh(engine::Vector3 localCenter, engine::Vector3 localExtents, int verticesPerSide);
  void GenerateMeshWithDefaultParameters();
  /// Rebuilds the mesh from the outline.
  void RegenerateMesh();
  /// Destroys the mesh and its arrays; the outline and its limits stay.
  void ClearMesh();
  /// Moves the outline points inside the brush toward their limits.
  void UpdateMesh(engine::Vector3 localSpreadPosition, float brushRadius, float brushStrength,
                  const engine::AnimationCurve& brushFalloffCurve);
  void UpdateMeshWithDefaultParameters(engine::Vector3 localSpreadPosition);
  /// The joystick form: a brush position from the drag direction current − press.
  void UpdateMeshWithDefaultParameters(engine::Vector3 currentPosition, engine::Vector3 pressPosition);

  void OnDestroy() override;
  void OnApplicationQuit() override;

  /// The outline points and their limits (local space).
  const std::vector<engine::Vector3>& ImplicitVertices() const { return _implicitVertices; }
  const std::vector<engine::Vector3>& ImplicitVerticesLimits() const { return _implicitVerticesLimits; }
  /// The mesh vertices as last built.
  const std::vector<engine::Vector3>& Vertices() const { return _vertices; }

 private:
  std::vector<engine::Vector3> _vertices;
  std::vector<int> _indices;
  std::vector<engine::Vector2> _uvs;
  engine::Vector3 _localCenter;
  engine::Vector3 _localExtents;
  int _verticesPerSide = 0;
  std::vector<engine::Vector3> _implicitVertices;
  std::vector<engine::Vector3> _implicitVerticesLimits;
  bool _isQuitting = false;
};

ENGINE_ENUM_NAME(JoystickType, "JoystickType")

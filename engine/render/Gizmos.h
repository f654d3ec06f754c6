// Debug drawing: the shapes gizmos and debug lines produce, the sink that receives them
// (nothing by default; tests record, the viewer draws) and the `Gizmos` drawing calls.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

/// One shape of debug drawing.
struct DebugShape {
  /// What is drawn.
  enum class Kind { Line, WireCube, Cube, WireSphere, Sphere };
  Kind kind = Kind::Line;
  /// Line start, or the centre of a cube or sphere (in the space of `matrix`).
  Vector3 a;
  /// Line end, or the full size of a cube.
  Vector3 b;
  /// Sphere radius.
  float radius = 0.0f;
  /// Colour drawn.
  Color color = Color::white();
  /// Gizmo matrix in effect (identity for debug lines).
  Matrix4x4 matrix;
  /// Whether nearer geometry hides it (debug lines).
  bool depthTest = true;
  /// True for gizmos, false for `Debug::DrawLine` and `DrawRay`.
  bool fromGizmos = true;
  /// Seconds of unscaled time a debug line lasts as asked (0: this frame).
  float duration = 0.0f;
};

/// Receives debug drawing. Called on the main thread inside the rendering step.
class DebugDrawSink {
 public:
  virtual ~DebugDrawSink() = default;
  /// Before the shapes of one frame's rendering step.
  virtual void BeginFrame(int frame) {}
  /// One shape of that frame.
  virtual void Draw(const DebugShape& shape) = 0;
};

/// Gizmo drawing, effective inside `OnDrawGizmos` and `OnDrawGizmosSelected` (ignored elsewhere).
/// Colour and matrix are reset (white, identity) before each component's gizmo call.
class Gizmos {
 public:
  /// Colour of the following shapes.
  static Color color();
  static void set_color(Color value);
  /// Matrix the following shapes are drawn with.
  static Matrix4x4 matrix();
  static void set_matrix(const Matrix4x4& value);

  static void DrawLine(const Vector3& from, const Vector3& to);
  static void DrawRay(const Vector3& from, const Vector3& direction);
  static void DrawWireCube(const Vector3& center, const Vector3& size);
  static void DrawCube(const Vector3& center, const Vector3& size);
  static void DrawWireSphere(const Vector3& center, float radius);
  static void DrawSphere(const Vector3& center, float radius);

  /// Marks an object selected (or not): its components get `OnDrawGizmosSelected` too.
  static void Select(GameObject* object, bool selected = true);
  /// True when the object is marked selected.
  static bool IsSelected(const GameObject* object);
  /// Unmarks every object.
  static void ClearSelection();

  /// Installs the sink of the current runtime (not owned; null: drawing goes nowhere).
  static void SetSink(DebugDrawSink* sink);
  static DebugDrawSink* sink();
};

}  // namespace engine

// Outline, slab mesh, brush and joystick forms of the spreading mesh.
#include "levels/meshes/RectangleSpreadingMeshController.h"

#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Debug.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "levels/meshes/ProceduralMesh.h"

using engine::Vector2;
using engine::Vector3;

// Builds a slab from a rectangular outline and deforms it as a brush pushes outline points toward
// their limits. GenerateMesh must come first: it fills two parallel lists, current points and
// limits, in which equal indices belong together. UpdateMesh moves the current points and
// RegenerateMesh derives the mesh arrays from them. The joystick overload reads both the outline
// and the last built vertices to choose a brush position, then goes through the same brush path.
RectangleSpreadingMeshController::~RectangleSpreadingMeshController() = default;

void RectangleSpreadingMeshController::Reset() {
  MyMeshFilter = engine::Ref<engine::MeshFilter>(GetComponent<engine::MeshFilter>());
}

// Replaces the outline and its limits, then rebuilds. A refused size returns before anything is
// changed, so the earlier outline and mesh stay.
void RectangleSpreadingMeshController::GenerateMesh(Vector3 c, Vector3 e, int verticesPerSide) {
  const int n = verticesPerSide < 3 ? 2 : verticesPerSide;
  // One centre, 4n raised outline points and 16(n - 1) wall vertices make 20n - 15; 4(n - 1) fan
  // triangles and twice as many wall triangles make 36n - 36 indices. For n = 4 that is 65 and
  // 108. The 64-bit casts keep the products from overflowing before the check.
  if (!ProceduralMesh::WithinLimits(20 * static_cast<std::int64_t>(n) - 15,
                                    36 * static_cast<std::int64_t>(n) - 36,
                                    "RectangleSpreadingMeshController", this)) {
    return;
  }
  _localCenter = c;
  _localExtents = e;
  _verticesPerSide = n;
  const auto count = static_cast<std::size_t>(n);
  _implicitVertices.assign(4 * count, Vector3());
  _implicitVerticesLimits.assign(4 * count, Vector3());
  auto side = [&](std::vector<Vector3>& out, Vector3 ext) {
    for (std::size_t i = 0; i < count; ++i) {
      // Runs from 0 to 1 inclusive, so each side holds both its corners and neighbouring sides
      // repeat the shared one. n is at least 2, so the divisor is never zero.
      const float t = static_cast<float>(i) / static_cast<float>(n - 1);
      out[i] = c + Vector3(engine::Mathf::Lerp(-ext.x, ext.x, t), 0.0f, -ext.z);
      out[count + i] = c + Vector3(ext.x, 0.0f, engine::Mathf::Lerp(-ext.z, ext.z, t));
      out[2 * count + i] = c + Vector3(engine::Mathf::Lerp(ext.x, -ext.x, t), 0.0f, ext.z);
      out[3 * count + i] = c + Vector3(-ext.x, 0.0f, engine::Mathf::Lerp(ext.z, -ext.z, t));
    }
  };
  side(_implicitVertices, e);
  side(_implicitVerticesLimits, LocalExtentLimits);
  RegenerateMesh();
}

void RectangleSpreadingMeshController::GenerateMeshWithDefaultParameters() {
  GenerateMesh(DebugLocalCenter, DebugLocalExtents, DebugVerticesPerSide);
}

// Does nothing until an outline exists. The mesh is created on first use and assigned to the
// filter only then.
void RectangleSpreadingMeshController::RegenerateMesh() {
  const int n = _verticesPerSide;
  if (n < 2 || _implicitVertices.size() != 4 * static_cast<std::size_t>(n)) return;
  if (!MyMesh) {
    MyMesh = engine::Mesh::Create("RectangleSpreading");
    if (MyMeshFilter) MyMeshFilter->set_sharedMesh(MyMesh.get());
  }
  const auto count = static_cast<std::size_t>(n);
  const Vector3 up(0.0f, Height, 0.0f);
  ProceduralMesh::Fit(_vertices, 20 * count - 15);
  _vertices[0] = _localCenter + up;
  for (std::size_t i = 0; i < 4 * count; ++i) _vertices[1 + i] = _implicitVertices[i] + up;
  // Wall vertices follow the fan, first all bottom ones, then all top ones. For n = 4 the centre
  // is 0, the raised outline 1 to 16, the bottom starts at 17 and the top at 41.
  const std::size_t bottom = 4 * count + 1;
  const std::size_t top = bottom + 8 * count - 8;
  std::size_t at = 0;
  for (std::size_t j = 0; j < 4; ++j) {
    // Each segment gets its own four vertices, so recalculated normals are not smoothed across
    // wall segments or into the top. Stopping one short skips the zero-length step between the two
    // copies of a corner.
    for (std::size_t k = 0; k + 1 < count; ++k) {
      const Vector3 a = _implicitVertices[j * count + k];
      const Vector3 b = _implicitVertices[j * count + k + 1];
      _vertices[bottom + at] = a;
      _vertices[bottom + at + 1] = b;
      _vertices[top + at] = a + up;
      _vertices[top + at + 1] = b + up;
      at += 2;
    }
  }
  // The indices depend only on n, and each n has its own list length, so an equal length means
  // equal contents. This saves only the rebuild: Upload gets no state here and sends the triangles
  // each time.
  const bool sameTriangles = _indices.size() == 36 * count - 36;
  if (!sameTriangles) {
    _indices.clear();
    _indices.reserve(36 * count - 36);
    for (int l = 0; l < 4; ++l) {
      for (int m = 0; m + 1 < n; ++m) {
        const int j = l * n + m;
        // Outline point j is vertex j + 1. Taking the later point first makes the triangle's edge
        // cross product point up.
        for (int index : {0, j + 2, j + 1}) _indices.push_back(index);
      }
    }
    // One quad for each of the 4n - 4 wall segments. For n = 4 the first uses 17, 41, 18 and 18,
    // 41, 42; the last ends at vertex 64.
    for (int s = 0; s <= 4 * n - 5; ++s) {
      const int a = 4 * n + 1 + 2 * s;
      const int c = a + 8 * n - 8;
      for (int index : {a, c, a + 1, a + 1, c, c + 1}) _indices.push_back(index);
    }
  }
  // While the vertex count stays the same the coordinates are kept, so a point carries its uv
  // along as the brush moves it. Wall vertices keep (0, 0).
  if (_uvs.size() != _vertices.size()) {
    _uvs.assign(_vertices.size(), Vector2());
    _uvs[0] = Vector2(0.5f, 0.5f);
    for (std::size_t i = 0; i < 4 * count; ++i) {
      const Vector3 p = _implicitVertices[i];
      _uvs[1 + i] = Vector2(engine::Mathf::Clamp01(engine::Mathf::InverseLerp(
                                _localCenter.x - _localExtents.x, _localCenter.x + _localExtents.x, p.x)),
                            engine::Mathf::Clamp01(engine::Mathf::InverseLerp(
                                _localCenter.z - _localExtents.z, _localCenter.z + _localExtents.z, p.z)));
    }
  }
  ProceduralMesh::Upload(MyMesh.get(), _vertices, _indices, nullptr, &_uvs);
  // Must follow the upload, which cleared the normals channel.
  MyMesh->RecalculateNormals();
  MyMesh->RecalculateBounds();
}

void RectangleSpreadingMeshController::ClearMesh() {
  if (MyMesh) {
    // Detached before the mesh is destroyed, and only if the filter still shows this mesh and not
    // another one.
    if (MyMeshFilter && MyMeshFilter->sharedMesh() == MyMesh.get()) MyMeshFilter->set_sharedMesh(nullptr);
    ProceduralMesh::Release(MyMesh.get());
    MyMesh = engine::Ref<engine::Mesh>();
  }
  _vertices.clear();
  _indices.clear();
  _uvs.clear();
}

// Moves each point within the radius straight toward its limit by curve value times strength, in
// local units. The mesh is rebuilt only if some point was short of its limit.
void RectangleSpreadingMeshController::UpdateMesh(Vector3 pos, float brushRadius, float brushStrength,
                                                  const engine::AnimationCurve& curve) {
  if (!(brushRadius > 0.0f)) return;  // an empty brush reaches nothing
  bool moved = false;
  for (std::size_t i = 0; i < _implicitVertices.size(); ++i) {
    Vector3& p = _implicitVertices[i];
    const float sqr = (p - pos).sqrMagnitude();
    if (sqr > brushRadius * brushRadius) continue;
    // The falloff is sampled over the brush's own radius, so a larger brush keeps the curve's shape.
    const float g = curve.Evaluate(std::sqrt(sqr) / brushRadius);
    const Vector3 w = _implicitVerticesLimits[i] - p;
    const float way = w.magnitude();
    // A point already at its limit is skipped, which also keeps the division by its remaining
    // distance valid.
    if (!(w.sqrMagnitude() > 0.0f)) continue;
    // A negative curve value counts as zero, so the brush never pushes points away from their
    // limits.
    const float step = std::max(0.0f, g * brushStrength);
    if (step >= way) {
      // Copying the limit avoids overshoot and leaves a difference of exactly zero for the
      // completion check below.
      p = _implicitVerticesLimits[i];
    } else {
      p = p + w * (step / way);
    }
    moved = true;
  }
  // Once all points are at their limits nothing moves, so later strokes return here and do not
  // raise the event again.
  if (!moved) return;
  bool allThere = true;
  for (std::size_t i = 0; i < _implicitVertices.size() && allThere; ++i) {
    if ((_implicitVerticesLimits[i] - _implicitVertices[i]).sqrMagnitude() >
        std::numeric_limits<float>::denorm_min()) {
      allThere = false;
    }
  }
  // Raised before the rebuild, so listeners see the final outline while Vertices() still holds the
  // previous shape.
  if (allThere) OnAllVerticesMovedToLimit.Invoke();
  RegenerateMesh();
}

void RectangleSpreadingMeshController::UpdateMeshWithDefaultParameters(Vector3 localSpreadPosition) {
  if (!DebugBrushAnimationCurveFalloff) return;
  UpdateMesh(localSpreadPosition, DebugBrushRadius, DebugBrushStrength, *DebugBrushAnimationCurveFalloff);
}

// Finds the outline point whose direction from the local origin best matches the drag, turns it
// into a brush position according to the joystick type, and applies the default brush there.
void RectangleSpreadingMeshController::UpdateMeshWithDefaultParameters(Vector3 current, Vector3 press) {
  DebugSpreadDirection = Vector3::Normalize(current - press);
  DebugSpreadDirection.y = 0.0f;
  const Vector3 origin = transform()->position() + Vector3(0.0f, 1.0f, 0.0f);
  engine::Debug::DrawLine(origin, origin + DebugSpreadDirection, engine::Color(1, 0, 0, 1), 1.0f);
  // ClearMesh empties the vertices but keeps the outline, so both are checked before vertices are
  // looked up by outline index.
  if (_implicitVertices.empty() || _vertices.size() < _implicitVertices.size() + 1) return;

  auto angleOf = [&](std::size_t i) {
    const Vector3 p = _implicitVertices[i];
    return Vector3::Angle(DebugSpreadDirection, Vector3(p.x, 0.0f, p.z));
  };
  const float reduction = JoystickClosestVertexByAngleDistanceReduction;
  std::size_t closest = 0;
  float best = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < _implicitVertices.size(); ++i) {
    const float a = angleOf(i);
    // The strict comparison keeps the lower index on a tie, as with the two copies of a corner.
    if (a < best) {
      best = a;
      closest = i;
    }
  }
  // Outline point c is mesh vertex c + 1: vertex 0 is the top centre.
  Vector3 q;
  switch (CurrentJoystickType) {
    case JoystickType::ClosestVertexByAngle: {
      const Vector3 v = _vertices[closest + 1];
      // Pulls the brush back toward the local origin: a point 2 away with a reduction of 0.1 gives
      // 1.9.
      q = v - Vector3::Normalize(v) * reduction;
      break;
    }
    case JoystickType::ClosestVertexByAngle_ClosestNeighbourByDistance: {
      // Neighbours wrap around the outline: wrapping over the whole vertex array would offer the top
      // centre as a neighbour of outline point 0 and put the brush in the middle of the slab.
      const std::size_t ring = _implicitVertices.size();
      // With 16 points, closest 0 offers vertices 1, 2 and 16. Adding ring before subtracting
      // keeps the unsigned index from wrapping below zero.
      const std::size_t candidates[] = {closest + 1, (closest + 1) % ring + 1,
                                        (closest + ring - 1) % ring + 1};
      std::size_t pick = candidates[0];
      for (std::size_t candidate : candidates) {
        // Picks the candidate nearest the local origin; on a tie the best-angle point stays.
        if (_vertices[candidate].sqrMagnitude() < _vertices[pick].sqrMagnitude()) pick = candidate;
      }
      const Vector3 v = _vertices[pick];
      q = v - Vector3::Normalize(v) * reduction;
      break;
    }
    // Combines two points: the direction comes from the one with the smallest angle, the distance
    // from the nearest one within the range. Points at 2 and 1.5 with a reduction of 0.1 put the
    // brush at 1.4.
    case JoystickType::ClosestVertexByDistanceWithinAngle: {
      bool any = false;
      std::size_t c = 0;
      float cAngle = std::numeric_limits<float>::infinity();
      float r = std::numeric_limits<float>::infinity();
      for (std::size_t i = 0; i < _implicitVertices.size(); ++i) {
        const float a = angleOf(i);
        if (a > JoystickClosestVertexByDistanceWithinAngleRange) continue;
        any = true;
        if (a < cAngle) {
          cAngle = a;
          c = i;
        }
        const Vector3 p = _implicitVertices[i];
        r = std::min(r, Vector2(p.x, p.z).magnitude());
      }
      // With no point inside the angle range no brush is applied.
      if (!any) return;
      q = Vector3::Normalize(_vertices[c + 1]) * (r - reduction);
      break;
    }
    default:
      return;
  }
  UpdateMeshWithDefaultParameters(q);
}

void RectangleSpreadingMeshController::OnApplicationQuit() { _isQuitting = true; }

void RectangleSpreadingMeshController::OnDestroy() {
  // The mesh is left alone once quitting was flagged; after ClearMesh the reference is null and
  // Release returns at once.
  if (!_isQuitting) ProceduralMesh::Release(MyMesh.get());
}

ENGINE_REGISTER_TYPE(RectangleSpreadingMeshController) {
  using C = RectangleSpreadingMeshController;
  type.Base<engine::Behaviour>();
  type.Field("MyMeshFilter", &C::MyMeshFilter);
  type.Field("Height", &C::Height);
  type.Field("LocalExtentLimits", &C::LocalExtentLimits);
  type.Field("DebugLocalCenter", &C::DebugLocalCenter);
  type.Field("DebugLocalExtents", &C::DebugLocalExtents);
  type.Field("DebugVerticesPerSide", &C::DebugVerticesPerSide);
  type.Field("DebugBrushRadius", &C::DebugBrushRadius);
  type.Field("DebugBrushStrength", &C::DebugBrushStrength);
  type.Field("DebugBrushAnimationCurveFalloff", &C::DebugBrushAnimationCurveFalloff);
  type.Field("CurrentJoystickType", &C::CurrentJoystickType);
  type.Field("JoystickClosestVertexByAngleDistanceReduction",
             &C::JoystickClosestVertexByAngleDistanceReduction);
  type.Field("JoystickClosestVertexByDistanceWithinAngleRange",
             &C::JoystickClosestVertexByDistanceWithinAngleRange);
  type.Reset(&C::Reset);
  type.Method("GenerateMeshWithDefaultParameters", &C::GenerateMeshWithDefaultParameters);
  type.Method("RegenerateMesh", &C::RegenerateMesh);
  type.Method("ClearMesh", &C::ClearMesh);
}

// A new joystick type needs its name here and a case in the switch, whose default applies no
// brush.
ENGINE_ENUM_VALUES(JoystickType, ClosestVertexByAngle, ClosestVertexByAngle_ClosestNeighbourByDistance,
                   ClosestVertexByDistanceWithinAngle)

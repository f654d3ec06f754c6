// Test helpers for the generated meshes: a fixture that builds small tracks, paths and holders, and
// checks every generated mesh must pass (indices in range, finite values, face sides, uv ranges).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Application.h"
#include "engine/testing/EngineTest.h"
#include "levels/curves/BezierSegment.h"
#include "levels/curves/BezierSegment3DMeshGenerator.h"

namespace mesh_testing {

using engine::Vector2;
using engine::Vector3;

inline std::string Text(Vector3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  if ((actual - expected).magnitude() <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Text(actual) << " is not " << Text(expected);
}

/// True when an entry at `level` holds `part` somewhere in its text.
inline bool Logged(const engine::LogCapture& log, engine::LogLevel level, const std::string& part) {
  for (const std::string& text : log.Texts(level)) {
    if (text.find(part) != std::string::npos) return true;
  }
  return false;
}

inline bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

/// Which way the faces of a mesh must look.
enum class Facing {
  AlongVertexNormals,  // each face's normal agrees with the sum of its corners' normals
  MinusZ,              // flat profile meshes: every face looks towards −z
  Unchecked,           // collision bodies without normals: only indices and values are checked
};

/// The texture coordinates must lie in [uMin, uMax] × [vMin, vMax]; `present` false means none at all.
struct UvRange {
  bool present = true;
  float uMin = 0.0f, uMax = 1.0f, vMin = 0.0f, vMax = 1.0f;
};

/// Indices in range, finite positions, normals and uvs, faces on their side, uvs within range.
inline ::testing::AssertionResult WellFormed(const engine::Mesh* mesh, Facing facing, UvRange uv) {
  if (!mesh) return ::testing::AssertionFailure() << "no mesh";
  const std::vector<Vector3>& v = mesh->vertices();
  const std::vector<Vector3>& n = mesh->normals();
  const std::vector<int> t = mesh->triangles();
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] < 0 || t[i] >= static_cast<int>(v.size())) {
      return ::testing::AssertionFailure()
             << "index " << i << " is " << t[i] << " of " << v.size() << " vertices";
    }
  }
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (!Finite(v[i])) return ::testing::AssertionFailure() << "vertex " << i << " is " << Text(v[i]);
    if (!n.empty() && !Finite(n[i]))
      return ::testing::AssertionFailure() << "normal " << i << " is " << Text(n[i]);
  }
  if (facing == Facing::AlongVertexNormals && n.size() != v.size()) {
    return ::testing::AssertionFailure() << "no normals to compare the faces with";
  }
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    const Vector3 a = v[static_cast<std::size_t>(t[i])];
    const Vector3 b = v[static_cast<std::size_t>(t[i + 1])];
    const Vector3 c = v[static_cast<std::size_t>(t[i + 2])];
    const Vector3 face = Vector3::Cross(b - a, c - a);
    if (face.magnitude() < 1e-9f) continue;  // a sliver says nothing about its side
    if (facing == Facing::MinusZ && !(face.z < 0.0f)) {
      return ::testing::AssertionFailure() << "triangle " << i / 3 << " looks towards " << Text(face);
    }
    if (facing == Facing::AlongVertexNormals) {
      const Vector3 corners = n[static_cast<std::size_t>(t[i])] + n[static_cast<std::size_t>(t[i + 1])] +
                              n[static_cast<std::size_t>(t[i + 2])];
      if (!(Vector3::Dot(face, corners) > 0.0f)) {
        return ::testing::AssertionFailure() << "triangle " << i / 3 << " looks towards " << Text(face)
                                             << " against its normals " << Text(corners);
      }
    }
  }
  const std::vector<Vector2>& uvs = mesh->uv();
  if (!uv.present) {
    if (!uvs.empty()) return ::testing::AssertionFailure() << "texture coordinates where none were asked";
    return ::testing::AssertionSuccess();
  }
  if (uvs.size() != v.size()) return ::testing::AssertionFailure() << uvs.size() << " uvs for " << v.size();
  constexpr float kSlack = 1e-5f;
  for (std::size_t i = 0; i < uvs.size(); ++i) {
    const Vector2 p = uvs[i];
    if (!Finite(p) || p.x < uv.uMin - kSlack || p.x > uv.uMax + kSlack || p.y < uv.vMin - kSlack ||
        p.y > uv.vMax + kSlack) {
      return ::testing::AssertionFailure() << "uv " << i << " is (" << p.x << ", " << p.y << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

/// A fixture for mesh generators: editor mode (meshes are released at once) and helpers for tracks and
/// paths.
class MeshFixture : public engine::testing::EngineTest {
 public:
  MeshFixture() {
    engine::RenderSystem::Get();
    engine::Application::set_isPlaying(false);
  }

  /// A root object, or a child of `parent` (usable from table rows).
  engine::GameObject* Object(const std::string& name, engine::Transform* parent = nullptr) {
    return Make(name, parent);
  }

  /// A transform at `position` with rotation `euler`.
  engine::Transform* Point(Vector3 position, Vector3 euler = {0, 0, 0}, engine::Transform* parent = nullptr) {
    engine::Transform* node = Object("point" + std::to_string(points++), parent)->transform();
    node->set_position(position);
    node->set_rotation(engine::Quaternion::Euler(euler));
    return node;
  }

  /// A Bezier track of one straight segment from a to b, its control transforms turned by `euler`.
  BezierSegment3DMeshGenerator* StraightTrack(Vector3 a, Vector3 b, Vector3 euler = {0, 0, 0}) {
    engine::GameObject* go = Object("track");
    auto* track = go->AddComponent<BezierSegment3DMeshGenerator>();
    track->CanDrawGizmos = false;
    engine::GameObject* holder = Object("segment", go->transform());
    auto* segment = holder->AddComponent<BezierSegment>();
    segment->DrawGizmos = false;
    for (int i = 0; i < 4; ++i) {
      segment->SegmentPoints.emplace_back(
          Point(a + (b - a) * (static_cast<float>(i) / 3.0f), euler, holder->transform()));
    }
    track->BezierSegmentList.emplace_back(segment);
    return track;
  }

  /// An object with a mesh filter.
  engine::MeshFilter* Holder(const std::string& name) {
    return Object(name)->AddComponent<engine::MeshFilter>();
  }

  int points = 0;
};

}  // namespace mesh_testing

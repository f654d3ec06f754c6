// The ring-and-tube builder behind the pipe along a Bezier track and the Catmull-Rom tube: rings of
// vertices around sampled frames, optional flat end caps, kept buffers.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "levels/meshes/ProceduralMesh.h"

namespace engine {
class Mesh;
}

/// Sweeps a circle along n frames into a tube. The caller fills the frame arrays (one entry per ring) and
/// calls `Build`; the vertex, normal, uv and index buffers are kept and only resized when a count changes.
class TubeMeshBuilder {
 public:
  /// Ring centres p_j.
  std::vector<engine::Vector3> Positions;
  /// Ring right vectors r_j (not normalised: their length scales the ring).
  std::vector<engine::Vector3> Rights;
  /// Ring up vectors u_j (not normalised).
  std::vector<engine::Vector3> Ups;
  /// Path directions f_j (the caps face −f_0 and f_last).
  std::vector<engine::Vector3> Forwards;

  /// Ring vertices, then the caps' centre and rim vertices.
  std::vector<engine::Vector3> Vertices;
  /// One per vertex: from the ring centre, or along the path at the caps.
  std::vector<engine::Vector3> Normals;
  /// One per vertex: (j/(n − 1), k/(R − 1)) on the rings, (0, 0) on the caps.
  std::vector<engine::Vector2> Uvs;
  /// The triangle list: the sides, then the two cap fans.
  std::vector<int> Indices;

  /// Vertices of a tube of `rings` × `radial` (2·radial + 2 more with caps).
  static std::int64_t VertexCount(std::int64_t rings, std::int64_t radial, bool caps);
  /// Indices of such a tube: 6·radial·(rings − 1), or 6·radial·rings with caps.
  static std::int64_t IndexCount(std::int64_t rings, std::int64_t radial, bool caps);

  /// Resizes the four frame arrays to `rings` entries.
  void FitFrames(int rings);
  /// Fills the buffers from the frames: ring vertex R·j + k at p_j + r_j·(radius·cos a_k) + u_j·(radius·sin
  /// a_k), a_k = k·2π/R, normal from the ring centre, uv (j/(n − 1), k/(R − 1)); caps after the rings. Needs
  /// at least two rings and `radial` ≥ 2 (checked by the callers).
  void Build(int radial, float radius, bool caps);
  /// Hands the buffers to `mesh` with their normals and uvs; the triangles only when they changed or the
  /// mesh was touched by someone else.
  void Upload(engine::Mesh* mesh);

 private:
  // The shape the index buffer was last filled for (the indices depend on nothing else).
  int _indexRings = -1;
  int _indexRadial = -1;
  bool _indexCaps = false;
  bool _indicesChanged = true;
  std::vector<float> _cos;
  std::vector<float> _sin;
  ProceduralMesh::UploadState _upload;
};

// Shared plumbing of the generated meshes: size limits, buffer fitting, handing buffers to a mesh
// and releasing a mesh a generator made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Mesh;
class Object;
}  // namespace engine

/// Helpers every mesh generator of this folder shares.
class ProceduralMesh {
 public:
  /// Most vertices a generator builds from designer data; larger requests are refused before allocating.
  static constexpr std::int64_t kMaxVertices = 4'000'000;
  /// Most triangle indices a generator builds from designer data.
  static constexpr std::int64_t kMaxIndices = 24'000'000;

  /// True when the counts fit the limits; otherwise logs one error naming `what` (with `context`).
  static bool WithinLimits(std::int64_t vertices, std::int64_t indices, const std::string& what,
                           const engine::Object* context);

  /// Resizes `buffer` only when its length differs, so repeated generations keep the same storage.
  template <class T>
  static void Fit(std::vector<T>& buffer, std::size_t size) {
    if (buffer.size() != size) buffer.resize(size);
  }

  /// What a generator last handed to its kept mesh, so an unchanged triangle list is not sent again.
  struct UploadState {
    /// The mesh and its change stamp right after the last upload (a mesh changed since is sent everything).
    const engine::Mesh* mesh = nullptr;
    std::uint64_t version = 0;
  };

  /// Gives the buffers to `mesh` (a null channel pointer clears that channel); setting the vertices
  /// recalculates the bounds. Old triangles are dropped first when the vertex count shrinks, since the mesh
  /// refuses vertices its triangles reach beyond. With `state`, and `sameTriangles` saying the index buffer
  /// holds what was uploaded last time, the triangles are not sent again while nobody else touched the mesh.
  static void Upload(engine::Mesh* mesh, const std::vector<engine::Vector3>& vertices,
                     const std::vector<int>& indices, const std::vector<engine::Vector3>* normals,
                     const std::vector<engine::Vector2>* uvs, UploadState* state = nullptr,
                     bool sameTriangles = false);

  /// Destroys a mesh this program generated: at once outside play, at the end of the frame in play.
  static void Release(engine::Mesh* mesh);
};

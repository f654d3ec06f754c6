// Baking: triangles gathered from an object tree, voxelised and traced by Recast into one Detour
// tile. Equal triangles and settings give equal bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

class GameObject;

/// Triangles to bake: positions and three indices per triangle, facing along (B−A)×(C−A).
struct NavBuildGeometry {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  /// Appends one triangle list, each point sent through `toSpace`.
  void Add(const std::vector<Vector3>& points, const std::vector<int>& indices, const Matrix4x4& toSpace);
};

/// Turns geometry into navigation data.
class NavMeshBuilder {
 public:
  /// Gathers the solid geometry of `root` and its active descendants: mesh colliders, mesh filters
  /// and box colliders that are not triggers; objects carrying a navigation agent are left out.
  /// Points are relative to `root`'s position and rotation when `rootSpace` is set, else in world space.
  static NavBuildGeometry Collect(GameObject* root, bool rootSpace);
  /// Bakes one Detour tile. False, with `error` set, for bad settings, a grid too large, or geometry
  /// with no walkable surface.
  static bool Bake(const NavBuildGeometry& geometry, const NavMeshBuildSettings& settings,
                   std::vector<std::uint8_t>& out, std::string& error);
  /// Collects `root` in its own space and bakes it into a runtime-owned asset at the root's pose
  /// (null, with `error` set, when the bake fails).
  static NavMeshData* BakeObject(GameObject* root, const NavMeshBuildSettings& settings, std::string& error);
};

}  // namespace engine

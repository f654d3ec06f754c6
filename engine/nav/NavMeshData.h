// Baked navigation data as an asset: the bake settings, the pose the data was baked at and the
// content path of the Detour blob, read (and checked) the first time something adds it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

/// What Recast bakes for: the agent's size and reach, and the voxel grid it rasterises on.
struct NavMeshBuildSettings {
  /// Distance the mesh keeps from walls and edges.
  float agentRadius = 0.5f;
  /// Clearance the agent needs above the ground.
  float agentHeight = 2.0f;
  /// Highest step the agent walks up.
  float agentClimb = 0.4f;
  /// Steepest walkable slope in degrees.
  float agentSlope = 45.0f;
  /// Horizontal voxel size; smaller is finer and slower.
  float cellSize = 0.1f;
  /// Vertical voxel size.
  float cellHeight = 0.1f;
  /// Smallest island kept, in square world units.
  float minRegionArea = 0.5f;
};

/// A baked navigation mesh. Data files name `dataPath`, a path under the content folder
/// ("resources/nav/Plane.navdata"); code that bakes sets the bytes directly.
class NavMeshData : public Asset {
 public:
  /// The settings the data was baked with.
  const NavMeshBuildSettings& settings() const { return settings_; }
  void set_settings(const NavMeshBuildSettings& value) { settings_ = value; }
  /// Where the data sits in the world when added.
  Vector3 position() const { return position_; }
  void set_position(Vector3 value) { position_ = value; }
  Quaternion rotation() const { return rotation_; }
  void set_rotation(Quaternion value) { rotation_ = value; }
  /// Content path of the blob ("" for data baked in code).
  const std::string& dataPath() const { return dataPath_; }
  void set_dataPath(std::string value);

  /// Replaces the blob (a bake's output); it is checked when added.
  void SetBlob(std::vector<std::uint8_t> bytes);
  /// The blob, read from `dataPath` on first use. False, with `error` naming the file, when it cannot be
  /// read; the bytes are not checked here.
  bool Blob(const std::vector<std::uint8_t>*& out, std::string& error);
  /// Where the blob came from, for messages.
  std::string SourceName() const;

 private:
  ENGINE_REGISTRY_ACCESS;
  NavMeshBuildSettings settings_;
  Vector3 position_;
  Quaternion rotation_ = Quaternion::identity();
  std::string dataPath_;
  std::vector<std::uint8_t> blob_;
  bool loaded_ = false;
};

}  // namespace engine

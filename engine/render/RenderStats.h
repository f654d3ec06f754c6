// Live counts of the rendering objects of one runtime (meshes, materials, textures,
// temporary render textures), so tests and tools can see what is still allocated.
#pragma once

#include <memory>

#include "engine/runtime/Runtime.h"

namespace engine {

/// Numbers of rendering objects alive in one runtime.
struct RenderCounts {
  /// Live `Mesh` objects.
  int meshes = 0;
  /// Live `Material` objects (shared assets and per-renderer copies).
  int materials = 0;
  /// Live textures of any kind (`Texture2D` and `RenderTexture`).
  int textures = 0;
  /// Live `RenderTexture` objects (pooled temporaries included).
  int renderTextures = 0;
  /// Temporaries handed out by `GetTemporary` and not yet released.
  int temporaryInUse = 0;
  /// Temporaries idle in the pool, ready for reuse.
  int temporaryPooled = 0;
  /// Render textures the pool ever had to create (reuses do not count).
  int temporaryAllocations = 0;
};

/// Holds the counts of one runtime; objects keep the block alive, so counting stays safe during teardown.
class RenderStats : public RuntimeService {
 public:
  RenderStats();
  /// The counts of the current runtime (zeros when no runtime exists).
  static RenderCounts Current();
  /// Shared with every counted object of this runtime.
  std::shared_ptr<RenderCounts> counts;
};

namespace detail {
/// Member of each counted object: adds one to a count of the creating runtime while it lives.
class LiveCount {
 public:
  explicit LiveCount(int RenderCounts::*field);
  ~LiveCount();
  LiveCount(const LiveCount&) = delete;
  LiveCount& operator=(const LiveCount&) = delete;
  /// The creating runtime's counts (null when made outside any runtime).
  RenderCounts* counts() const { return counts_.get(); }

 private:
  std::shared_ptr<RenderCounts> counts_;
  int RenderCounts::*field_;
};
}  // namespace detail

}  // namespace engine

// A debug-draw sink for tests: records every gizmo and debug line of each rendering step.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Gizmos.h"

namespace engine::testing {

/// Installs itself as the current runtime's debug-draw sink while it lives.
class RecordingDebugDraw : public DebugDrawSink {
 public:
  RecordingDebugDraw();
  ~RecordingDebugDraw() override;
  RecordingDebugDraw(const RecordingDebugDraw&) = delete;
  RecordingDebugDraw& operator=(const RecordingDebugDraw&) = delete;

  void BeginFrame(int frame) override;
  void Draw(const DebugShape& shape) override;

  /// Shapes of the most recent rendering step.
  const std::vector<DebugShape>& lastFrame() const { return last_; }
  /// Frame count of the most recent rendering step (0 before the first).
  int lastFrameNumber() const { return frame_; }
  /// Every shape recorded, with its frame.
  std::vector<std::pair<int, DebugShape>> all;
  /// The shapes of the most recent step, one per line: "line (x,y,z)-(x,y,z) RRGGBBAA", "wirecube c size
  /// RRGGBBAA", "cube …", "wiresphere c r RRGGBBAA", "sphere …"; debug lines start with "debug ".
  std::string Text() const;

 private:
  std::vector<DebugShape> last_;
  int frame_ = 0;
};

}  // namespace engine::testing

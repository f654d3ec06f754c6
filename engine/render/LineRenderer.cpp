// Line renderers.
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

// Holds the point list of a stroke and works out its bounds. Of the methods here only
// set_positionCount changes the list's length; SetPosition and SetPositions write into slots that
// already exist, so a caller sizes the list first and fills it afterwards. TryGetWorldBounds reads
// the same list, either as it stands or moved to world space.
LineRenderer::LineRenderer() = default;

void LineRenderer::set_positionCount(int count) {
  positions_.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " is out of bounds (" +
                   std::to_string(positionCount()) + " positions).",
               this);
    return;
  }
  positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer.GetPosition: index " + std::to_string(index) + " is out of bounds (" +
                   std::to_string(positionCount()) + " positions).",
               this);
    return Vector3::zero();
  }
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) {
  // Extra input is dropped and extra slots keep their value: 5 points into 3 slots copy 3, while 2
  // points leave the third slot alone.
  std::size_t n = std::min(positions.size(), positions_.size());
  std::copy(positions.begin(), positions.begin() + static_cast<std::ptrdiff_t>(n), positions_.begin());
}

int LineRenderer::GetPositions(std::vector<Vector3>& out) const {
  out = positions_;
  return positionCount();
}

bool LineRenderer::TryGetWorldBounds(Bounds& out) const {
  if (useWorldSpace_) return BoundsOfPoints(positions_, out);
  std::vector<Vector3> world;
  world.reserve(positions_.size());
  // Points are moved before the box is taken, which can fit a rotated line more tightly than
  // turning a local box.
  for (const auto& p : positions_) world.push_back(transform()->TransformPoint(p));
  return BoundsOfPoints(world, out);
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::LineRenderer) {
  type.Base<StrokeRenderer>();
  type.Field("positions", &LineRenderer::positions_);
  type.Field("useWorldSpace", &LineRenderer::useWorldSpace_);
  type.Field("loop", &LineRenderer::loop_);
  // Goes through the accessors, so the clamp at 0 holds here too.
  type.Property("positionCount", &LineRenderer::positionCount, &LineRenderer::set_positionCount);
}

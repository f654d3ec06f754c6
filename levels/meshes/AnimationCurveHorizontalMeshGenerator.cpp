// Point source of the curve-drawn profile mesh.
#include "levels/meshes/AnimationCurveHorizontalMeshGenerator.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Supplies the profile points by passing the request to the referenced curve segment, which
// samples them afresh on each call, so edits to the segment show up the next time points are asked
// for.
std::vector<engine::Vector2> AnimationCurveHorizontalMeshGenerator::GeneratePointList_Internal() {
  if (!AnimationCurveSegment) {
    engine::Log::Error("AnimationCurveHorizontalMeshGenerator - AnimationCurveSegment is not set", this);
    return {};
  }
  return AnimationCurveSegment->GetPoints();
}

ENGINE_REGISTER_TYPE(AnimationCurveHorizontalMeshGenerator) {
  using C = AnimationCurveHorizontalMeshGenerator;
  type.Base<BaseHorizontalMeshGenerator>();
  type.Field("AnimationCurveSegment", &C::AnimationCurveSegment);
  type.Reset(&C::Reset);
}

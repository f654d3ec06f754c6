// Point source of the Bezier profile mesh.
#include "levels/meshes/BezierSegmentHorizontalMeshGenerator.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "levels/meshes/ProceduralMesh.h"

// Supplies the profile line for the base generator from a Bezier segment. Reset finds the segment,
// and the base's Generate calls GeneratePointList_Internal, which returns an empty list after
// logging the cause; the base then refuses to build.
void BezierSegmentHorizontalMeshGenerator::Reset() {
  BaseHorizontalMeshGenerator::Reset();
  // The leading :: is needed because the member of the same name hides the type inside this class.
  BezierSegment = engine::Ref<::BezierSegment>(GetComponentInChildren<::BezierSegment>());
}

std::vector<engine::Vector2> BezierSegmentHorizontalMeshGenerator::GeneratePointList_Internal() {
  if (!BezierSegment) {
    engine::Log::Error("BezierSegmentHorizontalMeshGenerator - BezierSegment is not set", this);
    return {};
  }
  if (!BezierSegment->HasControls()) {
    engine::Log::Error(
        "BezierSegmentHorizontalMeshGenerator - the BezierSegment needs four control transforms", this);
    return {};
  }
  // The limit is halved because the base makes two vertices per point. Testing here stops an
  // oversized count before any points are sampled, while the base can check only a finished list.
  if (BezierSegment->SampleCount > ProceduralMesh::kMaxVertices / 2) {
    engine::Log::Error("BezierSegmentHorizontalMeshGenerator - SampleCount " +
                           std::to_string(BezierSegment->SampleCount) +
                           " of the BezierSegment is above the limit",
                       this);
    return {};
  }
  return BezierSegment->GetPoints2D();
}

ENGINE_REGISTER_TYPE(BezierSegmentHorizontalMeshGenerator) {
  using C = BezierSegmentHorizontalMeshGenerator;
  type.Base<BaseHorizontalMeshGenerator>();
  type.Field("BezierSegment", &C::BezierSegment);
  type.Reset(&C::Reset);
}

// Growth, clamping and display of the spreading rectangle and its side chunks.
#include "levels/meshes/RectangleSpreadingController.h"

#include <algorithm>

#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "levels/meshes/RectangleSpreadingTopChunk.h"

using engine::Vector2;
using engine::Vector3;

// Grows an axis-aligned rectangle on the ground and shows it through transforms. Awake must run
// first, since it fixes the world limits and collapses the rectangle to a point. Position and drag
// input both end in UpdateSpreadingReached, which merges the requested corners into the stored
// ones, clamps them, and passes the resulting centre and size to the central block, each side
// chunk and the side root. The limit event comes last, after the transforms are placed.
void RectangleSpreadingController::Awake() {
  const Vector3 p = transform()->position();
  CenterPosition = p;
  FinalSurface = SizeLimits.x * 4.0f * SizeLimits.y;
  SizeLimitsRuntimeX = Vector2(p.x - SizeLimits.x, p.x + SizeLimits.x);
  SizeLimitsRuntimeZ = Vector2(p.z - SizeLimits.y, p.z + SizeLimits.y);
  // The rectangle grows from the controller, not from the world origin, so a controller placed away from
  // the origin does not begin with a stretch toward it.
  MinReachedSizeLeftBottom = Vector3(p.x, 0.0f, p.z);
  MaxReachedSizeRightTop = Vector3(p.x, 0.0f, p.z);
}

void RectangleSpreadingController::UpdateSpreading(Vector3 position) {
  UpdateSpreadingReached(position - ReachOffset, position + ReachOffset);
}

// Shifts both corners by the drag step and lets the merge keep the old trailing edge, so only the
// leading edge moves. With x from -0.5 to 0.5 and a step of 0.1, the request is -0.4 to 0.6 and
// the result is -0.5 to 0.6.
void RectangleSpreadingController::UpdateSpreadingDirection(Vector2 screenSpaceDeltaRaw, float speed) {
  const Vector3 v =
      Vector3(screenSpaceDeltaRaw.x, 0.0f, screenSpaceDeltaRaw.y) * (speed * engine::Time::deltaTime());
  Vector3& min = MinReachedSizeLeftBottom;
  Vector3& max = MaxReachedSizeRightTop;
  // Opens the rectangle to at least the reach square around the centre, so a first drag starts
  // from a visible area instead of a point. Clamping to the limits is left to the call below.
  min.x = std::min(min.x, CenterPosition.x - ReachOffset.x);
  min.z = std::min(min.z, CenterPosition.z - ReachOffset.z);
  max.x = std::max(max.x, CenterPosition.x + ReachOffset.x);
  max.z = std::max(max.z, CenterPosition.z + ReachOffset.z);
  UpdateSpreadingReached(min + v, max + v);
}

void RectangleSpreadingController::UpdateSpreadingReached(Vector3 minCur, Vector3 maxCur) {
  Vector3& min = MinReachedSizeLeftBottom;
  Vector3& max = MaxReachedSizeRightTop;
  min.x = std::max(std::min(min.x, minCur.x), SizeLimitsRuntimeX.x);
  min.z = std::max(std::min(min.z, minCur.z), SizeLimitsRuntimeZ.x);
  max.x = std::min(std::max(max.x, maxCur.x), SizeLimitsRuntimeX.y);
  max.z = std::min(std::max(max.z, maxCur.z), SizeLimitsRuntimeZ.y);

  // Both corners keep y at 0, so the height comes from the controller's position alone.
  const Vector3 centre = Vector3(0.0f, CenterPosition.y, 0.0f) + (min + max) * 0.5f;
  const Vector3 size = max - min;
  const Vector3 scale(size.x, 1.0f, size.z);
  if (CenterTransformToScalePosition) {
    CenterTransformToScalePosition->set_position(centre);
    CenterTransformToScalePosition->set_localScale(scale);
  }
  for (const auto& chunk : TopChunkList) {
    if (chunk) chunk->Apply(centre, scale);
  }
  const float area = size.x * size.z;
  // With limits of 2 by 2 the full area is 16: a covered area of 4 gives a y scale of 0.75, and a
  // full rectangle gives 0, which is raised to MinScale.
  if (SideRootScaleYTransform) {
    // A zero limit area means there is nothing left to cover.
    const float share = FinalSurface > 0.0f ? 1.0f - area / FinalSurface : MinScale;
    Vector3 rootScale = SideRootScaleYTransform->localScale();
    rootScale.y = std::max(share, MinScale);
    SideRootScaleYTransform->set_localScale(rootScale);
  }
  // The rectangle never shrinks, so once full it stays full: the event reports the moment it filled.
  if (!_limitsReached && area >= FinalSurface) {
    // Set before the event, so a listener that grows the rectangle again cannot raise it a second
    // time.
    _limitsReached = true;
    OnLimitsReached.Invoke();
  }
}

// Places one side chunk for a rectangle of the given centre and size. The rotation of
// MainTransform decides which edge it serves: its right axis points out to the edge and its
// forward axis runs along it. Heights of the moved transforms are kept.
void RectangleSpreadingTopChunk::Apply(Vector3 center, Vector3 scale) {
  const float across = (IsSideAlongZAxis ? scale.x : scale.z) * 0.5f;
  const float length = IsSideAlongZAxis ? scale.z : scale.x;
  if (MainTransform) {
    // The chunk sits half a unit inside the edge: a size of 4 across gives an offset of 1.5 from
    // the centre.
    Vector3 p = center + MainTransform->right() * (across - 0.5f);
    p.y = MainTransform->position().y;
    MainTransform->set_position(p);
  }
  if (InnerTransform) {
    Vector3 s = InnerTransform->localScale();
    s.z = length - 0.6f;
    InnerTransform->set_localScale(s);
  }
  if (CenterTransform) {
    Vector3 s = CenterTransform->localScale();
    s.z = length - 0.2f;
    CenterTransform->set_localScale(s);
    if (OuterTransform) OuterTransform->set_localScale(Vector3(s.x, s.y, length - 0.2f));
  }
  // The corner piece goes to the forward end of the side, on the edge itself without the half-unit
  // inset. It needs MainTransform for the axes.
  if (CornerTransform && MainTransform) {
    Vector3 p = center + MainTransform->forward() * (length * 0.5f) + MainTransform->right() * across;
    p.y = CornerTransform->position().y;
    CornerTransform->set_position(p);
  }
}

// The limits, centre and reached corners are not registered; Awake sets them.
ENGINE_REGISTER_TYPE(RectangleSpreadingController) {
  using C = RectangleSpreadingController;
  type.Base<engine::Behaviour>();
  type.Field("CenterTransformToScalePosition", &C::CenterTransformToScalePosition);
  type.Field("SideRootScaleYTransform", &C::SideRootScaleYTransform);
  type.Field("TopChunkList", &C::TopChunkList);
  type.Field("SizeLimits", &C::SizeLimits);
  type.Field("ReachOffset", &C::ReachOffset);
  type.Field("MinScale", &C::MinScale);
  type.Method("UpdateSpreading", &C::UpdateSpreading);
}

ENGINE_REGISTER_TYPE(RectangleSpreadingTopChunk) {
  using C = RectangleSpreadingTopChunk;
  type.Base<engine::Behaviour>();
  type.Field("IsSideAlongZAxis", &C::IsSideAlongZAxis);
  type.Field("MainTransform", &C::MainTransform);
  type.Field("OuterTransform", &C::OuterTransform);
  type.Field("CenterTransform", &C::CenterTransform);
  type.Field("InnerTransform", &C::InnerTransform);
  type.Field("CornerTransform", &C::CornerTransform);
}

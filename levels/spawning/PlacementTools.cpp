// The line-up, snap, group and cell-sorting tools.
#include "levels/spawning/PlacementTools.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Gizmos.h"

// Four editor tools that move existing transforms, each reading its settings from its registered
// fields and keeping no state of its own between calls. Three of them write positions directly: in
// a row from the first child, on multiples of an amount, or in a row centred on a point. The
// fourth creates objects and moves children under them, choosing the object from the child's
// distance to a reference transform. Null entries in the transform lists are skipped, and unusable
// settings end a command before it changes anything.
void PositionChildrenHelper::Reset() { ReferenceTransform = engine::Ref<engine::Transform>(transform()); }

void PositionChildrenHelper::Align() {
  if (!ReferenceTransform) return;
  engine::Transform* own = transform();
  if (own->childCount() <= 1) return;
  // Child 0 is the anchor and is never moved, so calling this again gives the same row. With the
  // first child at z = 10 and the default `Offset`, child 2 lands at 10 + 2 × 45 = 100.
  const engine::Vector3 first = own->GetChild(0)->position();
  for (int i = 1; i < own->childCount(); ++i)
    own->GetChild(i)->set_position(first + Offset * static_cast<float>(i));
}

float PositionRoundingSnapHelper::Snap(float value, float amount) {
  // Ties go to the even multiple, whatever rounding mode the caller left behind.
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  // The division runs in double and gives a count of whole steps. With an amount of 0.5, 0.75 is
  // 1.5 steps and 1.25 is 2.5 steps; both ties round to 2, so both snap to 1.0.
  const double whole = std::nearbyint(static_cast<double>(value) / static_cast<double>(amount));
  // The rounding mode belongs to the whole thread, so it must be put back before returning or the
  // caller's later arithmetic would change.
  std::fesetround(mode);
  return static_cast<float>(whole * static_cast<double>(amount));
}

void PositionRoundingSnapHelper::ApplyRounding() {
  // `Snap` divides by the amount without checking it, so zero, infinity and NaN have to be stopped
  // here, before any transform is touched.
  if (RoundingAmount == 0.0f || !std::isfinite(RoundingAmount)) {
    engine::Log::Warning(
        "PositionRoundingSnapHelper: RoundingAmount must be a non-zero number; nothing snapped", this);
    return;
  }
  for (const engine::Ref<engine::Transform>& t : TransformList) {
    if (!t) continue;
    // Starting from the current position leaves an axis whose flag is off exactly as it was.
    engine::Vector3 p = t->position();
    if (RoundXPosition) p.x = Snap(p.x, RoundingAmount);
    if (RoundYPosition) p.y = Snap(p.y, RoundingAmount);
    if (RoundZPosition) p.z = Snap(p.z, RoundingAmount);
    t->set_position(p);
  }
}

void LocalSpacePositionGroupController::Refresh() {
  // Inactive members are filtered out before counting, so they leave no gap in the row and do not
  // shift its middle.
  std::vector<engine::Transform*> active;
  for (const engine::Ref<engine::Transform>& t : _transformList)
    if (t && t->gameObject()->activeSelf()) active.push_back(t.get());
  // Local positions are used throughout, so the row is centred on the centre transform only when
  // it and the members share a parent space. Without a centre, the row is centred on the local
  // origin.
  const engine::Vector3 centre =
      _centerPositionTransform ? _centerPositionTransform->localPosition() : engine::Vector3::zero();
  const float n = static_cast<float>(active.size());
  // Half the row's length is taken off the centre. Three members 0.3 apart start at -0.3 and end
  // at 0.3; two sit at -0.15 and 0.15. With no active members the result is not used.
  const engine::Vector3 start = centre - _localSpaceOffset * ((n - 1.0f) * 0.5f);
  for (std::size_t i = 0; i < active.size(); ++i)
    active[i]->set_localPosition(start + _localSpaceOffset * static_cast<float>(i));
}

// The shift adds to the current position, so each call moves the children again, and a root listed
// twice moves its children twice. Only direct children are visited.
void ReparentTransformsPerPosition::ShiftChildrenPosition() {
  for (const engine::Ref<engine::Transform>& root : SourceRootList) {
    if (!root) continue;
    for (int i = 0; i < root->childCount(); ++i) {
      engine::Transform* c = root->GetChild(i);
      c->set_position(c->position() + PositionOffset);
    }
  }
}

std::string ReparentTransformsPerPosition::CellName(int x, int y, int z) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
}

void ReparentTransformsPerPosition::Reparent() {
  if (SourceRootList.empty()) return;
  if (!ReferenceTransform) {
    engine::Log::Warning("ReparentTransformsPerPosition: no ReferenceTransform; nothing sorted", this);
    return;
  }
  const float s = ReferenceTransform->localScale().x;
  // The scale is the divisor in `cellOf`, so an infinite or NaN value is turned away here as well
  // as zero. The y and z scales play no part in sorting.
  if (s == 0.0f || !std::isfinite(s)) {
    engine::Log::Warning("ReparentTransformsPerPosition: the reference scale is zero; nothing sorted", this);
    return;
  }
  const engine::Vector3 origin = ReferenceTransform->position();
  // Collected first: re-parenting while walking would change the children being walked.
  std::vector<engine::Ref<engine::Transform>> children;
  for (const engine::Ref<engine::Transform>& root : SourceRootList) {
    if (!root) continue;
    for (int i = 0; i < root->childCount(); ++i) children.emplace_back(root->GetChild(i));
  }
  // The map lives for one call only: children with equal keys share an object within a run, but
  // objects made by an earlier run are not looked up.
  std::map<std::tuple<int, int, int>, engine::Transform*> cells;
  auto cellOf = [s](float v) {
    // Adding half a cell centres cell 0 on the origin. With a cell size of 2, offsets from -1 up
    // to but not including 1 give 0, while 1 gives 1 and -1.1 gives -1.
    const double c = std::floor((static_cast<double>(v) + s * 0.5) / s);
    // Converting a double outside the int range is undefined behaviour, so the value is limited
    // before the cast.
    return static_cast<int>(std::clamp(c, -1.0e9, 1.0e9));
  };
  for (const engine::Ref<engine::Transform>& child : children) {
    if (!child) continue;
    const engine::Vector3 d = child->position() - origin;
    const auto key = std::make_tuple(cellOf(d.x), cellOf(d.y), cellOf(d.z));
    auto it = cells.find(key);
    if (it == cells.end()) {
      const auto [x, y, z] = key;
      engine::GameObject* cell = engine::GameObject::Create(CellName(x, y, z), TargetRoot.get());
      cell->transform()->set_position(
          engine::Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)) * s);
      it = cells.emplace(key, cell->transform()).first;
    }
    child->SetParent(it->second, true);
  }
}

void ReparentTransformsPerPosition::OnDrawGizmosSelected() {
  if (!ReferenceTransform) return;
  engine::Gizmos::set_color(engine::Color(0, 1, 0, 1));
  // The default 5 cells on each side plus the middle one make a box 11 cells wide.
  engine::Gizmos::DrawWireCube(ReferenceTransform->position(),
                               ReferenceTransform->localScale() * static_cast<float>(2 * Spaces + 1));
}

// The reset hook is registered apart from the fields and methods; it is what fills in
// `ReferenceTransform`, without which `Align` returns at once.
ENGINE_REGISTER_TYPE(PositionChildrenHelper) {
  type.Base<engine::Behaviour>();
  type.Field("ReferenceTransform", &PositionChildrenHelper::ReferenceTransform);
  type.Field("Offset", &PositionChildrenHelper::Offset);
  type.Method("Align", &PositionChildrenHelper::Align);
  type.Reset(&PositionChildrenHelper::Reset);
}

ENGINE_REGISTER_TYPE(PositionRoundingSnapHelper) {
  using C = PositionRoundingSnapHelper;
  type.Base<engine::Behaviour>();
  type.Field("RoundingAmount", &C::RoundingAmount);
  type.Field("RoundXPosition", &C::RoundXPosition);
  type.Field("RoundYPosition", &C::RoundYPosition);
  type.Field("RoundZPosition", &C::RoundZPosition);
  type.Field("TransformList", &C::TransformList);
  type.Method("ApplyRounding", &C::ApplyRounding);
}

ENGINE_REGISTER_TYPE(LocalSpacePositionGroupController) {
  using C = LocalSpacePositionGroupController;
  type.Base<engine::Behaviour>();
  type.Field("_centerPositionTransform", &C::_centerPositionTransform);
  type.Field("_localSpaceOffset", &C::_localSpaceOffset);
  type.Field("_transformList", &C::_transformList);
  type.Method("Refresh", &C::Refresh);
}

ENGINE_REGISTER_TYPE(ReparentTransformsPerPosition) {
  using C = ReparentTransformsPerPosition;
  type.Base<engine::Behaviour>();
  type.Field("SourceRootList", &C::SourceRootList);
  type.Field("TargetRoot", &C::TargetRoot);
  type.Field("ReferenceTransform", &C::ReferenceTransform);
  type.Field("Spaces", &C::Spaces);
  type.Field("PositionOffset", &C::PositionOffset);
  type.Method("ShiftChildrenPosition", &C::ShiftChildrenPosition);
  type.Method("Reparent", &C::Reparent);
}

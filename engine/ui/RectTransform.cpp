// Rect transform layout: sizes from anchors and the parent's rectangle, positions kept
// in step with the transform's local position in both directions.
#include "engine/ui/RectTransform.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// Keeps a rectangle's anchored position and its transform's local x and y in agreement. Setters
// sync first, so that a pending outside move is taken in under the old values, then write their
// field and sync again; those that can affect the children re-place them too. A sync compares the
// current values with those of the last one to see which side changed, then rewrites the other.
// Sizes are not stored but worked out from the parent's rectangle on each read, up the parent
// chain.
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The layout pass running on the main thread (0: none), and how many scopes hold it.
std::uint64_t gPass = 0;
// Only counts up, so a stamp left in a rectangle by an earlier pass cannot match a later one; the
// first pass is 1, which keeps 0 free.
std::uint64_t gPassCount = 0;
int gPassDepth = 0;
}  // namespace

RectTransform::SyncOnceScope::SyncOnceScope() {
  // A nested scope joins the running pass instead of starting its own.
  if (gPassDepth++ == 0) gPass = ++gPassCount;
}

RectTransform::SyncOnceScope::~SyncOnceScope() {
  if (--gPassDepth == 0) gPass = 0;
}

Rect RectTransform::ParentRect() const {
  if (auto* p = ComponentCast<RectTransform>(parent())) return p->rect();
  return Rect();
}

Vector2 RectTransform::SizeIn(const Rect& pr) const {
  // In a parent 800 wide, anchors 0.25 and 0.75 with a size delta of 20 give 800 * 0.5 + 20 = 420.
  return {pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
          pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Vector2 RectTransform::AnchorReference(const Rect& pr) const {
  // The reference lies between the anchors at the pivot's fraction: anchors 0.2 and 0.6 with pivot
  // 0.5 give 0.4, which in a parent running from -400 to 400 is x = -80.
  float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
  float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
  return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

void RectTransform::SetLocalXY(Vector2 xy) {
  Vector3 lp = localPosition();
  if (lp.x != xy.x || lp.y != xy.y) set_localPosition(Vector3(xy.x, xy.y, lp.z));
}

void RectTransform::Sync() const {
  // Within a pass a rectangle that has not moved since its sync there is as it was; its parent's changes
  // reach it through the setters' refresh of the rectangles below.
  if (gPass != 0 && syncedInPass_ == gPass && Same(localPosition(), lastLocal_) &&
      Same(anchoredPosition_, lastAnchored_))
    return;
  // A read may therefore move the transform and rewrite the cached values, although the getters
  // are const.
  const_cast<RectTransform*>(this)->SyncNow();
}

void RectTransform::SyncNow() { SyncNowIn(nullptr); }

void RectTransform::SyncNowIn(const Rect* parentRect) {
  // The flag ends a nested call at once if anything called below reads this rectangle again.
  if (syncing_ || !gameObject()) return;
  syncing_ = true;
  Canvas* canvas = GetComponent<Canvas>();
  // The canvas sets this rectangle itself, so the anchored position merely mirrors the local one,
  // with a zero reference.
  if (canvas && canvas->isRootCanvas() && canvas->renderMode() != RenderMode::WorldSpace) {
    canvas->DriveRootRect(*this);
    anchorRef_ = Vector2();
    anchoredPosition_ = Vector2(localPosition().x, localPosition().y);
  } else {
    Vector2 ref = AnchorReference(parentRect ? *parentRect : ParentRect());
    Vector3 lp = localPosition();
    if (!placed_) {
      // Loaded or copied values place the rectangle, unless the copy was moved to a given pose since.
      if (loaded_ && Same(lp, lastLocal_))
        SetLocalXY(ref + anchoredPosition_);
      else
        anchoredPosition_ = Vector2(lp.x, lp.y) - ref;
    } else if (!Same(anchoredPosition_, lastAnchored_)) {
      // Tested before the transform, so the field wins when both changed since the last sync.
      SetLocalXY(ref + anchoredPosition_);  // the field was written by name
    } else if (!Same(lp, lastLocal_)) {
      // With the reference at x = 100, a transform moved to x = 130 gets an anchored x of 30.
      anchoredPosition_ = Vector2(lp.x, lp.y) - ref;  // the transform was moved directly
    } else if (!Same(ref, anchorRef_)) {
      SetLocalXY(ref + anchoredPosition_);  // the parent's rectangle changed
    }
    anchorRef_ = ref;
  }
  // Read again because the steps above may have moved the transform; a stale value would make the
  // next sync take that for an outside move.
  lastLocal_ = localPosition();
  lastAnchored_ = anchoredPosition_;
  placed_ = true;
  syncing_ = false;
  syncedInPass_ = gPass;
}

void RectTransform::RefreshChildren() {
  for (int i = 0; i < childCount(); ++i)
    if (ComponentCast<RectTransform>(GetChild(i))) {
      // Reached only once a child rectangle is found, so a leaf never pays for reading its parent
      // chain.
      RefreshChildrenIn(rect());
      return;
    }
}

// Syncing a rectangle moves only that one, so the rectangle of each level stays as it was worked out
// while the levels below are placed: it is handed down instead of read again up every parent chain.
void RectTransform::RefreshChildrenIn(const Rect& own) {
  for (int i = 0; i < childCount(); ++i) {
    // Other children are skipped with all that lies below them.
    if (auto* c = ComponentCast<RectTransform>(GetChild(i))) {
      c->SyncNowIn(&own);
      if (c->childCount() > 0) c->RefreshChildrenIn(c->RectIn(own));
    }
  }
}

RectTransform* RectTransform::Ensure(GameObject* go) {
  if (!go) return nullptr;
  if (auto* rt = ComponentCast<RectTransform>(go->transform())) return rt;
  return go->AddComponent<RectTransform>();
}

void RectTransform::OnParentSet() {
  // Not `Sync`, which within a pass could skip a rectangle that has not moved although its parent
  // is new.
  SyncNow();
  RefreshChildren();
}

void RectTransform::OnAfterLoad() {
  loaded_ = true;
  placed_ = false;
  // Lets the first sync tell whether the transform was moved after loading.
  lastLocal_ = localPosition();
}

void RectTransform::ForceUpdateRectTransforms() {
  SyncNow();
  RefreshChildren();
}

// The anchored position is kept, so the rectangle moves with its reference. In a parent from -100
// to 100, lowering the minimum from 0.5 to 0 with the maximum and pivot at 0.5 shifts the
// reference from 0 to -50.
void RectTransform::set_anchorMin(Vector2 value) {
  Sync();
  anchorMin_ = value;
  SyncNow();
  RefreshChildren();
}

void RectTransform::set_anchorMax(Vector2 value) {
  Sync();
  anchorMax_ = value;
  SyncNow();
  RefreshChildren();
}

void RectTransform::set_pivot(Vector2 value) {
  Sync();
  pivot_ = value;
  SyncNow();
  RefreshChildren();
}

void RectTransform::set_sizeDelta(Vector2 value) {
  Sync();
  sizeDelta_ = value;
  SyncNow();
  RefreshChildren();
}

Vector2 RectTransform::anchoredPosition() const {
  Sync();
  return anchoredPosition_;
}

// Children are placed relative to this rectangle, whose size and pivot stay the same, so they need
// no refresh.
void RectTransform::set_anchoredPosition(Vector2 value) {
  Sync();
  anchoredPosition_ = value;
  SyncNow();
}

Vector3 RectTransform::anchoredPosition3D() const {
  Vector2 a = anchoredPosition();
  return {a.x, a.y, localPosition().z};
}

void RectTransform::set_anchoredPosition3D(Vector3 value) {
  set_anchoredPosition(Vector2(value.x, value.y));
  Vector3 lp = localPosition();
  if (lp.z != value.z) set_localPosition(Vector3(lp.x, lp.y, value.z));
  // Records the new z, which the next sync would otherwise take for a direct move.
  lastLocal_ = localPosition();
}

Vector2 RectTransform::offsetMin() const {
  Vector2 a = anchoredPosition();
  return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

void RectTransform::set_offsetMin(Vector2 value) {
  Vector2 offset = value - offsetMin();
  Sync();
  sizeDelta_ = sizeDelta_ - offset;
  // Shifting the pivot point by this share holds the upper-right corner still. With pivot 0.5,
  // size 100 and position 0, raising the offset from -50 to -30 gives size 80 and position 10, so
  // the far corner stays at 50.
  anchoredPosition_ = anchoredPosition_ + Vector2(offset.x * (1.0f - pivot_.x), offset.y * (1.0f - pivot_.y));
  SyncNow();
  RefreshChildren();
}

Vector2 RectTransform::offsetMax() const {
  Vector2 a = anchoredPosition();
  return {a.x + sizeDelta_.x * (1.0f - pivot_.x), a.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

void RectTransform::set_offsetMax(Vector2 value) {
  Vector2 offset = value - offsetMax();
  Sync();
  sizeDelta_ = sizeDelta_ + offset;
  anchoredPosition_ = anchoredPosition_ + Vector2(offset.x * pivot_.x, offset.y * pivot_.y);
  SyncNow();
  RefreshChildren();
}

Rect RectTransform::rect() const {
  Sync();
  return RectIn(ParentRect());
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
  Vector2 size = SizeIn(parentRect);
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::localCorners() const {
  Rect r = rect();
  return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f),
          Vector3(r.xMax(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
  std::array<Vector3, 4> c = localCorners();
  for (auto& p : c) p = TransformPoint(p);
  return c;
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  auto c = worldCorners();
  for (int i = 0; i < 4; ++i) corners[i] = c[static_cast<std::size_t>(i)];
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
  auto c = localCorners();
  for (int i = 0; i < 4; ++i) corners[i] = c[static_cast<std::size_t>(i)];
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Rect pr = ParentRect();
  int i = static_cast<int>(axis);
  Vector2 sd = sizeDelta_;
  float span = (i == 0 ? pr.width : pr.height) * (anchorMax_[i] - anchorMin_[i]);
  // A size of 500 over an anchor span of 400 needs a delta of 100.
  sd[i] = size - span;
  set_sizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  float anchor = end ? 1.0f : 0.0f;
  Sync();
  anchorMin_[axis] = anchor;
  anchorMax_[axis] = anchor;
  sizeDelta_[axis] = size;
  // Inset 10, size 100 and pivot 0.5 give 60 from the left edge and -60 from the right.
  anchoredPosition_[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
  SyncNow();
  RefreshChildren();
}

}  // namespace engine

// Fields written by name bypass the setters; a later sync notices the change by comparing with its
// cached values.
ENGINE_REGISTER_TYPE(engine::RectTransform) {
  type.Base<Transform>();
  type.Field("anchorMin", &RectTransform::anchorMin_);
  type.Field("anchorMax", &RectTransform::anchorMax_);
  type.Field("pivot", &RectTransform::pivot_);
  type.Field("anchoredPosition", &RectTransform::anchoredPosition_);
  type.Field("sizeDelta", &RectTransform::sizeDelta_);
  type.AfterLoad(&RectTransform::OnAfterLoad);
}

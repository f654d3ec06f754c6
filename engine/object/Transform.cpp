// Transforms: local pose, cached world matrix, hierarchy edits.
#include "engine/object/Transform.h"

#include <algorithm>
#include <vector>

#include "engine/log/Guard.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace engine {

// Keeps each object's pose relative to its parent and works out world values on demand. Setters
// store local values and call MarkDirty, which flags this transform and everything below it;
// localToWorldMatrix later rebuilds the flagged part of the parent chain. A clean transform
// therefore has clean ancestors, and the rebuild relies on that. World-space setters first convert
// through the parent. Hierarchy edits keep parent_ and the parent's children_ in step, while roots
// are listed by their scene instead.
Transform::Transform() {
  isTransform_ = true;
  ++anyChangeStamp_;
}
Transform::~Transform() { ++anyChangeStamp_; }

// Must follow a write to a local pose field or to parent_, or the cached matrices here and below
// keep the old place. Descendants that are already dirty are visited too, since their hasChanged
// and stamp must still record this change.
void Transform::MarkDirty() {
  ++anyChangeStamp_;
  worldDirty_ = true;
  hasChanged = true;
  ++changeStamp_;
  // Most transforms that move are leaves: they need no walk, and so no list.
  if (children_.empty()) return;
  // A stack of its own, so a hierarchy of any depth works.
  std::vector<Transform*> stack(children_.rbegin(), children_.rend());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->worldDirty_ = true;
    t->hasChanged = true;
    ++t->changeStamp_;
    // Pushed in reverse, so the first child is popped first and the walk runs in sibling order.
    stack.insert(stack.end(), t->children_.rbegin(), t->children_.rend());
  }
}

void Transform::set_localPosition(const Vector3& v) {
  localPosition_ = v;
  MarkDirty();
}
void Transform::set_localRotation(const Quaternion& q) {
  localRotation_ = q.normalized();
  MarkDirty();
}
void Transform::set_localScale(const Vector3& v) {
  localScale_ = v;
  MarkDirty();
}
Vector3 Transform::localEulerAngles() const { return localRotation_.eulerAngles(); }
void Transform::set_localEulerAngles(const Vector3& e) { set_localRotation(Quaternion::Euler(e)); }

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (!worldDirty_) return world_;
  // The dirty ancestors are brought up to date from the top down, without recursion.
  std::vector<const Transform*> dirty;
  // Stops at the first clean ancestor, whose matrix is valid. With a clean root above a dirty
  // child and grandchild, the list is grandchild, child; the reverse loop then builds the child
  // first, so the grandchild multiplies by a fresh parent matrix.
  for (const Transform* t = this; t && t->worldDirty_; t = t->parent_) dirty.push_back(t);
  for (auto it = dirty.rbegin(); it != dirty.rend(); ++it) {
    const Transform* t = *it;
    Matrix4x4 local = Matrix4x4::TRS(t->localPosition_, t->localRotation_, t->localScale_);
    t->world_ = t->parent_ ? t->parent_->world_ * local : local;
    t->worldDirty_ = false;
  }
  return world_;
}
Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

Vector3 Transform::position() const { return localToWorldMatrix().GetPosition(); }
void Transform::set_position(const Vector3& v) {
  // Under an unrotated, unscaled parent at x = 10, a world x of 12 is stored as local 2.
  localPosition_ = parent_ ? parent_->InverseTransformPoint(v) : v;
  MarkDirty();
}
Quaternion Transform::rotation() const {
  Quaternion q = localRotation_;
  // Multiplies rotations up the chain rather than reading one from the matrix, where non-uniform
  // scale can bring in skew.
  for (Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return q;
}
void Transform::set_rotation(const Quaternion& q) {
  // Solves parent * local = q for local, hence the inverse on the left. Normalizing removes the
  // rounding drift of the products.
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
  MarkDirty();
}
Vector3 Transform::eulerAngles() const { return rotation().eulerAngles(); }
void Transform::set_eulerAngles(const Vector3& e) { set_rotation(Quaternion::Euler(e)); }
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
  return s;
}
// Writes both fields before one MarkDirty, so the subtree is walked once, not twice.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
  MarkDirty();
}

Vector3 Transform::forward() const { return rotation() * Vector3::forward(); }
void Transform::set_forward(const Vector3& v) { set_rotation(Quaternion::LookRotation(v)); }
Vector3 Transform::right() const { return rotation() * Vector3::right(); }
Vector3 Transform::up() const { return rotation() * Vector3::up(); }

Vector3 Transform::TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return worldToLocalMatrix().MultiplyPoint3x4(p);
}
// Uses rotation alone, so the length is kept; TransformVector goes through the matrix and is
// scaled as well.
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
  return Quaternion::Inverse(rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return worldToLocalMatrix().MultiplyVector(v);
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 dir = target - position();
  // Within about 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (dir.sqrMagnitude() < 1e-12f) return;
  set_rotation(Quaternion::LookRotation(dir, worldUp));
}
void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
  if (target) LookAt(target->position(), worldUp);
}
void Transform::Rotate(const Vector3& euler, Space space) {
  Quaternion q = Quaternion::Euler(euler);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (space == Space::Self)
    set_localRotation(localRotation_ * q);
  else
    set_rotation(q * rotation());
}
void Transform::Rotate(const Vector3& axis, float angle, Space space) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  if (space == Space::Self)
    set_localRotation(localRotation_ * q);
  else
    set_rotation(q * rotation());
}
// Swings the offset from the pivot and turns the object by the same rotation. With the pivot at x
// = 1, the object at x = 3 and 180 degrees about Y, the offset 2 becomes -2 and the object lands
// at x = -1.
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  Vector3 p = position();
  SetPositionAndRotation(point + q * (p - point), q * rotation());
}
void Transform::Translate(const Vector3& d, Space space) {
  if (space == Space::Self)
    set_position(position() + TransformDirection(d));
  else
    set_position(position() + d);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}
Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}
int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto& v = parent_->children_;
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
  }
  GameObject* go = gameObject();
  return go && go->scene() ? go->scene()->RootIndex(go) : 0;
}
void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
    // Clamped after the erase, when the list is one shorter. In [A, B, C], moving A to 2 leaves
    // [B, C] and inserts at the end: [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
  } else if (GameObject* go = gameObject(); go && go->scene()) {
    go->scene()->RemoveRoot(go);
    go->scene()->AddRoot(go, index);
  }
}
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Goes down one level per path part: "Arm/Hand" looks for "Arm" among the direct children, then
// for "Hand" under it. The first child with a matching name is followed, and a later namesake is
// not tried if the rest of the path fails.
Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  std::size_t start = 0;
  while (cur && start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

// Unlinks both sides but neither lists the object as a scene root nor marks it dirty; that is left
// to the caller.
void Transform::DetachFromParentList() {
  if (!parent_) return;
  auto& v = parent_->children_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  GameObject* go = gameObject();
  // IsChildOf is also true for the transform itself, so self-parenting is caught here too. A cycle
  // would keep the walks up parent_ from ending.
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error("Cannot make '" + go->name() + "' a child of its own descendant '" +
                   newParent->gameObject()->name() + "'.",
               go);
    return;
  }
  // Read while the old links still hold; afterwards the same calls would answer for the new
  // parent.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  Scene* oldScene = go->scene();
  if (parent_) {
    DetachFromParentList();
  } else if (oldScene) {
    oldScene->RemoveRoot(go);
  }
  parent_ = newParent;
  Scene* newScene = oldScene;
  if (newParent) {
    newParent->children_.push_back(this);
    newScene = newParent->gameObject()->scene();
  } else if (oldScene) {
    oldScene->AddRoot(go);
  }
  if (newScene && newScene != oldScene) Lifecycle::MoveSubtreeToScene(go, newScene);
  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * wr : wr).normalized();
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // A zero parent scale cannot be divided out, so that axis takes the world value. Otherwise a
    // world scale of 6 under a parent's 2 becomes a local 3.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = Vector3(div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z));
  }
  // Comes before the callbacks, so that they read world values under the new parent.
  MarkDirty();
  OnParentSet();
  // Iterates over a copy, because a callback may add or remove components.
  for (Component* c : std::vector<Component*>(go->components()))
    Guarded(c, [&] { c->OnTransformParentChanged(); });
  Lifecycle::Refresh(go);
}

void Transform::DetachChildren() {
  // SetParent erases each child from children_, which would upset a loop over the list itself.
  std::vector<Transform*> kids = children_;
  for (Transform* c : kids) c->SetParent(nullptr, true);
}

}  // namespace engine

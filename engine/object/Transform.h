// Position, rotation and scale of a game object in its parent's space, and the
// hierarchy of objects (left-handed, +Y up, +Z forward, Euler applied Z, X, Y).
#pragma once

#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {

/// Space for `Rotate` and `Translate`.
enum class Space { World = 0, Self = 1 };

/// Every game object has exactly one.
class Transform : public Component {
 public:
  Transform();
  ~Transform() override;

  /// Position in the parent's space.
  const Vector3& localPosition() const { return localPosition_; }
  void set_localPosition(const Vector3& v);
  const Quaternion& localRotation() const { return localRotation_; }
  void set_localRotation(const Quaternion& q);
  const Vector3& localScale() const { return localScale_; }
  void set_localScale(const Vector3& v);
  /// Euler angles in degrees, read back in [0, 360).
  Vector3 localEulerAngles() const;
  void set_localEulerAngles(const Vector3& e);

  /// World-space position.
  Vector3 position() const;
  void set_position(const Vector3& v);
  Quaternion rotation() const;
  void set_rotation(const Quaternion& q);
  Vector3 eulerAngles() const;
  void set_eulerAngles(const Vector3& e);
  /// World scale as far as a scale can express it (skew dropped).
  Vector3 lossyScale() const;
  /// Sets position and rotation in world space at once.
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  /// World +Z, +X and +Y of this transform.
  Vector3 forward() const;
  void set_forward(const Vector3& v);
  Vector3 right() const;
  Vector3 up() const;

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  /// Turns +Z toward the target point, keeping `worldUp` as near to +Y as possible.
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));
  void LookAt(const Transform* target, const Vector3& worldUp = Vector3(0, 1, 0));
  /// Rotates by Euler degrees, in local space by default.
  void Rotate(const Vector3& euler, Space space = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  /// Moves by `d`, in local space by default.
  void Translate(const Vector3& d, Space space = Space::Self);

  /// The parent, or null for a root.
  Transform* parent() const { return parent_; }
  /// Reparents; with `worldPositionStays` the world pose is kept. Null makes a root of the same scene.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  void set_parent(Transform* p) { SetParent(p, true); }
  /// The topmost ancestor.
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  /// Child by index; null outside [0, childCount).
  Transform* GetChild(int index) const;
  /// Index among the parent's children (or among the scene's roots).
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();
  /// A "/"-separated path of child names, inactive children included; null when not found.
  Transform* Find(const std::string& path) const;
  /// True when this is `other` or lies below it.
  bool IsChildOf(const Transform* other) const;
  void DetachChildren();

  /// Set whenever this transform or an ancestor changes; game code clears it.
  bool hasChanged = true;
  /// Increases on every change of this transform or an ancestor (engine systems compare it).
  std::uint64_t changeStamp() const { return changeStamp_; }
  /// Increases whenever any transform is made, destroyed or changes place (the ones below it included):
  /// a cache of world positions that still holds this value needs no check of its own transforms.
  static std::uint64_t anyChangeStamp() { return anyChangeStamp_; }

 protected:
  /// Rect transforms recompute their layout when the parent changes.
  virtual void OnParentSet() {}

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend struct SceneInternals;
  friend class Scene;
  void MarkDirty();
  void DetachFromParentList();

  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_ = Quaternion::identity();
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Matrix4x4 world_ = Matrix4x4::identity();
  mutable bool worldDirty_ = true;
  std::uint64_t changeStamp_ = 0;
  static inline std::uint64_t anyChangeStamp_ = 1;
};

}  // namespace engine

// The interface rectangle: a transform whose position and size follow anchors in its
// parent's rectangle, a pivot and an offset. Under a screen-space overlay canvas its
// world coordinates are screen pixels.
#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class Canvas;

/// A rectangle in its parent's rectangle. The anchors are fractions of the parent's rectangle
/// (0..1 each way); equal anchors pin a point, different anchors stretch. The pivot (fractions
/// of the own rectangle) is the point that sits at the anchor reference plus `anchoredPosition`
/// and that rotation and scale turn around. Sizes and positions are in the parent's units
/// (canvas units under a canvas; pixels when the canvas's scale factor is 1).
/// The layout follows the parent at once when the own anchors, pivot or size change, or the
/// parent changes; a parent resized elsewhere is followed at the next read of this rectangle
/// (and every frame by the canvases' layout pass).
class RectTransform : public Transform {
 public:
  /// Edges for `SetInsetAndSizeFromParentEdge`.
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
  /// Axes for `SetSizeWithCurrentAnchors`.
  enum class Axis { Horizontal = 0, Vertical = 1 };

  /// Lower-left anchor, fractions of the parent's rectangle.
  Vector2 anchorMin() const { return anchorMin_; }
  void set_anchorMin(Vector2 value);
  /// Upper-right anchor, fractions of the parent's rectangle.
  Vector2 anchorMax() const { return anchorMax_; }
  void set_anchorMax(Vector2 value);
  /// Fractions of the own rectangle that the position refers to ((0.5, 0.5) is the centre).
  Vector2 pivot() const { return pivot_; }
  void set_pivot(Vector2 value);
  /// Pivot position relative to the anchor reference point, parent units.
  Vector2 anchoredPosition() const;
  void set_anchoredPosition(Vector2 value);
  /// `anchoredPosition` with the local z.
  Vector3 anchoredPosition3D() const;
  void set_anchoredPosition3D(Vector3 value);
  /// Size beyond the anchors' span: the size itself when both anchors are equal.
  Vector2 sizeDelta() const { return sizeDelta_; }
  void set_sizeDelta(Vector2 value);
  /// Offset of the lower-left corner from the lower-left anchor.
  Vector2 offsetMin() const;
  void set_offsetMin(Vector2 value);
  /// Offset of the upper-right corner from the upper-right anchor.
  Vector2 offsetMax() const;
  void set_offsetMax(Vector2 value);

  /// The rectangle in local space: the pivot is the origin.
  Rect rect() const;
  /// Local corners: lower left, upper left, upper right, lower right (z = 0).
  std::array<Vector3, 4> localCorners() const;
  /// The same corners in world space (screen pixels under an overlay canvas).
  std::array<Vector3, 4> worldCorners() const;
  /// Fills `corners` like `worldCorners`.
  void GetWorldCorners(Vector3 corners[4]) const;
  void GetLocalCorners(Vector3 corners[4]) const;

  /// Makes the size along `axis` equal to `size` without touching the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// Pins the rectangle to one parent edge: `inset` from that edge, `size` along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  /// Brings this rectangle and every rectangle below it up to date with their parents now.
  void ForceUpdateRectTransforms();

  /// While one lives (the toolkit's layout pass, or a reader that changes nothing), a rectangle synced once
  /// is not synced again by a read unless its transform or anchored position moved since: a pass reads
  /// every parent chain many times.
  class SyncOnceScope {
   public:
    SyncOnceScope();
    ~SyncOnceScope();
    SyncOnceScope(const SyncOnceScope&) = delete;
    SyncOnceScope& operator=(const SyncOnceScope&) = delete;
  };

  /// The object's rect transform, replacing its plain transform first when it has none (null for null).
  static RectTransform* Ensure(GameObject* go);

 protected:
  void OnParentSet() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  friend class Canvas;

  void OnAfterLoad();
  // Brings the local position in line with the anchors (or the anchored position in line with a moved
  // transform).
  void Sync() const;
  void SyncNow();
  // `SyncNow` with the parent's rectangle already worked out (null: read it).
  void SyncNowIn(const Rect* parentRect);
  // Re-places every rectangle below after this one's size or pivot changed.
  void RefreshChildren();
  // The same with this rectangle's own `rect()` given.
  void RefreshChildrenIn(const Rect& own);
  Rect ParentRect() const;
  // The rectangle as `rect()` gives it, in a parent rectangle given (no sync).
  Rect RectIn(const Rect& parentRect) const;
  Vector2 SizeIn(const Rect& parentRect) const;
  Vector2 AnchorReference(const Rect& parentRect) const;
  void SetLocalXY(Vector2 xy);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0.0f, 0.0f};
  Vector2 sizeDelta_{100.0f, 100.0f};

  // Layout cache: the anchor reference, local position and anchored position as of the last sync.
  Vector2 anchorRef_;
  Vector3 lastLocal_;
  Vector2 lastAnchored_;
  bool placed_ = false;
  bool loaded_ = false;
  bool syncing_ = false;
  // The layout pass in which this rectangle was last synced (0: none).
  std::uint64_t syncedInPass_ = 0;
};

}  // namespace engine

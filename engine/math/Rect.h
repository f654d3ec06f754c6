// A 2D axis-aligned rectangle: position of its minimum corner and its size.
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

/// A rectangle from (x, y) to (x + width, y + height); in screen space, pixels from the
/// bottom-left. `Contains` includes the min edges and excludes the max edges.
struct Rect {
  /// Minimum-corner x.
  float x = 0.0f;
  /// Minimum-corner y.
  float y = 0.0f;
  /// Width (negative for an inverted rectangle).
  float width = 0.0f;
  /// Height (negative for an inverted rectangle).
  float height = 0.0f;

  /// An empty rectangle at the origin.
  constexpr Rect() = default;
  /// A rectangle from its corner and size.
  constexpr Rect(float x_, float y_, float width_, float height_)
      : x(x_), y(y_), width(width_), height(height_) {}
  /// A rectangle from its corner and size.
  constexpr Rect(Vector2 position, Vector2 size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}

  /// (0, 0, 0, 0).
  static constexpr Rect zero() { return {}; }
  /// The rectangle spanning the given edges.
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }
  /// Sets all four fields.
  void Set(float x_, float y_, float width_, float height_) { *this = Rect(x_, y_, width_, height_); }

  /// Left edge (x).
  constexpr float xMin() const { return x; }
  /// Right edge (x + width).
  constexpr float xMax() const { return x + width; }
  /// Bottom edge (y).
  constexpr float yMin() const { return y; }
  /// Top edge (y + height).
  constexpr float yMax() const { return y + height; }
  /// Moves the left edge, keeping the right one.
  void set_xMin(float v) {
    float oldMax = xMax();
    x = v;
    width = oldMax - x;
  }
  /// Moves the right edge, keeping the left one.
  void set_xMax(float v) { width = v - x; }
  /// Moves the bottom edge, keeping the top one.
  void set_yMin(float v) {
    float oldMax = yMax();
    y = v;
    height = oldMax - y;
  }
  /// Moves the top edge, keeping the bottom one.
  void set_yMax(float v) { height = v - y; }

  /// Minimum corner (x, y).
  constexpr Vector2 position() const { return {x, y}; }
  /// Moves the rectangle so its minimum corner is `v`.
  void set_position(Vector2 v) {
    x = v.x;
    y = v.y;
  }
  /// (width, height).
  constexpr Vector2 size() const { return {width, height}; }
  /// Resizes, keeping the minimum corner.
  void set_size(Vector2 v) {
    width = v.x;
    height = v.y;
  }
  /// Centre point.
  constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
  /// Moves the rectangle so its centre is `v`.
  void set_center(Vector2 v) {
    x = v.x - width / 2.0f;
    y = v.y - height / 2.0f;
  }
  /// (xMin, yMin).
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  /// (xMax, yMax).
  constexpr Vector2 max() const { return {xMax(), yMax()}; }
  /// Moves the min corner, keeping the max corner.
  void set_min(Vector2 v) {
    set_xMin(v.x);
    set_yMin(v.y);
  }
  /// Moves the max corner, keeping the min corner.
  void set_max(Vector2 v) {
    set_xMax(v.x);
    set_yMax(v.y);
  }

  /// True when xMin ≤ p.x < xMax and yMin ≤ p.y < yMax.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  /// As `Contains(p)`; with `allowInverse`, a negative width or height is treated as flipped.
  bool Contains(Vector2 p, bool allowInverse) const {
    if (!allowInverse) return Contains(p);
    bool inX =
        (width < 0.0f && p.x <= xMin() && p.x > xMax()) || (width >= 0.0f && p.x >= xMin() && p.x < xMax());
    bool inY =
        (height < 0.0f && p.y <= yMin() && p.y > yMax()) || (height >= 0.0f && p.y >= yMin() && p.y < yMax());
    return inX && inY;
  }
  /// True when the two rectangles share interior area (touching edges do not count).
  constexpr bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  /// As `Overlaps(o)`; with `allowInverse`, negative sizes are flipped first.
  bool Overlaps(const Rect& o, bool allowInverse) const {
    if (!allowInverse) return Overlaps(o);
    return Normalized(*this).Overlaps(Normalized(o));
  }
  /// The point at normalised coordinates (0..1 across, 0..1 up) of the rectangle.
  static Vector2 NormalizedToPoint(const Rect& r, Vector2 n) {
    return {Mathf::Lerp(r.x, r.xMax(), n.x), Mathf::Lerp(r.y, r.yMax(), n.y)};
  }
  /// Normalised coordinates of `p`, each clamped to [0, 1].
  static Vector2 PointToNormalized(const Rect& r, Vector2 p) {
    return {Mathf::InverseLerp(r.x, r.xMax(), p.x), Mathf::InverseLerp(r.y, r.yMax(), p.y)};
  }

  /// Exact equality of the four fields.
  friend constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
  friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

 private:
  static Rect Normalized(Rect r) {
    if (r.width < 0.0f) {
      r.x += r.width;
      r.width = -r.width;
    }
    if (r.height < 0.0f) {
      r.y += r.height;
      r.height = -r.height;
    }
    return r;
  }
};

}  // namespace engine

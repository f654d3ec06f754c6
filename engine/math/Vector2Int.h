// A 2D vector of ints: grid cells, grid sizes and pixel resolutions, compared exactly.
#pragma once

#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

/// A whole-number point or size; data files write it as [x, y].
struct Vector2Int {
  /// Horizontal component (column, width).
  int x = 0;
  /// Vertical component (row, height).
  int y = 0;

  /// (0, 0).
  constexpr Vector2Int() = default;
  /// A vector from its components.
  constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

  /// Component by index: 0 is x, 1 is y; other indices throw `std::out_of_range`.
  int& operator[](int index) {
    switch (index) {
      case 0:
        return x;
      case 1:
        return y;
      default:
        throw std::out_of_range("Invalid Vector2Int index!");
    }
  }
  /// Component by index: 0 is x, 1 is y; other indices throw `std::out_of_range`.
  int operator[](int index) const { return const_cast<Vector2Int&>(*this)[index]; }
  /// Sets both components.
  void Set(int newX, int newY) {
    x = newX;
    y = newY;
  }

  /// (0, 0).
  static constexpr Vector2Int zero() { return {0, 0}; }
  /// (1, 1).
  static constexpr Vector2Int one() { return {1, 1}; }

  friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2Int operator-(Vector2Int a) { return {-a.x, -a.y}; }
  friend constexpr Vector2Int operator*(Vector2Int a, int d) { return {a.x * d, a.y * d}; }
  /// Component-wise product.
  friend constexpr Vector2Int operator*(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
  /// Exact equality of both components.
  friend constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }
  friend constexpr bool operator!=(Vector2Int a, Vector2Int b) { return !(a == b); }

  /// The same point as floats.
  constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

  /// Component-wise minimum.
  static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
  }
  /// Component-wise maximum.
  static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
  }
  /// Each component of `v` rounded down (saturating; 0 for NaN).
  static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
  /// Each component of `v` rounded to the nearest integer, halves to even.
  static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
};

}  // namespace engine

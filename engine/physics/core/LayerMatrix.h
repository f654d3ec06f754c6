// The layer collision matrix both physics worlds share the shape of: which of the 32 layers
// may touch which. Backend-neutral, engine-internal.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/log/Log.h"

namespace engine::physics_core {

/// Row i, bit j: layers i and j collide. Every pair collides at first.
class LayerMatrix {
 public:
  LayerMatrix() { rows_.fill(0xFFFFFFFFu); }

  /// True when colliders on the two layers may touch (a layer outside 0–31 touches everything).
  bool Collide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (rows_[static_cast<std::size_t>(a)] >> b) & 1u;
  }

  /// Switches the pair off (`ignore`) or on, both ways; a layer outside 0–31 is refused with an error.
  void Ignore(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b)) return;
    for (auto [row, bit] : {std::pair{a, b}, std::pair{b, a}}) {
      if (ignore)
        rows_[static_cast<std::size_t>(row)] &= ~(1u << bit);
      else
        rows_[static_cast<std::size_t>(row)] |= (1u << bit);
    }
  }

  /// True when the pair is switched off; false (with an error) for a layer outside 0–31.
  bool Ignored(int a, int b) const {
    if (!Valid(a) || !Valid(b)) return false;
    return !Collide(a, b);
  }

  /// Logs the error for a layer outside 0–31.
  static bool Valid(int layer) {
    if (layer >= 0 && layer <= 31) return true;
    Log::Error("Layer numbers must be between 0 and 31 (got " + std::to_string(layer) + ").");
    return false;
  }

 private:
  std::array<std::uint32_t, 32> rows_{};
};

}  // namespace engine::physics_core

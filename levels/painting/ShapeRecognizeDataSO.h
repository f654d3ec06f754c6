// One reference shape of the drawn-shape recogniser: a name and a square bit mask, loaded from a
// data file and checked on load.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Asset.h"

/// A reference shape: `Pixels` row by row from the bottom (index x + y × size), 1 inside the shape.
class ShapeRecognizeDataSO : public engine::Asset {
 public:
  /// The shape's name, reported on success.
  std::string Name;
  /// The mask.
  std::vector<std::uint8_t> Pixels;
  /// Non-zero entries of `Pixels`; recomputed on load since the stored value may be stale.
  int PixelCount = 0;

  /// Sets `PixelCount` to the number of non-zero entries of `Pixels`.
  void CalculateCount();
  /// Recomputes `PixelCount` after a load, warning when the stored value differs.
  void OnAfterLoad();
  /// Whether the mask fits a recogniser of side `textureSize`; logs an error naming the asset when not.
  bool IsUsable(int textureSize) const;
};

// A colour palette asset: an ordered array of colours a game picks from by index.
#pragma once

#include <vector>

#include "engine/data/Asset.h"
#include "engine/math/Color.h"

/// The palette of a game's coloured pieces (brushes and pickups of the painting runner).
class ColorPaletteDataSO : public engine::Asset {
 public:
  /// The colours, index 0 first (one white entry when new).
  std::vector<engine::Color> Colors = {engine::Color::white()};

  /// Number of colours.
  int Count() const { return static_cast<int>(Colors.size()); }
  /// Sets `out` to colour `index`; false, and `out` untouched, when `index` is outside
  /// [0, `Count()`) (always for an empty palette).
  bool TryGetColor(int index, engine::Color& out) const;
  /// Colour `index`; outside [0, `Count()`) an error names the index and white is returned.
  engine::Color GetColor(int index) const;
};

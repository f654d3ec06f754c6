// A designer's list of gradients: orienting and sorting them by hue, and rendering them into one
// atlas texture of bands (with optional swatches of their colour keys).
#pragma once

#include <vector>

#include "engine/data/Asset.h"
#include "engine/math/Gradient.h"

namespace engine {
class Texture2D;
}

/// The gradients and the atlas layout. Empty entries are skipped by the hue tools and drawn as black bands.
class CustomGradientData : public engine::Asset {
 public:
  /// The gradients, in atlas order (first at the bottom).
  std::vector<engine::GradientPtr> Gradients;
  /// Width of each band, pixels (at least 1).
  int TextureWidth = 512;
  /// Height of each band, pixels (at least 1).
  int TextureHeightPerGradient = 32;
  /// Black rows between two bands (0 or more).
  int TexturePaddingBetweenGradients = 8;
  /// Adds a square swatch of each colour key right of each band (room for eight keys).
  bool ExportColorsRightFromTextures = false;

  /// Reverses every gradient whose lower hue lies at its end (`LowestGradientHue` below 0).
  void ReverseGradientsToLowerHue();
  /// Reverses every gradient whose lower hue lies at its start (`LowestGradientHue` 0 or above, a start hue
  /// of 0 included), so each then ends at its lower hue.
  void ReverseGradientsToHigherHue();
  /// Sorts ascending by `LowestGradientHue` (equal keys in no fixed order; empty entries last).
  void SortGradientsByLowestHue();
  /// Sorts descending by `LowestGradientHue` (equal keys in no fixed order; empty entries last).
  void SortGradientsByHighestHue();
  /// Builds the atlas and releases it again: writing it to an image file is an editor step outside the game.
  void SaveGradientsAsTexture();

  /// The atlas as a new runtime-owned texture (RGB, linear, no mipmaps; the caller destroys it); null with an
  /// error when there are no gradients or the layout gives a size outside 1 .. `kMaxAtlasSide` pixels.
  engine::Texture2D* BuildGradientAtlas() const;

  /// Largest atlas side, pixels.
  static constexpr int kMaxAtlasSide = 16384;
};

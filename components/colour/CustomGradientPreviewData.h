// The resource asset that shapes gradient previews: the template of one preview line and the
// spacing of the preview grid.
#pragma once

#include "engine/data/Asset.h"
#include "engine/math/Vector2.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

/// Loaded from the resource "CustomGradientPreviewData".
class CustomGradientPreviewData : public engine::Asset {
 public:
  /// Template of one preview: an object with a line renderer.
  engine::Ref<engine::GameObject> GradientPreviewPrefab;
  /// Distance between two previews, world units (columns, rows).
  engine::Vector2 Spacing{1.5f, 1.5f};

  /// The cached asset, else the resource loaded and cached; empty, with one error, when the resource is
  /// missing or of another type.
  static engine::Ref<CustomGradientPreviewData> Instance();
  /// Releases the loaded asset and clears the cache.
  static void Unload();
};

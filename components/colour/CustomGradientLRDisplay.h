// A scene display, made on demand, that lays gradients out as a grid of line-renderer previews in
// front of the game camera.
#pragma once

#include <vector>

#include "engine/math/Gradient.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// Previews come from the template and spacing of `CustomGradientPreviewData`; the grid is ceil(√n) wide
/// and high, centred on the display, filled from the top row left to right.
class CustomGradientLRDisplay : public engine::Behaviour {
 public:
  /// The cached display; else one found in the scene; else a new scene object "CustomGradientLRDisplay".
  static engine::Ref<CustomGradientLRDisplay> Instance();

  /// Places one preview per gradient below the display and turns the game camera into a black orthographic
  /// view of the grid. A missing resource, template or line renderer is one error and nothing is built.
  void PreviewGradientsInScene(const std::vector<engine::GradientPtr>& gradients);
  /// Destroys the display's object with every preview (at once outside the running game).
  void ClearPreview();
  /// Logs the display's end and clears the cache.
  void OnDestroy() override;
};

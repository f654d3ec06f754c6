// Per-runtime state of the interface toolkit: the enabled canvases and graphics, and the
// layout pass that brings every rectangle and layout group up to date before the
// pointer is routed and before the frame is drawn.
#pragma once

#include <vector>

#include "engine/object/Ref.h"
#include "engine/runtime/Runtime.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

/// The interface toolkit's registry in one runtime (created when the first canvas or graphic is enabled).
class UISystem : public RuntimeService {
 public:
  UISystem();
  /// The current runtime's registry, created on first use.
  static UISystem& Get();
  /// The current runtime's registry if it exists (null without a runtime too).
  static UISystem* Find();

  /// Canvases enabled and active, in the order they were enabled.
  RefSet<Canvas> canvases;
  /// Graphics enabled and active, in the order they were enabled.
  RefSet<Graphic> graphics;

  /// Syncs every rectangle under each root canvas, applying size fitters and layout groups
  /// parent before child. Runs before the pointer pass and before rendering; may be called any time.
  void LayoutPass();

 private:
  void LayoutSubtree(RectTransform* rt);
  // The children each level of `LayoutSubtree` walks, one level above another.
  std::vector<Ref<RectTransform>> kids_;
};

}  // namespace engine

// The base of interface views that are shown and hidden by switching their canvas.
#pragma once

#include "core/views/ViewBase.h"
#include "engine/object/Ref.h"
#include "engine/ui/Canvas.h"

/// `Show` enables the view's canvas and `Hide` disables it, at once and nothing more (no
/// animation, no event); `Initialize` is left to the concrete view.
class UIViewBase : public ViewBase {
 public:
  /// The view's canvas; filled when the component is first placed with the first canvas on its
  /// object or below it, inactive ones included.
  engine::Ref<engine::Canvas> Canvas;

  /// Enables `Canvas` (error logged when it is not set).
  void Show() override;
  /// Disables `Canvas` (error logged when it is not set).
  void Hide() override;

  /// Fills `Canvas` from the view's own object and its children.
  void Reset();

 private:
  void SetCanvasEnabled(bool enabled);
};

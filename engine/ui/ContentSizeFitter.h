// A size fitter: makes a rectangle as big as its content asks (a text, a layout group).
#pragma once

#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Layout.h"

namespace engine {

/// Sizes its own rectangle to its content's minimum or preferred size.
class ContentSizeFitter : public Behaviour, public ILayoutController {
 public:
  /// What a size follows (stored numbers).
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  /// How the width follows the content.
  FitMode horizontalFit() const { return horizontalFit_; }
  void set_horizontalFit(FitMode v) { horizontalFit_ = v; }
  /// How the height follows the content.
  FitMode verticalFit() const { return verticalFit_; }
  void set_verticalFit(FitMode v) { verticalFit_ = v; }
  void SetLayout() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::ContentSizeFitter::FitMode, "ContentSizeFitter.FitMode")

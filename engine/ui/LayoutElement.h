// Layout overrides a designer puts on one element: its minimum, preferred and flexible
// sizes, or leaving it out of its parent's layout group.
#pragma once

#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Layout.h"

namespace engine {

/// Sizes that win over what the element's content reports (−1 leaves a size to the content).
class LayoutElement : public Behaviour, public ILayoutElement {
 public:
  /// Left alone by layout groups.
  bool ignoreLayout() const { return ignoreLayout_; }
  void set_ignoreLayout(bool v) { ignoreLayout_ = v; }
  float minWidth() const override { return minWidth_; }
  void set_minWidth(float v) { minWidth_ = v; }
  float minHeight() const override { return minHeight_; }
  void set_minHeight(float v) { minHeight_ = v; }
  float preferredWidth() const override { return preferredWidth_; }
  void set_preferredWidth(float v) { preferredWidth_ = v; }
  float preferredHeight() const override { return preferredHeight_; }
  void set_preferredHeight(float v) { preferredHeight_ = v; }
  float flexibleWidth() const override { return flexibleWidth_; }
  void set_flexibleWidth(float v) { flexibleWidth_ = v; }
  float flexibleHeight() const override { return flexibleHeight_; }
  void set_flexibleHeight(float v) { flexibleHeight_ = v; }
  int layoutPriority() const override { return layoutPriority_; }
  void set_layoutPriority(int v) { layoutPriority_ = v; }

 private:
  ENGINE_REGISTRY_ACCESS;
  bool ignoreLayout_ = false;
  float minWidth_ = -1.0f, minHeight_ = -1.0f;
  float preferredWidth_ = -1.0f, preferredHeight_ = -1.0f;
  float flexibleWidth_ = -1.0f, flexibleHeight_ = -1.0f;
  int layoutPriority_ = 1;
};

}  // namespace engine

// A level node of the level view.
#include "interface/views/LevelAreaNode.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"

// Tints a node's two images from two independent switches, so a node can be selected and filled at
// the same time. Each call writes one of two colours outright and remembers nothing, so repeating
// it changes nothing further, and an unset image is skipped without a log.
void LevelAreaNode::SetBGSelected(bool value) {
  if (BGImage) BGImage->set_color(value ? BGSelectedColor : BGDeselectedColor);
}

void LevelAreaNode::SetFillActive(bool value) {
  if (FillImage) FillImage->set_color(value ? FillActiveColor : FillInactiveColor);
}

ENGINE_REGISTER_TYPE(LevelAreaNode) {
  using C = LevelAreaNode;
  type.Base<engine::Behaviour>();
  type.Field("BGImage", &C::BGImage);
  type.Field("FillImage", &C::FillImage);
  type.Field("BGSelectedColor", &C::BGSelectedColor);
  type.Field("BGDeselectedColor", &C::BGDeselectedColor);
  type.Field("FillActiveColor", &C::FillActiveColor);
  type.Field("FillInactiveColor", &C::FillInactiveColor);
  type.Method("SetBGSelected", &C::SetBGSelected);
  type.Method("SetFillActive", &C::SetFillActive);
}

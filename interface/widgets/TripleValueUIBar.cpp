// The three-share bar.
#include "interface/widgets/TripleValueUIBar.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Slider.h"

// Turns three amounts into shares of their sum and writes them to the sliders, whose fills
// overlap.
void TripleValueUIBar::SetValues(float left, float middle, float right) {
  const float s = left + middle + right;
  float l = 0.33333334f, m = 0.33333334f, r = 0.33333334f;
  if (s > 0.0f) {
    l = left / s;
    m = middle / s;
    r = right / s;
  }
  if (LeftSlider) LeftSlider->set_value(l);
  // Amounts 1, 1 and 2 give shares 0.25, 0.25 and 0.5, so this slider gets 0.5 and its first half
  // lies under the left fill.
  if (MiddleSlider) MiddleSlider->set_value(l + m);
  if (RightSlider) RightSlider->set_value(r);
}

ENGINE_REGISTER_TYPE(TripleValueUIBar) {
  using C = TripleValueUIBar;
  type.Base<engine::Behaviour>();
  type.Field("LeftSlider", &C::LeftSlider);
  type.Field("MiddleSlider", &C::MiddleSlider);
  type.Field("RightSlider", &C::RightSlider);
}

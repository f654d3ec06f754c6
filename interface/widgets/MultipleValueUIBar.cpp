// The stacked share bar.
#include "interface/widgets/MultipleValueUIBar.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

// Turns a list of values into cumulative slider positions, so that stacked fills look like
// adjoining segments. SetValues first decides which sliders are visible, then totals the values
// and writes the running shares; SetColor separately tints one slider's fill. Empty slots in
// `SliderList` are skipped when values are set, but still use up their value.
void MultipleValueUIBar::SetValues(const std::vector<float>& values) {
  const std::size_t sliders = SliderList.size();
  if (values.size() > sliders)
    engine::Log::Warning("MultipleValueUIBar - " + std::to_string(values.size()) + " values for " +
                             std::to_string(sliders) +
                             " sliders; the values beyond the last slider are left out",
                         this);
  const std::size_t n = std::min(values.size(), sliders);
  for (std::size_t i = 0; i < sliders; ++i)
    if (engine::Slider* slider = SliderList[i].get()) slider->gameObject()->SetActive(i < n);
  if (n == 0) return;
  float sum = 0.0f;
  for (std::size_t i = 0; i < n; ++i) sum += values[i];
  float running = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    float v = 0.0f;
    if (sum > 0.0f) {
      // Values 1, 1 and 2 sum to 4, so the sliders get 0.25, 0.5 and 1.
      running += values[i] / sum;
      // The last slider is set to 1 outright, because rounding in the running sum could leave it
      // slightly short.
      v = i + 1 == n ? 1.0f : running;
    } else {
      // With no positive sum to divide by, the steps are equal: four zeros give 0.25, 0.5, 0.75
      // and 1.
      v = static_cast<float>(i + 1) / static_cast<float>(n);
    }
    if (engine::Slider* slider = SliderList[i].get()) slider->set_value(v);
  }
}

void MultipleValueUIBar::SetColor(int index, engine::Color color) {
  if (index < 0 || index >= static_cast<int>(SliderList.size()) ||
      !SliderList[static_cast<std::size_t>(index)]) {
    engine::Log::Error("MultipleValueUIBar - no slider " + std::to_string(index) + " to colour", this);
    return;
  }
  engine::Slider* slider = SliderList[static_cast<std::size_t>(index)].get();
  // The fill area is the fill's parent, or the child so named when the slider has no fill.
  engine::Transform* area = nullptr;
  if (engine::RectTransform* fill = slider->fillRect()) area = fill->parent();
  if (!area) area = slider->transform()->Find("Fill Area");
  // Inactive objects are searched too, so a slider hidden by SetValues can still be coloured. If
  // no area or image is found, nothing changes and nothing is logged.
  engine::Image* image = area ? area->gameObject()->GetComponentInChildren<engine::Image>(true) : nullptr;
  if (image) image->set_color(color);
}

ENGINE_REGISTER_TYPE(MultipleValueUIBar) {
  type.Base<engine::Behaviour>();
  type.Field("SliderList", &MultipleValueUIBar::SliderList);
}

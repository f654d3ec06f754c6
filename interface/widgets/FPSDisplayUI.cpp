// The coloured frame-rate text.
#include "interface/widgets/FPSDisplayUI.h"

#include "engine/device/Format.h"
#include "engine/data/DeviceEnums.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

// Shows the rate held by the FPSCounter on the same object and lets a key switch both off
// together. LateUpdate fetches the counter through Counter, rewrites the text only when the rate
// has changed, then checks the key. `_oldFPS` remembers the last rate handled, which spares
// formatting and colouring on frames without a new measurement.
FPSCounter* FPSDisplayUI::Counter() {
  if (!_counterLookedUp) {
    // Set before the search, so a missing counter is looked for and logged once, not every frame.
    _counterLookedUp = true;
    _counter = engine::Ref<FPSCounter>(GetComponent<FPSCounter>());
    if (!_counter)
      engine::Log::Error("FPSDisplayUI - no FPSCounter on " + name() + "; nothing to show", this);
  }
  return _counter.get();
}

engine::Color FPSDisplayUI::ColorFor(float fps) const {
  if (fps > GreenThreshold) return GreenColor;
  if (fps > YellowThreshold) return YellowColor;
  return RedColor;
}

void FPSDisplayUI::LateUpdate() {
  FPSCounter* counter = Counter();
  if (!counter) return;
  if (Canvas && Canvas->enabled() && counter->FPS != _oldFPS) {
    _oldFPS = counter->FPS;
    if (Text) {
      Text->set_text(engine::FormatNumber(_oldFPS, FPSFormat));
      Text->set_color(ColorFor(_oldFPS));
    }
  }
  if (engine::Input::GetKeyDown(ToggleKey)) {
    // The key disables the counter, not this component, so LateUpdate keeps running and can switch
    // the display back on.
    counter->set_enabled(!counter->enabled());
    if (Canvas) Canvas->set_enabled(counter->enabled());
  }
}

ENGINE_REGISTER_TYPE(FPSDisplayUI) {
  using C = FPSDisplayUI;
  type.Base<engine::Behaviour>();
  type.Field("Canvas", &C::Canvas);
  type.Field("Text", &C::Text);
  type.Field("ToggleKey", &C::ToggleKey);
  type.Field("FPSFormat", &C::FPSFormat);
  type.Field("GreenThreshold", &C::GreenThreshold);
  type.Field("YellowThreshold", &C::YellowThreshold);
  type.Field("GreenColor", &C::GreenColor);
  type.Field("YellowColor", &C::YellowColor);
  type.Field("RedColor", &C::RedColor);
}

// The immediate-mode frame-rate label.
#include "interface/widgets/FPSDisplayGUI.h"

#include "engine/device/Format.h"
#include "engine/input/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Gui.h"

// Draws a small frame-time label that outlives scene changes. Update feeds a running average in
// `deltaTime`, LabelText turns that average into milliseconds and a rate, and OnGUI draws the
// result, so the two figures on the label come from the same smoothed value.
void FPSDisplayGUI::Start() { engine::DontDestroyOnLoad(gameObject()); }

// The average starts at 0 and climbs: with steady 0.02 s frames it reads 0.002, then 0.0038, so
// early rates come out too high.
void FPSDisplayGUI::Update() { deltaTime += (engine::Time::deltaTime() - deltaTime) * 0.1f; }

std::string FPSDisplayGUI::LabelText() const {
  // A frame time of exactly 0 has no rate; show 0 rather than an infinite one.
  const float fps = deltaTime > 0.0f ? 1.0f / deltaTime : 0.0f;
  return engine::FormatNumber(deltaTime * 1000.0f, "0.0") + "ms " + engine::FormatNumber(fps, "0.") + "fps";
}

void FPSDisplayGUI::OnGUI() {
  const int w = engine::Screen::width();
  // Integer arithmetic: a height of 1080 gives 21 pixels, rounded down from 21.6.
  const int h = engine::Screen::height() * 2 / 100;
  engine::GuiStyle style;
  style.alignment = engine::TextAnchor::UpperLeft;
  style.fontSize = h;
  style.textColor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
  engine::Gui::Label(engine::Rect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)), LabelText(),
                     style);
}

ENGINE_REGISTER_TYPE(FPSDisplayGUI) {
  type.Base<engine::Behaviour>();
  type.Field("deltaTime", &FPSDisplayGUI::deltaTime);
}

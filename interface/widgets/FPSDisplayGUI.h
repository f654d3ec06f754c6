// A development display of the frame time and rate, drawn as a red label at the top left of
// the screen through the immediate-mode display.
#pragma once

#include <string>

#include "engine/object/Component.h"

/// Survives scene loads once it begins.
class FPSDisplayGUI : public engine::Behaviour {
 public:
  /// The smoothed scaled frame time, seconds (each frame moves it a tenth of the way to the frame's).
  float deltaTime = 0.0f;

  /// Marks the object to survive scene loads.
  void Start() override;
  void Update() override;
  /// Draws the label.
  void OnGUI() override;
  /// The label's text: "16.7ms 60fps" for a smoothed 0.016667 s; 0 fps while `deltaTime` is 0.
  std::string LabelText() const;
};

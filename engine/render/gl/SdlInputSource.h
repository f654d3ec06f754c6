// The engine's input fed by the window: SDL mouse, touch, key and text events turned into raw frames.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/input/InputSource.h"

namespace engine {

/// Collects the window's events between frames; the viewer hands it every SDL event it polls.
class SdlInputSource : public InputSource {
 public:
  /// When on (the default) the mouse's left button and motion report as touch 0, so touch-only game
  /// code plays on a desktop; off, they report as the mouse.
  bool mouseAsTouch = true;

  /// The window's size in SDL's event coordinates and the render size in pixels, for mapping
  /// positions (events count from the top left, the engine from the bottom left).
  void SetSizes(int windowWidth, int windowHeight, int renderWidth, int renderHeight);
  /// Takes one event; true when it was input (consumed).
  bool Handle(const SDL_Event& event);
  /// The engine key for an SDL key, or none for keys the engine does not know.
  static std::optional<KeyCode> KeyFor(SDL_Keycode key);
  /// Screen pixels (origin bottom left) of a window point.
  Vector2 ToScreen(float x, float y) const;
  /// Window point of screen pixels, the inverse of `ToScreen`.
  void ToWindow(Vector2 screen, int& x, int& y) const;

  void Poll(int frameCount, RawInputFrame& frame) override;
  bool TouchSupported() const override { return mouseAsTouch || sawTouch_; }

 private:
  RawInputFrame pending_;
  int windowWidth_ = 1, windowHeight_ = 1, renderWidth_ = 1, renderHeight_ = 1;
  bool mouseDown_ = false;
  bool sawTouch_ = false;
};

}  // namespace engine

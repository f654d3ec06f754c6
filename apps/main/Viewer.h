// The main program's window: opens it when it can, feeds the runtime its input, audio and size, steps
// by the wall clock (or fixed frames) and draws each frame.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "apps/main/ViewerOptions.h"

namespace engine {
class GlRenderer;
class GlWindow;
class ImGuiSink;
class Runtime;
class SdlInputSource;
}  // namespace engine

namespace hc_main {

/// One window over one runtime. Made by `Open`; everything on the main thread.
class Viewer {
 public:
  /// Opens the window and its renderer; null with `reason` set when there is no display or no GL 3.3
  /// core context (the caller then plays headless).
  static std::unique_ptr<Viewer> Open(const ViewerOptions& options, std::string& reason);
  ~Viewer();
  Viewer(const Viewer&) = delete;
  Viewer& operator=(const Viewer&) = delete;

  /// Gives `runtime` the window's input, display, sound and size; call once, before the first step.
  void Attach(engine::Runtime& runtime);
  /// Handles the window's events; false once the player closed the window.
  bool PumpEvents();
  /// With the autopilot playing: its finger's scripted events become the window's mouse events, so they
  /// take the same path as a player's. Call before `PumpEvents`.
  void ForwardPilot();
  /// Seconds the next step covers: 1/60 with fixed frames, else the wall clock since the last frame
  /// (waiting for `Application::targetFrameRate`, at most a tenth of a second).
  float NextStep();
  /// Draws the runtime's frame and shows it.
  void Draw();
  /// Clears the frame and shows it, at the same size: the bare frame the renderer's cost is measured against.
  void DrawBare();
  /// Waits until the GPU finished what was asked of it (for timing).
  void Finish();
  /// Frames drawn so far.
  int framesDrawn() const { return framesDrawn_; }
  /// True once the fixed frames asked for are done.
  bool finished() const { return options_.frames > 0 && framesDrawn_ >= options_.frames; }
  /// Writes the last frame to the screenshot file, when one was asked for; false with `error` set.
  bool WriteScreenshot(std::string& error);
  /// The options it was opened with.
  const ViewerOptions& options() const { return options_; }

 private:
  Viewer() = default;
  void Resized();
  ViewerOptions options_;
  engine::Runtime* runtime_ = nullptr;
  std::unique_ptr<engine::GlWindow> window_;
  std::unique_ptr<engine::GlRenderer> renderer_;
  std::unique_ptr<engine::ImGuiSink> gui_;
  std::unique_ptr<engine::SdlInputSource> input_;
  std::chrono::steady_clock::time_point last_;
  int framesDrawn_ = 0;
  bool closed_ = false;
  bool paused_ = false;
  bool pilotDown_ = false;
  float pilotX_ = 0, pilotY_ = 0;
};

}  // namespace hc_main

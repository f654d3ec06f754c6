// The viewer's window: an SDL2 window with an OpenGL 3.3 core context, or the reason there is none.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// How to open the window.
struct GlWindowOptions {
  /// Title bar text.
  std::string title = "HyperCasual";
  /// Size in pixels; 0 × 0 picks the largest 9 : 16 window that fits the desktop.
  int width = 0;
  int height = 0;
  /// Swap interval: 1 waits for the display's refresh, 0 presents at once.
  int vsync = 1;
};

/// One window with a current GL 3.3 core context. Everything runs on the thread that opened it.
class GlWindow {
 public:
  /// Opens the window and makes its context current; null with `reason` set (SDL's own words) when
  /// there is no display or the context cannot be made. Never throws.
  static std::unique_ptr<GlWindow> Open(const GlWindowOptions& options, std::string& reason);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  /// The largest width × height of ratio 9 : 16 inside `maxWidth` × `maxHeight` (each at least 1).
  static void FitPortrait(int maxWidth, int maxHeight, int& width, int& height);

  /// Drawable size in pixels (follows resizes).
  int width() const;
  int height() const;
  /// Shows what was drawn into the default framebuffer.
  void Present();
  SDL_Window* sdl() const { return window_; }
  SDL_GLContext context() const { return context_; }
  /// The driver's renderer string ("llvmpipe …" under a virtual display).
  std::string rendererName() const;

 private:
  GlWindow() = default;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool ownsVideo_ = false;
};

/// Writes `rgba` (`width` × `height`, rows from the bottom as GL reads them) to a PNG file; false
/// with `error` set when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace engine

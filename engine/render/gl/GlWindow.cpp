// Opening the SDL window and its GL context, and writing screenshots.
#include "engine/render/gl/GlWindow.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/gl/GlFunctions.h"

namespace engine {

// Opens an SDL window with a current GL context, reports its drawable size, swaps its buffers and
// writes pixel rows to PNG files. Opening climbs a ladder: display, video subsystem, driver,
// window, context, GL functions. A failed step fills in the reason and returns null, and the
// half-built object's destructor then releases just what had been acquired. The portrait fitting
// supplies the size when the options leave it open.
void GlWindow::FitPortrait(int maxWidth, int maxHeight, int& width, int& height) {
  maxWidth = std::max(maxWidth, 1);
  maxHeight = std::max(maxHeight, 1);
  height = maxHeight;
  width = height * 9 / 16;
  // Full height is tried first, and width takes over only when that is too wide: 540 × 1000 gives
  // 562 × 1000, which becomes 540 × 960.
  if (width > maxWidth) {
    width = maxWidth;
    height = width * 16 / 9;
  }
  width = std::max(width, 1);
  height = std::max(height, 1);
}

std::unique_ptr<GlWindow> GlWindow::Open(const GlWindowOptions& options, std::string& reason) {
  std::unique_ptr<GlWindow> w(new GlWindow());
  // Without a display SDL would probe its drivers noisily and settle on one that shows nothing.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    reason = "DISPLAY and WAYLAND_DISPLAY are not set";
    return nullptr;
  }
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      reason = SDL_GetError();
      if (reason.empty()) reason = "SDL could not start its video subsystem";
      return nullptr;
    }
    // Set only when this call started the subsystem, so the destructor leaves video running if
    // someone else had initialised it.
    w->ownsVideo_ = true;
  }
  // SDL falls back to drivers that draw nowhere; a window nobody sees is no display.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
    // The check at the top has already passed, so with both display variables unset only
    // SDL_VIDEODRIVER can have led here.
    const bool unset = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    reason = unset ? "DISPLAY and WAYLAND_DISPLAY are not set"
                   : "SDL found only its '" + driver + "' video driver, which shows nothing";
    return nullptr;
  }
  int width = options.width, height = options.height;
  // One missing dimension discards both: 720 × 0 is fitted to the desktop just like 0 × 0.
  if (width <= 0 || height <= 0) {
    SDL_Rect usable{0, 0, 540, 960};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    // Leave room for the title bar and the desktop's panels.
    FitPortrait(usable.w, usable.h - usable.h / 16, width, height);
  }
  // These attributes must precede window creation, because SDL picks the window's pixel format
  // from them; the version and profile take effect when the context is made.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    reason = std::string("no window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    reason = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  std::string missing;
  // Loading comes after context creation, which also makes the context current; GL entry points
  // can't be relied on before that.
  if (!gl::LoadFunctions(missing)) {
    reason = "the OpenGL driver lacks " + missing;
    return nullptr;
  }
  SDL_GL_SetSwapInterval(options.vsync);
  return w;
}

GlWindow::~GlWindow() {
  // Release runs in reverse order of acquisition, and the null checks let it serve an object that
  // Open abandoned halfway.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int GlWindow::width() const {
  int w = 0, h = 0;
  // On a high-DPI display this can exceed the window's size in points, so mouse positions need
  // scaling before they are compared with it.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int GlWindow::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void GlWindow::Present() { SDL_GL_SwapWindow(window_); }

std::string GlWindow::rendererName() const {
  const GLubyte* name = gl::GetString ? gl::GetString(GL_RENDERER) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
  // Widening to size_t before multiplying keeps large pictures from overflowing int. A longer
  // buffer is accepted and its surplus ignored.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
    error = "no picture to write";
    return false;
  }
  // GL rows run from the bottom; a PNG's from the top.
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  // The input is const, so the rows are reversed in a copy: with height 3, output row 0 comes from
  // input row 2.
  std::vector<std::uint8_t> flipped(stride * height);
  for (int y = 0; y < height; ++y)
    std::copy_n(rgba.data() + stride * (height - 1 - y), stride, flipped.data() + stride * y);
  if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(stride))) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace engine

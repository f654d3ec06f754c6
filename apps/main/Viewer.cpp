// The main program's window loop pieces.
#include "apps/main/Viewer.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/input/InputState.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/render/gl/ImGuiSink.h"
#include "engine/render/gl/SdlInputSource.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Gui.h"

namespace hc_main {

// Shows the running game in an SDL window and feeds the window's events, sizes and time back to
// the runtime. Open creates the window first, since the renderer and the button display need its
// context, and returns null with a reason if either the window or the renderer fails. Attach then
// connects input, display and sound to a runtime and starts the clock NextStep measures from, so
// it has to come before the first step. Scripted pointer input is pushed into SDL's event queue
// and comes back through PumpEvents like a real mouse.
std::unique_ptr<Viewer> Viewer::Open(const ViewerOptions& options, std::string& reason) {
  std::unique_ptr<Viewer> v(new Viewer());
  v->options_ = options;
  engine::GlWindowOptions w;
  w.width = options.width;
  w.height = options.height;
  // Fixed frames run as fast as they can: waiting for the display would only slow them down.
  w.vsync = options.frames > 0 ? 0 : 1;
  v->window_ = engine::GlWindow::Open(w, reason);
  if (!v->window_) return nullptr;
  v->renderer_ = std::make_unique<engine::GlRenderer>();
  if (!v->renderer_->Init()) {
    reason = "the OpenGL renderer's programs do not build";
    return nullptr;
  }
  v->gui_ = std::make_unique<engine::ImGuiSink>(v->window_->sdl(), v->window_->context());
  v->input_ = std::make_unique<engine::SdlInputSource>();
  return v;
}

Viewer::~Viewer() {
  // The runtime may already be gone at exit; then it took its sink and source with it.
  if (runtime_ && engine::Runtime::CurrentOrNull() == runtime_) {
    engine::Gui::SetSink(nullptr);
    // Only its own source is taken out; one set by someone else in the meantime stays.
    if (runtime_->input().source() == input_.get()) runtime_->input().SetSource(nullptr);
  }
}

void Viewer::Attach(engine::Runtime& runtime) {
  runtime_ = &runtime;
  runtime.input().SetSource(input_.get());
  engine::Gui::SetSink(gui_.get());
  engine::RenderSystem::Get().imageEffectsOnCpu = false;
  engine::AudioSystem::Current().SetBackend(std::make_unique<engine::SdlAudioBackend>());
  Resized();
  // Time spent on loading before this point does not count towards the first step.
  last_ = std::chrono::steady_clock::now();
}

void Viewer::Resized() {
  int ww = 0, wh = 0;
  // Window size and drawing size are kept apart, since they can differ on high-density displays;
  // mouse positions come in the first and the game works in the second.
  SDL_GetWindowSize(window_->sdl(), &ww, &wh);
  // At least one pixel each way, so that a window without area does not give the game a size of
  // zero.
  const int w = std::max(1, window_->width()), h = std::max(1, window_->height());
  engine::Screen::SetResolution(w, h);
  engine::Graphics::SetRenderSize(w, h);
  input_->SetSizes(ww, wh, w, h);
  gui_->SetSizes(w, h, ww, wh);
}

void Viewer::ForwardPilot() {
  if (!runtime_) return;
  engine::RawInputFrame frame;
  // Asks for the frame about to run, because the events pushed here are meant for it.
  runtime_->scriptedInput().Poll(runtime_->frameCount() + 1, frame);
  const Uint32 id = SDL_GetWindowID(window_->sdl());
  auto push = [&](Uint32 type, engine::Vector2 at) {
    SDL_Event e{};
    int x = 0, y = 0;
    input_->ToWindow(at, x, y);
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = id;
      e.motion.x = x;
      e.motion.y = y;
      e.motion.state = pilotDown_ ? SDL_BUTTON_LMASK : 0;
    } else {
      e.button.windowID = id;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  };
  engine::Vector2 at(pilotX_, pilotY_);
  for (const engine::RawTouchEvent& t : frame.touches) {
    // A mouse has a single pointer, so only the first finger can be passed on.
    if (t.fingerId != 0) continue;
    switch (t.type) {
      case engine::RawTouchEvent::Type::Begin:
        at = t.position;
        // The motion goes first, so the pointer is already in place when the button goes down. The
        // flag is set afterwards, which makes this motion report no held button.
        push(SDL_MOUSEMOTION, at);
        push(SDL_MOUSEBUTTONDOWN, at);
        pilotDown_ = true;
        break;
      case engine::RawTouchEvent::Type::Move:
        at = t.position;
        push(SDL_MOUSEMOTION, at);
        break;
      default:
        // The release happens at the last known position, which is kept between calls in pilotX_
        // and pilotY_.
        push(SDL_MOUSEBUTTONUP, at);
        pilotDown_ = false;
        break;
    }
  }
  pilotX_ = at.x;
  pilotY_ = at.y;
}

bool Viewer::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) closed_ = true;
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          Resized();
          break;
        case SDL_WINDOWEVENT_CLOSE:
          closed_ = true;
          break;
        // A player who leaves the window pauses the game; fixed frames are a recording and never pause.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // The flag makes minimising followed by loss of focus pause only once, and lets the
          // return of focus end only a pause that was made here.
          if (options_.frames == 0 && !paused_ && runtime_) runtime_->SetPaused(paused_ = true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (paused_ && runtime_) runtime_->SetPaused(paused_ = false);
          break;
        default:
          break;
      }
      continue;
    }
    if (gui_->Handle(e)) continue;  // over one of the display's buttons
    input_->Handle(e);
  }
  // Compares with the count of full frames drawn, which DrawBare does not raise.
  if (options_.resizeAt > 0 && framesDrawn_ == options_.resizeAt) {
    SDL_SetWindowSize(window_->sdl(), options_.resizeWidth, options_.resizeHeight);
    // Some window managers answer later or never: the new size counts at once.
    SDL_PumpEvents();
    Resized();
  }
  return !closed_;
}

float Viewer::NextStep() {
  // A fixed step makes a recording independent of how long its frames took to draw.
  if (options_.frames > 0) return 1.0f / 60.0f;
  using clock = std::chrono::steady_clock;
  const int target = engine::Application::targetFrameRate();
  if (target > 0) {
    const auto next =
        last_ + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / target));
    // For a target of 50 the next frame is due 20 ms after the last one. A frame that is already
    // late does not wait.
    if (clock::now() < next) std::this_thread::sleep_until(next);
  }
  const auto now = clock::now();
  const float dt = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  // After a stall of three seconds the game still gets a step of 0.1. The clock has moved on to
  // the present, so the lost time is not made up later.
  return std::clamp(dt, 0.0f, 0.1f);
}

void Viewer::Draw() {
  renderer_->RenderFrame(std::max(1, window_->width()), std::max(1, window_->height()));
  // The buttons are drawn after the game's frame, so they lie on top of it, and before presenting,
  // so they are part of the same picture.
  gui_->Draw();
  renderer_->PresentTo(window_->width(), window_->height());
  window_->Present();
  ++framesDrawn_;
}

void Viewer::DrawBare() {
  renderer_->ClearFrame(std::max(1, window_->width()), std::max(1, window_->height()),
                        engine::Color(0.2f, 0.3f, 0.45f, 1.0f));
  renderer_->PresentTo(window_->width(), window_->height());
  window_->Present();
}

void Viewer::Finish() { renderer_->Finish(); }

bool Viewer::WriteScreenshot(std::string& error) {
  // No file asked for counts as success.
  if (options_.screenshot.empty()) return true;
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  renderer_->ReadFrame(rgba, w, h);
  return engine::WritePng(options_.screenshot, w, h, rgba, error);
}

}  // namespace hc_main

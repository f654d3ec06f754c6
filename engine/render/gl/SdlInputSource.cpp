// Mapping SDL's events onto the engine's raw input frames.
#include "engine/render/gl/SdlInputSource.h"

#include <algorithm>
#include <utility>

namespace engine {

// Collects SDL window events as the engine's raw input until the next poll. Handle appends to
// pending_, going through ToScreen for mouse positions and KeyFor for keys, and Poll moves the
// finished frame out and leaves an empty one. The four sizes set here scale the mouse and finger
// positions, so they must be set before events are handled and again when the window or render
// size changes. They are held to at least 1 because ToScreen and ToWindow divide by them.
// mouseDown_ lives outside the frame, so a drag can span several polls.
void SdlInputSource::SetSizes(int windowWidth, int windowHeight, int renderWidth, int renderHeight) {
  windowWidth_ = std::max(windowWidth, 1);
  windowHeight_ = std::max(windowHeight, 1);
  renderWidth_ = std::max(renderWidth, 1);
  renderHeight_ = std::max(renderHeight, 1);
}

Vector2 SdlInputSource::ToScreen(float x, float y) const {
  const float sx = static_cast<float>(renderWidth_) / static_cast<float>(windowWidth_);
  const float sy = static_cast<float>(renderHeight_) / static_cast<float>(windowHeight_);
  // The y axis flips here: with a 540 x 960 window over a 1080 x 1920 render, window point (100,
  // 900) becomes (200, 1920 - 1800) = (200, 120).
  return Vector2(x * sx, static_cast<float>(renderHeight_) - y * sy);
}

void SdlInputSource::ToWindow(Vector2 screen, int& x, int& y) const {
  const float sx = static_cast<float>(windowWidth_) / static_cast<float>(renderWidth_);
  const float sy = static_cast<float>(windowHeight_) / static_cast<float>(renderHeight_);
  // Adding 0.5 before the cast rounds non-negative values to the nearest pixel; a plain cast would
  // turn 122.9999 into 122 and break the round trip.
  x = static_cast<int>(screen.x * sx + 0.5f);
  y = static_cast<int>((static_cast<float>(renderHeight_) - screen.y) * sy + 0.5f);
}

std::optional<KeyCode> SdlInputSource::KeyFor(SDL_Keycode key) {
  // The offset arithmetic needs letters to be consecutive in both enums: SDLK_c is two past
  // SDLK_a, so it becomes A + 2. Digits and function keys rely on the same rule.
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  // F13 and above lie outside this range, match no case below and yield no key.
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    // The device's back key arrives as Escape, and Android's back button as SDL's AC Back.
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_KP_ENTER:
      return KeyCode::KeypadEnter;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_INSERT:
      return KeyCode::Insert;
    case SDLK_HOME:
    case SDLK_AC_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    case SDLK_PAGEUP:
      return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
      return KeyCode::PageDown;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_LGUI:
      return KeyCode::LeftCommand;
    case SDLK_RGUI:
      return KeyCode::RightCommand;
    case SDLK_MINUS:
      return KeyCode::Minus;
    case SDLK_EQUALS:
      return KeyCode::Equals;
    case SDLK_COMMA:
      return KeyCode::Comma;
    case SDLK_PERIOD:
      return KeyCode::Period;
    case SDLK_SLASH:
      return KeyCode::Slash;
    case SDLK_BACKSLASH:
      return KeyCode::Backslash;
    case SDLK_SEMICOLON:
      return KeyCode::Semicolon;
    case SDLK_QUOTE:
      return KeyCode::Quote;
    case SDLK_LEFTBRACKET:
      return KeyCode::LeftBracket;
    case SDLK_RIGHTBRACKET:
      return KeyCode::RightBracket;
    case SDLK_BACKQUOTE:
      return KeyCode::BackQuote;
    case SDLK_PAUSE:
      return KeyCode::Pause;
    default:
      return std::nullopt;
  }
}

// Returns true for input events even when they are dropped, so the caller does not handle them a
// second time.
bool SdlInputSource::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches also arrive as synthetic mouse events; the touch events themselves are used.
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const Vector2 at = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      // SDL numbers the buttons left 1, middle 2, right 3, while the engine has right as 1 and
      // middle as 2. Extra buttons shift down by one and stop at 6: SDL's 4 becomes 3.
      const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : std::min(6, e.button.button - 1);
      // Only the left button stands in for a finger; the others are reported as mouse buttons in
      // either mode.
      if (mouseAsTouch && button == 0) {
        // Checking mouseDown_ keeps the touch paired: a second press begins nothing, and a release
        // without a press ends nothing.
        if (down && !mouseDown_) pending_.BeginTouch(0, at);
        if (!down && mouseDown_) {
          // EndTouch takes no position, so a last move carries the point of release.
          pending_.MoveTouch(0, at);
          pending_.EndTouch(0);
        }
        mouseDown_ = down;
        return true;
      }
      pending_.MoveMouse(at);
      down ? pending_.PressMouse(button) : pending_.ReleaseMouse(button);
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      const Vector2 at = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      if (mouseAsTouch) {
        // Motion with no button held is consumed without a trace, as a finger cannot hover.
        if (mouseDown_) pending_.MoveTouch(0, at);
        return true;
      }
      pending_.MoveMouse(at);
      return true;
    }
    case SDL_MOUSEWHEEL:
      // Several wheel events between two polls add up.
      pending_.scrollDelta += Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Never reset, so TouchSupported stays true after the first finger even with mouseAsTouch
      // off.
      sawTouch_ = true;
      // Finger ids are large and arbitrary; fold them into small ones, touch 0 left to the mouse.
      const int id = 1 + static_cast<int>(static_cast<std::uint64_t>(e.tfinger.fingerId) % 9);
      // SDL gives finger positions as fractions of the window, so they scale by the render size
      // directly: (0.25, 0.25) on 1080 x 1920 becomes (270, 1440).
      const Vector2 at(e.tfinger.x * static_cast<float>(renderWidth_),
                       (1.0f - e.tfinger.y) * static_cast<float>(renderHeight_));
      if (e.type == SDL_FINGERDOWN) pending_.BeginTouch(id, at);
      if (e.type == SDL_FINGERMOTION) pending_.MoveTouch(id, at);
      if (e.type == SDL_FINGERUP) {
        pending_.MoveTouch(id, at);
        pending_.EndTouch(id);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key thus gives one press and one release, however long it is held.
      if (e.key.repeat) return true;
      if (auto key = KeyFor(e.key.keysym.sym))
        e.type == SDL_KEYDOWN ? pending_.PressKey(*key) : pending_.ReleaseKey(*key);
      return true;
    }
    case SDL_TEXTINPUT:
      // Text comes apart from the key events, already composed by layout and modifiers.
      pending_.TypeText(e.text.text);
      return true;
    default:
      return false;
  }
}

void SdlInputSource::Poll(int, RawInputFrame& frame) {
  frame = std::move(pending_);
  // A moved-from frame has no guaranteed contents, so it is cleared before new events are added.
  pending_.Clear();
}

}  // namespace engine

// Keyboard keys and mouse buttons as key codes, with their names for data and logs.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// One list drives the enumeration and its names so the two never drift apart.
// clang-format off
#define HC_KEY_CODES(ENTRY)                                                                       \
  ENTRY(None) ENTRY(A) ENTRY(B) ENTRY(C) ENTRY(D) ENTRY(E) ENTRY(F) ENTRY(G) ENTRY(H)             \
  ENTRY(I) ENTRY(J) ENTRY(K) ENTRY(L) ENTRY(M) ENTRY(N) ENTRY(O) ENTRY(P) ENTRY(Q) ENTRY(R)       \
  ENTRY(S) ENTRY(T) ENTRY(U) ENTRY(V) ENTRY(W) ENTRY(X) ENTRY(Y) ENTRY(Z) ENTRY(Alpha0)           \
  ENTRY(Alpha1) ENTRY(Alpha2) ENTRY(Alpha3) ENTRY(Alpha4) ENTRY(Alpha5) ENTRY(Alpha6)             \
  ENTRY(Alpha7) ENTRY(Alpha8) ENTRY(Alpha9) ENTRY(Keypad0) ENTRY(Keypad1) ENTRY(Keypad2)          \
  ENTRY(Keypad3) ENTRY(Keypad4) ENTRY(Keypad5) ENTRY(Keypad6) ENTRY(Keypad7) ENTRY(Keypad8)       \
  ENTRY(Keypad9) ENTRY(KeypadPeriod) ENTRY(KeypadDivide) ENTRY(KeypadMultiply) ENTRY(KeypadMinus) \
  ENTRY(KeypadPlus) ENTRY(KeypadEnter) ENTRY(KeypadEquals) ENTRY(UpArrow) ENTRY(DownArrow)        \
  ENTRY(LeftArrow) ENTRY(RightArrow) ENTRY(Space) ENTRY(Return) ENTRY(Escape) ENTRY(Backspace)    \
  ENTRY(Tab) ENTRY(Delete) ENTRY(Insert) ENTRY(Home) ENTRY(End) ENTRY(PageUp) ENTRY(PageDown)     \
  ENTRY(LeftShift) ENTRY(RightShift) ENTRY(LeftControl) ENTRY(RightControl) ENTRY(LeftAlt)        \
  ENTRY(RightAlt) ENTRY(LeftCommand) ENTRY(RightCommand) ENTRY(CapsLock) ENTRY(Numlock)           \
  ENTRY(ScrollLock) ENTRY(F1) ENTRY(F2) ENTRY(F3) ENTRY(F4) ENTRY(F5) ENTRY(F6) ENTRY(F7)         \
  ENTRY(F8) ENTRY(F9) ENTRY(F10) ENTRY(F11) ENTRY(F12) ENTRY(Minus) ENTRY(Equals) ENTRY(Comma)    \
  ENTRY(Period) ENTRY(Slash) ENTRY(Backslash) ENTRY(Semicolon) ENTRY(Quote) ENTRY(LeftBracket)    \
  ENTRY(RightBracket) ENTRY(BackQuote) ENTRY(Menu) ENTRY(Pause) ENTRY(Print) ENTRY(Mouse0)        \
  ENTRY(Mouse1) ENTRY(Mouse2) ENTRY(Mouse3) ENTRY(Mouse4) ENTRY(Mouse5) ENTRY(Mouse6)
// clang-format on

/// A key of the keyboard or the device; `Escape` is also the device's back key and
/// `Home` its home key. `Mouse0`…`Mouse6` answer as the mouse buttons 0…6.
enum class KeyCode {
#define HC_KEY_CODE_ENUM(name) name,
  HC_KEY_CODES(HC_KEY_CODE_ENUM)
#undef HC_KEY_CODE_ENUM
      Count  ///< Number of key codes; not a key.
};

/// Number of key codes (the size of a table indexed by key code).
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

/// The key's name as written in data ("Space", "Alpha1", "LeftArrow"); "" for `Count`
/// and out-of-range values.
std::string_view KeyCodeName(KeyCode key);

/// The key of that exact name, or nothing for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine

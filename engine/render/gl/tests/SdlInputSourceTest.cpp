// The window's events as the engine's raw input: positions flipped and scaled, the mouse as touch 0,
// the back key, repeats dropped.
#include "engine/render/gl/SdlInputSource.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Feeds hand-built SDL events to an SdlInputSource and checks the raw frame it hands back. The
// builders zero the event and fill in the fields each test needs; the zero left in the mouse's
// `which` differs from SDL_TOUCH_MOUSEID, so Handle takes it for a real mouse. The fixture sets
// the sizes before each test, and its Poll empties the source, so a second call sees only later
// events.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event Key(bool down, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

struct Fixture : ::testing::Test {
  SdlInputSource source;
  RawInputFrame frame;
  // A half-size window over a 1080 × 1920 render: window points count twice.
  void SetUp() override { source.SetSizes(540, 960, 1080, 1920); }
  RawInputFrame Poll() {
    RawInputFrame f;
    // The frame number is arbitrary, as the source ignores it.
    source.Poll(1, f);
    return f;
  }
};

TEST_F(Fixture, MouseDragIsTouchZeroInScreenPixelsFromTheBottom) {
  source.Handle(MouseButton(true, 100, 900));
  source.Handle(Motion(200, 850));
  source.Handle(MouseButton(false, 250, 800));
  RawInputFrame f = Poll();
  // Three events give four entries, because the release adds a Move to its own position before the
  // End.
  ASSERT_EQ(f.touches.size(), 4u);
  EXPECT_EQ(f.touches[0].type, RawTouchEvent::Type::Begin);
  EXPECT_EQ(f.touches[0].fingerId, 0);
  EXPECT_FLOAT_EQ(f.touches[0].position.x, 200.0f);
  // Window y 900 is 1800 render pixels from the top, hence 120 from the bottom.
  EXPECT_FLOAT_EQ(f.touches[0].position.y, 1920.0f - 1800.0f);
  EXPECT_EQ(f.touches[1].type, RawTouchEvent::Type::Move);
  EXPECT_FLOAT_EQ(f.touches[1].position.x, 400.0f);
  EXPECT_EQ(f.touches[2].type, RawTouchEvent::Type::Move);
  EXPECT_FLOAT_EQ(f.touches[2].position.y, 1920.0f - 1600.0f);
  EXPECT_EQ(f.touches[3].type, RawTouchEvent::Type::End);
  EXPECT_TRUE(f.mouseButtons.empty());
  EXPECT_TRUE(Poll().touches.empty()) << "a poll hands every event over once";
}

TEST_F(Fixture, MotionWithoutAPressMovesNoFinger) {
  source.Handle(Motion(10, 10));
  EXPECT_TRUE(Poll().touches.empty());
}

TEST_F(Fixture, WithTheSwitchOffTheMouseReportsAsTheMouse) {
  source.mouseAsTouch = false;
  source.Handle(MouseButton(true, 270, 480));
  source.Handle(MouseButton(false, 270, 480, SDL_BUTTON_RIGHT));
  RawInputFrame f = Poll();
  EXPECT_TRUE(f.touches.empty());
  ASSERT_EQ(f.mouseButtons.size(), 2u);
  EXPECT_EQ(f.mouseButtons[0].code, 0);
  EXPECT_TRUE(f.mouseButtons[0].pressed);
  EXPECT_EQ(f.mouseButtons[1].code, 1);
  EXPECT_FALSE(f.mouseButtons[1].pressed);
  ASSERT_TRUE(f.mousePosition.has_value());
  // (270, 480) is the window's centre and lands on the render's centre.
  EXPECT_FLOAT_EQ(f.mousePosition->x, 540.0f);
  EXPECT_FLOAT_EQ(f.mousePosition->y, 960.0f);
  // False needs both the switch off and no finger event so far.
  EXPECT_FALSE(source.TouchSupported());
}

TEST_F(Fixture, KeysMapAndRepeatsAreDropped) {
  source.Handle(Key(true, SDLK_ESCAPE));
  // This press is the one missing from the two entries counted below.
  source.Handle(Key(true, SDLK_ESCAPE, true));
  source.Handle(Key(false, SDLK_ESCAPE));
  source.Handle(Key(true, SDLK_F13));  // no engine key: ignored
  RawInputFrame f = Poll();
  ASSERT_EQ(f.keys.size(), 2u);
  EXPECT_EQ(f.keys[0].code, static_cast<int>(KeyCode::Escape));
  EXPECT_TRUE(f.keys[0].pressed);
  EXPECT_FALSE(f.keys[1].pressed);
}

// Letters, digits and function keys are checked at the ends of their ranges, where a wrong offset
// or bound shows; F13 is the first key past one.
TEST(SdlKeys, TableOfKeys) {
  struct Case {
    SDL_Keycode sdl;
    std::optional<KeyCode> engine;
  };
  const Case cases[] = {
      {SDLK_a, KeyCode::A},
      {SDLK_z, KeyCode::Z},
      {SDLK_0, KeyCode::Alpha0},
      {SDLK_9, KeyCode::Alpha9},
      {SDLK_F12, KeyCode::F12},
      {SDLK_AC_BACK, KeyCode::Escape},
      {SDLK_LEFT, KeyCode::LeftArrow},
      {SDLK_SPACE, KeyCode::Space},
      {SDLK_RETURN, KeyCode::Return},
      {SDLK_F13, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SdlInputSource::KeyFor(c.sdl), c.engine) << SDL_GetKeyName(c.sdl);
}

TEST_F(Fixture, WindowAndScreenPointsRoundTrip) {
  int x = 0, y = 0;
  // (123, 456) goes to (246, 1008) on screen and back.
  source.ToWindow(source.ToScreen(123, 456), x, y);
  EXPECT_EQ(x, 123);
  EXPECT_EQ(y, 456);
}

}  // namespace
}  // namespace engine

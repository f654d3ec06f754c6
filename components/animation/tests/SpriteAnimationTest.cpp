// Sprite animation: the flip-book's frames by time, its random start, an empty list; the real-time alpha
// pulse.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "components/animation/SpriteRendererFrameAnimationController.h"
#include "components/animation/SpriteSineAlpha.h"
#include "engine/device/Format.h"
#include "engine/math/Random.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"

namespace {

// The flip-book tests run the component in fixed steps of 0.25 s and record which sprite the
// renderer shows after each one. Random draws are scripted, so the interval, the first frame and
// the first wait have known values. The book is built on an inactive object and activated once its
// options are set, because it reads them when enabled. The alpha test uses the same stepping but
// stops game time, which leaves real time as the thing that can move the pulse.
std::string R(float v) { return engine::FormatNumber(std::round(v * 1000.0f) / 1000.0f + 0.0f); }

class SpriteAnimationTest : public engine::testing::EngineTest {
 protected:
  SpriteRendererFrameAnimationController* FlipBook(int frames) {
    engine::Texture2D* texture = engine::Texture2D::Create(4, 4);
    engine::GameObject* go = Make("Torch");
    go->SetActive(false);
    renderer = go->AddComponent<engine::SpriteRenderer>();
    auto* book = go->AddComponent<SpriteRendererFrameAnimationController>();
    // Each sprite is a separate object over the same texture, so frames can be told apart by
    // pointer although they look alike.
    for (int i = 0; i < frames; ++i)
      book->_spriteList.emplace_back(engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4)));
    return book;
  }
  // Finds the renderer's current sprite by identity; -1 means that it shows none from the list.
  int Shown(const SpriteRendererFrameAnimationController* book) const {
    for (std::size_t i = 0; i < book->_spriteList.size(); ++i)
      if (book->_spriteList[i].get() == renderer->sprite()) return static_cast<int>(i);
    return -1;
  }
  // Set by `FlipBook`, so it refers to the book built last.
  engine::SpriteRenderer* renderer = nullptr;
};

TEST_F(SpriteAnimationTest, FlipBookAdvancesEveryIntervalAndWraps) {
  struct Case {
    const char* name;
    bool randomWait;
    const char* road;  // the frame shown after each 0.25 s frame
  };
  // The interval is 0.5 s. Without a wait the index advances at 0, 0.5, 1.0 and 1.5 s, which gives
  // 1 2 2 0 0 1. With a wait of 0.25 s it advances at 0.25, 0.75 and 1.25 s, which gives 1 1 2 2 0
  // 0.
  const Case cases[] = {
      {"first advance at once", false, "1 2 2 0 0 1"},
      {"first advance after half an interval", true, "1 1 2 2 0 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    SpriteRendererFrameAnimationController* book = FlipBook(3);
    EXPECT_EQ(book->_renderer.get(), renderer);
    book->_useTimePerSpriteRange = false;
    book->_useRandomInitialFrame = false;
    book->_useRandomInitialWait = c.randomWait;
    engine::Random::source().Script(0.5f);  // the initial wait: half of 0.5 s
    book->gameObject()->SetActive(true);
    std::string road;
    for (int i = 0; i < 6; ++i) {
      Step(0.25f);
      road += (road.empty() ? "" : " ") + std::to_string(Shown(book));
    }
    EXPECT_EQ(road, c.road);
    // Drops any value that was not drawn, so it cannot leak into the next case.
    engine::Random::source().ClearScript();
  }
}

TEST_F(SpriteAnimationTest, FlipBookDrawsItsIntervalAndFrameAtEachEnable) {
  SpriteRendererFrameAnimationController* book = FlipBook(4);
  book->_useRandomInitialWait = true;
  // The values are used in this order, so a change in the order of draws breaks the test. For the
  // frame, 0.99 × 4 = 3.96 is cut down to index 3.
  engine::Random::source().Script(
      {1.0f, 0.99f, 1.0f});  // interval 1 s, the last frame, a whole interval's wait
  book->gameObject()->SetActive(true);
  EXPECT_EQ(book->_timePerSprite, 1.0f);
  EXPECT_EQ(book->_currentFrameIndex, 3);
  EXPECT_EQ(Shown(book), 3);
  // The wait ends at 1 s and moves the book from 3 to 0; the next change would come at 2 s, so 1.5
  // s falls between the two.
  StepSeconds(1.5f, 0.25f);
  EXPECT_EQ(Shown(book), 0);  // wrapped after the wait
  book->set_enabled(false);
  // Two seconds are two whole intervals, so a routine that was still running would have moved on
  // from frame 0.
  StepSeconds(2.0f, 0.25f);
  EXPECT_EQ(Shown(book), 0);  // stopped while disabled
  EXPECT_EQ(book->runningRoutineCount(), 0u);
}

TEST_F(SpriteAnimationTest, FlipBookWithoutSpritesWarnsAndPlaysNothing) {
  SpriteRendererFrameAnimationController* book = FlipBook(0);
  book->gameObject()->SetActive(true);
  StepFrames(5, 0.25f);
  // The routine must not be left running: with no frames there is no index to wrap to.
  EXPECT_EQ(book->runningRoutineCount(), 0u);
  EXPECT_EQ(Problems(), "SpriteRendererFrameAnimationController on 'Torch' has no sprites; nothing plays.\n");
}

TEST_F(SpriteAnimationTest, AlphaPulsesInRealTimeKeepingTheColour) {
  engine::GameObject* go = Make("Glow");
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  sprite->set_color(engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
  auto* pulse = go->AddComponent<SpriteSineAlpha>();
  pulse->MySpriteRenderer = sprite;
  engine::Time::set_timeScale(0.0f);  // a pause does not stop it
  std::string road;
  for (float dt : {0.25f, 0.25f, 0.25f, 0.25f}) {
    Step(dt);
    road += (road.empty() ? "" : " ") + R(sprite->color().a);
  }
  // The values fit 0.3 + 0.2 × sin(2πt) with t in seconds: the peak of 0.5 at 0.25 s, the middle
  // at 0.5 s, the low of 0.1 at 0.75 s.
  EXPECT_EQ(road, "0.5 0.3 0.1 0.3");
  EXPECT_EQ(R(sprite->color().r) + " " + R(sprite->color().g) + " " + R(sprite->color().b), "0.2 0.4 0.6");
}

}  // namespace

// Grouped sprite recolouring: blend and landing, interrupted blends, editor actions, bad lists.
#include "components/tweens/MultipleSpriteColorTween.h"

#include <gtest/gtest.h>

#include "components/tweens/tests/TimedTweenTestSupport.h"

namespace {

// Builds a group of black sprites on a linear curve and reads their colours back as text, so one
// string comparison covers a whole blend. A run of n frames gives n + 1 samples: the colours
// before the first step, then those after each frame. A frame lasts 0.0625 s here, so a 0.25 s
// change takes four frames of 0.25 progress.
class MultipleSpriteColorTweenTest : public TimedTweenTest {
 protected:
  MultipleSpriteColorTween* MakeGroup(int sprites) {
    auto* group = Make("Group")->AddComponent<MultipleSpriteColorTween>();
    for (int i = 0; i < sprites; ++i) {
      auto* sprite = Make("Sprite" + std::to_string(i))->AddComponent<engine::SpriteRenderer>();
      sprite->set_color(engine::Color::black());
      group->SpriteRendererList.push_back(sprite);
    }
    group->ColorChangeCurve = Linear();
    return group;
  }
  static std::string Rgb(engine::Color c) { return Num(c.r) + "," + Num(c.g) + "," + Num(c.b); }
  // A destroyed sprite adds no text, so the number of colours in the result also tells how many
  // sprites are still alive.
  std::string AllColors(MultipleSpriteColorTween* group) {
    std::string out;
    for (const auto& sprite : group->SpriteRendererList)
      if (sprite) out += (out.empty() ? "" : "/") + Rgb(sprite->color());
    return out;
  }
};

TEST_F(MultipleSpriteColorTweenTest, BlendsEverySpriteAndLandsOnTheNewColour) {
  MultipleSpriteColorTween* group = MakeGroup(2);
  group->ChangeColor(engine::Color::white(), 0.25f);
  EXPECT_EQ(Samples([&] { return AllColors(group); }, 4),
            "0,0,0/0,0,0 0.25,0.25,0.25/0.25,0.25,0.25 0.5,0.5,0.5/0.5,0.5,0.5 0.75,0.75,0.75/0.75,0.75,0.75 "
            "1,1,1/1,1,1");
  EXPECT_EQ(Problems(), "");
}

TEST_F(MultipleSpriteColorTweenTest, ANewChangeStartsFromTheIntermediateColourAndReplacesTheOldOne) {
  MultipleSpriteColorTween* group = MakeGroup(2);
  group->ChangeColor(engine::Color::white(), 0.25f);
  StepFrames(2);  // halfway: grey 0.5
  // Two frames long, starting from grey 0.5: green falls 0.5, 0.25, 0 while red and blue already
  // stand at their goal.
  group->ChangeColor({0.5f, 0.0f, 0.5f, 1.0f}, 0.125f);
  // A count of 2 would mean the old blend still runs and competes for the same sprites.
  EXPECT_EQ(group->runningRoutineCount(), 1u);
  EXPECT_EQ(Samples([&] { return Rgb(group->SpriteRendererList[1]->color()); }, 2),
            "0.5,0.5,0.5 0.5,0.25,0.5 0.5,0,0.5");
}

TEST_F(MultipleSpriteColorTweenTest, EditorActionsCacheTheFirstColourAndReplayIt) {
  MultipleSpriteColorTween* group = MakeGroup(2);
  group->SpriteRendererList[0]->set_color(engine::Color::red());
  group->TestCacheColorsFromSprites();
  EXPECT_EQ(Rgb(group->TestColor), "1,0,0");
  // With no time to blend, the colour must land within the call; no frame is stepped before the
  // check.
  group->TestTime = 0.0f;
  group->TestChangeColors();
  EXPECT_EQ(AllColors(group), "1,0,0/1,0,0");
}

TEST_F(MultipleSpriteColorTweenTest, AnEmptyListWarnsAndADestroyedFirstSpriteIsSkipped) {
  MultipleSpriteColorTween* group = MakeGroup(0);
  group->ChangeColor(engine::Color::white(), 0.25f);
  EXPECT_EQ(Problems(),
            "MultipleSpriteColorTween - SpriteRendererList holds no sprite; nothing is recoloured\n");
  // Drops the expected warning so the last check sees only what the second group logs.
  log->Clear();

  group = MakeGroup(2);
  // White sets the surviving sprite apart from the black target and from the black first sprite,
  // so the samples prove that the blend starts from the live one.
  group->SpriteRendererList[1]->set_color(engine::Color::white());
  engine::Destroy(group->SpriteRendererList[0]->gameObject());
  Step();
  group->ChangeColor(engine::Color::black(), 0.125f);
  EXPECT_EQ(Samples([&] { return AllColors(group); }, 2), "1,1,1 0.5,0.5,0.5 0,0,0");
  EXPECT_EQ(Problems(), "");
}

TEST_F(MultipleSpriteColorTweenTest, AnUnsetCurveHoldsTheOldColourUntilTheEnd) {
  MultipleSpriteColorTween* group = MakeGroup(1);
  // Without a curve the middle frame still shows black, yet the last frame lands on the target.
  group->ColorChangeCurve = nullptr;
  group->ChangeColor(engine::Color::white(), 0.125f);
  EXPECT_EQ(Samples([&] { return AllColors(group); }, 2), "0,0,0 0,0,0 1,1,1");
}

}  // namespace

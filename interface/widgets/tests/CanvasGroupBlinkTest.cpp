// The phased blink: on and off times from the records, the whole duration, pauses, skipped
// records and restarts.
#include "interface/widgets/CanvasGroupBlink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/Format.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/CanvasGroup.h"

namespace {

constexpr float kDt = 1.0f / 64.0f;  // exact in binary, so every wait ends on a frame

class CanvasGroupBlinkTest : public engine::testing::EngineTest {
 protected:
  CanvasGroupBlink* MakeBlink(std::vector<BlinkData> records, float duration = 2.0f) {
    engine::GameObject* go = Make("Blink");
    auto* blink = go->AddComponent<CanvasGroupBlink>();
    blink->CanvasGroup = engine::Ref<engine::CanvasGroup>(go->AddComponent<engine::CanvasGroup>());
    blink->CanvasGroup->set_alpha(0.5f);
    blink->Duration = duration;
    blink->BlinkDataList = std::move(records);
    return blink;
  }

  // Alpha changes as "on@t" / "off@t", t in scaled seconds since `StartBlink`, over `seconds`.
  std::string Watch(CanvasGroupBlink* blink, float seconds) {
    Step(kDt);
    const float start = engine::Time::time();
    blink->StartBlink();
    std::string trace;
    float last = blink->CanvasGroup->alpha();
    const int frames = static_cast<int>(seconds / kDt);
    for (int i = 0; i < frames; ++i) {
      Step(kDt);
      const float alpha = blink->CanvasGroup->alpha();
      if (alpha == last) continue;
      last = alpha;
      trace += std::string(trace.empty() ? "" : " ") + (alpha == 1.0f ? "on@" : "off@") +
               engine::FormatNumber(engine::Time::time() - start, "0.###");
    }
    return trace;
  }
};

TEST_F(CanvasGroupBlinkTest, RecordsShareTheDurationIntoOnAndOffTimes) {
  struct Case {
    const char* name;
    std::vector<BlinkData> records;
    float delay;
    const char* trace;
  };
  const Case cases[] = {
      // Four blinks of 0.125 s on and 0.375 s off, 2 s in all (the next record starts at 2).
      {"four quarter blinks",
       {{1.0f, 4, 0.25f}, {0.5f, 1, 1.0f}},
       0.0f,
       "on@0.016 off@0.141 on@0.516 off@0.641 on@1.016 off@1.141 on@1.516 off@1.641 on@2.016 off@3.016"},
      {"a record without blinks is skipped",
       {{1.0f, 0, 0.5f}, {0.5f, 2, 0.5f}},
       0.0f,
       "on@0.016 off@0.266 on@0.516 off@0.766"},
      {"the delay comes first", {{0.5f, 1, 0.5f}}, 0.25f, "on@0.25 off@0.75"},
  };
  for (const Case& c : cases) {
    CanvasGroupBlink* blink = MakeBlink(c.records);
    blink->DelayBeforeBlink = c.delay;
    EXPECT_EQ(Watch(blink, 4.0f), c.trace) << c.name;
    EXPECT_EQ(blink->CanvasGroup->alpha(), 0.0f) << c.name << ": ends invisible";
  }
  EXPECT_EQ(Problems(), "");
}

TEST_F(CanvasGroupBlinkTest, APauseHoldsTheBlink) {
  CanvasGroupBlink* blink = MakeBlink({{1.0f, 4, 0.25f}});
  Step(kDt);
  blink->StartBlink();
  Step(kDt);
  ASSERT_EQ(blink->CanvasGroup->alpha(), 1.0f);
  engine::Time::set_timeScale(0.0f);
  StepFrames(100, kDt);
  EXPECT_EQ(blink->CanvasGroup->alpha(), 1.0f);
  engine::Time::set_timeScale(1.0f);
  StepFrames(7, kDt);
  EXPECT_EQ(blink->CanvasGroup->alpha(), 1.0f);
  Step(kDt);  // 0.125 s of scaled time since it went on
  EXPECT_EQ(blink->CanvasGroup->alpha(), 0.0f);
}

TEST_F(CanvasGroupBlinkTest, ASecondStartBeginsAgainAndStopLeavesTheAlpha) {
  CanvasGroupBlink* blink = MakeBlink({{1.0f, 4, 0.25f}});
  Watch(blink, 0.25f);  // in the first off time
  ASSERT_EQ(blink->CanvasGroup->alpha(), 0.0f);
  // A single run from the restart: the first blink's times again.
  EXPECT_EQ(Watch(blink, 0.6f), "on@0.016 off@0.141 on@0.516");
  blink->StopBlink();
  StepFrames(64, kDt);
  EXPECT_EQ(blink->CanvasGroup->alpha(), 1.0f);
}

TEST_F(CanvasGroupBlinkTest, DurationAndVisibilityByHand) {
  CanvasGroupBlink* blink = MakeBlink({{1.0f, 1, 0.5f}});
  blink->SetDuration(0.5f);
  EXPECT_EQ(Watch(blink, 1.0f), "on@0.016 off@0.266");
  blink->SetGroupVisible(true);
  EXPECT_EQ(blink->CanvasGroup->alpha(), 1.0f);
  blink->SetGroupVisible(false);
  EXPECT_EQ(blink->CanvasGroup->alpha(), 0.0f);
}

}  // namespace

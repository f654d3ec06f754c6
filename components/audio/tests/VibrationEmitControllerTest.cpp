// VibrationEmitController and VibrationEmitInvoker: the ID table, the global interval in game
// time (paused time stands still), unknown IDs using up the slot, and the invoker's forwarding.
#include "components/audio/VibrationEmitController.h"

#include <gtest/gtest.h>

#include <string>

#include "components/audio/VibrationEmitInvoker.h"
#include "components/audio/tests/AudioTestSupport.h"
#include "engine/runtime/Time.h"

namespace {

class VibrationEmitControllerTest : public audio_testing::AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    manager = Make("Vibration")->AddComponent<VibrationManager>();
    controller = Make("Emit")->AddComponent<VibrationEmitController>();
    controller->VibrationDataList.resize(3);
    controller->VibrationDataList[0].ID = "hit";
    controller->VibrationDataList[0].HapticType = HapticPreset::HeavyImpact;
    controller->VibrationDataList[1].ID = "win";
    controller->VibrationDataList[1].HapticType = HapticPreset::Success;
    controller->VibrationDataList[2].ID = "hit";  // a later entry of the same ID never counts
    controller->VibrationDataList[2].HapticType = HapticPreset::Selection;
    Step(0.5f);
  }
  VibrationManager* manager = nullptr;
  VibrationEmitController* controller = nullptr;
};

TEST_F(VibrationEmitControllerTest, IDsPlayTheFirstEntrysTypeAndUnknownIDsNothing) {
  VibrationEmitController::Vibrate("hit");
  VibrationEmitController::Vibrate("win");
  VibrationEmitController::Vibrate("nothing");
  VibrationEmitController::Vibrate(HapticPreset::RigidImpact);
  EXPECT_EQ(Haptics(), "Preset:6 Preset:1 Preset:7");
  manager->CanUseVibration = false;
  VibrationEmitController::Vibrate("hit");
  EXPECT_EQ(Haptics(), "");
  EXPECT_EQ(Problems(), "");
}

struct IntervalCase {
  const char* name;
  float gap;        // frame length between the two requests, seconds
  float timeScale;  // during the gap
  bool firstKnown;  // the first request has a table entry
  const char* sent;
};

// An interval of 0.125 s, exact in binary, so that "exactly apart" is exact.
const IntervalCase kIntervalCases[] = {
    {"within the interval: once", 0.0625f, 1.0f, true, "Preset:6"},
    {"exactly the interval apart: twice", 0.125f, 1.0f, true, "Preset:6 Preset:1"},
    {"past the interval: twice", 0.1875f, 1.0f, true, "Preset:6 Preset:1"},
    {"paused game time stands still: once", 1.0f, 0.0f, true, "Preset:6"},
    {"an unknown ID uses up the slot", 0.0625f, 1.0f, false, ""},
};

TEST_F(VibrationEmitControllerTest, TheGlobalIntervalLimitsRequestsInGameTime) {
  for (const IntervalCase& c : kIntervalCases) {
    SCOPED_TRACE(c.name);
    Restart();
    SetUp();
    controller->UseGlobalTimeLimitBetweenVibrations = true;
    controller->GlobalTimeLimitBetweenVibrations = 0.125f;
    VibrationEmitController::Vibrate(c.firstKnown ? "hit" : "nothing");
    engine::Time::set_timeScale(c.timeScale);
    Step(c.gap);
    VibrationEmitController::Vibrate("win");
    EXPECT_EQ(Haptics(), c.sent);
  }
}

TEST_F(VibrationEmitControllerTest, TheFirstRequestPassesHoweverLongTheInterval) {
  controller->UseGlobalTimeLimitBetweenVibrations = true;
  controller->GlobalTimeLimitBetweenVibrations = 5.0f;  // more than the game time so far
  EXPECT_TRUE(controller->CanVibrate());
  EXPECT_FALSE(controller->CanVibrate());
  Step(5.0f);
  EXPECT_TRUE(controller->CanVibrate());
}

TEST_F(VibrationEmitControllerTest, WithoutAControllerTypesStillVibrateAndIDsDoNot) {
  engine::DestroyImmediate(controller->gameObject());
  VibrationEmitController::Vibrate("hit");
  VibrationEmitController::Vibrate(HapticPreset::Warning);
  EXPECT_EQ(Haptics(), "Preset:2");
  EXPECT_EQ(Problems(), "");
}

TEST_F(VibrationEmitControllerTest, TheInvokerAsksByIDOrByType) {
  auto* invoker = Make("Invoker")->AddComponent<VibrationEmitInvoker>();
  invoker->ID = "win";
  invoker->Vibrate();
  invoker->UseID = false;
  invoker->Vibrate();  // its type: light impact
  invoker->Vibrate(std::string("hit"));
  invoker->Vibrate(HapticPreset::Failure);
  EXPECT_EQ(Haptics(), "Preset:1 Preset:4 Preset:6 Preset:3");
}

}  // namespace

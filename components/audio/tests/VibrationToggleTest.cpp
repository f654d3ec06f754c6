// VibrationToggle: shows the switch without writing it, then every change of the toggle sets and
// saves the switch.
#include "components/audio/VibrationToggle.h"

#include <gtest/gtest.h>

#include "components/audio/VibrationManager.h"
#include "components/audio/tests/AudioTestSupport.h"
#include "engine/haptics/Haptics.h"
#include "engine/object/Destroy.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Toggle.h"

namespace {

// Drives a UI toggle that has a VibrationToggle beside it and checks that toggle, manager and
// stored switch agree. Tests that need a manager make it before MakeToggle(), whose Step() runs
// Start, where the toggle takes over the switch. After that, changes of the toggle travel through
// the manager to the preferences.
class VibrationToggleTest : public audio_testing::AudioTest {
 protected:
  engine::Toggle* MakeToggle() {
    engine::GameObject* go = Make("Vibrate");
    auto* toggle = go->AddComponent<engine::Toggle>();
    go->AddComponent<VibrationToggle>();
    Step();  // Start
    return toggle;
  }
};

TEST_F(VibrationToggleTest, ShowsTheSwitchWithoutWritingAndSavesEveryChange) {
  engine::Prefs::SetInt("PPKey_CanUseVibration", 0);
  VibrationManager* manager = Make("Vibration")->AddComponent<VibrationManager>();
  // Empties the journal, which holds the SetInt above, so that later reads show just the toggle's
  // writes.
  Written();
  engine::Toggle* toggle = MakeToggle();
  EXPECT_FALSE(toggle->isOn());
  // Showing the switch must not come back as a change, or a write would appear here.
  EXPECT_EQ(Written(), "");
  toggle->set_isOn(true);
  EXPECT_TRUE(manager->CanUseVibration);
  toggle->set_isOn(false);
  EXPECT_FALSE(manager->CanUseVibration);
  EXPECT_EQ(Written(), "PPKey_CanUseVibration=1 PPKey_CanUseVibration=0");
  EXPECT_EQ(Problems(), "");
}

TEST_F(VibrationToggleTest, SwitchingOffStopsARunningContinuousHaptic) {
  VibrationManager* manager = Make("Vibration")->AddComponent<VibrationManager>();
  engine::Toggle* toggle = MakeToggle();
  // Setting an already-off toggle to off would be no change, and the test would prove nothing.
  ASSERT_TRUE(toggle->isOn());
  manager->VibrateContinuous(1.0f, 1.0f, 5.0f, HapticPreset::HeavyImpact);
  toggle->set_isOn(false);
  EXPECT_FALSE(engine::Haptics::isContinuousPlaying());
  EXPECT_FALSE(manager->IsVibratingContinuous());
  EXPECT_EQ(Written(), "PPKey_CanUseVibration=0");
}

TEST_F(VibrationToggleTest, ADestroyedToggleComponentStopsWriting) {
  Make("Vibration")->AddComponent<VibrationManager>();
  engine::Toggle* toggle = MakeToggle();
  engine::DestroyImmediate(toggle->gameObject()->GetComponent<VibrationToggle>());
  // The Toggle outlives the component, so a listener left behind would still write 0 on the next
  // change.
  EXPECT_EQ(toggle->onValueChanged.listenerCount(), 0);
  toggle->set_isOn(false);
  EXPECT_EQ(Written(), "");
}

TEST_F(VibrationToggleTest, WithoutManagerOrToggleNothingBreaks) {
  engine::Toggle* toggle = MakeToggle();
  // Flipping whatever is shown guarantees a change, here with no manager to receive it.
  toggle->set_isOn(!toggle->isOn());
  EXPECT_EQ(Written(), "");
  Make("Bare")->AddComponent<VibrationToggle>();
  Step();
  EXPECT_EQ(Problems(), "VibrationToggle - no Toggle is set; vibration cannot be switched here\n");
}

}  // namespace

// VibrationManager: the stored switch (first run, stored, corrupt), what switching writes, and
// every request kind passing through the engine's haptics only while the switch is on.
#include "components/audio/VibrationManager.h"

#include <gtest/gtest.h>

#include "components/audio/tests/AudioTestSupport.h"
#include "engine/object/Destroy.h"
#include "engine/prefs/Prefs.h"

namespace {

using engine::Prefs;

// Checks the vibration switch kept in the preferences and the haptic requests that depend on it.
// Tests wake a VibrationManager, drive it and compare text logs: Written() for preference writes,
// Haptics() for what reached the haptics and Problems() for what was logged. Reading Haptics()
// also empties it, so an expectation covers just the calls since the previous read and the reads
// must keep their order. Saved preferences outlive Restart(), so one test can reload what it
// stored.
class VibrationManagerTest : public audio_testing::AudioTest {
 protected:
  VibrationManager* MakeVibration() { return Make("Vibration")->AddComponent<VibrationManager>(); }
};

struct LoadCase {
  const char* name;
  // Runs after the preferences are emptied, so an empty body means a missing key. It is a plain
  // function pointer: the lambdas in the table cannot capture anything.
  void (*store)();
  bool on;
  const char* problems;
};

// The row with 2 shows that a non-zero number is not enough for on. A value of another type is not
// converted: 0.0 and "off" both leave vibration on, with a warning.
const LoadCase kLoadCases[] = {
    {"first run: on", [] {}, true, ""},
    {"stored 1: on", [] { Prefs::SetInt("PPKey_CanUseVibration", 1); }, true, ""},
    {"stored 0: off", [] { Prefs::SetInt("PPKey_CanUseVibration", 0); }, false, ""},
    {"stored 2 reads as off", [] { Prefs::SetInt("PPKey_CanUseVibration", 2); }, false, ""},
    {"a float falls back to on", [] { Prefs::SetFloat("PPKey_CanUseVibration", 0.0f); }, true,
     "VibrationManager - the saved switch under \"PPKey_CanUseVibration\" is not a whole number; vibration "
     "stays "
     "on\n"},
    {"text falls back to on", [] { Prefs::SetString("PPKey_CanUseVibration", "off"); }, true,
     "VibrationManager - the saved switch under \"PPKey_CanUseVibration\" is not a whole number; vibration "
     "stays "
     "on\n"},
};

TEST_F(VibrationManagerTest, WakingLoadsTheSwitchAndWritesNothing) {
  for (const LoadCase& c : kLoadCases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Without this, a key stored by the previous row could still be there when the next one loads.
    Prefs::DeleteAll();
    c.store();
    // The row's own store counts as a write too; clearing here leaves just what waking itself
    // writes or logs.
    rt->prefs().ClearJournal();
    log->Clear();
    VibrationManager* manager = MakeVibration();
    EXPECT_EQ(manager->CanUseVibration, c.on);
    EXPECT_EQ(Written(), "");
    EXPECT_EQ(Problems(), c.problems);
  }
}

TEST_F(VibrationManagerTest, SwitchingSavesAndSurvivesARestart) {
  VibrationManager* manager = MakeVibration();
  manager->SetCanUseVibration(false);
  manager->SetCanUseVibration(true);
  manager->SetCanUseVibration(false);
  // The first run starts on, so false, true, false are three real changes, and each is written at
  // once.
  EXPECT_EQ(Written(), "PPKey_CanUseVibration=0 PPKey_CanUseVibration=1 PPKey_CanUseVibration=0");
  ASSERT_TRUE(Prefs::Save());
  Restart();
  // Only a reloaded 0 can give off here; a lost key would fall back to the first-run value, on.
  EXPECT_FALSE(MakeVibration()->CanUseVibration);
}

TEST_F(VibrationManagerTest, EveryRequestKindReachesTheHapticsOnlyWhileOn) {
  VibrationManager* manager = MakeVibration();
  manager->Vibrate(HapticPreset::MediumImpact);
  manager->VibrateWarning();
  manager->VibrateAdvancedHapticPattern("{\"p\":1}", {0, 50, 100}, {0, 255, 0}, HapticPreset::HeavyImpact);
  manager->VibrateContinuous(0.5f, 1.0f, 2.0f, HapticPreset::SoftImpact);
  EXPECT_TRUE(manager->IsVibratingContinuous());
  manager->StopVibrateContinous();
  manager->StopVibrateContinous();  // already stopped here: nothing more
  // The trailing number is the preset: MediumImpact shows as 5, the warning as 2, and the pattern
  // and the continuous haptic carry theirs last, 6 and 8. The second stop adds no entry.
  EXPECT_EQ(Haptics(), "Preset:5 Preset:2 Pattern:{\"p\":1}:0,50,100:0,255,0:-1:6 Continuous:0.5,1,2:8 Stop");

  manager->CanUseVibration = false;
  manager->Vibrate(HapticPreset::MediumImpact);
  manager->VibrateWarning();
  manager->VibrateAdvancedHapticPattern("{}", {0, 50}, {0, 255}, HapticPreset::HeavyImpact);
  manager->VibrateContinuous(0.5f, 1.0f, 2.0f, HapticPreset::SoftImpact);
  EXPECT_FALSE(manager->IsVibratingContinuous());
  EXPECT_EQ(Haptics(), "");
  EXPECT_EQ(Problems(), "");
}

TEST_F(VibrationManagerTest, SwitchingOffStopsARunningContinuousHapticStartedHere) {
  VibrationManager* manager = MakeVibration();
  manager->VibrateContinuous(1.0f, 0.5f, 10.0f, HapticPreset::LightImpact);
  manager->SetCanUseVibration(false);
  EXPECT_EQ(Haptics(), "Continuous:1,0.5,10:4 Stop");
  EXPECT_FALSE(manager->IsVibratingContinuous());
  EXPECT_FALSE(engine::Haptics::isContinuousPlaying());
  // Nothing runs any more: neither switching off again nor a stop sends anything.
  manager->SetCanUseVibration(false);
  manager->StopVibrateContinous();
  EXPECT_EQ(Haptics(), "");
}

TEST_F(VibrationManagerTest, AStopEndsTheContinuousHapticWhateverTheSwitch) {
  VibrationManager* manager = MakeVibration();
  manager->VibrateContinuous(1.0f, 0.5f, 10.0f, HapticPreset::LightImpact);
  // Drops the start entry, so that the check below sees the stop alone.
  Haptics();
  // The switch written directly (as designers' bindings may do) leaves the haptic running until a stop.
  manager->CanUseVibration = false;
  EXPECT_TRUE(engine::Haptics::isContinuousPlaying());
  manager->StopVibrateContinous();
  EXPECT_EQ(Haptics(), "Stop");
  EXPECT_FALSE(manager->IsVibratingContinuous());
}

TEST_F(VibrationManagerTest, BadPatternsAndPresetsFromDataAreRefusedByTheHapticsNotPlayed) {
  VibrationManager* manager = MakeVibration();
  // Two times against one amplitude: the lengths must match for a pattern to be played.
  manager->VibrateAdvancedHapticPattern("{}", {0, 50}, {255}, HapticPreset::Failure);
  manager->Vibrate(static_cast<HapticPreset>(42));
  EXPECT_NE(Problems(), "");
  // Kept in a string because a second read would come back empty and both searches would pass for
  // nothing.
  const std::string sent = Haptics();
  EXPECT_EQ(sent.find("Pattern"), std::string::npos);
  EXPECT_EQ(sent.find("Preset:42"), std::string::npos);
}

TEST_F(VibrationManagerTest, InstanceIsFoundByTypeAndCanBeSet) {
  EXPECT_FALSE(VibrationManager::Instance());
  VibrationManager* first = MakeVibration();
  EXPECT_EQ(VibrationManager::Instance().get(), first);
  engine::GameObject* spare = Make("Spare");
  spare->SetActive(false);
  VibrationManager* second = spare->AddComponent<VibrationManager>();
  VibrationManager::set_Instance(second);
  EXPECT_EQ(VibrationManager::Instance().get(), second);
  VibrationManager::set_Instance(nullptr);
  EXPECT_EQ(VibrationManager::Instance().get(), first);  // searched again
  // The second manager still exists on its inactive object, yet the search now finds nothing:
  // inactive objects do not count.
  engine::DestroyImmediate(first->gameObject());
  EXPECT_FALSE(VibrationManager::Instance());
}

}  // namespace

// The settings panel and its sound and vibration toggles: clicks open and close the panel with
// their events, the toggles flip the managers' stored switches and mirror them, and a missing
// manager is reported once.
#include "interface/hud/GameplaySettingsView.h"

#include <gtest/gtest.h>

#include <string>

#include "components/audio/AudioManager.h"
#include "components/audio/VibrationManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "interface/hud/GameplaySettingsVibrationView.h"
#include "interface/hud/GameplaySettingsVolumeView.h"

namespace {

using engine::testing::Trace;
using engine::testing::TraceText;

// Presses real buttons on small hand-built scenes and checks what the settings panel and the two
// toggles show, raise and store. The helpers turn the results into short strings: Images() tells
// which of two images is enabled, and Writes() lists the values stored under one key. Event order
// is read from the trace. The toggle tests clear the preference journal after start-up, so that
// what they count comes from the clicks alone.
class GameplaySettingsViewTest : public engine::testing::EngineTest {
 protected:
  engine::Button* MakeButton(const std::string& name, engine::Transform* parent = nullptr) {
    engine::GameObject* go = Make(name, parent);
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Button>();
  }
  engine::Image* MakeImage(const std::string& name) { return Make(name)->AddComponent<engine::Image>(); }

  // The stored writes of `key` since the journal was last cleared, joined by spaces.
  std::string Writes(const std::string& key) {
    std::string out;
    for (const auto& e : rt->prefs().journal()) {
      // Other journal entries, such as saves, and writes to other keys are skipped, so muting and
      // unmuting reads as "0 1".
      if (e.kind != engine::PrefsJournalEntry::Set || e.key != key) continue;
      if (!out.empty()) out += ' ';
      out += e.value;
    }
    return out;
  }
  // "on"/"off" of two images.
  static std::string Images(const engine::Image* on, const engine::Image* off) {
    // Both sides are always printed, so two images enabled together would show as "on/off" and
    // fail the comparison.
    return std::string(on->enabled() ? "on" : "-") + "/" + (off->enabled() ? "off" : "-");
  }
};

TEST_F(GameplaySettingsViewTest, TwoClicksOpenAndCloseThePanelAndSettingOpenAgainRaisesAgain) {
  auto* view = Make("Settings")->AddComponent<GameplaySettingsView>();
  view->SettingsButton = engine::Ref<engine::Button>(MakeButton("Button"));
  engine::Image* opened = MakeImage("Opened");
  engine::Image* closed = MakeImage("Closed");
  view->SettingsImageOpened = engine::Ref<engine::Image>(opened);
  view->SettingsImageClosed = engine::Ref<engine::Image>(closed);
  engine::GameObject* panel = Make("Panel");
  view->Canvas = engine::Ref<engine::Canvas>(panel->AddComponent<engine::Canvas>());
  view->IsOpened = true;  // the panel starts closed whatever the scene says
  view->OnOpen.AddListener([] { Trace("open"); });
  view->OnClose.AddListener([] { Trace("close"); });
  // The listeners are already attached here, so an event raised while the view starts would also
  // land in the trace.
  Step();
  EXPECT_FALSE(view->IsOpened);
  EXPECT_EQ(Images(opened, closed), "-/off");
  EXPECT_FALSE(panel->activeSelf());

  view->SettingsButton->Press();
  EXPECT_TRUE(view->IsOpened);
  EXPECT_EQ(Images(opened, closed), "on/-");
  EXPECT_TRUE(panel->activeSelf());
  view->SettingsButton->Press();
  EXPECT_EQ(Images(opened, closed), "-/off");
  EXPECT_FALSE(panel->activeSelf());
  // No leading "close": putting the panel into its closed state at start raises no event.
  EXPECT_EQ(TraceText(true), "open close");

  view->SetIsOpened(true);
  view->SetIsOpened(true);
  view->SetIsOpened(false);
  // The second call with the same value raises OnOpen again, so listeners must cope with being
  // told twice.
  EXPECT_EQ(TraceText(true), "open open close");
  EXPECT_EQ(Problems(), "");
}

TEST_F(GameplaySettingsViewTest, TheSoundToggleFlipsTheStoredSwitchAndMirrorsIt) {
  engine::GameObject* audio = Make("Audio");
  audio->AddComponent<AudioManager>();
  engine::GameObject* toggle = Make("Sound");
  // The object stays inactive until the images and the label are assigned, so the view does not
  // start without them.
  toggle->SetActive(false);
  // Made before the view is added, because the view already has its button right after
  // AddComponent, even on an inactive object.
  engine::Button* button = MakeButton("Button", toggle->transform());
  auto* view = toggle->AddComponent<GameplaySettingsVolumeView>();
  EXPECT_EQ(view->VolumeButton.get(), button);  // the first button of the object or its children
  engine::Image* on = MakeImage("On");
  engine::Image* off = MakeImage("Off");
  view->VolumeImageOn = engine::Ref<engine::Image>(on);
  view->VolumeImageOff = engine::Ref<engine::Image>(off);
  view->VolumeText = engine::Ref<engine::RichText>(Make("Label")->AddComponent<engine::RichText>());
  toggle->SetActive(true);
  Step();
  // Drops whatever start-up wrote, so the writes checked below belong to the presses.
  rt->prefs().ClearJournal();
  EXPECT_EQ(view->VolumeText->text(), "Sound ON");
  EXPECT_EQ(Images(on, off), "on/-");

  button->Press();
  EXPECT_EQ(view->VolumeText->text(), "Sound OFF");
  EXPECT_EQ(Images(on, off), "-/off");
  // The manager's own state is checked as well as the label, since a view that merely changed its
  // text would pass the other checks.
  EXPECT_FALSE(AudioManager::Instance()->IsUnmuted());
  button->Press();
  EXPECT_EQ(view->VolumeText->text(), "Sound ON");
  EXPECT_EQ(Writes("PPKey_IsUnmuted"), "0 1");
  EXPECT_EQ(engine::Prefs::GetInt("PPKey_IsUnmuted"), 1);
  // Scenes wire the sound toggle's handler by the name it carries.
  ASSERT_TRUE(engine::TypeRegistry::InvokeMethod(view, "OnVibrationClicked"));
  // The third flip: ON after two presses, so the call by name must turn it OFF.
  EXPECT_EQ(view->VolumeText->text(), "Sound OFF");
  EXPECT_EQ(Problems(), "");
}

TEST_F(GameplaySettingsViewTest, TheVibrationToggleFlipsTheStoredSwitchAndMirrorsIt) {
  Make("Haptics")->AddComponent<VibrationManager>();
  engine::GameObject* toggle = Make("Vibration");
  toggle->SetActive(false);
  engine::Button* button = MakeButton("Button", toggle->transform());
  auto* view = toggle->AddComponent<GameplaySettingsVibrationView>();
  EXPECT_EQ(view->VibrationButton.get(), button);
  // Just the label is assigned here, no images, and the view still has to work without reporting a
  // problem.
  view->VibrationText = engine::Ref<engine::RichText>(Make("Label")->AddComponent<engine::RichText>());
  toggle->SetActive(true);
  Step();
  rt->prefs().ClearJournal();
  EXPECT_EQ(view->VibrationText->text(), "Vibration ON");
  button->Press();
  EXPECT_EQ(view->VibrationText->text(), "Vibration OFF");
  button->Press();
  EXPECT_EQ(view->VibrationText->text(), "Vibration ON");
  // The first press stores 0 for off and the second stores 1 for on, one write per press.
  EXPECT_EQ(Writes("PPKey_CanUseVibration"), "0 1");
  EXPECT_EQ(Problems(), "");
}

TEST_F(GameplaySettingsViewTest, AToggleWithoutItsManagerReportsOnceAndChangesNothing) {
  engine::GameObject* toggle = Make("Sound");
  engine::Button* button = MakeButton("Button", toggle->transform());
  toggle->AddComponent<GameplaySettingsVolumeView>();
  // The first report comes from this step, when the view tries to update its display without a
  // manager.
  Step();
  button->Press();
  button->Press();
  // Two presses give one click report: a report is made once per skipped operation, so UpdateUI
  // and OnVibrationClicked have a line each.
  EXPECT_EQ(Problems(),
            "No AudioManager in the scene; GameplaySettingsVolumeView.UpdateUI skipped\n"
            "No AudioManager in the scene; GameplaySettingsVolumeView.OnVibrationClicked skipped\n");
  // Without the manager the press must not store a value by itself, so the key does not even
  // exist.
  EXPECT_FALSE(engine::Prefs::HasKey("PPKey_IsUnmuted"));
}

}  // namespace

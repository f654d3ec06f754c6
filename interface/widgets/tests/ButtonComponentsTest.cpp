// The button, pointer, key and dropdown components: press effects (released outside the
// button too), the toggle's waking and clicks, the pointer-down relay, the key combination and
// the dropdown filled in list order.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/data/DataFile.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/tests/UiTestSupport.h"
#include "interface/widgets/ButtonPressActivateEffect.h"
#include "interface/widgets/ButtonPressOffsetEffect.h"
#include "interface/widgets/ButtonToggleController.h"
#include "interface/widgets/DropdownSetup.h"
#include "interface/widgets/FPSDisplayUI.h"
#include "interface/widgets/KeyboardOstrelEventTrigger.h"
#include "interface/widgets/PointerDownHandler.h"

namespace {

using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

// Screen points for the presses. The second lies 1100 higher, far more than the button's height of
// 120, so it misses the button.
constexpr Vector2 kButton(540, 400);
constexpr Vector2 kElsewhere(540, 1500);

// Gives each test a canvas with one button under an event system. Listeners append words to the
// events string, so one comparison checks which events came, how often and in what order.
class ButtonComponentsTest : public engine::testing::UiTest {
 public:
  engine::Canvas* canvas = nullptr;
  engine::Image* image = nullptr;
  engine::Button* button = nullptr;
  std::string events;

  ButtonComponentsTest() {
    MakeEventSystem();
    canvas = MakeCanvas("Canvas");
    image = MakeImage("Button", canvas->transform(), kButton, Vector2(300, 120));
    button = image->gameObject()->AddComponent<engine::Button>();
  }
  // Presses the button and moves away in the next frame; releases one frame later.
  void PressAndReleaseOutside(int& pressFrame) {
    // The press is set for the coming frame, so nothing happens until the test steps: one Step
    // reaches the press, and two more reach the move and the release.
    pressFrame = input().Now() + 1;
    input().PressAt(pressFrame, kButton);
    input().MoveAt(pressFrame + 1, kElsewhere);
    input().ReleaseAt(pressFrame + 2);
  }
};

TEST_F(ButtonComponentsTest, ActivateEffectSwapsItsObjectsWhilePressed) {
  engine::GameObject* pressed = Make("Pressed", image->transform());
  engine::GameObject* released = Make("Released", image->transform());
  released->SetActive(false);  // the scene's states are replaced when the effect wakes
  // Switched off while the component is added, so that it wakes only after its two objects are
  // set.
  image->gameObject()->SetActive(false);
  auto* effect = image->gameObject()->AddComponent<ButtonPressActivateEffect>();
  effect->_pressedObject = engine::Ref<engine::GameObject>(pressed);
  effect->_releasedObject = engine::Ref<engine::GameObject>(released);
  image->gameObject()->SetActive(true);
  // Both states are the reverse of what the scene had, which shows that waking applies the
  // released look.
  EXPECT_FALSE(pressed->activeSelf());
  EXPECT_TRUE(released->activeSelf());
  int f = 0;
  PressAndReleaseOutside(f);
  // Runs the press frame alone; the move and the release are still to come.
  Step();
  EXPECT_TRUE(pressed->activeSelf());
  EXPECT_FALSE(released->activeSelf());
  StepFrames(2);  // released over another place: the pressed object still hears it
  EXPECT_FALSE(pressed->activeSelf());
  EXPECT_TRUE(released->activeSelf());
}

TEST_F(ButtonComponentsTest, OffsetEffectMovesThePictureAndPutsItBackWhenReleasedOutside) {
  // Added to an active object and given no fields, so what is checked next comes from the
  // component itself.
  auto* effect = image->gameObject()->AddComponent<ButtonPressOffsetEffect>();
  // The reset action took the button and the rectangle of its target picture.
  EXPECT_EQ(effect->_button.get(), button);
  EXPECT_EQ(effect->_targetOffsetTransform.get(), image->rectTransform());
  const Vector3 start = image->transform()->localPosition();
  EXPECT_EQ(effect->_initialLocalPosition, start);
  button->set_interactable(false);  // the effect follows the pointer all the same
  int f = 0;
  PressAndReleaseOutside(f);
  Step();
  // The test sets no offset, so the 10 units down are the effect's default.
  EXPECT_EQ(image->transform()->localPosition(), start + Vector3(0, -10, 0));
  // Covers the move away and the release; the picture must return to the exact start, not just
  // near it.
  StepFrames(2);
  EXPECT_EQ(image->transform()->localPosition(), start);
}

// One row of the toggle table: the two stored flags, then the expected event log and object states
// after waking and after one click.
struct ToggleCase {
  const char* name;
  bool initialIsActive;
  bool isActive;
  // Each listener adds a space after its word, so the expected logs end with a space too.
  std::string afterWake;
  std::string objectsAfterWake;  // active object, inactive object: "1" on, "0" off
  std::string afterClick;
  std::string objectsAfterClick;
};
// Makes GoogleTest show the row's name in its messages instead of the raw bytes of the struct.
void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }

class ButtonComponentsToggles : public ButtonComponentsTest,
                                public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ButtonComponentsToggles, WakeThenClick) {
  const ToggleCase& c = GetParam();
  engine::GameObject* on = Make("On", image->transform());
  engine::GameObject* off = Make("Off", image->transform());  // both on, as the scene left them
  // Off until the flags, objects and listeners are in place; otherwise the toggle would wake with
  // its defaults and the log would miss the first events.
  image->gameObject()->SetActive(false);
  auto* toggle = image->gameObject()->AddComponent<ButtonToggleController>();
  // The test never sets the button, so the component must have found it on its own object.
  EXPECT_EQ(toggle->_button.get(), button);
  toggle->_initialIsActive = c.initialIsActive;
  toggle->_isActive = c.isActive;
  toggle->_activeObject = engine::Ref<engine::GameObject>(on);
  toggle->_inactiveObject = engine::Ref<engine::GameObject>(off);
  toggle->OnSetActive.AddListener([this] { events += "Active "; });
  toggle->OnSetInactive.AddListener([this] { events += "Inactive "; });
  toggle->OnSetActiveValue.AddListener(
      [this](bool v) { events += std::string("Value(") + (v ? "true" : "false") + ") "; });
  // Reads the objects each time it is called, so the same lambda serves after waking and after the
  // click.
  auto objects = [&] { return std::string(on->activeSelf() ? "1" : "0") + (off->activeSelf() ? "1" : "0"); };
  image->gameObject()->SetActive(true);
  EXPECT_EQ(events, c.afterWake);
  EXPECT_EQ(objects(), c.objectsAfterWake);
  // Emptied so that the second comparison sees only what the click raised.
  events.clear();
  Tap(kButton);
  EXPECT_EQ(events, c.afterClick);
  EXPECT_EQ(objects(), c.objectsAfterClick);
}

// The flags are initialIsActive, then isActive. Waking acts only when they differ. In the second
// row they are equal, so no event comes and both objects stay on ("11"); the click then turns the
// toggle inactive, giving "01".
const ToggleCase kToggleCases[] = {
    {"WakingInactiveSwitchesAndAnnounces", false, true, "Inactive Value(false) ", "01", "Active Value(true) ",
     "10"},
    {"WakingWithBothFlagsTrueChangesNothing", true, true, "", "11", "Inactive Value(false) ", "01"},
    {"WakingActiveFromAStoredInactive", true, false, "Active Value(true) ", "10", "Inactive Value(false) ",
     "01"},
};
// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonComponentsToggles, ::testing::ValuesIn(kToggleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonComponentsTest, WritingTheSameStateRaisesNothing) {
  // The object is active, so the toggle wakes here, before the listeners are added, and its waking
  // cannot reach the log.
  auto* toggle = image->gameObject()->AddComponent<ButtonToggleController>();
  toggle->OnSetActive.AddListener([this] { events += "Active "; });
  toggle->OnSetInactive.AddListener([this] { events += "Inactive "; });
  // The toggle is active by default, so both of these calls write the state it already has.
  toggle->SetActive();
  toggle->SetActiveValue(true);
  EXPECT_EQ(events, "");
  toggle->SetInactive();
  // The second call repeats the state and adds nothing. The toggle after it goes back to active,
  // so the log holds one word for each real change.
  toggle->SetInactive();
  toggle->ToggleActive();
  EXPECT_EQ(events, "Inactive Active ");
  EXPECT_TRUE(toggle->IsActive());
}

TEST_F(ButtonComponentsTest, PointerDownRelaysEveryPress) {
  auto* relay = image->gameObject()->AddComponent<PointerDownHandler>();
  relay->OnPointerDownEvent.AddListener([this] { events += "down "; });
  Tap(kButton);
  // The tap elsewhere must add nothing: three taps leave two words in the log.
  Tap(kElsewhere);
  Tap(kButton);
  EXPECT_EQ(events, "down down ");
}

TEST_F(ButtonComponentsTest, AShortcutFiresOnlyInTheFrameItsKeyGoesDownWithTheModifierHeld) {
  auto* shortcut = Make("Shortcut")->AddComponent<KeyboardOstrelEventTrigger>();
  shortcut->_keyCodePressed = KeyCode::C;
  shortcut->_keyCodeDownList = {KeyCode::LeftShift};
  shortcut->OnTriggered.AddListener([this] { events += "C "; });
  // Plan from frame f: C goes down alone, C goes up, Shift goes down, C goes down again. Only the
  // fourth frame has both the new press and the modifier.
  const int f = input().Now() + 1;
  input().KeyDownAt(f, KeyCode::C);  // C alone
  input().KeyUpAt(f + 1, KeyCode::C);
  input().KeyDownAt(f + 2, KeyCode::LeftShift);
  input().KeyDownAt(f + 3, KeyCode::C);  // Shift held, C goes down
  // Reaches f + 3. One entry proves that C alone at f did not fire.
  StepFrames(4);
  EXPECT_EQ(events, "C ");
  // Neither key is released, so an entry added here would mean that holding the keys repeats the
  // shortcut.
  StepFrames(5);  // both held in later frames
  EXPECT_EQ(events, "C ");
}

TEST_F(ButtonComponentsTest, AShortcutWithoutModifiersIsTheKeyAlone) {
  auto* shortcut = Make("Shortcut")->AddComponent<KeyboardOstrelEventTrigger>();
  // The key is left at its default, and the modifier list is left as it came.
  EXPECT_EQ(shortcut->_keyCodePressed, KeyCode::Space);
  shortcut->OnTriggered.AddListener([this] { events += "Space "; });
  input().KeyDown(KeyCode::Space);
  // The key stays down for all three frames but counts once, in the frame it went down.
  StepFrames(3);
  EXPECT_EQ(events, "Space ");
}

TEST_F(ButtonComponentsTest, DropdownOptionsInListOrderReplaceTheOldOnes) {
  auto* dropdownImage = MakeImage("Dropdown", canvas->transform(), Vector2(540, 1000), Vector2(300, 80));
  auto* dropdown = dropdownImage->gameObject()->AddComponent<engine::Dropdown>();
  // An option that must be gone after the setup; if the new ones were merely appended, there would
  // be four.
  dropdown->AddOptions(std::vector<std::string>{"old"});
  auto* flag = engine::CreateAsset<engine::Sprite>("Flag");
  // Keeps the setup asleep until its dropdown and entries are filled in.
  dropdownImage->gameObject()->SetActive(false);
  auto* setup = dropdownImage->gameObject()->AddComponent<DropdownSetup>();
  setup->Dropdown = engine::Ref<engine::Dropdown>(dropdown);
  for (const char* text : {"Easy", "Normal", "Hard"}) {
    auto entry = std::make_shared<DropdownData>();
    entry->Text = text;
    setup->DropdownDataList.push_back(entry);
  }
  // Only the middle entry gets a sprite, so the checks can tell whether pictures stay with their
  // own texts.
  setup->DropdownDataList[1]->Sprite = engine::Ref<engine::Sprite>(flag);
  dropdownImage->gameObject()->SetActive(true);
  // Still the one old option: enabling the object does not fill the list, the first frame after it
  // does.
  EXPECT_EQ(dropdown->options().size(), 1u);  // filled when it starts
  Step();
  ASSERT_EQ(dropdown->options().size(), 3u);
  EXPECT_EQ(dropdown->options()[0].text, "Easy");
  EXPECT_EQ(dropdown->options()[1].text, "Normal");
  EXPECT_EQ(dropdown->options()[1].image.get(), flag);
  EXPECT_EQ(dropdown->options()[2].text, "Hard");
  // An entry without a sprite gives an option without a picture.
  EXPECT_FALSE(dropdown->options()[0].image);
}

TEST_F(ButtonComponentsTest, WithoutSetupInStartTheDropdownIsLeftAlone) {
  auto* dropdown = MakeImage("Dropdown", canvas->transform(), Vector2(540, 1000), Vector2(300, 80))
                       ->gameObject()
                       ->AddComponent<engine::Dropdown>();
  dropdown->AddOptions(std::vector<std::string>{"old"});
  auto* setup = dropdown->gameObject()->AddComponent<DropdownSetup>();
  setup->Dropdown = engine::Ref<engine::Dropdown>(dropdown);
  // Must be set before the first Step, because the setup would otherwise run in that frame.
  setup->SetupInStart = false;
  Step();
  EXPECT_EQ(dropdown->options().size(), 1u);
  // The entry list is empty, so a call by hand still clears the old option and leaves none.
  setup->Setup();
  EXPECT_EQ(dropdown->options().size(), 0u);
}

// Keys are named in data: the shortcut's key and modifiers, and the frame-rate display's toggle.
class KeyFieldsFromDataTest : public engine::testing::EngineTest {};

TEST_F(KeyFieldsFromDataTest, ShortcutAndDisplayKeysComeByName) {
  // The build list holds one scene whose loader creates the objects from the JSON text, so the
  // fields pass through the same by-name reading as stored data.
  engine::SceneManager::SetBuildList({{"Keys",
                                       [] {
                                         engine::DataFile::LoadSceneText(
                                             R"({"objects": [
          {"name": "Shortcut", "components": [{"type": "KeyboardOstrelEventTrigger", "fields": {
            "_keyCodePressed": "S", "_keyCodeDownList": ["LeftControl", "LeftShift"]}}]},
          {"name": "Display", "components": [{"type": "FPSDisplayUI", "fields": {"ToggleKey": "F9"}}]}]})",
                                             "keys.json", engine::SceneManager::GetActiveScene());
                                       },
                                       ""}});
  // Index 0 is the only entry of the list set above; the objects can be looked up right after this
  // call.
  engine::SceneManager::LoadSceneImmediate(0);
  auto* shortcut = engine::GameObject::Find("Shortcut")->GetComponent<KeyboardOstrelEventTrigger>();
  // S differs from the default key, Space, so this passes only if the name was read from the data.
  EXPECT_EQ(shortcut->_keyCodePressed, engine::KeyCode::S);
  EXPECT_EQ(shortcut->_keyCodeDownList,
            (std::vector<engine::KeyCode>{engine::KeyCode::LeftControl, engine::KeyCode::LeftShift}));
  EXPECT_EQ(engine::GameObject::Find("Display")->GetComponent<FPSDisplayUI>()->ToggleKey, engine::KeyCode::F9);
  // An empty string means that loading reported no problem, such as a key name it could not read.
  EXPECT_EQ(Problems(), "");
}

}  // namespace

// The player name: the first run's default, typing in either of two fields (plain and rich)
// mirrored into the other and written at every change, a restart, and the sample scene.
#include "interface/hud/PlayerNameManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/data/DataFile.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/RichTextInputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/tests/UiTestSupport.h"

namespace {

using engine::Vector2;

// Drives PlayerNameManager with simulated taps and keys, and checks that the name stays the same
// in the manager, both input fields and the stored preferences. The fixture builds the scene in
// code and records two histories: `announced` collects the change events, and Writes() reads the
// preference journal. Comparing whole histories catches a doubled or missing update that the final
// text would hide. The sample tests load the scene file instead and queue their input by frame
// number.
constexpr Vector2 kPlainField(540, 1440);  // the top half of the screen
constexpr Vector2 kRichField(540, 480);    // the bottom half

class PlayerNameManagerTest : public engine::testing::UiTest {
 public:
  PlayerNameManager* manager = nullptr;
  engine::InputField* plain = nullptr;
  engine::RichTextInputField* rich = nullptr;
  std::string announced;

  // The scene of the sample: an event system, a canvas, the two fields and the manager.
  void Build() {
    MakeEventSystem();
    auto* canvas = MakeCanvas("Canvas");
    // Centred on the tap point: 960 high around y 1440 covers 960 to 1920, and the other field
    // covers 0 to 960, so the two do not overlap and a tap reaches one field.
    auto* top = MakeImage("Plain", canvas->transform(), kPlainField, Vector2(1080, 960));
    auto* plainLabel = MakeRect("Text", top->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})
                           ->gameObject()
                           ->AddComponent<engine::Text>();
    // The label lies over the field's image; without this it would be a target for the tap itself.
    plainLabel->set_raycastTarget(false);
    plain = top->gameObject()->AddComponent<engine::InputField>();
    plain->set_textComponent(plainLabel);
    auto* bottom = MakeImage("Rich", canvas->transform(), kRichField, Vector2(1080, 960));
    auto* richLabel = MakeRect("Text", bottom->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})
                          ->gameObject()
                          ->AddComponent<engine::RichText>();
    richLabel->set_raycastTarget(false);
    rich = bottom->gameObject()->AddComponent<engine::RichTextInputField>();
    rich->set_richTextComponent(richLabel);
    manager = Make("PlayerNameManager")->AddComponent<PlayerNameManager>();
    // Assigned after AddComponent but before the first Step, so the manager finds its fields when
    // it starts.
    manager->PlayerNameInputField = engine::Ref<engine::InputField>(plain);
    manager->PlayerNameInputField_Glyphon = engine::Ref<engine::RichTextInputField>(rich);
    manager->OnPlayerNameChanged.AddListener([this](const std::string& n) { announced += "[" + n + "]"; },
                                             ListenerKey::Address(this, 1));
  }
  // The writes of "PlayerName" since the journal was last cleared, "=value" each; "save" for a flush.
  std::string Writes() const {
    std::string out;
    for (const engine::PrefsJournalEntry& e : rt->prefs().journal()) {
      // Saves are listed too, so an unexpected flush shows up as "save" between the values.
      if (e.kind == engine::PrefsJournalEntry::Save) out += " save";
      if (e.kind == engine::PrefsJournalEntry::Set && e.key == "PlayerName") out += " =" + e.value;
    }
    // Each entry begins with a space, so the first character is cut off, unless there are no
    // entries at all.
    return out.empty() ? out : out.substr(1);
  }
  // The listener writes to `announced`, a member of this class that is destroyed before the base
  // class's members. Ending the runtime here means that nothing raised during its teardown can
  // reach a dead string.
  ~PlayerNameManagerTest() override { rt.reset(); }
};

TEST_F(PlayerNameManagerTest, FirstRunShowsAndWritesPlayer) {
  Build();
  Step();
  EXPECT_EQ(manager->PlayerName, "Player");
  EXPECT_EQ(plain->text(), "Player");
  EXPECT_EQ(rich->text(), "Player");
  EXPECT_EQ(rich->richTextComponent()->text(), "Player");
  EXPECT_EQ(engine::Prefs::GetString("PlayerName", "none"), "Player");
  // Loading announces once, and each field given the name echoes it once; then nothing changes.
  EXPECT_EQ(announced, "[Player][Player][Player]");
  // One write per announcement, even though the value is the same each time, and no save among
  // them.
  EXPECT_EQ(Writes(), "=Player =Player =Player");
  EXPECT_EQ(PlayerNameManager::Instance().get(), manager);
  EXPECT_EQ(Problems(), "");
}

struct TypingCase {
  const char* name;
  Vector2 tap;
};
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class PlayerNameTyping : public PlayerNameManagerTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(PlayerNameTyping, EachKeystrokeIsMirroredAndWrittenWithoutAFlush) {
  Build();
  Step();
  // The tap gives the field the focus, and typing then goes on at the end of the name: "Player"
  // and "A" make "PlayerA".
  Tap(GetParam().tap);
  announced.clear();
  rt->prefs().ClearJournal();
  input().Type("Ad");
  Step();
  // Per character: the typed field's change, then the other field's echo of the same name.
  EXPECT_EQ(announced, "[PlayerA][PlayerA][PlayerAd][PlayerAd]");
  EXPECT_EQ(Writes(), "=PlayerA =PlayerA =PlayerAd =PlayerAd");
  EXPECT_EQ(plain->text(), "PlayerAd");
  EXPECT_EQ(rich->text(), "PlayerAd");
  // The key is pressed and not released in this test. One frame later a single letter is gone, and
  // the three further frames must not delete another, so the history grows by just one pair of
  // writes.
  input().KeyDown(engine::KeyCode::Backspace);
  StepFrames(1);
  EXPECT_EQ(manager->PlayerName, "PlayerA");
  StepFrames(3);
  EXPECT_EQ(Writes(), "=PlayerA =PlayerA =PlayerAd =PlayerAd =PlayerA =PlayerA");
  EXPECT_EQ(Problems(), "");
}

const TypingCase kTypingCases[] = {
    {"InThePlainField", kPlainField},
    {"InTheRichField", kRichField},
};
INSTANTIATE_TEST_SUITE_P(Fields, PlayerNameTyping, ::testing::ValuesIn(kTypingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerNameManagerTest, AnyNameIsAcceptedTheEmptyOneIncluded) {
  Build();
  Step();
  manager->SetPlayerName("");
  EXPECT_EQ(plain->text(), "");
  EXPECT_EQ(rich->text(), "");
  EXPECT_EQ(engine::Prefs::GetString("PlayerName", "none"), "");
  // Spaces at the ends, markup and a non-ASCII letter must come back unchanged: the name is
  // neither trimmed nor stripped of its tags.
  manager->SetPlayerName("  <b>Zoë</b> ");
  EXPECT_EQ(plain->text(), "  <b>Zoë</b> ");
  EXPECT_EQ(engine::Prefs::GetString("PlayerName", "none"), "  <b>Zoë</b> ");
}

TEST_F(PlayerNameManagerTest, ARestartRestoresTheSavedName) {
  Build();
  Step();
  Tap(kRichField);
  input().Type("Ada");
  Step();
  rt->SetPaused(true);  // the runtime saves the store at a pause
  Step();
  Restart();
  // The scene is built again after the restart, which also points `manager`, `plain` and `rich` at
  // the new run's objects.
  Build();
  Step();
  // A lost save would show here as the first run's default, "Player".
  EXPECT_EQ(manager->PlayerName, "PlayerAda");
  EXPECT_EQ(plain->text(), "PlayerAda");
  EXPECT_EQ(rich->text(), "PlayerAda");
}

TEST_F(PlayerNameManagerTest, OneFieldAloneIsEnough) {
  Build();
  // Just the manager's reference is cleared. The field itself stays in the scene, so its unchanged
  // text shows that the manager reaches fields through its references alone.
  manager->PlayerNameInputField = nullptr;
  Step();
  EXPECT_EQ(plain->text(), "");
  EXPECT_EQ(rich->text(), "Player");
  EXPECT_EQ(Problems(), "");
}

// The sample scene, stepped as `scene_runner scenes/samples/PlayerName.json --frames 20` with and
// without `--tap 540,1440@5 --type Ada@8`.
class PlayerNameSample : public engine::testing::UiTest {
 public:
  void Run(bool typing) {
    engine::SceneManager::SetBuildList({{"PlayerName",
                                         [] {
                                           engine::DataFile::LoadSceneFile(
                                               "scenes/samples/PlayerName.json",
                                               engine::SceneManager::GetActiveScene());
                                         },
                                         ""}});
    // The input is queued by frame before the scene loads: press at 5, release at 6 to complete
    // the tap, and type at 8, when the field has the focus. The 20 frames stepped below cover all
    // of it.
    if (typing) {
      input().PressAt(5, kPlainField);
      input().ReleaseAt(6);
      input().TypeAt(8, "Ada");
    }
    engine::SceneManager::LoadSceneImmediate(0);
    StepFrames(20);
  }
};

TEST_F(PlayerNameSample, FirstRunWritesPlayer) {
  Run(false);
  EXPECT_EQ(engine::Prefs::GetString("PlayerName", "none"), "Player");
  EXPECT_EQ(Problems(), "");
}

TEST_F(PlayerNameSample, TypingIntoTheTopFieldAppendsToTheName) {
  Run(true);
  EXPECT_EQ(engine::Prefs::GetString("PlayerName", "none"), "PlayerAda");
  // Stops the test here when no manager is found, since the next line dereferences it.
  ASSERT_TRUE(PlayerNameManager::Instance());
  // The typing went into the plain field, so the rich field holds this text only if the change was
  // mirrored.
  EXPECT_EQ(PlayerNameManager::Instance()->PlayerNameInputField_Glyphon->text(), "PlayerAda");
  EXPECT_EQ(Problems(), "");
}

}  // namespace

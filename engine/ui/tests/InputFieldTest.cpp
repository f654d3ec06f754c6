// Input fields: selection by the pointer, typing through the input model, validation,
// the character limit, and the end of an edit.
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/tests/UiTestSupport.h"

namespace {

using engine::CharacterValidation;
using engine::KeyCode;
using engine::Vector2;

// Types into one input field through scripted input and checks the text, its label and the
// notifications. Listeners write "change:" and "end:" entries into `log`, so one string shows
// which events came and in what order. A field must be focused, by a tap or by ActivateInputField,
// before typed characters reach it; each Step then delivers what was queued.
class InputFieldTest : public engine::testing::UiTest {
 protected:
  InputFieldTest() {
    es = MakeEventSystem();
    auto* canvas = MakeCanvas("Canvas");
    auto* background = MakeImage("Name", canvas->transform(), Vector2(540, 960), Vector2(600, 80));
    auto* labelRect = MakeRect("Text", background->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    label = labelRect->gameObject()->AddComponent<engine::Text>();
    // The label fills the field, so it gives up raycasts and leaves taps to the background that
    // carries the input field.
    label->set_raycastTarget(false);
    field = background->gameObject()->AddComponent<engine::InputField>();
    field->set_textComponent(label);
    field->onValueChanged.AddListener([this](const std::string& t) { log += "change:" + t + " "; });
    field->onEndEdit.AddListener([this](const std::string& t) { log += "end:" + t + " "; });
  }
  // Tearing the scene down ends a running edit, whose listener writes `log`: tear down first.
  ~InputFieldTest() override { rt.reset(); }
  engine::EventSystem* es;
  engine::Text* label;
  engine::InputField* field;
  std::string log;
};

TEST_F(InputFieldTest, SelectTypeDeselectEndsTheEditOnce) {
  Tap(Vector2(540, 960));
  EXPECT_TRUE(field->isFocused());
  // Both characters arrive in one step but are applied one by one, so the log shows "a" and then
  // "ab".
  input().Type("ab");
  Step();
  input().KeyDown(KeyCode::Backspace);
  Step();
  input().Type("c");
  Step();
  EXPECT_EQ(field->text(), "ac");
  EXPECT_EQ(label->text(), "ac");
  Tap(Vector2(50, 50));  // press elsewhere: deselects
  EXPECT_FALSE(field->isFocused());
  // Leaving the field adds a single end entry with the final text.
  EXPECT_EQ(log, "change:a change:ab change:a change:ac end:ac ");
}

TEST_F(InputFieldTest, TypingIsIgnoredUntilSelected) {
  input().Type("x");
  Step();
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(log, "");
}

TEST_F(InputFieldTest, ReturnEndsTheEditAndEscapeRestores) {
  // Set silently, so the log starts with the first typed character.
  field->SetTextWithoutNotify("old");
  Tap(Vector2(540, 960));
  input().Type("!");
  Step();
  input().KeyDown(KeyCode::Return);
  Step();
  EXPECT_FALSE(field->isFocused());
  Tap(Vector2(540, 960));  // focus again (still selected)
  EXPECT_TRUE(field->isFocused());
  input().Type("?");
  Step();
  // Escape goes back to the text at the start of this edit, "old!", not to the first "old". The
  // restore counts as a change, and the edit then ends with the restored text.
  input().KeyDown(KeyCode::Escape);
  Step();
  EXPECT_EQ(field->text(), "old!");
  EXPECT_EQ(log, "change:old! end:old! change:old!? change:old! end:old! ");
}

struct ValidationCase {
  const char* name;
  CharacterValidation validation;
  // 0 means no limit, as the first rows show.
  int limit;
  const char* typed;
  const char* result;
};

// For "-12-3a.4" the leading minus and the digits pass, while the second minus, the letter and the
// point are dropped, which leaves "-1234". In "3.1.4-" the second point and the late minus go. The
// accented letters take two bytes each in UTF-8, so a limit of 3 keeps six bytes.
const ValidationCase kValidation[] = {
    {"anything", CharacterValidation::None, 0, "a-1.b é", "a-1.b é"},
    {"integer keeps digits and a leading minus", CharacterValidation::Integer, 0, "-12-3a.4", "-1234"},
    {"decimal takes one point", CharacterValidation::Decimal, 0, "3.1.4-", "3.14"},
    {"alphanumeric", CharacterValidation::Alphanumeric, 0, "ab_1 C!", "ab1C"},
    {"limit counts characters, not bytes", CharacterValidation::None, 3, "éèêë", "éèê"},
};

TEST_F(InputFieldTest, TypedCharactersAreFilteredByTheValidation) {
  for (const auto& c : kValidation) {
    SCOPED_TRACE(c.name);
    // The field is shared by all rows, so the text of the previous row is cleared before the rules
    // change.
    field->SetTextWithoutNotify("");
    field->set_characterValidation(c.validation);
    field->set_characterLimit(c.limit);
    field->ActivateInputField();
    input().Type(c.typed);
    Step();
    EXPECT_EQ(field->text(), c.result);
  }
}

TEST_F(InputFieldTest, SettingTextFiltersAndNotifiesOnlyOnChange) {
  field->set_characterValidation(CharacterValidation::Integer);
  // Filtered to "123" and announced once. Setting "123" next is no change, and the silent "7"
  // updates the label without a log entry.
  field->set_text("12x3");
  field->set_text("123");
  field->SetTextWithoutNotify("7");
  EXPECT_EQ(field->text(), "7");
  EXPECT_EQ(label->text(), "7");
  EXPECT_EQ(log, "change:123 ");
}

TEST_F(InputFieldTest, ListenerEndingTheEditStopsTyping) {
  // Runs after the fixture's own listener, so "change:x" is logged before the edit ends.
  field->onValueChanged.AddListener([this](const std::string&) { field->DeactivateInputField(); });
  field->ActivateInputField();
  // The edit ends while "x" is being handled, so "y" and "z" of the same step are dropped.
  input().Type("xyz");
  Step();
  EXPECT_EQ(field->text(), "x");
  EXPECT_EQ(log, "change:x end:x ");
}

}  // namespace

// The rich-text input field: typing, code changes and validation show in its rich label,
// with the plain field's events; a label set later shows the current text.
#include "engine/ui/RichTextInputField.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/tests/UiTestSupport.h"

namespace {

using engine::Vector2;

// The fixture builds a field whose label and placeholder both stretch over its background image,
// and records the field's events in order as one string.
class RichTextInputFieldTest : public engine::testing::UiTest {
 protected:
  RichTextInputFieldTest() {
    MakeEventSystem();
    auto* canvas = MakeCanvas("Canvas");
    auto* background = MakeImage("Name", canvas->transform(), Vector2(540, 960), Vector2(600, 80));
    auto* labelRect = MakeRect("Text", background->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    label = labelRect->gameObject()->AddComponent<engine::RichText>();
    // The label covers the background, so it is kept out of raycasts; otherwise it could take the
    // tap meant for the object that carries the field. The placeholder is treated the same way.
    label->set_raycastTarget(false);
    auto* placeholderRect =
        MakeRect("Placeholder", background->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    placeholder = placeholderRect->gameObject()->AddComponent<engine::RichText>();
    placeholder->set_raycastTarget(false);
    field = background->gameObject()->AddComponent<engine::RichTextInputField>();
    field->set_richTextComponent(label);
    field->set_placeholder(placeholder);
    field->onValueChanged.AddListener([this](const std::string& t) { events += "change:" + t + " "; });
    field->onEndEdit.AddListener([this](const std::string& t) { events += "end:" + t + " "; });
  }
  // Tearing the scene down ends a running edit, whose listener writes `events`: tear down first.
  ~RichTextInputFieldTest() override { rt.reset(); }
  engine::RichText* label;
  engine::RichText* placeholder;
  engine::RichTextInputField* field;
  // As a member of this class it is destroyed before the base class's own members, which is why
  // the destructor above resets the scene explicitly.
  std::string events;
};

TEST_F(RichTextInputFieldTest, TypingShowsInTheRichLabel) {
  EXPECT_TRUE(placeholder->enabled());
  // The tap lands on the centre of the background, and typing needs the focus it gives.
  Tap(Vector2(540, 960));
  ASSERT_TRUE(field->isFocused());
  input().Type("Ada");
  Step();
  EXPECT_EQ(label->text(), "Ada");
  EXPECT_FALSE(placeholder->enabled());
  input().KeyDown(engine::KeyCode::Backspace);
  Step();
  EXPECT_EQ(label->text(), "Ad");
  input().KeyDown(engine::KeyCode::Return);
  Step();
  // The three characters arrive in one Step() yet raise one change each. Backspace adds a change
  // of its own, and Return ends the edit with the final text.
  EXPECT_EQ(events, "change:A change:Ad change:Ada change:Ad end:Ad ");
  EXPECT_EQ(Problems(), "");
}

TEST_F(RichTextInputFieldTest, CodeChangesShowWithOrWithoutNotifying) {
  field->set_text("one");
  EXPECT_EQ(label->text(), "one");
  // The label updates just as it does with set_text(), but no event is raised, so the log at the
  // end holds just the first change.
  field->SetTextWithoutNotify("two");
  EXPECT_EQ(label->text(), "two");
  field->SetTextWithoutNotify("");
  EXPECT_EQ(label->text(), "");
  // Emptying the text from code brings the placeholder back, without focus or a frame step.
  EXPECT_TRUE(placeholder->enabled());
  EXPECT_EQ(events, "change:one ");
}

TEST_F(RichTextInputFieldTest, ValidationFiltersWhatTheLabelShows) {
  field->set_characterValidation(engine::CharacterValidation::Integer);
  field->set_text("4x2");
  // The letter is dropped and the digits around it are kept, rather than the whole text being
  // refused. The stored text is filtered too, not just the label.
  EXPECT_EQ(field->text(), "42");
  EXPECT_EQ(label->text(), "42");
}

TEST_F(RichTextInputFieldTest, ALabelSetLaterShowsTheCurrentTextAndAPlainLabelToo) {
  // Without a rich label the field still stores its text, and the detached label is left
  // untouched.
  field->set_richTextComponent(nullptr);
  field->set_text("later");
  EXPECT_EQ(label->text(), "");
  // Attaching a label copies the current text into it at once, with no further change to the text
  // needed.
  field->set_richTextComponent(label);
  EXPECT_EQ(label->text(), "later");
  auto* plain = MakeRect("Plain", field->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})
                    ->gameObject()
                    ->AddComponent<engine::Text>();
  // The plain label is served alongside the rich one and doesn't replace it.
  field->set_textComponent(plain);
  field->set_text("both");
  EXPECT_EQ(plain->text(), "both");
  EXPECT_EQ(label->text(), "both");
}

}  // namespace

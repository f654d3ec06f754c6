// The hexadecimal colour field: parsing typed texts, the background's verdict, the rewrite on
// deselect, and the colour property view's user change and reset.
#include <gtest/gtest.h>

#include "interface/devtools/tests/DevToolsTestSupport.h"

namespace {

using devtest::PointerDown;
using devtest::Prop;

// Checks how a hexadecimal colour field turns text into a colour and back. In the first four tests
// MakeField builds the input, its background and a separate swatch, and fills the fixture's
// pointers, which are null until then. The tests set the text or call the field directly, then
// read back the text, the stored colour and the background. The last test instead reaches a field
// through the options view built for a colour property.
class ColorInputFieldTest : public devtest::MenuTest {
 protected:
  ColorInputField* MakeField() {
    engine::GameObject* o = Make("Field");
    input = o->AddComponent<engine::InputField>();
    bg = o->AddComponent<engine::Image>();
    swatch = Make("Swatch")->AddComponent<engine::Image>();
    o->SetActive(false);  // wake once the references are in place
    field = o->AddComponent<ColorInputField>();
    field->InputField = engine::Ref<engine::InputField>(input);
    field->InputFieldBGImage = engine::Ref<engine::Image>(bg);
    field->ImageToColor = engine::Ref<engine::Image>(swatch);
    // Each announced colour goes to the trace as RRGGBBAA, so a test can see events as well as the
    // final state.
    field->OnColorChanged.AddListener(
        [](const engine::Color& c) { engine::testing::Trace(engine::ColorUtility::ToHtmlStringRGBA(c)); },
        ListenerKey::Address(this));
    o->SetActive(true);
    return field;
  }
  engine::InputField* input = nullptr;
  engine::Image* bg = nullptr;
  engine::Image* swatch = nullptr;
  ColorInputField* field = nullptr;
};

TEST_F(ColorInputFieldTest, WakingWritesTheCurrentColourAndRestrictsTheField) {
  MakeField();
  EXPECT_EQ(input->text(), "FFFFFF");
  EXPECT_EQ(input->characterValidation(), engine::CharacterValidation::Alphanumeric);
  // The listener was added before waking, so the starting colour is announced too. The trace has
  // eight digits where the text has six.
  EXPECT_EQ(engine::testing::TraceText(), "FFFFFFFF");
}

TEST_F(ColorInputFieldTest, TypedTextsParseAsHexColoursOrTurnTheBackgroundRed) {
  MakeField();
  struct Case {
    const char* typed;
    bool ok;
    const char* colour;  // the stored colour afterwards, RRGGBBAA
  };
  // The order matters, because a rejected text must keep the colour of the last accepted one, here
  // 12AB3480. Short forms double each digit: f0a gives FF, 00, AA with alpha FF, and f0a8 adds
  // alpha 88.
  const Case cases[] = {
      {"f0a", true, "FF00AAFF"},      {"f0a8", true, "FF00AA88"}, {"12ab34", true, "12AB34FF"},
      {"12ab3480", true, "12AB3480"}, {"g", false, "12AB3480"},   {"12345", false, "12AB3480"},
      {"", false, "12AB3480"},        {"red", false, "12AB3480"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    input->set_text(c.typed);
    EXPECT_EQ(engine::ColorUtility::ToHtmlStringRGBA(field->CurrentColor), c.colour);
    EXPECT_EQ(bg->color(), c.ok ? field->OkColor : field->NotOkColor);
    if (c.ok) {
      EXPECT_EQ(engine::ColorUtility::ToHtmlStringRGBA(swatch->color()), c.colour);
    }
  }
  EXPECT_EQ(Problems(), "");
}

TEST_F(ColorInputFieldTest, DeselectRewritesTheTextAsSixDigitsWithFullAlpha) {
  MakeField();
  engine::BaseEventData e;
  input->set_text("ff00aa80");
  EXPECT_EQ(engine::ColorUtility::ToHtmlStringRGBA(field->CurrentColor), "FF00AA80");
  // The rewritten text has no alpha digits, so the typed alpha 80 is lost and the stored colour
  // becomes opaque.
  field->OnDeselect(e);
  EXPECT_EQ(input->text(), "FF00AA");
  EXPECT_EQ(engine::ColorUtility::ToHtmlStringRGBA(field->CurrentColor), "FF00AAFF");
  // An invalid text goes back to the last valid colour.
  input->set_text("zz");
  field->OnSelect(e);
  // Selecting must not repair the text; only leaving the field does.
  EXPECT_EQ(input->text(), "zz");
  field->OnDeselect(e);
  EXPECT_EQ(input->text(), "FF00AA");
  EXPECT_EQ(bg->color(), field->OkColor);
}

TEST_F(ColorInputFieldTest, ExternalColoursAreClampedAndDropTheirAlpha) {
  MakeField();
  // Red 2 is clamped to 1 (FF) and green -1 to 0 (00). Blue 0.5 is 127.5 of 255 and becomes 80.
  // Alpha 0.25 is replaced by FF.
  field->SetCurrentColorExternal(engine::Color(2.0f, -1.0f, 0.5f, 0.25f));
  EXPECT_EQ(input->text(), "FF0080");
  EXPECT_EQ(engine::ColorUtility::ToHtmlStringRGBA(field->CurrentColor), "FF0080FF");
}

TEST_F(ColorInputFieldTest, TheColourViewStoresTypedColoursAndResetsToTheDefault) {
  auto tint = Prop<DevOpsColor>("Tint", engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 1));
  Feature("Look", {tint});
  Build();
  auto* v = ViewIn<DeveloperOptionsPropertyViewColor>("Look");
  ASSERT_NE(v, nullptr);
  // The view starts from the property's current value, red, and not from its default, blue.
  EXPECT_EQ(v->ColorInputField->InputField->text(), "FF0000");
  int changes = 0;
  v->OnCurrentValueChanged.AddListener([&changes] { ++changes; }, ListenerKey::Address(&changes));
  v->ColorInputField->InputField->set_text("0f0");
  EXPECT_EQ(engine::ColorUtility::ToHtmlStringRGBA(tint->CurrentValue), "00FF00FF");
  EXPECT_EQ(changes, 1);
  PointerDown(v->ResetButton.get());
  EXPECT_EQ(v->ColorInputField->InputField->text(), "0000FF");
  EXPECT_EQ(engine::ColorUtility::ToHtmlStringRGBA(tint->CurrentValue), "0000FFFF");
  // A reset counts as one change, although it alters both the property and the text.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(Problems(), "");
}

}  // namespace

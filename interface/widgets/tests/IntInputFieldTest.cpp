// The whole-number field in [1, 10]: valid and invalid texts (the 32-bit edge included), typing,
// leaving the field with an invalid text, and a failing listener.
#include "interface/widgets/IntInputField.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/tests/UiTestSupport.h"

namespace {

using engine::Vector2;

// The fixture sets no colours on the widget, so these are the tints it gives by default.
const engine::Color kOk(0, 1, 0, 1);
const engine::Color kNotOk(1, 0, 0, 1);

// Each test starts with an awake field showing 5 in the range [1, 10].
class IntInputFieldTest : public engine::testing::UiTest {
 public:
  engine::Image* background = nullptr;
  engine::InputField* field = nullptr;
  engine::Text* preview = nullptr;
  IntInputField* number = nullptr;
  // Holds each raised value followed by a space, so one comparison checks the values, their order
  // and their count.
  std::string raised;

  IntInputFieldTest() {
    MakeEventSystem();
    auto* canvas = MakeCanvas("Canvas");
    background = MakeImage("Number", canvas->transform(), Vector2(540, 960), Vector2(600, 100));
    preview = MakeRect("Preview", canvas->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {})
                  ->gameObject()
                  ->AddComponent<engine::Text>();
    // Set up while inactive, so it wakes with its range.
    background->gameObject()->SetActive(false);
    field = background->gameObject()->AddComponent<engine::InputField>();
    number = background->gameObject()->AddComponent<IntInputField>();
    number->InputField = engine::Ref<engine::InputField>(field);
    number->InputFieldBGImage = engine::Ref<engine::Image>(background);
    number->TextToPreview = engine::Ref<engine::Text>(preview);
    number->MinValue = 1;
    number->MaxValue = 10;
    number->CurrentNumber = 5;
    // The 1 in the key keeps this listener apart from the throwing one that a later test adds
    // under 2.
    number->OnValueChanged.AddListener([this](int v) { raised += std::to_string(v) + " "; },
                                       ListenerKey::Address(this, 1));
    // Waking raises "5 " at once, which is why most tests clear `raised` before they act.
    background->gameObject()->SetActive(true);
  }
  // The listener captures this fixture. A destructor's body runs before the members are destroyed,
  // so resetting the runtime here lets anything raised during its teardown still find `raised`
  // alive.
  ~IntInputFieldTest() override { rt.reset(); }
};

TEST_F(IntInputFieldTest, WakingWritesTheNumberAndTakesIntegersOnly) {
  EXPECT_EQ(field->characterValidation(), engine::CharacterValidation::Integer);
  EXPECT_EQ(field->text(), "5");
  EXPECT_EQ(preview->text(), "5");
  EXPECT_EQ(background->color(), kOk);
  EXPECT_EQ(raised, "5 ");
}

// `number`, `tint` and `raised` are the state expected after `text` is set. A refused text leaves
// the number at the fixture's 5 and raises nothing.
struct TextCase {
  const char* name;
  std::string text;
  int number;
  engine::Color tint;
  std::string raised;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class IntInputFieldTexts : public IntInputFieldTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(IntInputFieldTexts, ValidTextsApplyInvalidOnesOnlyTint) {
  const TextCase& c = GetParam();
  raised.clear();
  field->set_text(c.text);
  EXPECT_EQ(number->CurrentNumber, c.number);
  // The preview follows the accepted number, not the typed text: after "12" it still shows "5".
  EXPECT_EQ(preview->text(), std::to_string(c.number));
  EXPECT_EQ(background->color(), c.tint);
  EXPECT_EQ(raised, c.raised);
  // A refused text is ordinary input, so it must not log a problem either.
  EXPECT_EQ(Problems(), "");
}

// 2147483648 is one more than the largest 32-bit int, so it must be refused rather than wrapped to
// a negative number. The lone minus and the empty text are states a user passes through while
// typing.
const TextCase kTexts[] = {
    {"SevenIsValid", "7", 7, kOk, "7 "},
    {"TheBoundsAreInclusive", "10", 10, kOk, "10 "},
    {"TheLowerBound", "1", 1, kOk, "1 "},
    {"TwelveIsAboveTheRange", "12", 5, kNotOk, ""},
    {"ZeroIsBelowTheRange", "0", 5, kNotOk, ""},
    {"NegativeIsBelowTheRange", "-3", 5, kNotOk, ""},
    {"BeyondThirtyTwoBitsIsInvalid", "2147483648", 5, kNotOk, ""},
    {"ALoneMinusIsInvalid", "-", 5, kNotOk, ""},
    {"EmptyIsInvalid", "", 5, kNotOk, ""},
};
// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, IntInputFieldTexts, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IntInputFieldTest, LeavingAnInvalidEntryPutsTheOldNumberBack) {
  Tap(Vector2(540, 960));
  // Without focus the typed character would not reach the field, and the checks below would fail
  // for a misleading reason.
  ASSERT_TRUE(field->isFocused());
  input().Type("2");  // "52": above the range
  Step();
  EXPECT_EQ(field->text(), "52");
  EXPECT_EQ(background->color(), kNotOk);
  raised.clear();
  Tap(Vector2(50, 50));  // deselects
  EXPECT_EQ(field->text(), "5");
  EXPECT_EQ(background->color(), kOk);
  EXPECT_EQ(raised, "5 ");  // the old number, raised again
}

TEST_F(IntInputFieldTest, LeavingAValidEntryKeepsIt) {
  Tap(Vector2(540, 960));
  // Backspace empties the field, which is invalid for the moment, so the number stays 5 until the
  // 8 arrives.
  input().KeyDown(engine::KeyCode::Backspace);
  Step();
  input().Type("8");
  Step();
  raised.clear();
  Tap(Vector2(50, 50));
  EXPECT_EQ(field->text(), "8");
  EXPECT_EQ(number->CurrentNumber, 8);
  // Unlike leaving with an invalid text, leaving with a valid one has nothing to restore and
  // raises nothing.
  EXPECT_EQ(raised, "");
}

TEST_F(IntInputFieldTest, ExternalAndInternalNumbers) {
  raised.clear();
  number->SetCurrentNumberExternal(3);  // through the field's validation
  EXPECT_EQ(field->text(), "3");
  EXPECT_EQ(number->CurrentNumber, 3);
  // The refused 40 stays in the field as text while the number remains 3, so the two differ from
  // here on.
  number->SetCurrentNumberExternal(40);
  EXPECT_EQ(number->CurrentNumber, 3);
  EXPECT_EQ(background->color(), kNotOk);
  number->SetCurrentNumberInternal(9);  // the field's text is left alone
  EXPECT_EQ(field->text(), "40");
  EXPECT_EQ(preview->text(), "9");
  EXPECT_EQ(background->color(), kOk);
  // The refused 40 adds no entry between the 3 and the 9.
  EXPECT_EQ(raised, "3 9 ");
}

TEST_F(IntInputFieldTest, AFailingListenerIsLoggedAndTheFieldGoesOn) {
  number->OnValueChanged.AddListener([](int) { throw std::runtime_error("listener broke"); },
                                     ListenerKey::Address(this, 2));
  field->set_text("4");
  // The number is stored although the second listener throws, and the exception stops at the
  // widget instead of reaching the caller of set_text.
  EXPECT_EQ(number->CurrentNumber, 4);
  EXPECT_EQ(Problems(), "Qlf - exception listener broke\n");
  field->set_text("6");
  EXPECT_EQ(number->CurrentNumber, 6);
}

}  // namespace

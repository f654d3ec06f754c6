// Dropdowns: the value and caption, notifications, and choosing from the open list with
// scripted taps.
#include "engine/ui/Dropdown.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/tests/UiTestSupport.h"

namespace {

using engine::Vector2;

// Builds a 400 by 60 dropdown with a Text caption and three options, then drives it through its
// setters and through taps. The constructor runs anew for each test, so a test starts with "Low"
// chosen and nothing recorded. Every notified value is appended to `values`, which lets the tests
// compare what the dropdown shows with what it announced. The tap tests open the list first, since
// its items and the blocker exist only while it is open.
class DropdownTest : public engine::testing::UiTest {
 protected:
  DropdownTest() {
    MakeEventSystem();
    auto* canvas = MakeCanvas("Canvas");
    auto* background = MakeImage("Quality", canvas->transform(), Vector2(540, 1200), Vector2(400, 60));
    auto* captionRect = MakeRect("Label", background->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    caption = captionRect->gameObject()->AddComponent<engine::Text>();
    // The caption covers the whole background, so it must not take the pointer; taps then hit the
    // background image, which carries the dropdown.
    caption->set_raycastTarget(false);
    dropdown = background->gameObject()->AddComponent<engine::Dropdown>();
    dropdown->set_captionText(caption);
    dropdown->AddOptions(std::vector<std::string>{"Low", "Medium", "High"});
    // Added after the options, so `values` holds only what the tests themselves cause.
    dropdown->onValueChanged.AddListener([this](int v) { values.push_back(v); });
  }
  engine::Text* caption;
  engine::Dropdown* dropdown;
  std::vector<int> values;
};

TEST_F(DropdownTest, ValueIsClampedAndNotifiesOnChange) {
  EXPECT_EQ(caption->text(), "Low");
  struct Case {
    int set;
    bool notify;
    int expected;
  };
  // The rows build on each other. 2 notifies, the second 2 changes nothing, 9 is clamped to the
  // last index 2 and so changes nothing either, and -4 is clamped to 0 and notifies. The silent 1
  // leaves nothing for the last row to change, so the listener sees just 2 and 0.
  const Case cases[] = {{2, true, 2}, {2, true, 2}, {9, true, 2}, {-4, true, 0}, {1, false, 1}, {1, true, 1}};
  for (const auto& c : cases) {
    if (c.notify)
      dropdown->set_value(c.set);
    else
      dropdown->SetValueWithoutNotify(c.set);
    EXPECT_EQ(dropdown->value(), c.expected);
    EXPECT_EQ(caption->text(), dropdown->options()[static_cast<std::size_t>(c.expected)].text);
  }
  EXPECT_EQ(values, (std::vector<int>{2, 0}));
}

TEST_F(DropdownTest, TapOpensTheListAndChoosingSetsTheValue) {
  Tap(Vector2(540, 1200));
  ASSERT_TRUE(dropdown->isExpanded());
  auto toggles = dropdown->listObject()->GetComponentsInChildren<engine::Toggle>();
  ASSERT_EQ(toggles.size(), 3u);
  // The item of the current value, index 0, is shown as chosen when the list opens.
  EXPECT_TRUE(toggles[0]->isOn());
  // Items hang below the dropdown, one dropdown height each: "High" is the third.
  Tap(Vector2(540, 1200 - 30 - 60 * 2 - 30));
  // The tap fell at y = 1020: the dropdown ends at 1170, two items reach down to 1050, and 30 more
  // is the middle of the third.
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(caption->text(), "High");
  EXPECT_EQ(values, std::vector<int>{2});
  // The closed state shows at once, but the list objects are looked up a frame later, which leaves
  // time for deferred destruction.
  StepFrames(1);
  EXPECT_EQ(engine::GameObject::Find("Dropdown List"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Blocker"), nullptr);
}

TEST_F(DropdownTest, TappingOutsideClosesWithoutAChange) {
  Tap(Vector2(540, 1200));
  ASSERT_TRUE(dropdown->isExpanded());
  Tap(Vector2(100, 1800));  // the blocker takes it
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_TRUE(values.empty());
}

TEST_F(DropdownTest, ClearingOptionsResetsTheCaption) {
  dropdown->set_value(1);
  dropdown->ClearOptions();
  // Index 0 is also the value of an empty dropdown, so it does not prove that an option exists.
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(caption->text(), "");
  Tap(Vector2(540, 1200));
  EXPECT_FALSE(dropdown->isExpanded());  // nothing to choose from
}

}  // namespace

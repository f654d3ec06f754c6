// Label providers: the component found when placed, whole-text replacement on either renderer,
// and a provider without its label.
#include "interface/views/TextDisplayProvider.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "interface/views/TextDisplayProviderGlyphon.h"
#include "interface/views/TextDisplayProviderOstrelUI.h"

namespace {

// Exercises both label providers on small object trees. A provider searches for its label at the
// moment it is added, so each test builds the labels and their active flags first and adds the
// provider last. The tests then check which label was taken, what text it holds after SetText, or
// which errors were logged.
class TextDisplayProviderTest : public engine::testing::EngineTest {};

TEST_F(TextDisplayProviderTest, PlacedProvidersTakeTheFirstActiveLabelOfTheirKind) {
  engine::GameObject* root = Make("Label");
  engine::GameObject* hidden = Make("Hidden", root->transform());
  hidden->AddComponent<engine::Text>();
  hidden->AddComponent<engine::RichText>();
  // The hidden object comes first in the hierarchy and carries both kinds of label, so a search
  // that ignored the active flag would take its labels instead.
  hidden->SetActive(false);
  auto* plain = Make("Plain", root->transform())->AddComponent<engine::Text>();
  auto* rich = Make("Rich", root->transform())->AddComponent<engine::RichText>();
  // Both providers sit on the same root, and each must pick only the renderer type it writes to.
  EXPECT_EQ(root->AddComponent<TextDisplayProviderOstrelUI>()->TextComponent,
            engine::Ref<engine::Text>(plain));
  EXPECT_EQ(root->AddComponent<TextDisplayProviderGlyphon>()->TextComponent,
            engine::Ref<engine::RichText>(rich));
}

// A template lives outside every scene, so nothing in it is active in a hierarchy: the label is
// found by the objects' own switches, and a switched-off child is still skipped.
TEST_F(TextDisplayProviderTest, ProvidersPlacedInATemplateFindTheirLabel) {
  engine::GameObject* root = engine::CreateTemplate("PopUp");
  engine::GameObject* off = engine::GameObject::Create("Off", root->transform());
  off->AddComponent<engine::Text>();
  off->SetActive(false);
  auto* plain = engine::GameObject::Create("Label", root->transform())->AddComponent<engine::Text>();
  EXPECT_EQ(root->AddComponent<TextDisplayProviderOstrelUI>()->TextComponent,
            engine::Ref<engine::Text>(plain));
  // The template has no rich text at all, so this provider is left without a label.
  EXPECT_FALSE(root->AddComponent<TextDisplayProviderGlyphon>()->TextComponent);
}

struct SetTextCase {
  const char* name;
  std::string text;
};
void PrintTo(const SetTextCase& c, std::ostream* os) { *os << c.name; }

class TextDisplayProviderCases : public TextDisplayProviderTest,
                                 public ::testing::WithParamInterface<SetTextCase> {};

// Called through the abstract type, as callers do; markup passes through untouched.
TEST_P(TextDisplayProviderCases, SetTextReplacesTheWholeLabelOnEitherRenderer) {
  const SetTextCase& c = GetParam();
  engine::GameObject* plainObject = Make("Plain");
  auto* plain = plainObject->AddComponent<engine::Text>();
  // Starting from other text shows that SetText replaces and does not append, and gives the empty
  // case something to clear.
  plain->set_text("old text");
  plainObject->AddComponent<TextDisplayProviderOstrelUI>();
  // Each provider gets its own object, because the lookup by the abstract type below would match
  // either of them on a shared one.
  engine::GameObject* richObject = Make("Rich");
  auto* rich = richObject->AddComponent<engine::RichText>();
  rich->set_text("old <b>text</b>");
  richObject->AddComponent<TextDisplayProviderGlyphon>();

  plainObject->GetComponent<TextDisplayProvider>()->SetText(c.text);
  richObject->GetComponent<TextDisplayProvider>()->SetText(c.text);
  EXPECT_EQ(plain->text(), c.text);
  // This reads back the assigned string, tags included, and not what the renderer draws from it.
  EXPECT_EQ(rich->text(), c.text);
  EXPECT_EQ(Problems(), "");
}

// Each text runs through both renderers. The last one holds multi-byte characters, which must come
// back byte for byte.
const SetTextCase kSetTextCases[] = {
    {"Word", "+25"},
    {"EmptyClearsTheLabel", ""},
    {"MarkupIsNotProcessed", "<color=#FF0000>Great!</color>"},
    {"Utf8", "关卡 3"},
};
INSTANTIATE_TEST_SUITE_P(Cases, TextDisplayProviderCases, ::testing::ValuesIn(kSetTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextDisplayProviderTest, AProviderWithoutItsLabelReportsItsObjectAndSetsNothing) {
  // Nothing on these objects can be found as a label, so both references stay unset.
  auto* plain = Make("Bare plain")->AddComponent<TextDisplayProviderOstrelUI>();
  auto* rich = Make("Bare rich")->AddComponent<TextDisplayProviderGlyphon>();
  plain->SetText("x");
  rich->SetText("x");
  // Messages are expected in call order, each with its provider type and object name.
  EXPECT_EQ(Problems(),
            "TextDisplayProviderOstrelUI - TextComponent is not set on Bare plain\n"
            "TextDisplayProviderGlyphon - TextComponent is not set on Bare rich\n");
}

}  // namespace

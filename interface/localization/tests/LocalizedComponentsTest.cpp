// The localized interface components: refreshing once per language while enabled and catching up
// when enabled again, parameters (localized, kept, bounded by what is held), the plain and rich
// targets, assembled pieces, sprites, the font rule, and leaving without making a manager.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "interface/localization/LocalizationInputKeyUITextAssign.h"
#include "interface/localization/LocalizationSpriteUIImageAssign.h"
#include "interface/localization/LocalizationUIFontOnlyAssign.h"
#include "interface/localization/LocalizationUITextAssign.h"
#include "interface/localization/LocalizationUITextAssignMultipleKey.h"
#include "interface/localization/tests/LocalizationTestSupport.h"

namespace localized_testing {

/// A text component that traces each refresh as "refresh(<text>)".
class CountingTextAssign : public LocalizationUITextAssign {
 public:
  // The base refresh runs first so that the trace holds the new text. Counting the trace entries
  // shows how often a label refreshed, which the final text alone would not reveal.
  void UpdateContent() override {
    LocalizationUITextAssign::UpdateContent();
    engine::testing::Trace("refresh(" + (GlyphonText ? GlyphonText->text() : std::string("?")) + ")");
  }
};

}  // namespace localized_testing

ENGINE_REGISTER_TYPE(localized_testing::CountingTextAssign) {
  type.Namespace("Test");
  type.Base<LocalizationUITextAssign>();
}

namespace {

using engine::testing::TraceText;
using localization_testing::LocalizationTest;
using localized_testing::CountingTextAssign;

// The fixture wakes a manager in English, index 0, before any component is made, so the components
// find this one and none is created on demand. Tests switch languages through `manager` and change
// the asset through `data`.
class LocalizedComponentsTest : public LocalizationTest {
 protected:
  LocalizedComponentsTest() {
    WriteTexts("en", "greeting;;Hello\nscore;;Score {0} {1}\ncolor;;Red\nsize;;Big\n");
    WriteTexts("fr", "greeting;;Bonjour\nscore;;Points {0} {1}\ncolor;;Rouge\nsize;;Grand\n");
    // German has the greeting alone, so tests that format "score" stay with English and French.
    WriteTexts("de", "greeting;;Hallo\n");
    data = MakeData({{"en", {}}, {"fr", {}}, {"de", {}}});
    manager = MakeManager(data);
    // Removes the warning about the absent saved language, so Problems() starts empty in each
    // test.
    log->Clear();
  }

  // A rich-text label with the component `T`, configured by `set` before it wakes.
  template <class T, class Set>
  T* Label(Set set, bool active = true) {
    // The object stays inactive while `set` runs; otherwise the component would wake with an empty
    // key and refresh before it was configured. With `active` false the caller has to activate it.
    engine::GameObject* go = Make("Label");
    go->SetActive(false);
    // Added before the localized component, which takes its target from the same object; `set` may
    // therefore already use that target, as the "editor text" test does.
    go->AddComponent<engine::RichText>();
    T* c = go->AddComponent<T>();
    set(*c);
    if (active) go->SetActive(true);
    return c;
  }
  static std::string Shown(const engine::Ref<engine::RichText>& text) { return text ? text->text() : "?"; }

  LocalizationDataManager* data = nullptr;
  LocalizationRuntimeManager* manager = nullptr;
};

TEST_F(LocalizedComponentsTest, AnEnabledTextFollowsEachChangeAndADisabledOneCatchesUpOnce) {
  CountingTextAssign* label = Label<CountingTextAssign>([](CountingTextAssign& c) {
    c.ContentKey = "greeting";
    c.UseOstrelText = false;
  });
  label->gameObject()->SetActive(false);
  label->gameObject()->SetActive(true);  // enabled again, no change: no refresh
  // One entry covers all three steps above: the first enable refreshed, and turning the object off
  // and on in the same language did not.
  EXPECT_EQ(TraceText(true), "refresh(Hello)");
  manager->SetLanguage(1);
  EXPECT_EQ(TraceText(true), "refresh(Bonjour)");

  label->set_enabled(false);
  // Two changes pass while the label is disabled. It last showed index 1 and the manager ends at
  // 0, so enabling it gives one refresh in the latest language, with no trace of German.
  manager->SetLanguage(2);
  manager->SetLanguage(0);
  EXPECT_EQ(TraceText(true), "");
  label->set_enabled(true);
  EXPECT_EQ(TraceText(true), "refresh(Hello)");
  EXPECT_EQ(label->LastLanguageIndexAssigned, 0);
  EXPECT_EQ(Problems(), "");
}

TEST_F(LocalizedComponentsTest, ParametersAreLookedUpWhenLocalizedAndFollowTheLanguage) {
  auto* label = Label<LocalizationUITextAssign>([](LocalizationUITextAssign& c) {
    c.ContentKey = "score";
    c.Params = {"color", "size"};
    c.LocalizeParameters = true;
    c.UseOstrelText = false;
  });
  // The test never sets the count; the component took it from the two entries of Params.
  EXPECT_EQ(label->ParamsLength, 2);
  // The parameters are keys themselves here: "color" gives "Red" and "size" gives "Big", which
  // then fill "Score {0} {1}". A language change looks them up again, hence "Points Rouge Grand".
  EXPECT_EQ(Shown(label->GlyphonText), "Score Red Big");
  manager->SetLanguage(1);
  EXPECT_EQ(Shown(label->GlyphonText), "Points Rouge Grand");
  EXPECT_EQ(Problems(), "");
}

TEST_F(LocalizedComponentsTest, SetupKeyAndLocalizeKeepsTheOldParametersWhenGivenNone) {
  auto* label = Label<LocalizationUITextAssign>([](LocalizationUITextAssign& c) {
    c.ContentKey = "greeting";
    c.UseOstrelText = false;
  });
  label->SetupKeyAndLocalize("score", std::vector<std::string>{"1", "2"});
  EXPECT_EQ(Shown(label->GlyphonText), "Score 1 2");
  // An empty list means the same as no list: the held "1" and "2" stay in use. A caller cannot
  // drop the parameters by passing an empty list.
  label->SetupKeyAndLocalize("score", std::vector<std::string>{});
  EXPECT_EQ(Shown(label->GlyphonText), "Score 1 2");
  label->SetupKeyAndLocalize("score");
  EXPECT_EQ(Shown(label->GlyphonText), "Score 1 2");
  // A list with entries replaces the old one entirely, so "2" does not linger in the second place
  // and "{1}" stays as written. The last argument makes "color" a key to look up, giving "Red".
  label->SetupKeyAndLocalize("score", std::vector<std::string>{"color"}, true);
  EXPECT_EQ(Shown(label->GlyphonText), "Score Red {1}");
  EXPECT_EQ(label->ParamsLength, 1);
  EXPECT_EQ(Problems(), "");
}

// The count is given apart from the parameters so that the two can disagree.
struct ParamCase {
  const char* name;
  const char* key;
  std::vector<std::string> params;
  int length;
  const char* shown;
  const char* problems;
};

// The number read is the count limited to what is held and never below zero: 5 with one parameter
// reads one, -3 reads none. In the last row the missing key comes back from the manager and is
// then formatted, so "{0} left" with "3" shows "3 left", although the warning names the
// unformatted key.
const ParamCase kParamCases[] = {
    {"no parameter in use: the plain lookup", "score", {"1", "2"}, 0, "Score {0} {1}", ""},
    {"one of two in use", "score", {"1", "2"}, 1, "Score 1 {1}", ""},
    {"a count beyond the parameters reads only those held", "score", {"1"}, 5, "Score 1 {1}", ""},
    {"a negative count reads none", "score", {"1"}, -3, "Score {0} {1}", ""},
    {"a missing key is formatted as its own text",
     "{0} left",
     {"3"},
     1,
     "3 left",
     "Value not found for language index 0 and key \"{0} left\", returning key, click for source\n"},
};

TEST_F(LocalizedComponentsTest, FormattingReadsNoMoreParametersThanAreHeld) {
  for (const ParamCase& c : kParamCases) {
    SCOPED_TRACE(c.name);
    auto* label = Label<LocalizationUITextAssign>([&](LocalizationUITextAssign& t) {
      // Keeps the label from refreshing as it wakes, so the call to UpdateContent below is the one
      // being checked.
      t.ShouldSubscribeAndSetupInEnable = false;
      t.UseOstrelText = false;
      t.ContentKey = c.key;
      t.Params = c.params;
      t.ParamsLength = c.length;
    });
    log->Clear();
    label->UpdateContent();
    EXPECT_EQ(Shown(label->GlyphonText), c.shown);
    EXPECT_EQ(Problems(), c.problems);
  }
}

TEST_F(LocalizedComponentsTest, ThePlainOrRichTargetIsFilledFromTheOwnObjectAndAMissingOneIsReported) {
  engine::GameObject* plainObject = Make("Plain");
  plainObject->AddComponent<engine::Text>();
  // The object is already active, so this wakes before any key is set. The rich label below does
  // the same, and the log is cleared after it to drop the messages about the empty key.
  auto* plain = plainObject->AddComponent<LocalizationUITextAssign>();  // shows the empty key at once
  EXPECT_TRUE(plain->UseOstrelText);
  ASSERT_TRUE(plain->OstrelText);
  plain->SetupKeyAndLocalize("greeting");
  EXPECT_EQ(plain->OstrelText->text(), "Hello");

  engine::GameObject* richObject = Make("Rich");
  richObject->AddComponent<engine::RichText>();
  auto* rich = richObject->AddComponent<LocalizationUITextAssign>();
  // The target kind follows from the component found on the own object: a plain Text turns the
  // switch on, a RichText leaves it off.
  EXPECT_FALSE(rich->UseOstrelText);
  log->Clear();
  rich->SetRawValueExplicit("42");
  EXPECT_EQ(Shown(rich->GlyphonText), "42");
  rich->ClearText();
  EXPECT_EQ(Shown(rich->GlyphonText), "");
  EXPECT_EQ(Problems(), "");

  // Each switch now points at the target its object lacks. Writing then logs a warning and changes
  // nothing; it does not fall back to the target that is there, so the plain text still reads
  // "Hello".
  rich->UseOstrelText = true;
  rich->SetTextRaw("x");
  plain->UseOstrelText = false;
  plain->SetTextRaw("y");
  EXPECT_EQ(plain->OstrelText->text(), "Hello");
  EXPECT_EQ(Problems(),
            "OstrelText is null, but UseOstrelText set to true!\n"
            "GlyphonText is null, but UseOstrelText set to false!\n");
}

TEST_F(LocalizedComponentsTest, WithoutTheEnableSwitchTheTextStaysUntilACallerSetsIt) {
  auto* label = Label<LocalizationInputKeyUITextAssign>([](LocalizationInputKeyUITextAssign& c) {
    // With this off, waking neither shows the key nor subscribes, so the language change below
    // leaves the text alone. The second switch puts both off until the first call from outside.
    c.ShouldSubscribeAndSetupInEnable = false;
    c.ShouldSubscribeAndSetupOnFirstExternalSetup = true;
    c.NoneKey = "greeting";
    c.Text->set_text("editor text");
  });
  manager->SetLanguage(1);
  EXPECT_EQ(Shown(label->Text), "editor text");
  EXPECT_FALSE(label->_didFirstEnable);
  // This first call shows the text in the language current by now, French, and also subscribes:
  // the later switch to English arrives without another call.
  label->SetupKeyAndLocalize("greeting");
  EXPECT_EQ(Shown(label->Text), "Bonjour");
  EXPECT_TRUE(label->_didFirstEnable);
  manager->SetLanguage(0);
  EXPECT_EQ(Shown(label->Text), "Hello");
}

TEST_F(LocalizedComponentsTest, PiecesJoinRawKeyAndRawInTheCurrentLanguage) {
  auto* label = Label<LocalizationUITextAssignMultipleKey>([](LocalizationUITextAssignMultipleKey& c) {
    // A piece holds its text, its parameters and whether the text is a key. Parameters count for
    // key pieces alone, so the raw " {0}" keeps its placeholder although it carries "x".
    c.Pieces = {{"[", {}, false},
                {"greeting", {}, true},
                {"] ", {}, false},
                {"score", {"1", "2"}, true},
                {" {0}", {"x"}, false}};
  });
  EXPECT_EQ(Shown(label->Text), "[Hello] Score 1 2 {0}");
  manager->SetLanguage(1);
  EXPECT_EQ(Shown(label->Text), "[Bonjour] Points 1 2 {0}");
  // A missing key in a piece comes from the manager as the bare key, so "{0}!" is not filled with
  // "x", unlike the single-key component. ExternalSetup rebuilds the text although the language
  // has not changed.
  label->Pieces = {{"{0}!", {"x"}, true}};
  label->ExternalSetup();
  EXPECT_EQ(Shown(label->Text), "{0}!");
  EXPECT_EQ(label->LastLanguageIndexAssigned, 1);
  EXPECT_EQ(Problems(),
            "Value not found for language index 1 and key \"{0}!\", returning key, click for source\n");
}

TEST_F(LocalizedComponentsTest, AnImageShowsItsLanguagesSpriteOrTheDefault) {
  auto* english = engine::CreateAsset<engine::Sprite>("FlagEN");
  auto* french = engine::CreateAsset<engine::Sprite>("FlagFR");
  auto* spare = engine::CreateAsset<engine::Sprite>("Default");
  auto* flag = engine::CreateAsset<LocalizationSpriteData>("Flag");
  flag->Key = "flag";
  flag->LanguageSpriteDataList = {{"en", engine::Ref<engine::Sprite>(english)},
                                  {"fr", engine::Ref<engine::Sprite>(french)}};
  data->LanguageSpriteData = {engine::Ref<LocalizationSpriteData>(flag)};
  data->DefaultLocalizationSprite = engine::Ref<engine::Sprite>(spare);
  // MakeData built the tables before the sprites were assigned, so they must be built again for
  // "flag" to be found.
  data->ReloadData();

  engine::GameObject* go = Make("Flag");
  go->SetActive(false);
  go->AddComponent<engine::Image>();
  auto* image = go->AddComponent<LocalizationSpriteUIImageAssign>();
  image->ContentKey = "flag";
  go->SetActive(true);
  EXPECT_EQ(image->Image->sprite(), english);
  manager->SetLanguage(1);
  EXPECT_EQ(image->Image->sprite(), french);
  // No sprite data has this key, so the default appears with a warning instead of the previous
  // flag staying in place.
  image->SetupKeyAndLocalize("logo");
  EXPECT_EQ(image->Image->sprite(), spare);
  EXPECT_EQ(Problems(),
            "No sprite found for key \"logo\" and language id \"fr\", returning default sprite\n");
}

TEST_F(LocalizedComponentsTest, TheFontAndItsMaterialChangeOnlyTogether) {
  auto* englishFont = engine::CreateAsset<engine::FontAsset>("EN");
  auto* englishMaterial = engine::CreateAsset<engine::Material>("EN material");
  auto* fallback = engine::CreateAsset<engine::FontAsset>("Default");
  auto* own = engine::CreateAsset<engine::Material>("Own");
  // English alone gets a font and material pair; the other languages fall back to the default
  // font, which is given no material.
  data->LanguageDataList[0].FontDataAssetList = {
      {engine::Ref<engine::FontAsset>(englishFont), engine::Ref<engine::Material>(englishMaterial)}};
  data->DefaultFontAsset.FontAsset = engine::Ref<engine::FontAsset>(fallback);

  auto* fontOnly = Label<LocalizationUIFontOnlyAssign>([](LocalizationUIFontOnlyAssign&) {});
  EXPECT_EQ(fontOnly->Text->font(), englishFont);
  EXPECT_EQ(fontOnly->Text->fontSharedMaterial(), englishMaterial);
  // A material of the text's own, put in place to show when the component overwrites it: a refresh
  // with the same font leaves it, and so does a change to a font that brings no material.
  fontOnly->Text->set_fontSharedMaterial(own);
  fontOnly->ForceUpdate();  // the same font: the material stays the text's own
  EXPECT_EQ(fontOnly->Text->fontSharedMaterial(), own);

  manager->SetLanguage(1);  // a language without fonts gets the default font
  EXPECT_EQ(fontOnly->Text->font(), fallback);
  EXPECT_EQ(fontOnly->Text->fontSharedMaterial(), own);  // the default has no material

  // Made while French is current, so it begins with the default font; the switch to English then
  // has a real font change to show.
  auto* input = Label<LocalizationInputKeyUITextAssign>(
      [](LocalizationInputKeyUITextAssign& c) { c.NoneKey = "greeting"; });
  manager->SetLanguage(0);
  EXPECT_EQ(input->Text->font(), englishFont);
  // A raw value takes the default font even though English has its own.
  input->SetRawValueExplicit("12");
  EXPECT_EQ(input->Text->font(), fallback);
  EXPECT_EQ(Shown(input->Text), "12");
  EXPECT_EQ(Problems(), "");
}

TEST_F(LocalizedComponentsTest, LeavingTheGameCreatesNoManager) {
  Label<LocalizationUITextAssign>([](LocalizationUITextAssign& c) {
    c.ContentKey = "greeting";
    c.UseOstrelText = false;
  });
  // The label is still enabled and subscribed when its manager goes. Quitting then takes the label
  // down, and if it unsubscribed through Instance() a new manager would be created during
  // shutdown.
  engine::DestroyImmediate(manager->gameObject());
  EXPECT_FALSE(LocalizationRuntimeManager::HasRawInstance());
  rt->QuitNow();
  EXPECT_FALSE(LocalizationRuntimeManager::HasRawInstance());
  // Looks for the object by the name Instance() gives to a manager made on demand, to catch one
  // left behind even if it were not registered.
  EXPECT_EQ(engine::GameObject::Find("LocalizationRuntimeManager_FORCED"), nullptr);
  EXPECT_EQ(Problems(), "");
}

}  // namespace

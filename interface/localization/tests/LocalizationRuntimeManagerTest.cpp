// LocalizationRuntimeManager: the first choice in each detection mode across relaunches, switching
// and wrapping, loading each language once, the lookups with their errors and formatting, the
// manager made on demand, and a later manager giving way.
#include "interface/localization/LocalizationRuntimeManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/device/Device.h"
#include "engine/prefs/Prefs.h"
#include "interface/localization/tests/LocalizationTestSupport.h"

namespace {

using engine::testing::Trace;
using engine::testing::TraceText;
using localization_testing::Lang;
using localization_testing::LocalizationTest;

// Text files for all three languages exist before a test starts; a test then builds the data asset
// with Three() and wakes a manager with MakeManager. The indexes in the expectations follow from
// that asset: 0 is "en", 1 is "fr", 2 is "de".
class LocalizationRuntimeManagerTest : public LocalizationTest {
 protected:
  // The base constructor has already pointed the content root at this test's own folder, so the
  // files land where the manager reads them.
  LocalizationRuntimeManagerTest() { WriteAllTexts(); }

  // The languages are deliberately uneven: "brace" and "second" exist in English alone, and German
  // has no "score". The lookup cases rely on index 0 for the formatting keys.
  void WriteAllTexts() {
    WriteTexts("en", "greeting;;Hello\nscore;;Score {0}\nbrace;;a { b\nsecond;;{2}!\n");
    WriteTexts("fr", "greeting;;Bonjour\nscore;;Points {0}\n");
    WriteTexts("de", "greeting;;Hallo\n");
  }

  // The three languages; with `mode` and a fresh set of tables.
  LocalizationDataManager* Three(LanguageDetectionMode mode = LanguageDetectionMode::ChosenAndSave) {
    // The position in this list is the language index, and the id doubles as the folder name that
    // WriteTexts uses, so reordering the entries changes the numbers expected throughout the
    // tests.
    return MakeData({{"en", {"en"}, engine::SystemLanguage::English},
                     {"fr", {"fr"}, engine::SystemLanguage::French},
                     {"de", {"de"}, engine::SystemLanguage::German}},
                    mode);
  }

  // A new runtime on the same preferences, as the next launch of the game.
  void Relaunch() {
    rt->SetPaused(true);  // the engine saves the store at pause; "language" itself is never flushed
    Step();
    Restart();
    // Restart replaces the runtime, so the root set by the fixture's constructor has to be given
    // again before a manager loads texts. Managers and assets from before the restart must not be
    // used afterwards; callers make new ones.
    engine::Content::SetRoot(content);
    log->Clear();
  }

  // Traces each change as "old>new", for example "0>2". MakeManager wakes the manager before a
  // listener can be added, so the first choice of a launch never appears in the trace.
  void Listen(LocalizationRuntimeManager* manager) {
    manager->OnLanguageChanged.AddListener(
        [](int a, int b) { Trace(std::to_string(a) + ">" + std::to_string(b)); },
        ListenerKey::Owned(manager, 1));
  }
};

TEST_F(LocalizationRuntimeManagerTest, TheChosenLanguageIsRestoredAtTheNextLaunchAndWrittenAgain) {
  LocalizationRuntimeManager* manager = MakeManager(Three());
  EXPECT_EQ(Problems(), "SaveLoadManager - no value for key \"language\"\n");
  EXPECT_EQ(manager->CurrentLanugageIndex, 0);
  // This is the index found from the saved id, not the language in use: with nothing saved it
  // stays -1 although English was chosen, and after the relaunch it is 2 because "de" was
  // restored.
  EXPECT_EQ(manager->LoadedLanguageIndex(), -1);
  manager->SetLanguage(2);
  // "en" was written by the first choice as the manager woke, "de" by SetLanguage. Reading the
  // writes also clears the journal, so a later call reports later writes alone.
  EXPECT_EQ(LanguageWrites(), "en de");

  Relaunch();
  manager = MakeManager(Three());
  EXPECT_EQ(manager->CurrentLanugageIndex, 2);
  EXPECT_EQ(manager->LoadedLanguageIndex(), 2);
  EXPECT_EQ(manager->GetCurrentLanguageValueForKey("greeting", nullptr), "Hallo");
  EXPECT_EQ(LanguageWrites(), "de");  // the first choice of a launch counts as a change
  ASSERT_EQ(log->entries().size(), 2u);
  EXPECT_EQ(log->entries()[0].text, "SaveLoadManager - loaded key-value pair [language]->[de]");
  // A successful restore is logged as a warning, which is why Problems() holds this line in other
  // tests that start with a saved language, while the Info line about the loaded id does not show
  // up there.
  EXPECT_EQ(log->entries()[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(log->entries()[1].text, "Localization: Loaded language id \"de\"");
  EXPECT_EQ(log->entries()[1].level, engine::LogLevel::Info);
}

TEST_F(LocalizationRuntimeManagerTest, TheAssetTablesAreBuiltBeforeTheSavedLanguageIsLookedUp) {
  engine::Prefs::SetString("language", "fr");
  LocalizationDataManager* data = Three();
  // If the id were looked up before the tables are rebuilt, "fr" would be as unknown as "xx" is in
  // kLaunches: the choice would fall to index 0 with an error. Index 1 and the single warning
  // below prove the order.
  data->_languageIDToDataIndex.clear();  // as an asset whose tables were never built
  data->LanguageCount = 0;
  LocalizationRuntimeManager* manager = MakeManager(data);
  EXPECT_EQ(manager->CurrentLanugageIndex, 1);
  EXPECT_EQ(data->LanguageCount, 3);
  EXPECT_EQ(Problems(), "SaveLoadManager - loaded key-value pair [language]->[fr]\n");
}

// One launch: what the preferences and the device report, then the index chosen, the ids written
// as LanguageWrites() joins them, and the exact text of Problems().
struct LaunchCase {
  const char* name;
  LanguageDetectionMode mode;
  const char* saved;  // "" for nothing saved
  const char* locale;
  engine::SystemLanguage system;
  int chosen;
  const char* written;
  const char* problems;
};

// ChosenAndSave falls back to index 0 even though the test sets the default index to 1, while
// LanguageID falls back to that default. The locale "de-AT" finds German through the entry "de",
// so the region need not match. The rows of the other two modes expect no message about a saved
// value, although one is present.
const LaunchCase kLaunches[] = {
    {"saved and chosen", LanguageDetectionMode::ChosenAndSave, "fr", "de-DE", engine::SystemLanguage::German,
     1, "fr", "SaveLoadManager - loaded key-value pair [language]->[fr]\n"},
    {"an unknown saved id gives the first", LanguageDetectionMode::ChosenAndSave, "xx", "de-DE",
     engine::SystemLanguage::German, 0, "en",
     "SaveLoadManager - loaded key-value pair [language]->[xx]\n"
     "Error - LocalizationDataManager - unknown language id \"xx\"\n"},
    {"a first launch gives the first", LanguageDetectionMode::ChosenAndSave, "", "de-DE",
     engine::SystemLanguage::German, 0, "en", "SaveLoadManager - no value for key \"language\"\n"},
    {"the locale rewrites the saved choice", LanguageDetectionMode::LanguageID, "fr", "de-AT",
     engine::SystemLanguage::French, 2, "de", ""},
    {"a locale matching nothing gives the default", LanguageDetectionMode::LanguageID, "fr", "ja-JP",
     engine::SystemLanguage::French, 1, "fr", ""},
    {"the system language rewrites the saved choice", LanguageDetectionMode::SystemLanguage, "de", "de-DE",
     engine::SystemLanguage::French, 1, "fr", ""},
};

TEST_F(LocalizationRuntimeManagerTest, EachDetectionModeChoosesAndWritesTheFirstLanguage) {
  for (const LaunchCase& c : kLaunches) {
    SCOPED_TRACE(c.name);
    // A manager left from the previous row would make the new one give way, so each row needs its
    // own runtime.
    Restart();
    engine::Content::SetRoot(content);
    engine::Prefs::DeleteAll();
    if (*c.saved) engine::Prefs::SetString("language", c.saved);
    engine::Device::SetLocaleForTest(c.locale);
    engine::Device::SetSystemLanguageForTest(c.system);
    // Cleared after the saved id is put in place; otherwise the test's own write would be counted
    // among the manager's.
    rt->prefs().ClearJournal();
    log->Clear();
    LocalizationDataManager* data = Three(c.mode);
    // Different from 0, so that falling back to the first language and falling back to the default
    // give different results. It has to be set before MakeManager, which makes the choice at once.
    data->DefaultLanguageIndex = 1;
    LocalizationRuntimeManager* manager = MakeManager(data);
    EXPECT_EQ(manager->CurrentLanugageIndex, c.chosen);
    EXPECT_EQ(LanguageWrites(), c.written);
    EXPECT_EQ(Problems(), c.problems);
  }
}

TEST_F(LocalizationRuntimeManagerTest, SwitchingWrapsRaisesOnceAndWritesEachChange) {
  LocalizationRuntimeManager* manager = MakeManager(Three());
  Listen(manager);
  // Drops the "en" written when the manager woke, leaving the journal to the switches below.
  LanguageWrites();
  manager->SetLanguage(0);  // the current one: nothing
  // Stepping back from 0 wraps to 2 and stepping forward from 2 wraps to 0; the switch by id then
  // goes to 1. That gives the three trace entries and the writes "de en fr".
  manager->SetPrevLanguage();
  manager->SetNextLanguage();
  manager->SetLanguage(std::string("fr"));
  EXPECT_EQ(TraceText(true), "0>2 2>0 0>1");
  EXPECT_EQ(LanguageWrites(), "de en fr");
  // Wrapping belongs to the previous and next calls. An index outside 0 to 2 given directly is
  // refused with a warning, raises no event and writes nothing.
  manager->SetLanguage(7);
  manager->SetLanguage(-1);
  EXPECT_EQ(TraceText(true), "");
  EXPECT_EQ(LanguageWrites(), "");
  EXPECT_EQ(Problems(),
            "SaveLoadManager - no value for key \"language\"\n"
            "LocalizationRuntimeManager - language index 7 refused: there are 3 languages\n"
            "LocalizationRuntimeManager - language index -1 refused: there are 3 languages\n");
}

TEST_F(LocalizationRuntimeManagerTest, EachLanguageIsLoadedOnceAndKept) {
  LocalizationRuntimeManager* manager = MakeManager(Three());
  // Waking loads the chosen language alone; the others wait until they are first selected.
  EXPECT_EQ(manager->IsDataLoadedList, (std::vector<bool>{true, false, false}));
  manager->SetLanguage(1);
  // Both files change after their languages were loaded. Reading them again on a switch would show
  // the new texts, so "Hello" and "Bonjour" below prove that the kept tables answer.
  WriteTexts("en", "greeting;;Changed\n");
  WriteTexts("fr", "greeting;;Changé\n");
  manager->SetLanguage(0);
  EXPECT_EQ(manager->GetCurrentLanguageValueForKey("greeting", nullptr), "Hello");
  manager->SetLanguage(1);
  EXPECT_EQ(manager->GetCurrentLanguageValueForKey("greeting", nullptr), "Bonjour");
  // German was never selected, so its flag is still false.
  EXPECT_EQ(manager->IsDataLoadedList, (std::vector<bool>{true, true, false}));
}

// The flag picks the overload to call, since an empty parameter list alone could not tell a call
// without parameters from one given an empty list.
struct LookupCase {
  const char* name;
  const char* key;
  std::vector<std::string> parameters;
  bool withParameters;
  const char* text;
  const char* problems;
};

// Placeholders count from 0, so "{2}" asks for a third parameter and stays as written when one is
// given. A missing key comes back bare even with parameters: "{0} nope" with "7" is not turned
// into "7 nope". LocalizationUITextAssign differs here, as its own parameter cases show.
const LookupCase kLookups[] = {
    {"found", "greeting", {}, false, "Hello", ""},
    {"found with a parameter", "score", {"7"}, true, "Score 7", ""},
    {"found without parameters keeps the placeholder", "score", {}, false, "Score {0}", ""},
    {"a lone brace stays as written", "brace", {"7"}, true, "a { b", ""},
    {"a placeholder without its parameter stays as written", "second", {"7"}, true, "{2}!", ""},
    {"missing: the key",
     "nope",
     {},
     false,
     "nope",
     "Value not found for language index 0 and key \"nope\", returning key, click for source\n"},
    {"missing with parameters: the bare key",
     "{0} nope",
     {"7"},
     true,
     "{0} nope",
     "Value not found for language index 0 and key \"{0} nope\", returning key, click for source\n"},
};

TEST_F(LocalizationRuntimeManagerTest, LookupsAnswerTheTextOrTheKeyWithTheirError) {
  LocalizationRuntimeManager* manager = MakeManager(Three());
  auto* source = Make("Label");
  for (const LookupCase& c : kLookups) {
    SCOPED_TRACE(c.name);
    // Also removes the warning about the absent saved language that waking the manager logged,
    // which would otherwise spoil the first row.
    log->Clear();
    EXPECT_EQ(c.withParameters ? manager->GetCurrentLanguageValueForKey(c.key, source, c.parameters)
                               : manager->GetCurrentLanguageValueForKey(c.key, source),
              c.text);
    EXPECT_EQ(Problems(), c.problems);
    // The messages say "click for source", so each entry must carry the id of the object that
    // asked.
    for (const auto& e : log->entries()) EXPECT_EQ(e.contextId, source->GetInstanceID());
  }
  // A current language whose texts are missing.
  log->Clear();
  // Resetting the flag by hand while the index stays valid reaches the branch for an unloaded
  // language. The lookup does not load the texts on demand; it answers the key and reports the
  // index.
  manager->IsDataLoadedList[0] = false;
  EXPECT_EQ(manager->GetCurrentLanguageValueForKey("greeting", source), "greeting");
  EXPECT_EQ(Problems(), "Language at current index 0 is not loaded, returning key, click for source\n");
}

TEST_F(LocalizationRuntimeManagerTest, WithoutAManagerOneIsMadeThatHasNoLanguage) {
  // Instance() creates the manager when none exists. No data asset is assigned to it, so it has no
  // languages and its index stays -1.
  engine::Ref<LocalizationRuntimeManager> forced = LocalizationRuntimeManager::Instance();
  ASSERT_TRUE(forced);
  EXPECT_EQ(forced->gameObject()->name(), "LocalizationRuntimeManager_FORCED");
  // Tells whether a manager exists without creating one, unlike Instance().
  EXPECT_TRUE(LocalizationRuntimeManager::HasRawInstance());
  EXPECT_EQ(LocalizationRuntimeManager::Instance().get(), forced.get());
  Listen(forced.get());
  // With no languages there is nothing to wrap around: both calls leave the index at -1 and raise
  // no event.
  forced->SetNextLanguage();
  forced->SetPrevLanguage();
  EXPECT_EQ(TraceText(true), "");
  EXPECT_EQ(forced->CurrentLanugageIndex, -1);
  EXPECT_EQ(forced->GetCurrentLanguageValueForKey("greeting", nullptr, {"1"}), "greeting");
  EXPECT_EQ(forced->GetCurrentLanguageSpriteForKey("flag"), nullptr);
  EXPECT_EQ(forced->GetCurrentLanguageFontAsset(-1).FontAsset.get(), nullptr);
  EXPECT_EQ(forced->GetCurrentLanguageID(), "");
  // The text, sprite and font lookups report one line each; the two switches and the id lookup
  // stay silent.
  EXPECT_EQ(Problems(),
            "Invalid current language index = -1 Data.Count = 0, returning key, click for source\n"
            "Invalid current language index = -1 Data.Count = 0\n"
            "Invalid current language index = -1 Data.Count = 0, returning the default font\n");
  // No language was chosen, so nothing may be saved that a later launch would try to restore.
  EXPECT_FALSE(engine::Prefs::HasKey("language"));
}

TEST_F(LocalizationRuntimeManagerTest, AnEmptyLanguageListChoosesNothingAndAnswersTheDefaults) {
  // Unlike the manager made on demand, this one has an asset, though without languages. The index
  // is still -1, but the sprite and font defaults now come from the asset.
  LocalizationDataManager* data = MakeData({});
  auto* spare = engine::CreateAsset<engine::Sprite>("Default");
  data->DefaultLocalizationSprite = engine::Ref<engine::Sprite>(spare);
  LocalizationRuntimeManager* manager = MakeManager(data);
  manager->SetNextLanguage();
  EXPECT_EQ(manager->CurrentLanugageIndex, -1);
  EXPECT_EQ(manager->GetCurrentLanguageSpriteForKey("flag"), spare);
  auto* fallback = engine::CreateAsset<engine::FontAsset>("Default");
  // Set after the manager woke and still returned below, so the default font is read from the
  // asset at the time of the call.
  data->DefaultFontAsset.FontAsset = engine::Ref<engine::FontAsset>(fallback);
  EXPECT_EQ(manager->GetCurrentLanguageFontAsset(-1).FontAsset.get(), fallback);
  // The font message here is an error from the data manager, because an asset exists to be asked;
  // the manager made on demand logs its own warning instead.
  EXPECT_EQ(Problems(),
            "Invalid current language index = -1 Data.Count = 0\n"
            "Error - LocalizationDataManager - Invalid index -1 language count = 0\n");
  EXPECT_FALSE(engine::Prefs::HasKey("language"));
}

TEST_F(LocalizationRuntimeManagerTest, ALaterManagerDestroysItsWholeObjectAndTheFirstSurvivesSceneLoads) {
  LocalizationRuntimeManager* first = MakeManager(Three());
  engine::GameObject* later = Make("Later");
  Make("Child", later->transform());
  // The object is active, so the component wakes as it is added, finds the first manager and stops
  // before initializing.
  auto* second = later->AddComponent<LocalizationRuntimeManager>();
  EXPECT_FALSE(second->DidInitialize());
  // The reference turns empty when the object is destroyed, which the raw pointer cannot show;
  // after the step, `later` and `second` must not be used.
  engine::Ref<engine::GameObject> laterRef(later);
  Step();
  EXPECT_FALSE(laterRef);
  EXPECT_EQ(LocalizationRuntimeManager::Instance().get(), first);

  // The next scene builds nothing, so the manager found after the load can only be the surviving
  // one, with its language index intact.
  engine::SceneManager::SetBuildList({{"Next", [] {}, ""}});
  engine::SceneManager::LoadSceneImmediate(0);
  EXPECT_EQ(LocalizationRuntimeManager::Instance().get(), first);
  EXPECT_EQ(first->CurrentLanugageIndex, 0);
}

}  // namespace

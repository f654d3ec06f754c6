// LocalizationDataManager: the text-file format (line breaks, comments, delimiters, tokens,
// duplicates and their logs), the files of a language, locale and system-language detection,
// the run-time tables, and the lookups with their fallbacks.
#include "interface/localization/LocalizationDataManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/data/Resources.h"
#include "engine/device/Device.h"
#include "interface/localization/tests/LocalizationTestSupport.h"

namespace {

using localization_testing::Lang;
using localization_testing::LocalizationTest;

// The table as "key=value" lines in key order, line breaks shown as "|".
std::string Show(const LocalizationTable& table) {
  // Copied into a std::map so that the output follows key order whatever the table's own order is,
  // and can be compared as one string.
  std::map<std::string, std::string> sorted(table.begin(), table.end());
  std::string out;
  for (const auto& [k, v] : sorted) {
    // Changed in a copy, because a line feed inside a value would look like the end of an entry in
    // the output.
    std::string shown = v;
    for (char& c : shown)
      if (c == '\n') c = '|';
    out += k + "=" + shown + "\n";
  }
  return out;
}

class LocalizationDataManagerTest : public LocalizationTest {
 protected:
  // The test framework builds a new fixture object for each test, so a test may change this asset
  // freely. Index 0 is en and index 1 is fr.
  LocalizationDataManager* data = MakeData({{"en", {"en"}}, {"fr", {"fr"}}});

  std::string Parse(const std::string& text, const std::string& file = "texts") {
    // A new table at each call, so no key of an earlier parse can count as a duplicate.
    LocalizationTable table;
    data->ParseLanguageText(file, text, table);
    return Show(table);
  }
};

// The seven lines: a comment, an empty line, a key meaning itself, a value with a line break,
// that key again, three pieces, and no delimiter.
const char* const kSevenLines[] = {
    "# greetings", "", "hello;;$", "multi;;one_newline_two", "multi;;other", "a;;b;;c", "no delimiter here",
};
// The key token gives hello its own name as value, multi keeps its first value, and the last two
// lines add nothing.
const char* const kSevenLinesTable = "hello=hello\nmulti=one|two\n";
const char* const kSevenLinesProblems =
    "Warning line in file texts\" line 5 \"multi;;other\"\nKey = \"multi\" already present with value = "
    "\"one\ntwo\" new value = \"other\"\n"
    "Invalid line in file texts\" line 6 \"a;;b;;c\"\nwrong amount of delimited (by \";;\"content = 3\n"
    "Invalid line in file texts\" line 7 \"no delimiter here\"\nnot a comment (#) nor a delimited line "
    "(;;)\n";

// Parses the same lines with three styles of line break and expects identical results. If CR LF
// were counted as two breaks, the table would still be right but the reported line numbers would
// shift.
TEST_F(LocalizationDataManagerTest, TheSevenLineFileGivesTwoEntriesAndThreeNumberedErrors) {
  for (const char* separator : {"\r\n", "\r", "\n"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(separator)));
    std::string text;
    // The last line gets a separator as well, so the text ends in a break, and whatever follows it
    // must add no problem.
    for (const char* line : kSevenLines) text += std::string(line) + separator;
    // Without this the second round would also see the messages of the first.
    log->Clear();
    EXPECT_EQ(Parse(text), kSevenLinesTable);
    EXPECT_EQ(Problems(), kSevenLinesProblems);
  }
}

// One parse with the exact table and problems it must give. The name goes into the failure trace,
// so it should tell the rows apart.
struct LineCase {
  const char* name;
  const char* text;
  const char* table;
  const char* problems;
};

// Empty pieces are dropped before counting: ";;value" has one piece and is refused, while
// "key;;value;;" has two and is accepted. In the first row, LF CR puts an empty line between c and
// d, which is skipped without a message. In the line-break row, two tokens side by side give two
// line feeds, hence "|a||".
const LineCase kLineCases[] = {
    {"mixed breaks: CR LF is one break, LF CR two", "a;;1\r\nb;;2\rc;;3\n\rd;;4", "a=1\nb=2\nc=3\nd=4\n", ""},
    {"a line counts from 1 with empty lines included", "\n\n\nbad", "",
     "Invalid line in file texts\" line 4 \"bad\"\nnot a comment (#) nor a delimited line (;;)\n"},
    {"blanks before the comment character make no comment", "  # note", "",
     "Invalid line in file texts\" line 1 \"  # note\"\nnot a comment (#) nor a delimited line (;;)\n"},
    {"a comment character later in a line is content", "key;;#1", "key=#1\n", ""},
    {"a line starting with the delimiter leaves one piece", ";;value", "",
     "Invalid line in file texts\" line 1 \";;value\"\nwrong amount of delimited (by \";;\"content = 1\n"},
    {"key and value are trimmed, a single semicolon is content", "  key  ;;  a; b  ", "key=a; b\n", ""},
    {"a delimiter at the end leaves the value piece", "key;;value;;", "key=value\n", ""},
    {"keys compare exactly", "Key;;1\nkey;;2", "Key=1\nkey=2\n", ""},
    {"a value equal to the key token only then means the key", "k;;$$\nj;; $ ", "j=j\nk=$$\n", ""},
    {"each line-break token becomes a line feed", "k;;_newline_a_newline__newline_", "k=|a||\n", ""},
    {"a duplicate shows its new value trimmed, before the token is replaced", "k;;1\nk;;  x_newline_y ",
     "k=1\n",
     "Warning line in file texts\" line 2 \"k;;  x_newline_y \"\nKey = \"k\" already present with value = "
     "\"1\" "
     "new value = \"x_newline_y\"\n"},
    {"an empty text has no line to report", "", "", ""},
};

// The rows do not depend on each other, and the EXPECT checks let the remaining rows run after a
// failure.
TEST_F(LocalizationDataManagerTest, LinesFollowTheFormat) {
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE(c.name);
    log->Clear();
    EXPECT_EQ(Parse(c.text), c.table);
    EXPECT_EQ(Problems(), c.problems);
  }
}

// Uses one delimiter that is the beginning of another, the case where their order in the list
// changes the result.
TEST_F(LocalizationDataManagerTest, EveryDelimiterCutsAndTheListedOrderWinsAtOnePosition) {
  // "a==b" is cut at "=" twice (listed first, it wins), and the empty piece between is dropped.
  data->ContentDelimiter = {"=", "=="};
  EXPECT_EQ(Parse("a==b\nc=d"), "a=b\nc=d\n");
  // A line is content only when it holds the first delimiter; then every delimiter cuts it.
  data->ContentDelimiter = {"==", "="};
  log->Clear();
  // "x=y==z" holds "==" and so is content, but is then cut into x, y and z, three pieces where two
  // are needed.
  EXPECT_EQ(Parse("k==v\nx=y==z"), "k=v\n");
  // The message names just the first delimiter, though both of them cut the line.
  EXPECT_EQ(
      Problems(),
      "Invalid line in file texts\" line 2 \"x=y==z\"\nwrong amount of delimited (by \"==\"content = 3\n");
}

// The seven lines cause three problems of three different kinds, so one switch off leaves 2 and
// the master off leaves 0. The table is compared in each round because the switches may affect
// messages but not parsing.
TEST_F(LocalizationDataManagerTest, LoggingSwitchesSilenceTheirOwnProblemsAndTheMasterSilencesAll) {
  std::string text;
  for (const char* line : kSevenLines) text += std::string(line) + "\n";
  struct Switches {
    bool master, duplicates, wrongCount, noDelimiter;
    int expected;  // problems logged
  };
  const Switches cases[] = {{true, false, true, true, 2},
                            {true, true, false, true, 2},
                            {true, true, true, false, 2},
                            {false, true, true, true, 0}};
  for (const Switches& s : cases) {
    // All four switches are set in each round, so nothing carries over from the round before.
    data->DoLogToConsole = s.master;
    data->LogDuplicateKeys = s.duplicates;
    data->LogInvalidDelimiterLine = s.wrongCount;
    data->LogInvalidNoDelimiterLine = s.noDelimiter;
    log->Clear();
    EXPECT_EQ(Parse(text), kSevenLinesTable);
    EXPECT_EQ(static_cast<int>(log->entries().size()), s.expected);
  }
}

TEST_F(LocalizationDataManagerTest,
       ALanguageReadsEveryFileOfItsFolderInSortedOrderAndTheFirstDefinitionWins) {
  // This file is written first but read second: the sorted names, not the order of creation,
  // decide that "from a" stays and that b_menu gets the warning.
  WriteResource("Loc/en/b_menu.txt", "title;;Menu\nshared;;from b");
  // The text starts with the UTF-8 byte order mark. Left in place, it would become part of the
  // first key, which would then no longer collide with the key in b_menu. The hex escape ends at
  // the "s"; a key starting with a letter from a to f would be read as part of it.
  WriteResource("Loc/en/a_game.txt", "\xEF\xBB\xBFshared;;from a\nscore;;Score {0}");
  // Lies one folder deeper; its key in the result shows that subfolders are read too.
  WriteResource("Loc/en/sub/c.txt", "deep;;yes");
  WriteResource("Loc/fr/texts.txt", "title;;Menu FR");
  EXPECT_EQ(Show(data->LoadLanguage(0)), "deep=yes\nscore=Score {0}\nshared=from a\ntitle=Menu\n");
  // The file is named without its folder and extension.
  EXPECT_EQ(Problems(),
            "Warning line in file b_menu\" line 2 \"shared;;from b\"\nKey = \"shared\" already present with "
            "value = "
            "\"from a\" new value = \"from b\"\n");
  log->Clear();
  // Nothing of the en texts may remain from the load before: score, shared and deep are absent.
  EXPECT_EQ(Show(data->LoadLanguage(1)), "title=Menu FR\n");
  // The files were released: a changed file is read again by the next load.
  WriteResource("Loc/fr/texts.txt", "title;;Menu FR 2");
  EXPECT_EQ(Show(data->LoadLanguage(1)), "title=Menu FR 2\n");
  EXPECT_EQ(Problems(), "");
}

// One change that makes the asset unusable, and the single error it must cause. The change is a
// plain function pointer, so the lambdas in the table cannot capture anything.
struct RefusedCase {
  const char* name;
  void (*change)(LocalizationDataManager&);
  const char* problem;
};

// The path rows show that the joined path is what counts. "Loc/x/../../en" goes up twice from
// Loc/x and ends at en, which is outside the prefix though still a resource folder. The last row's
// path is allowed and merely has no files, so it gets a different message.
const RefusedCase kRefused[] = {
    {"no delimiter", [](LocalizationDataManager& d) { d.ContentDelimiter.clear(); },
     "LocalizationDataManager - ContentDelimiter holds no delimiter; language index 0 loads no texts\n"},
    {"an empty delimiter",
     [](LocalizationDataManager& d) {
       // One empty delimiter is enough to refuse the load, even beside a usable one.
       d.ContentDelimiter = {";;", ""};
     },
     "LocalizationDataManager - ContentDelimiter holds an empty delimiter; language index 0 loads no "
     "texts\n"},
    {"an empty line-break token", [](LocalizationDataManager& d) { d.NewlineToken.clear(); },
     "LocalizationDataManager - NewlineToken is empty; language index 0 loads no texts\n"},
    {"a prefix leaving the resources", [](LocalizationDataManager& d) { d.ResourcesFolderPrefix = "../"; },
     "LocalizationDataManager - the text folder \"../en\" of language index 0 leaves the resources folder; "
     "no "
     "texts loaded\n"},
    {"a folder leaving the prefix",
     [](LocalizationDataManager& d) { d.LanguageDataList[0].RootFolderLocation = "x/../../en"; },
     "LocalizationDataManager - the text folder \"Loc/x/../../en\" of language index 0 leaves the resources "
     "folder; no texts loaded\n"},
    {"an absolute prefix", [](LocalizationDataManager& d) { d.ResourcesFolderPrefix = "/etc/"; },
     "LocalizationDataManager - the text folder \"/etc/en\" of language index 0 leaves the resources folder; "
     "no "
     "texts loaded\n"},
    {"a folder without text files",
     [](LocalizationDataManager& d) { d.LanguageDataList[0].RootFolderLocation = "none"; },
     "No text files found for language index=0 at location=\"Loc/none\"\n"},
};

TEST_F(LocalizationDataManagerTest, UnusableTokensAndFoldersLoadAnEmptyTableWithOneError) {
  // With this file present, the token rows would load a title if the tokens were not checked, so
  // their empty table comes from the refusal and not from missing files.
  WriteResource("Loc/en/texts.txt", "title;;Menu");
  // This is where "Loc/x/../../en" leads; without the path check its title would turn up in that
  // row's table.
  WriteResource("en/texts.txt", "title;;outside the prefix");
  for (const RefusedCase& c : kRefused) {
    SCOPED_TRACE(c.name);
    // A new asset for each row, because the change to it is not undone.
    LocalizationDataManager* d = MakeData({{"en", {}}});
    c.change(*d);
    // Cleared after the asset is made and changed, so that just the messages of the load are
    // compared.
    log->Clear();
    EXPECT_EQ(Show(d->LoadLanguage(0)), "");
    EXPECT_EQ(Problems(), c.problem);
  }
  // The parse alone refuses them too: a split on an empty delimiter would never end.
  LocalizationDataManager* direct = MakeData({{"en", {}}});
  direct->ContentDelimiter = {""};
  LocalizationTable table;
  direct->ParseLanguageText("texts", "a;;b\nc", table);
  EXPECT_TRUE(table.empty());
  // Without the master switch a folder without files is silent.
  LocalizationDataManager* quiet = MakeData({{"none", {}}});
  quiet->DoLogToConsole = false;
  log->Clear();
  EXPECT_EQ(Show(quiet->LoadLanguage(0)), "");
  EXPECT_EQ(Problems(), "");
}

struct LocaleCase {
  const char* name;
  std::vector<Lang> languages;
  int expected;
};

// Case is ignored, and "-" and "_" count as the same, so "pt-br" and "PT_BR" both equal the
// device's "pt_BR". The entry has to be the beginning of the device locale, not the other way
// round.
TEST_F(LocalizationDataManagerTest, TheDeviceLocaleMatchesAnEntryItEqualsOrBeginsWith) {
  engine::Device::SetLocaleForTest("pt_BR");
  // The order of the languages goes before the closeness of the match: with "pt" at index 0 and
  // "pt-BR" at index 1, the answer is 0.
  const LocaleCase cases[] = {
      {"written pt-br", {{"en", {"en"}}, {"pt", {"pt-br"}}}, 1},
      {"written PT_BR", {{"en", {"en"}}, {"pt", {"PT_BR"}}}, 1},
      {"pt matches every region", {{"en", {"en"}}, {"pt", {"pt"}}}, 1},
      {"an earlier language listing pt wins", {{"pt", {"en", "pt"}}, {"br", {"pt-BR"}}}, 0},
      {"an empty entry matches every device", {{"en", {"en"}}, {"any", {""}}}, 1},
      {"a longer entry than the device does not match", {{"en", {"en"}}, {"pt", {"pt-BR-x"}}}, 2},
      {"no match gives the default", {{"en", {"en"}}, {"fr", {"fr"}}}, 2},
  };
  for (const LocaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    LocalizationDataManager* d = MakeData(c.languages);
    // Each row has two languages, with indexes 0 and 1, so a 2 can come from nothing but the
    // default.
    d->DefaultLanguageIndex = 2;
    EXPECT_EQ(d->GetLanguageIndexByLanguageID(), c.expected);
  }
  // A locale without a match is a normal outcome and logs nothing, unlike the lookup of an unknown
  // language id.
  EXPECT_EQ(Problems(), "");
}

TEST_F(LocalizationDataManagerTest, TheSystemLanguageGivesTheFirstLanguageOfItOrTheDefault) {
  using engine::SystemLanguage;
  LocalizationDataManager* d = MakeData({{"en", {}, SystemLanguage::English},
                                         {"fr", {}, SystemLanguage::French},
                                         {"fr-ca", {}, SystemLanguage::French}});
  d->DefaultLanguageIndex = 1;
  // English gives 0, which differs from the default and so proves a match. French gives 1 and not
  // 2, being the first of two French entries. German has no entry and gets the default, also 1.
  const std::pair<SystemLanguage, int> cases[] = {
      {SystemLanguage::English, 0}, {SystemLanguage::French, 1}, {SystemLanguage::German, 1}};
  for (auto [language, expected] : cases) {
    engine::Device::SetSystemLanguageForTest(language);
    EXPECT_EQ(d->GetLanguageIndexBySystemLanguage(), expected);
  }
}

// Loads the asset from JSON and never calls ReloadData, so the tables checked here must have been
// built by the loading itself.
TEST_F(LocalizationDataManagerTest, TheTablesAreBuiltWhenTheAssetLoadsAndADuplicateKeepsItsFirst) {
  WriteResource("Loc/Data.json",
                R"({"$type": "LocalizationDataManager", "LanguageDetectionMode": "SystemLanguage",
    "LanguageCount": 7,
    "LanguageDataList": [{"LanguageID": "en"}, {"LanguageID": "fr", "SystemLanguage": "French"}, {"LanguageID": "en"}],
    "LanguageSpriteData": [{"asset": "Loc/Flag"}, {"asset": "Loc/Flag"}]})");
  // Written after the asset that refers to it, but still before the load that needs it.
  WriteResource("Loc/Flag.json", R"({"$type": "LocalizationSpriteData", "Key": "flag"})");
  engine::Ref<LocalizationDataManager> loaded = engine::Resources::Load<LocalizationDataManager>("Loc/Data");
  // An ASSERT, because the lines below dereference the asset and must not run without it.
  ASSERT_TRUE(loaded);
  // Both sprite entries refer to the same asset, yet the second still counts as a repeated key.
  // Languages are reported before sprites.
  EXPECT_EQ(
      Problems(),
      "LocalizationDataManager - language id \"en\" is given again at index 2; the language at index 0 keeps "
      "it\n"
      "LocalizationDataManager - sprite key \"flag\" is given again at index 1; the sprite asset at index 0 "
      "keeps it\n");
  log->Clear();
  // The JSON says 7, but the list holds three languages, and the list decides.
  EXPECT_EQ(loaded->LanguageCount, 3);
  EXPECT_EQ(loaded->LanguageDetectionMode, LanguageDetectionMode::SystemLanguage);
  EXPECT_EQ(loaded->LanguageDataList[1].SystemLanguage, engine::SystemLanguage::French);
  EXPECT_EQ(loaded->GetIndexForLanguageID("fr"), 1);
  // The id stands at indexes 0 and 2, and the first keeps it.
  EXPECT_EQ(loaded->GetIndexForLanguageID("en"), 0);
  // Unlike operator[], at() throws for a missing key, so an absent entry cannot pass as a newly
  // added 0.
  EXPECT_EQ(loaded->_languageSpriteDataKeyToIndex.at("flag"), 0);
  EXPECT_EQ(Problems(), "");
}

TEST_F(LocalizationDataManagerTest, LanguageLookupsFallBackToTheFirstWithTheirErrors) {
  data->LanguageDataList[1].NativeLanguageName = "Français";
  EXPECT_EQ(data->GetIndexForLanguageID("de"), 0);
  EXPECT_EQ(data->GetLanguageDataForID("de").LanguageID, "en");
  EXPECT_EQ(data->GetLanguageDataForID("fr").NativeLanguageName, "Français");
  // With two languages, 2 is one past the last index and -1 one before the first, the two edges of
  // the range.
  EXPECT_EQ(data->GetLanguageDataForIndex(2).LanguageID, "en");
  EXPECT_EQ(data->GetLanguageDataForIndex(-1).LanguageID, "en");
  EXPECT_EQ(data->GetLanguageDataForIndex(1).LanguageID, "fr");
  // Four failed lookups give four messages in call order. "de" is there twice because two calls
  // asked for it; the lookups of "fr" and of index 1 add nothing.
  EXPECT_EQ(Problems(),
            "Error - LocalizationDataManager - unknown language id \"de\"\n"
            "Error - LocalizationDataManager - unknown language id \"de\"\n"
            "Error - LocalizationDataManager - Invalid index 2 language count = 2\n"
            "Error - LocalizationDataManager - Invalid index -1 language count = 2\n");
  // No language at all: an empty record, never a crash.
  log->Clear();
  // With an empty list there is no first language to fall back to, so the lookups have to answer
  // with a record from outside it.
  LocalizationDataManager* none = MakeData({});
  EXPECT_EQ(none->GetLanguageDataForIndex(0).LanguageID, "");
  EXPECT_EQ(none->GetLanguageDataForID("en").LanguageID, "");
  EXPECT_EQ(Show(none->LoadLanguage(0)), "");
}

TEST_F(LocalizationDataManagerTest, FontLookupsByIndexFallBackToTheDefault) {
  auto* f0 = engine::CreateAsset<engine::FontAsset>("F0");
  auto* f1 = engine::CreateAsset<engine::FontAsset>("F1");
  auto* fallback = engine::CreateAsset<engine::FontAsset>("Default");
  data->DefaultFontAsset.FontAsset = engine::Ref<engine::FontAsset>(fallback);
  // Only the first language gets fonts; the second keeps an empty list, which sends its lookups to
  // the default.
  data->LanguageDataList[0].FontDataAssetList = {{engine::Ref<engine::FontAsset>(f0), {}},
                                                 {engine::Ref<engine::FontAsset>(f1), {}}};
  // Set to 1 because -1 gives font 0: the last check can then tell the native font from the first
  // one.
  data->LanguageDataList[0].NativeFontIndex = 1;
  struct FontCase {
    int language, font;
    engine::FontAsset* expected;
    const char* problems;
  };
  // A font index of -1 is a valid request for the first font, so a language without fonts answers
  // it with the default and no message. An explicit index outside the list, such as 2 of two fonts
  // or 0 of none, gives the default and an error.
  const FontCase cases[] = {
      {0, 0, f0, ""},
      {0, 1, f1, ""},
      {0, -1, f0, ""},
      {0, 2, fallback, "Invalid font index 2 for language index 0, returning default\n"},
      {1, -1, fallback, ""},
      {1, 0, fallback, "Invalid font index 0 for language index 1, returning default\n"},
  };
  for (const FontCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.language) + "/" + std::to_string(c.font));
    log->Clear();
    EXPECT_EQ(data->GetFontAsset(c.language, c.font).FontAsset.get(), c.expected);
    EXPECT_EQ(Problems(), c.problems);
  }
  EXPECT_EQ(data->GetNativeFontAsset(0).FontAsset.get(), f1);
}

TEST_F(LocalizationDataManagerTest, SpriteLookupsFallBackToTheFirstEntryOrTheDefault) {
  auto* english = engine::CreateAsset<engine::Sprite>("FlagEN");
  auto* spare = engine::CreateAsset<engine::Sprite>("Default");
  auto* flag = engine::CreateAsset<LocalizationSpriteData>("Flag");
  flag->Key = "flag";
  flag->LanguageSpriteDataList = {{"en", engine::Ref<engine::Sprite>(english)}};
  auto* empty = engine::CreateAsset<LocalizationSpriteData>("Empty");
  empty->Key = "empty";
  // The second asset has a key but no sprites, which is the case where GetSprite answers null.
  data->LanguageSpriteData = {engine::Ref<LocalizationSpriteData>(flag),
                              engine::Ref<LocalizationSpriteData>(empty)};
  data->DefaultLocalizationSprite = engine::Ref<engine::Sprite>(spare);
  // The sprite assets were added after the asset was made, so the key table has to be rebuilt
  // before the lookups can find them by key.
  data->ReloadData();
  struct SpriteCase {
    const char* key;
    int language;
    engine::Sprite* expected;
    const char* problems;
  };
  // There are two levels of fallback. A known key without the language gets the asset's first
  // sprite, so fr shows the English flag. If the asset has none, its null is replaced by the
  // default sprite, and GetSprite's message is the only one logged. An unknown key reaches no
  // asset, so the data manager logs its own message and gives the default.
  const SpriteCase cases[] = {
      {"flag", 0, english, ""},
      {"flag", 1, english, "No sprite found for language \"fr\" in asset Flag\n"},
      {"empty", 0, spare, "No sprite found for language \"en\" in asset Empty\n"},
      {"logo", 1, spare,
       "No sprite found for key \"logo\" and language id \"fr\", returning default sprite\n"},
  };
  for (const SpriteCase& c : cases) {
    SCOPED_TRACE(c.key);
    log->Clear();
    EXPECT_EQ(data->GetSpriteForIndex(c.key, c.language), c.expected);
    EXPECT_EQ(Problems(), c.problems);
  }
}

}  // namespace

// The file-backed preferences store: typed values, saving, restarts, interrupted saves,
// corrupt files and the journal.
#include "engine/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/log/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs PrefsStore against a real file in a temporary folder made for each test. Most tests set
// values, call Save, then build a second store on the same file through Restart and compare what
// it reads. The raw file helpers bypass the store, so a test can check the exact bytes saved or
// plant broken content before Load. Where logging matters, a LogCapture is created before the
// store calls it should see, and its counts and texts are checked afterwards.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

class PrefsStoreTest : public ::testing::Test {
 protected:
  // mkdtemp overwrites the trailing XXXXXX in place, so the pattern must be a mutable string and
  // folder_ is copied from it only after the call.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    file_ = folder_ / "prefs.json";
  }
  void TearDown() override {
    // The error_code overload keeps a failed cleanup from throwing out of the fixture.
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  // A new store on the same file, as after a restart of the game.
  std::unique_ptr<PrefsStore> Restart() const {
    auto store = std::make_unique<PrefsStore>(file_);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed load is recorded
    // here and the caller still gets a store. Tests that expect Load to fail must call it
    // themselves.
    EXPECT_TRUE(store->Load());
    return store;
  }

  // The temporary file this process's saves write.
  fs::path TempFile() const { return file_.string() + "." + std::to_string(::getpid()) + ".tmp"; }

  fs::path folder_;
  // SetUp only picks this path and creates nothing there, so each test starts as on a first run.
  fs::path file_;
};

// A missing file is the normal first start, not an error: Load succeeds, logs nothing and does not
// create the file.
TEST_F(PrefsStoreTest, MissingFileGivesAnEmptyStoreWithoutLogging) {
  LogCapture log;
  PrefsStore store(file_);
  EXPECT_TRUE(store.Load());
  EXPECT_EQ(store.size(), 0u);
  EXPECT_FALSE(store.HasKey("Level"));
  EXPECT_EQ(store.GetInt("Level", 4), 4);
  EXPECT_EQ(log.entries().size(), 0u);
  EXPECT_FALSE(fs::exists(file_));
}

TEST_F(PrefsStoreTest, ValuesSurviveARestartOnlyAfterSave) {
  LogCapture log;
  {
    PrefsStore store(file_);
    store.Load();
    store.SetInt("Level", 3);
    store.SetFloat("Volume", 0.25f);
    store.SetString("Name", "Ann");
    EXPECT_EQ(store.GetInt("Level"), 3);  // reads see writes before any save
    ASSERT_TRUE(store.Save());
    store.SetInt("Level", 9);  // not saved: lost at the restart
  }
  auto after = Restart();
  EXPECT_EQ(after->GetInt("Level"), 3);
  EXPECT_EQ(after->GetFloat("Volume"), 0.25f);
  EXPECT_EQ(after->GetString("Name"), "Ann");
  EXPECT_EQ(after->size(), 3u);
  // Comparing with an empty string makes a failure print the text that was returned.
  EXPECT_EQ(log.ExpectNothingUnexpected(), "");
}

TEST_F(PrefsStoreTest, SavedFileHoldsVersionAndTypedValues) {
  PrefsStore store(file_);
  store.SetInt("coins", -12);
  store.SetFloat("speed", 1.5f);
  store.SetString("hero", "Bo");
  ASSERT_TRUE(store.Save());

  // Comparing parsed JSON instead of text leaves key order and spacing free to change. What is
  // pinned is the version, the type tags and that floats are stored as strings ("1.5") while ints
  // are plain numbers.
  const nlohmann::json saved = nlohmann::json::parse(ReadFile(file_));
  const nlohmann::json expected = nlohmann::json::parse(R"({"version":1,"values":{
      "coins":{"t":"int","v":-12},
      "speed":{"t":"float","v":"1.5"},
      "hero":{"t":"string","v":"Bo"}}})");
  EXPECT_EQ(saved, expected);
  EXPECT_FALSE(fs::exists(TempFile()));
}

TEST_F(PrefsStoreTest, ReadingAKeyStoredWithAnotherTypeGivesTheDefault) {
  PrefsStore store;
  store.SetInt("i", 5);
  store.SetFloat("f", 2.5f);
  // The text looks like a number on purpose: GetInt("s", -1) must still give -1, because getters
  // match the stored type and do not convert.
  store.SetString("s", "7");
  EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(store.GetString("i", "def"), "def");
  EXPECT_EQ(store.GetInt("f", -1), -1);
  EXPECT_EQ(store.GetString("f", "def"), "def");
  EXPECT_EQ(store.GetInt("s", -1), -1);
  EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);
  // Setting with another type replaces the value and its type.
  store.SetString("i", "now text");
  EXPECT_EQ(store.GetInt("i", -1), -1);
  EXPECT_EQ(store.GetString("i"), "now text");
}

TEST_F(PrefsStoreTest, DeleteKeyAndDeleteAllLastAcrossARestart) {
  {
    PrefsStore store(file_);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    store.DeleteKey("b");
    // Deleting an absent key must leave the other entries alone; the restart below still finds a
    // and c.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("b", -1), -1);
    ASSERT_TRUE(store.Save());
  }
  {
    auto store = Restart();
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_TRUE(store->HasKey("c"));
    store->DeleteAll();
    EXPECT_EQ(store->size(), 0u);
    // Deletions reach the file only through a save; without this one the last restart would find a
    // and c again.
    ASSERT_TRUE(store->Save());
  }
  EXPECT_EQ(Restart()->size(), 0u);
}

// Floats travel through the file as text, so that text must carry the sign of zero, infinities and
// even the payload bits of a NaN.
TEST_F(PrefsStoreTest, FloatsReadBackBitIdenticalAfterARestart) {
  const float values[] = {
      0.1f,
      1.0f / 3.0f,
      -0.0f,
      0.0f,
      std::numeric_limits<float>::denorm_min(),
      std::numeric_limits<float>::min(),
      std::numeric_limits<float>::max(),
      std::numeric_limits<float>::lowest(),
      std::numeric_limits<float>::epsilon(),
      std::numeric_limits<float>::infinity(),
      -std::numeric_limits<float>::infinity(),
      std::numeric_limits<float>::quiet_NaN(),
      std::bit_cast<float>(std::uint32_t{0xFFC01234}),  // negative NaN with a payload
      16777216.0f,
      123456.789f,
      -2.5e-38f,
  };
  {
    PrefsStore store(file_);
    for (std::size_t i = 0; i < std::size(values); ++i) store.SetFloat("f" + std::to_string(i), values[i]);
    ASSERT_TRUE(store.Save());
  }
  auto store = Restart();
  for (std::size_t i = 0; i < std::size(values); ++i) {
    // 42 is not among the values, so a lost entry cannot pass for a stored one.
    const float read = store->GetFloat("f" + std::to_string(i), 42.0f);
    // Bits are compared because == would reject a correct NaN, which is unequal to itself, and
    // would accept 0.0 in place of -0.0.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(values[i])) << "value #" << i;
  }
}

// Both ends of the range must pass the range check in Load. The values one step outside,
// 2147483648 and -2147483649, are covered by the wrong-type test further down.
TEST_F(PrefsStoreTest, IntLimitsSurviveARestart) {
  {
    PrefsStore store(file_);
    store.SetInt("max", std::numeric_limits<int>::max());
    store.SetInt("min", std::numeric_limits<int>::min());
    ASSERT_TRUE(store.Save());
  }
  auto store = Restart();
  EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
}

TEST_F(PrefsStoreTest, AwkwardKeysAndTextsSurviveARestart) {
  struct Case {
    std::string key;
    // A std::string with an explicit length is needed for the "nul" case; a C string would end at
    // the embedded zero and shrink the three bytes to "a".
    std::string value;
  };
  const Case cases[] = {
      {"", "empty key"},
      {"say \"hi\"", "quote \" inside"},
      {"back\\slash", "C:\\path\\"},
      {"line\nbreak", "tab\tand\r\nnewline"},
      {"ключ", "значение"},
      {"关卡", "画画 🎨"},
      {"{\"t\":\"int\",\"v\":1}", "}}]]"},
      {"nul", std::string("a\0b", 3)},
      {"empty value", ""},
  };
  {
    PrefsStore store(file_);
    for (const Case& c : cases) store.SetString(c.key, c.value);
    ASSERT_TRUE(store.Save());
  }
  auto store = Restart();
  // An equal count shows that no two awkward keys collapsed into one and that the empty key counts
  // as an entry.
  EXPECT_EQ(store->size(), std::size(cases));
  // The "<missing>" default tells a lost entry from the one whose stored value really is empty.
  for (const Case& c : cases) EXPECT_EQ(store->GetString(c.key, "<missing>"), c.value) << c.key;
}

TEST_F(PrefsStoreTest, InvalidUtf8TextIsSavedWithReplacementInsteadOfFailing) {
  LogCapture log;
  {
    PrefsStore store(file_);
    store.SetString("bad", "ok\xff\xfe");
    store.SetInt("other", 1);
    ASSERT_TRUE(store.Save());
  }
  auto store = Restart();
  // Each of the two invalid bytes becomes one U+FFFD, written EF BF BD in UTF-8, so "ok" plus two
  // bytes reads back as eight bytes.
  EXPECT_EQ(store->GetString("bad"), "ok\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(store->GetInt("other"), 1);
}

// Save writes a temporary file and then renames it over the real one. Failing between the two
// steps must leave the old bytes untouched.
TEST_F(PrefsStoreTest, InterruptedSaveLeavesThePreviousFileReadable) {
  LogCapture log;
  PrefsStore store(file_);
  store.SetInt("Level", 1);
  ASSERT_TRUE(store.Save());
  const std::string before = ReadFile(file_);

  store.SetInt("Level", 2);
  store.SetFailBeforeRenameForTest(true);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(ReadFile(file_), before);
  // The file still says 1 while the store in memory holds 2; the later successful save writes that
  // 2 without setting it again.
  EXPECT_EQ(Restart()->GetInt("Level"), 1);

  // The next save replaces the leftover temporary file.
  store.SetFailBeforeRenameForTest(false);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(Restart()->GetInt("Level"), 2);
  EXPECT_FALSE(fs::exists(TempFile()));
  EXPECT_EQ(log.ExpectNothingUnexpected(), "");
}

TEST_F(PrefsStoreTest, SaveCreatesMissingFolders) {
  const fs::path nested = folder_ / "a" / "b" / "prefs.json";
  PrefsStore store(nested);
  store.SetInt("x", 1);
  ASSERT_TRUE(store.Save());
  PrefsStore again(nested);
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.GetInt("x"), 1);
}

TEST_F(PrefsStoreTest, SaveThatCannotWriteReturnsFalseAndLogs) {
  // A regular file standing where a folder is needed makes the save fail whatever permissions the
  // user running the test has.
  WriteFile(folder_ / "blocker", "a file where a folder should be");
  const fs::path impossible = folder_ / "blocker" / "prefs.json";
  LogCapture log;
  PrefsStore store(impossible);
  store.SetInt("x", 1);
  EXPECT_FALSE(store.Save());
  // ASSERT stops the test here, since the next line indexes the first text.
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_NE(log.Texts(LogLevel::Error)[0].find(impossible.string()), std::string::npos);
  EXPECT_EQ(store.GetInt("x"), 1);  // the values stay in memory
}

// Damage to the file as a whole, such as unparsable text or a missing or newer version, rejects
// everything. Load returns false and the bad content ends up under the .corrupt name, leaving the
// path free for a new save.
TEST_F(PrefsStoreTest, CorruptFileIsLoggedKeptAsCorruptAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"garbage", "not json at all \x01\x02"},
      {"empty file", ""},
      {"truncated", R"({"version":1,"values":{"a":{"t":"int","v":)"},
      {"not an object", "[1,2,3]"},
      {"no version", R"({"values":{}})"},
      {"newer version", R"({"version":2,"values":{}})"},
      {"values not an object", R"({"version":1,"values":[]})"},
      {"invalid utf-8", "{\"version\":1,\"values\":{\"a\":{\"t\":\"string\",\"v\":\"\xff\"}}}"},
  };
  const fs::path corrupt = file_.string() + ".corrupt";
  // An older .corrupt file must be overwritten, not block the move. Later cases meet the file left
  // by the case before them.
  WriteFile(corrupt, "an older corrupt file");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(file_, c.text);
    LogCapture log;
    PrefsStore store(file_);
    // Set before Load to prove that a failed load also clears values already in memory.
    store.SetInt("stale", 1);
    EXPECT_FALSE(store.Load());
    EXPECT_EQ(store.size(), 0u);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find("'" + file_.string() + "'"), std::string::npos);
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_EQ(ReadFile(corrupt), c.text);
    // The next save writes a fresh, readable file.
    store.SetInt("fresh", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(Restart()->GetInt("fresh"), 2);
  }
}

// Damage inside one entry costs only that entry: Load still returns true, and the log gets a
// warning instead of an error.
TEST_F(PrefsStoreTest, EntryOfTheWrongTypeIsDroppedWithAWarningAndTheRestKept) {
  struct Case {
    const char* name;
    const char* entry;
  };
  // The integer cases guard against narrowing before the range check: cut to 32 bits, 4294967296
  // would become a valid-looking 0 and 2147483648 would become -2147483648.
  const Case cases[] = {
      {"unknown type", R"({"t":"bool","v":true})"},
      {"int as text", R"({"t":"int","v":"3"})"},
      {"int of 2^31", R"({"t":"int","v":2147483648})"},
      {"int below the range", R"({"t":"int","v":-2147483649})"},
      {"int out of range", R"({"t":"int","v":4294967296})"},
      {"fractional int", R"({"t":"int","v":1.5})"},
      {"float not parsable", R"({"t":"float","v":"1.5x"})"},
      {"float as number", R"({"t":"float","v":1.5})"},
      {"string as number", R"({"t":"string","v":5})"},
      {"entry without value", R"({"t":"int"})"},
      {"entry without type", R"({"v":1})"},
      {"entry not an object", "7"},
  };
  const fs::path corrupt = file_.string() + ".corrupt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Good entries stand on both sides of the bad one, so stopping at the first problem would lose
    // some of them. Four entries minus "bad" gives the expected size of 3.
    const std::string text = std::string(R"({"version":1,"values":{"keep":{"t":"int","v":7},"bad":)") +
                             c.entry + R"(,"hero":{"t":"string","v":"Bo"},"speed":{"t":"float","v":"0.5"}}})";
    WriteFile(file_, text);
    // Removing the copy left by the previous case ensures that the one checked below was made by
    // this load.
    fs::remove(corrupt);
    LogCapture log;
    PrefsStore store(file_);
    EXPECT_TRUE(store.Load());
    EXPECT_EQ(store.size(), 3u);
    EXPECT_EQ(store.GetInt("keep"), 7);
    EXPECT_EQ(store.GetString("hero"), "Bo");
    EXPECT_EQ(store.GetFloat("speed"), 0.5f);
    EXPECT_FALSE(store.HasKey("bad"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
    const std::string warning = log.Texts(LogLevel::Warning)[0];
    EXPECT_NE(warning.find("'bad'"), std::string::npos) << warning;
    EXPECT_NE(warning.find("'" + file_.string() + "'"), std::string::npos) << warning;
    // The original stays in place and a copy is kept aside.
    EXPECT_EQ(ReadFile(file_), text);
    EXPECT_EQ(ReadFile(corrupt), text);
  }
}

// A folder at the path is an error, but it must not be moved aside like a corrupt file. Save fails
// too, because a file cannot replace a folder.
TEST_F(PrefsStoreTest, PathThatIsAFolderIsReportedAndNotRenamed) {
  fs::create_directory(file_);
  LogCapture log;
  PrefsStore store(file_);
  EXPECT_FALSE(store.Load());
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(fs::is_directory(file_));
  EXPECT_FALSE(store.Save());
}

TEST_F(PrefsStoreTest, InMemoryStoreNeverTouchesTheDisk) {
  PrefsStore store;
  store.SetInt("a", 1);
  EXPECT_TRUE(store.Save());
  // With no file behind the store, Load succeeds and keeps the values, unlike a failed load from a
  // file, which empties the store.
  EXPECT_TRUE(store.Load());
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_TRUE(store.file().empty());
  EXPECT_TRUE(fs::is_empty(folder_));
}

// Programs that print the store list it by key, each value as text of its own type.
TEST_F(PrefsStoreTest, KeysAreListedSortedWithTheirValuesAsText) {
  PrefsStore store(file_);
  store.SetString("b", "two words");
  store.SetInt("B", -3);
  store.SetFloat("a", 0.1f);
  store.SetInt("c", 7);
  store.DeleteKey("c");
  ASSERT_TRUE(store.Save());
  std::unique_ptr<PrefsStore> again = Restart();
  std::string listed;
  for (const std::string& key : again->Keys()) listed += key + "=" + again->ValueText(key) + ";";
  // Sorting is by byte value, so "B" comes before "a". The float prints as 0.1, not as the longer
  // decimal expansion of its stored value.
  EXPECT_EQ(listed, "B=-3;a=0.1;b=two words;");
  EXPECT_EQ(again->ValueText("c"), "");
  EXPECT_TRUE(PrefsStore().Keys().empty());
}

TEST_F(PrefsStoreTest, JournalRecordsOperationsOnlyWhileEnabled) {
  PrefsStore store(file_);
  store.SetInt("before", 1);
  EXPECT_TRUE(store.journal().empty());

  store.SetJournalEnabled(true);
  store.SetInt("Level", 3);
  store.SetFloat("Volume", 0.1f);
  store.SetString("Name", "Zoë");
  store.DeleteKey("Level");
  store.DeleteAll();
  store.Save();
  store.SetFailBeforeRenameForTest(true);
  store.Save();

  std::string trace;
  for (const PrefsJournalEntry& e : store.journal()) {
    // Indexed by e.kind, so the order must match the numeric order of the kinds; a new kind needs
    // a name here or the lookup runs past the array.
    static const char* const kKinds[] = {"Set", "Delete", "DeleteAll", "Save"};
    trace += std::string(kKinds[e.kind]) + "(" + e.key + "=" + e.value + ") ";
  }
  // Fields an operation does not use stay empty, and Save puts its outcome in the value. The
  // journal notes a failed save as well as a good one.
  EXPECT_EQ(
      trace,
      "Set(Level=3) Set(Volume=0.1) Set(Name=Zoë) Delete(Level=) DeleteAll(=) Save(=ok) Save(=failed) ");
  store.ClearJournal();
  EXPECT_TRUE(store.journal().empty());
}

}  // namespace
}  // namespace engine

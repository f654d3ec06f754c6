// engine::Json for game code: parsing without throwing, reads with defaults, building values,
// and registered plain records to and from JSON text.
#include "engine/data/Json.h"

#include <gtest/gtest.h>

#include "engine/data/tests/DataTestTypes.h"

namespace {

using engine::Json;
using engine::JsonValue;

// The defaults here double as expected results: the reading tests compare against level 1 when the
// JSON leaves that member out or gives it the wrong kind.
struct Settings {
  int level = 1;
  float volume = 0.5f;
  std::string player = "anon";
  std::vector<int> scores;
  datatest::Wave wave;
  std::shared_ptr<datatest::Shape> shape;
};

}  // namespace

// The names given here are the member names in the JSON text. Their order matches the struct and
// the text expected in RecordsWriteInDeclarationOrderAndReadBack, so moving a field means changing
// that text too.
ENGINE_REGISTER_TYPE(Settings) {
  type.Field("level", &Settings::level);
  type.Field("volume", &Settings::volume);
  type.Field("player", &Settings::player);
  type.Field("scores", &Settings::scores);
  type.Field("wave", &Settings::wave);
  type.Field("shape", &Settings::shape);
}

namespace {

class JsonTest : public engine::testing::EngineTest {};

TEST_F(JsonTest, ParseReadsMembersWithDefaults) {
  auto r = Json::Parse(R"({"name": "Ann", "score": 12, "ratio": 2.75, "big": 1e20, "ok": true,
                           "list": [1, "two", null], "nested": {"deep": {"x": -3}}})");
  ASSERT_TRUE(r);
  const JsonValue& v = r.value;
  EXPECT_EQ(v.GetString("name"), "Ann");
  EXPECT_EQ(v.GetInt("score"), 12);
  EXPECT_EQ(v.GetInt("ratio"), 2);         // cut toward zero
  EXPECT_EQ(v.GetInt("big"), 2147483647);  // saturated
  // Exact comparison works because 2.75 has an exact binary form.
  EXPECT_EQ(v.GetFloat("ratio"), 2.75f);
  EXPECT_TRUE(v.GetBool("ok"));
  EXPECT_EQ(v["nested"]["deep"].GetInt("x"), -3);
  EXPECT_EQ(v["list"].size(), 3u);
  EXPECT_EQ(v["list"].At(1).AsString(), "two");
  EXPECT_TRUE(v["list"].At(2).IsNull());
  // An index past the end reads as null, just like the real null element at index 2, so callers
  // that must tell them apart need size().
  EXPECT_TRUE(v["list"].At(9).IsNull());
  // Missing members and other kinds give the default, never a throw.
  EXPECT_EQ(v.GetInt("missing", 7), 7);
  EXPECT_EQ(v.GetInt("name", 7), 7);
  EXPECT_EQ(v.GetString("score", "none"), "none");
  // Indexing a missing member yields a value that can be indexed again, so a chain of absent
  // members ends in the default without a check at each step.
  EXPECT_EQ(v["missing"]["deeper"].GetFloat("x", 1.5f), 1.5f);
  EXPECT_EQ(v["list"].GetInt("x", 4), 4);
  // Keys come back in the order of the text, not sorted: "name" stands before "big".
  EXPECT_EQ(v.Keys(), (std::vector<std::string>{"name", "score", "ratio", "big", "ok", "list", "nested"}));
}

TEST_F(JsonTest, ParseFailuresComeBackAsErrorsWithTheirPlace) {
  // Lines and columns count from 1. When the text ends too early the place is one past its last
  // character: "[1, 2" has five characters and reports column 6. A second value after the first is
  // refused where it starts.
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "not valid JSON (line 1, column 1)"},
      {"{\"a\": }", "not valid JSON (line 1, column 7)"},
      {"{\"a\": 1}\n{}", "not valid JSON (line 2, column 1)"},
      {"[1, 2", "not valid JSON (line 1, column 6)"},
      {"\"bad \xff utf8\"", "not valid JSON (line 1, column 6)"},
  };
  for (const Case& c : cases) {
    auto r = Json::Parse(c.text);
    EXPECT_FALSE(r) << c.text;
    EXPECT_EQ(r.error, c.error) << c.text;
    // A failed parse leaves a null value, not a partly filled one.
    EXPECT_TRUE(r.value.IsNull());
  }
  EXPECT_TRUE(Json::Parse("\xEF\xBB\xBF{\"a\": 1}"));  // a byte-order mark is allowed
}

TEST_F(JsonTest, BuiltValuesDumpCompactlyInMemberOrderAndCopiesStayIndependent) {
  JsonValue v = JsonValue::Object();
  v.Set("z", 1).Set("a", "text").Set("f", 0.1f);
  // A default-constructed value is null; the first Add turns it into a list, so no list factory is
  // needed.
  JsonValue list;
  list.Add(true).Add(JsonValue());
  v.Set("list", list);
  EXPECT_EQ(v.Dump(), R"({"z":1,"a":"text","f":0.1,"list":[true,null]})");
  JsonValue view = v["list"];
  JsonValue copy = v;
  // Setting an existing member replaces it in place, so "z" stays first in the copy's dump.
  copy.Set("z", 2);
  EXPECT_TRUE(copy.Remove("a"));
  EXPECT_EQ(v.GetInt("z"), 1);
  EXPECT_EQ(copy.Dump(), R"({"z":2,"f":0.1,"list":[true,null]})");
  v.Set("list", 5);
  EXPECT_EQ(view.size(), 2u);                       // a value read earlier keeps what it read
  EXPECT_EQ(JsonValue(3).Set("x", 1).Dump(), "3");  // only objects take members
}

TEST_F(JsonTest, RecordsWriteInDeclarationOrderAndReadBack) {
  Settings s;
  s.level = 3;
  s.volume = 0.1f;
  // The quotes must come out escaped while the non-ASCII letter is written as it stands.
  s.player = "Zoë \"Z\"";
  s.scores = {5, 8};
  s.wave.enemy = "Bat";
  // The field is declared as a Shape pointer but holds a Circle. The "$type" member in the text
  // names the real type, which the read needs to build a Circle again.
  auto c = std::make_shared<datatest::Circle>();
  c->radius = 2;
  s.shape = c;
  std::string text = Json::ToJson(s);
  EXPECT_EQ(
      text,
      R"({"level":3,"volume":0.1,"player":"Zoë \"Z\"","scores":[5,8],"wave":{"count":0,"delay":0.0,"enemy":"Bat"},)"
      R"("shape":{"$type":"Test.Circle","label":"","radius":2.0}})");
  Settings back;
  ASSERT_TRUE(Json::FromJson(text, back));
  // Comparing the two texts covers the registered fields at once, including those behind the shape
  // pointer.
  EXPECT_EQ(Json::ToJson(back), text);
  // This flag is not in the text, so the comparison above cannot cover it.
  EXPECT_TRUE(back.wave.loaded);
}

TEST_F(JsonTest, FromJsonSetsWhatIsPresentAndReportsTheFirstProblem) {
  Settings s;
  auto r = Json::FromJson(R"({"player": "Bo", "unknown": 1})", s);
  EXPECT_TRUE(r);
  EXPECT_EQ(s.player, "Bo");
  EXPECT_EQ(s.level, 1);

  // The same record is reused, so earlier values carry over. Reading goes on after the bad level:
  // volume is still set, and the bad list element becomes 0 in its place, keeping the length at 2.
  // The error names the level alone, as the first problem met.
  r = Json::FromJson(R"({"level": "three", "volume": 0.75, "scores": [1, "x"]})", s);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.error, "field 'level': expected an integer, got a string");
  EXPECT_EQ(s.level, 1);
  EXPECT_EQ(s.volume, 0.75f);
  EXPECT_EQ(s.scores, (std::vector<int>{1, 0}));

  r = Json::FromJson("{\"level\": ", s);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.error, "not valid JSON (line 1, column 11)");
  r = Json::FromJson("[]", s);
  EXPECT_EQ(r.error, "expected an object, got a list");
  EXPECT_EQ(Problems(), "");  // game code decides what to report
}

}  // namespace

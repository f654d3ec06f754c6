// Data that is built to break the loader: long parent chains and loops, deep templates, wide and
// deep JSON, numbers out of range, NUL bytes, and paths that try to leave the content folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/Content.h"
#include "engine/data/DataCodec.h"
#include "engine/data/DataFile.h"
#include "engine/data/Json.h"
#include "engine/data/tests/DataTestTypes.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"

namespace {

using engine::GameObject;
using engine::Json;
using engine::Transform;

// Adds nothing to DataTest. It gives these tests a suite name of their own and serves as the base
// of ChainTest, so plain and parameterised tests start from the same set-up.
class HostileDataTest : public datatest::DataTest {};

// Depth of the deepest object under `root` (the root counts 1), walked without recursion.
int DepthOf(GameObject* root) {
  // The walk keeps its own stack on the heap because the chains here reach 100000 levels, where
  // one call per level could use up the call stack.
  int deepest = 0;
  std::vector<std::pair<Transform*, int>> stack{{root->transform(), 1}};
  while (!stack.empty()) {
    // The pair is copied, not referenced, because pop_back and the emplace_back calls below would
    // leave a reference dangling.
    auto [t, depth] = stack.back();
    stack.pop_back();
    deepest = std::max(deepest, depth);
    for (int i = 0; i < t->childCount(); ++i) stack.emplace_back(t->GetChild(i), depth + 1);
  }
  return deepest;
}

// A scene of `count` objects, each the parent of the next, listed parents first or children first.
std::string ChainScene(int count, bool childrenFirst) {
  std::string text = "{\"objects\": [";
  for (int k = 0; k < count; ++k) {
    // For three objects this gives 0, 1, 2 with parents first and 2, 1, 0 with children first. Ids
    // and parents stay the same, and only the order in the file changes.
    const int i = childrenFirst ? count - 1 - k : k;
    // The comma depends on the position k and not on the number i, so the text is valid JSON in
    // both orders.
    if (k) text += ",";
    text += "{\"id\":\"o" + std::to_string(i) + "\",\"name\":\"N" + std::to_string(i) + "\"";
    // Object 0 gets no parent and is therefore the single root of the chain.
    if (i > 0) text += ",\"parent\":\"o" + std::to_string(i - 1) + "\"";
    text += "}";
  }
  return text + "]}";
}

struct ChainCase {
  int length;
  bool childrenFirst;
};

class ChainTest : public HostileDataTest, public ::testing::WithParamInterface<ChainCase> {};

// With children first, each parent id is still unknown when its child is read, so the loader
// cannot rely on the order of the file. The longest chains also rule out one nested call per
// level.
TEST_P(ChainTest, LongParentChainsLoadInEitherOrder) {
  const ChainCase c = GetParam();
  LoadScene(ChainScene(c.length, c.childrenFirst));
  EXPECT_EQ(Problems(), "");
  auto roots = engine::SceneManager::GetActiveScene()->GetRootGameObjects();
  // Stops the test here if there is no root, because the next lines read roots[0].
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->name(), "N0");
  EXPECT_EQ(DepthOf(roots[0]), c.length);
}

INSTANTIATE_TEST_SUITE_P(Chains, ChainTest,
                         ::testing::Values(ChainCase{2, false}, ChainCase{2, true}, ChainCase{1000, false},
                                           ChainCase{1000, true}, ChainCase{100000, false},
                                           ChainCase{100000, true}),
                         [](const ::testing::TestParamInfo<ChainCase>& info) {
                           // Length and order together make each name unique, for example
                           // 1000ChildrenFirst.
                           return std::to_string(info.param.length) +
                                  (info.param.childrenFirst ? "ChildrenFirst" : "ParentsFirst");
                         });

// A loop of `count` objects (each the parent of the next, the last the parent of the first), and
// one child hanging off it.
std::string LoopScene(int count) {
  // With three objects the parents of 0, 1 and 2 are 2, 0 and 1. With a count of 1 the object is
  // its own parent.
  std::string text = "{\"objects\": [";
  for (int i = 0; i < count; ++i) {
    text += "{\"id\":\"o" + std::to_string(i) + "\",\"name\":\"N" + std::to_string(i) + "\",\"parent\":\"o" +
            std::to_string((i + count - 1) % count) + "\"},";
  }
  // Every loop object ends with a comma, so the tail has to come last to close the list. It hangs
  // off the loop without being part of it.
  return text + "{\"name\":\"Tail\",\"parent\":\"o0\"}]}";
}

TEST_F(HostileDataTest, ParentLoopsAreFoundBeforeAnythingIsBuiltAndTheirObjectsStandAtTheRoot) {
  struct Case {
    int count;
    const char* problem;
  };
  // The names follow the parent links from N0, hence N0, N2, N1. The message lists eight names at
  // most: for 100000 objects the rest is given as 99992 more.
  const Case cases[] = {
      {1, "cases.json: the parents of objects 'N0' form a loop; these objects are made roots\n"},
      {3, "cases.json: the parents of objects 'N0', 'N2', 'N1' form a loop; these objects are made roots\n"},
      {100000,
       "cases.json: the parents of objects 'N0', 'N99999', 'N99998', 'N99997', 'N99996', 'N99995', 'N99994', "
       "'N99993' and 99992 more form a loop; these objects are made roots\n"},
  };
  // Problems() returns all lines since the test began, so the expected text grows with each case
  // instead of starting anew.
  std::string problems;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    LoadScene(LoopScene(c.count));
    problems += c.problem;
    EXPECT_EQ(Problems(), problems);
    auto roots = engine::SceneManager::GetActiveScene()->GetRootGameObjects();
    // Exactly the loop objects become roots. One root more would mean that the tail had lost its
    // parent as well.
    EXPECT_EQ(roots.size(), static_cast<std::size_t>(c.count));
    GameObject* tail = GameObject::Find("Tail");
    ASSERT_NE(tail, nullptr);
    ASSERT_NE(tail->transform()->parent(), nullptr);
    // The tail keeps the parent its data names, although that parent lost its own.
    EXPECT_EQ(tail->transform()->parent()->gameObject()->name(), "N0");
  }
}

TEST_F(HostileDataTest, DeepTemplatesCopyAndSaveWithoutRunningOutOfStack) {
  constexpr int kDepth = 10000;
  GameObject* tpl = engine::CreateTemplate("Deep");
  Transform* at = tpl->transform();
  // Starts at 1 because the template itself is the first level, so the chain ends up exactly
  // kDepth objects deep.
  for (int i = 1; i < kDepth; ++i) at = GameObject::Create("L" + std::to_string(i), at)->transform();
  GameObject* copy = engine::Instantiate(tpl);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Deep(Clone)");
  EXPECT_EQ(DepthOf(copy), kDepth);

  // Written as a flat list of objects and built back to the same depth.
  const std::string saved = engine::DataFile::SaveTemplate(tpl);
  // The flat list keeps the JSON shallow. With children written inside their parents, 10000 levels
  // would go far past the 256 that the parser accepts.
  GameObject* loaded = engine::DataFile::LoadTemplateText(saved, "deep.json");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(DepthOf(loaded), kDepth);
  EXPECT_EQ(Problems(), "");
}

// A depth of 3 gives "[[[]]]".
std::string Nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']');
}

TEST_F(HostileDataTest, OneNestingLimitForParsingAndWriting) {
  const int limit = Json::kMaxNesting;
  for (bool pretty : {false, true}) {
    SCOPED_TRACE(pretty);
    // The limit itself is still allowed, and what parses must also be written and parsed again in
    // both layouts without change.
    auto atLimit = Json::Parse(Nested(limit));
    ASSERT_TRUE(atLimit.ok) << atLimit.error;
    const std::string text = atLimit.value.Dump(pretty);
    auto again = Json::Parse(text);
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.value, atLimit.value);
  }
  struct Case {
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {Nested(limit + 1), "not valid JSON (line 1, column 257): nested more than 256 levels deep"},
      {"{\"a\":\n" + Nested(limit), "not valid JSON (line 2, column 256): nested more than 256 levels deep"},
      {Nested(1000000), "not valid JSON (line 1, column 257): nested more than 256 levels deep"},
      // Brackets inside strings do not count.
      {"[\"" + std::string(1000, '[') + "\"", "not valid JSON (line 1, column 1004)"},
  };
  for (const Case& c : cases) {
    auto r = Json::Parse(c.text);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, c.error);
  }
}

TEST_F(HostileDataTest, ValuesBuiltDeeperThanTheLimitAreWrittenAsNull) {
  engine::JsonValue v = engine::JsonValue::Array();
  // The innermost array is already one level, so 256 wraps make 257, one more than can be written.
  // The value is built in code because the parser would refuse such text.
  for (int i = 0; i < Json::kMaxNesting; ++i) {
    engine::JsonValue outer = engine::JsonValue::Array();
    outer.Add(v);
    v = outer;
  }
  // The whole value becomes null and not just the part below the limit.
  EXPECT_EQ(v.Dump(false), "null");
  EXPECT_EQ(v.Dump(true), "null");
  // One line for each of the two writes.
  const std::string line =
      "A JSON value nested more than 256 levels deep cannot be written; it is written as null\n";
  EXPECT_EQ(Problems(), line + line);
}

TEST_F(HostileDataTest, PrettyTextGrowsLinearlyWithDepth) {
  // Doubling the depth may at most double the text, plus a little.
  auto size = [](int depth) {
    std::string text = "1";
    // Each step adds two levels, an object and a list, so a depth of 120 makes 240 levels and
    // still parses.
    for (int i = 0; i < depth; ++i) text = "{\"k\":[" + text + ",2]}";
    auto r = Json::Parse(text);
    EXPECT_TRUE(r.ok) << r.error;
    return r.value.Dump(true).size();
  };
  const std::size_t shallow = size(60), deep = size(120);
  // If each line were indented by its full depth, the text would grow with the square of the
  // depth, and doubling it would give about four times the size.
  EXPECT_LE(deep, 2 * shallow + 64) << shallow << " then " << deep;
}

TEST_F(HostileDataTest, ParseErrorsNameLineAndColumn) {
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  };
  // For a number out of range the column is that of its last digit: 1e400 fills columns 2 to 6 of
  // the first text. The texts with a NUL are given their length of 7, because a string made from
  // the literal alone would end at the NUL.
  const Case cases[] = {
      {"number out of range", "[1e400]", "not valid JSON (line 1, column 6): a number out of range"},
      {"negative number out of range", "{\n \"a\": -1e999}",
       "not valid JSON (line 2, column 12): a number out of range"},
      {"NUL between values", std::string("[1]\0[2]", 7), "not valid JSON (line 1, column 4): a NUL byte"},
      {"NUL inside a string", std::string("[\"a\0b\"]", 7), "not valid JSON (line 1, column 4): a NUL byte"},
      {"trailing text", "[1] [2]", "not valid JSON (line 1, column 5)"},
      {"bad literal", "[tru]", "not valid JSON (line 1, column 5)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = Json::Parse(c.text);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, c.error);
  }
  // The same error through the scene loader must carry the file name in front.
  LoadScene("{\"objects\": [{\"name\": \"A\", \"transform\": {\"position\": [1e400, 0, 0]}}]}");
  EXPECT_EQ(Problems(), "cases.json: not valid JSON (line 1, column 59): a number out of range\n");
}

TEST_F(HostileDataTest, WideObjectsKeepTheirOrderAndFindEveryMember) {
  constexpr int kMembers = 100000;
  std::string text = "{";
  // Counts down from 99999 to 0, so the order in the text is not the sorted one. Every member but
  // m0 is followed by a comma, and m0 closes the object.
  for (int i = kMembers; i-- > 0;)
    text += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + (i ? "," : "}");
  auto r = Json::Parse(text);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value.size(), static_cast<std::size_t>(kMembers));
  // The fallback -1 is none of the expected values, so a member that is not found cannot pass.
  for (int i : {0, 1, 17, 50000, kMembers - 1}) EXPECT_EQ(r.value.GetInt("m" + std::to_string(i), -1), i);
  EXPECT_FALSE(r.value.Has("m100000"));
  const auto keys = r.value.Keys();
  // The first key is the first in the text, which shows that the keys are neither sorted nor in
  // hash order.
  EXPECT_EQ(keys.front(), "m99999");
  EXPECT_EQ(keys.back(), "m0");
  EXPECT_EQ(r.value.Dump(false), text);  // saved back unchanged
  // A key given twice keeps its first place and its last value, as before.
  auto twice = Json::Parse("{\"a\":1,\"b\":0,\"a\":2}");
  EXPECT_EQ(twice.value.GetInt("a"), 2);
  EXPECT_EQ(twice.value.Keys(), (std::vector<std::string>{"a", "b"}));
}

// A key that counts how often the map looks at it, for a check of the work done without a clock.
struct CountingKey {
  std::string text;
  // Shared by all keys, so it also counts looks at temporary keys, and it has to be reset before
  // each case.
  static inline long looks = 0;
  CountingKey() = default;
  CountingKey(std::string t) : text(std::move(t)) {}  // NOLINT(google-explicit-constructor)
  // The map reads the text of a key through this conversion, which makes it the place to count.
  operator std::string_view() const {                 // NOLINT(google-explicit-constructor)
    ++looks;
    return text;
  }
  bool operator==(const CountingKey& o) const { return text == o.text; }
};

// Uses the map alone, so it needs no fixture.
TEST(JsonObjectMap, InsertingAndFindingTakeConstantWorkPerMember) {
  struct Case {
    int members;
  };
  for (Case c : {Case{10}, Case{1000}, Case{100000}}) {
    SCOPED_TRACE(c.members);
    engine::data::JsonObjectMap<CountingKey, int> map;
    CountingKey::looks = 0;
    for (int i = 0; i < c.members; ++i) map.emplace(CountingKey("k" + std::to_string(i)), int(i));
    for (int i = 0; i < c.members; ++i) ASSERT_EQ(map.find(std::string("k") + std::to_string(i))->second, i);
    // A search member by member would look at about members² keys.
    EXPECT_LE(CountingKey::looks, 40L * c.members + 400);
    EXPECT_EQ(map.size(), static_cast<std::size_t>(c.members));
    EXPECT_EQ(map.begin()->first.text, "k0");
    // Removing the first entry moves the front to k1, and the last key must still lead to its own
    // value afterwards.
    map.erase(std::string("k0"));
    EXPECT_EQ(map.count(std::string("k0")), 0u);
    EXPECT_EQ(map.begin()->first.text, "k1");
    EXPECT_EQ(map.find(std::string("k") + std::to_string(c.members - 1))->second, c.members - 1);
  }
}

TEST_F(HostileDataTest, PathsFromDataStayInsideTheContentFolder) {
  namespace fs = std::filesystem;
  WriteContent("scenes/In.json", R"({"objects": [{"name": "In"}]})");
  // A sibling of the content folder, so "../outside-secret" really leads to it and the refused
  // paths name a file that exists.
  const fs::path outside = content.parent_path() / "outside-secret";
  fs::create_directories(outside);
  std::ofstream(outside / "Secret.json") << R"({"objects": [{"name": "Secret"}]})";
  fs::create_directory_symlink(outside, content / "linked");
  fs::create_symlink(outside / "Secret.json", content / "scenes" / "Link.json");
  // A link by itself is no reason to refuse a path. What counts is where it leads, and this one
  // stays inside.
  fs::create_symlink(content / "scenes" / "In.json", content / "scenes" / "InnerLink.json");
  struct Case {
    const char* path;
    bool inside;
  };
  // A missing file inside the folder still resolves, because the question is where the path leads
  // and not whether the file exists. The empty path is refused.
  const Case cases[] = {
      {"scenes/In.json", true},
      {"scenes/InnerLink.json", true},
      {"scenes/Missing.json", true},
      {"../outside-secret/Secret.json", false},
      {"scenes/../../outside-secret/Secret.json", false},
      {"linked/Secret.json", false},
      {"scenes/Link.json", false},
      {"/etc/passwd", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // An empty result is how Resolve refuses a path.
    EXPECT_EQ(!engine::Content::Resolve(c.path).empty(), c.inside);
  }
  // Repeats the check through the scene manager, where a refused path must give a problem line and
  // no object.
  engine::SceneManager::SetBuildList({{"Linked", nullptr, "linked/Secret.json"}});
  engine::SceneManager::LoadSceneImmediate(0);
  EXPECT_EQ(GameObject::Find("Secret"), nullptr);
  EXPECT_EQ(Problems(),
            "Scene file 'linked/Secret.json' cannot be loaded: the path is not inside the content folder\n");
  // The folder lies beside the content folder, so the test removes it itself. The checks above are
  // all EXPECT and let the test run on to this point even after a failure.
  fs::remove_all(outside);
}

}  // namespace

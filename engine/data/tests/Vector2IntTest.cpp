// Whole-number 2-vectors: exact arithmetic, their [x, y] data form (loaded, reported, saved), the
// engine::Value kind and the registry setting and checking a field of that type by name.
#include "engine/math/Vector2Int.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/data/DataFile.h"
#include "engine/data/tests/DataTestTypes.h"
#include "engine/reflect/TypeRegistry.h"

namespace v2itest {
/// A component with one whole-number vector, as a tap grid's size is held.
class GridHolder : public engine::Behaviour {
 public:
  // The default is deliberately not zero, so the loading test can tell a field that kept its value
  // from one that was cleared.
  engine::Vector2Int cells{3, 3};
  std::vector<engine::Vector2Int> code;
};
}  // namespace v2itest

// The namespace and class name together give "Test.GridHolder", the type name in the scene texts
// below. The field names serve both the data files and SetMember.
ENGINE_REGISTER_TYPE(v2itest::GridHolder) {
  type.Namespace("Test");
  type.Base<engine::Behaviour>();
  type.Field("cells", &v2itest::GridHolder::cells);
  type.Field("code", &v2itest::GridHolder::code);
}

namespace {

using engine::Value;
using engine::Vector2;
using engine::Vector2Int;

// Puts both components in one string, so a single comparison checks them together and a failure
// prints the whole vector. It has the same form as Value::ToString.
std::string S(Vector2Int v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

TEST(Vector2IntTest, ArithmeticIsExact) {
  const Vector2Int a{3, -2}, b{1, 5};
  EXPECT_EQ(S(a + b), "(4, 3)");
  EXPECT_EQ(S(a - b), "(2, -7)");
  EXPECT_EQ(S(-a), "(-3, 2)");
  EXPECT_EQ(S(a * 2), "(6, -4)");
  // The product is taken per component: 3 * 1 and -2 * 5.
  EXPECT_EQ(S(a * b), "(3, -10)");
  // Min and Max also work per component, so the result can be a vector that is neither input: (1,
  // -2) takes x from b and y from a.
  EXPECT_EQ(S(Vector2Int::Min(a, b)), "(1, -2)");
  EXPECT_EQ(S(Vector2Int::Max(a, b)), "(3, 5)");
  EXPECT_TRUE(a == Vector2Int(3, -2));
  EXPECT_TRUE(a != Vector2Int(3, -1));
  // Floor goes toward negative infinity: -0.5 becomes -1, where a plain cast would give 0.
  EXPECT_EQ(S(Vector2Int::FloorToInt(Vector2(-0.5f, 2.9f))), "(-1, 2)");
  // Halves round to the even neighbour, so 2.5 goes down to 2 and 3.5 goes up to 4.
  EXPECT_EQ(S(Vector2Int::RoundToInt(Vector2(2.5f, 3.5f))), "(2, 4)");
  const Vector2 f = a;
  EXPECT_EQ(f.x, 3.0f);
  EXPECT_EQ(f.y, -2.0f);
  Vector2Int c = a;
  // The index operator gives write access, with 0 for x and 1 for y; any wider index, such as 2,
  // throws.
  c[1] = 9;
  EXPECT_EQ(c[0], 3);
  EXPECT_EQ(c.y, 9);
  EXPECT_THROW(c[2], std::out_of_range);
}

TEST(Vector2IntTest, ValueKindConvertsOnlyWholeNumbers) {
  const Value held(Vector2Int(2, 7));
  EXPECT_EQ(held.kind(), Value::Kind::Vector2Int);
  EXPECT_STREQ(Value::KindName(held.kind()), "Vector2Int");
  EXPECT_EQ(held.ToString(), "(2, 7)");
  struct Case {
    const char* name;
    Value value;
    bool ok;
    const char* result;
  };
  // The value 3e9 is a whole number that a float holds exactly, so the int limit of 2147483647 is
  // the sole reason to refuse it.
  const Case cases[] = {
      {"the same kind", Value(Vector2Int(-4, 5)), true, "(-4, 5)"},
      {"a float vector of whole numbers", Value(Vector2(3.0f, 1.0f)), true, "(3, 1)"},
      {"a float vector with a fraction", Value(Vector2(3.5f, 1.0f)), false, "(0, 0)"},
      {"a float vector beyond the int range", Value(Vector2(3e9f, 1.0f)), false, "(0, 0)"},
      {"an int", Value(3), false, "(0, 0)"},
      {"a 3-vector", Value(engine::Vector3(1, 2, 3)), false, "(0, 0)"},
      {"a text", Value("1,2"), false, "(0, 0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh output for each case shows that a refused conversion writes nothing: for (3.5, 1.0),
    // storing y before refusing x would show as (0, 1).
    Vector2Int out;
    EXPECT_EQ(engine::ValueTraits<Vector2Int>::From(c.value, out), c.ok);
    EXPECT_EQ(S(out), c.result);
  }
  // The other direction, from whole numbers to floats, is accepted.
  Vector2 widened;
  ASSERT_TRUE(engine::ValueTraits<Vector2>::From(held, widened));
  EXPECT_EQ(widened.x, 2.0f);
  EXPECT_EQ(widened.y, 7.0f);
}

class Vector2IntDataTest : public datatest::DataTest {};

TEST_F(Vector2IntDataTest, LoadsTheDataFormOrReportsAndKeepsTheDefault) {
  // The cells text is pasted into the scene as raw JSON, so a string case must bring its own
  // quotes. An empty problem means nothing may be logged.
  struct Case {
    const char* cells;
    const char* expected;
    const char* problem;
  };
  // A vector is taken or refused as a whole: [1.5, 2] leaves (3, 3), not (3, 2). The object form
  // may name one component and keeps the default of the other. A number like 6.0 passes because
  // its value is whole.
  const Case cases[] = {
      {"[4, 2]", "(4, 2)", ""},
      {"[-1, 0]", "(-1, 0)", ""},
      {R"({"x": 5})", "(5, 3)", ""},
      {"[6.0, 1]", "(6, 1)", ""},
      {"[1.5, 2]", "(3, 3)", "expected a Vector2Int, got 1.5 in the list"},
      {"[3000000000, 2]", "(3, 3)", "expected a Vector2Int, got 3000000000 in the list"},
      {"[1, 2, 3]", "(3, 3)", "expected a Vector2Int, got a list of 3"},
      {R"({"z": 1})", "(3, 3)", "expected a Vector2Int, got an unknown member 'z'"},
      {R"("1,2")", "(3, 3)", "expected a Vector2Int, got a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cells);
    // Without this, messages from earlier cases would still be in Problems() and the cases that
    // expect silence would fail.
    log->Clear();
    LoadScene(
        std::string(
            R"({"objects": [{"name": "A", "components": [{"type": "Test.GridHolder", "fields": {"cells": )") +
        c.cells + "}}]}]}");
    auto* g = engine::GameObject::Find("A")->GetComponent<v2itest::GridHolder>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(S(g->cells), c.expected);
    const std::string problems = Problems();
    // Tests the first character, so an empty string takes the other branch. The message is
    // searched for rather than compared whole, which leaves room for text around it.
    if (*c.problem) {
      EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
    } else {
      EXPECT_EQ(problems, "");
    }
  }
}

TEST_F(Vector2IntDataTest, ListsLoadAndSaveBackAsWholeNumbers) {
  LoadScene(
      R"({"objects": [{"name": "A", "components": [{"type": "Test.GridHolder", "fields": {"cells": [2, 5], "code": [[0, 0], [2, 0], [1, 2]]}}]}]})");
  auto* g = engine::GameObject::Find("A")->GetComponent<v2itest::GridHolder>();
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->code.size(), 3u);
  EXPECT_EQ(S(g->code[2]), "(1, 2)");
  std::string saved = engine::DataFile::SaveTemplate(g->gameObject());
  // Removes spaces and line breaks so the searches below do not depend on how the writer lays out
  // its output.
  saved.erase(std::remove_if(saved.begin(), saved.end(), [](char c) { return c == ' ' || c == '\n'; }),
              saved.end());
  // The match also fails if the numbers are written as floats, such as 2.0.
  EXPECT_NE(saved.find(R"("cells":[2,5])"), std::string::npos) << saved;
  EXPECT_NE(saved.find(R"("code":[[0,0],[2,0],[1,2]])"), std::string::npos) << saved;
  EXPECT_EQ(Problems(), "");
}

TEST_F(Vector2IntDataTest, RegistrySetsAndChecksTheFieldByName) {
  auto* g = Make("Holder")->AddComponent<v2itest::GridHolder>();
  EXPECT_TRUE(engine::TypeRegistry::SetMember(g, "cells", Value(Vector2Int(4, 1))));
  EXPECT_EQ(S(g->cells), "(4, 1)");
  // A float vector of whole numbers is converted on the way in, by the same rule as the value
  // conversion tested above.
  EXPECT_TRUE(engine::TypeRegistry::SetMember(g, "cells", Value(Vector2(2.0f, 6.0f))));
  EXPECT_EQ(S(g->cells), "(2, 6)");
  const engine::ReflectResult wrong = engine::TypeRegistry::SetMember(g, "cells", Value(1.5f));
  EXPECT_FALSE(wrong);
  EXPECT_NE(wrong.error.find("float"), std::string::npos) << wrong.error;
  // A refused set leaves the field at its last accepted value.
  EXPECT_EQ(S(g->cells), "(2, 6)");
  Value read;
  ASSERT_TRUE(engine::TypeRegistry::GetMember(g, "cells", read));
  // Reading gives the field's own kind, although the last accepted value was passed in as a
  // Vector2.
  EXPECT_EQ(read.kind(), Value::Kind::Vector2Int);
  EXPECT_EQ(read.ToString(), "(2, 6)");
}

}  // namespace

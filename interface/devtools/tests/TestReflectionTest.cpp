// The reflection test component on its target: a method, an int field and an int property through
// the registry (with the target's events and the counters), an unknown type (nothing at all),
// and an unknown member or a member of another type (one exception line, counter kept).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/EngineTest.h"
#include "interface/devtools/TestDebugComponents.h"

namespace {

class TestReflectionTest : public engine::testing::EngineTest {
 protected:
  TestReflectionTest() {
    target = Make("Target")->AddComponent<TestReflectionTarget>();
    target->OnMethodCalled.AddListener([this] { events.push_back("method"); });
    target->OnIntVariableNameChanged.AddListener(
        [this](const std::string& v) { events.push_back("field " + v); });
    target->OnIntPropertyNameChanged.AddListener(
        [this](const std::string& v) { events.push_back("property " + v); });
    reflection = Make("Reflection")->AddComponent<TestReflection>();
    reflection->ComponentName = "TestReflectionTarget";
    reflection->MethodName = "MethodName";
    reflection->FieldName = "IntVariableName";
    reflection->PropertyName = "IntPropertyName";
    Step();
  }
  std::string Events() {
    std::string out;
    for (const auto& e : events) out += (out.empty() ? "" : ", ") + e;
    return out;
  }
  TestReflectionTarget* target = nullptr;
  TestReflection* reflection = nullptr;
  std::vector<std::string> events;
};

TEST_F(TestReflectionTest, WakeRaisesBothValues) {
  std::vector<std::string> woke;
  // A second target on an inactive object, so its listeners are in place before it wakes.
  engine::GameObject* go = Make("Late");
  go->SetActive(false);
  auto* late = go->AddComponent<TestReflectionTarget>();
  late->IntVariableName = 7;
  late->OnAwakeField.AddListener([&](const std::string& v) { woke.push_back("field " + v); });
  late->OnAwakeProperty.AddListener([&](const std::string& v) { woke.push_back("property " + v); });
  go->SetActive(true);
  ASSERT_EQ(woke.size(), 2u);
  EXPECT_EQ(woke[0], "field 7");
  EXPECT_EQ(woke[1], "property 0");
}

TEST_F(TestReflectionTest, MethodFieldAndPropertyGoThroughTheRegistry) {
  reflection->CallMethod();
  EXPECT_EQ(Events(), "method");
  reflection->SetIntField();
  reflection->SetIntField();
  EXPECT_EQ(target->IntVariableName, 2);
  EXPECT_EQ(reflection->FieldIntValue, 3);
  Step();  // the target notices its field's change in its next frame, once per change seen
  EXPECT_EQ(Events(), "method, field 2");
  reflection->SetIntProperty();
  EXPECT_EQ(target->IntPropertyName(), 1);
  EXPECT_EQ(reflection->PropertyIntValue, 2);
  EXPECT_EQ(Events(), "method, field 2, property 1");
  EXPECT_EQ(Problems(), "");
}

struct FailureCase {
  const char* name;
  const char* component;
  const char* method;
  const char* field;
  const char* property;
  std::size_t exceptions;  // per operation: 0 for an unknown type
};

class TestReflectionFailureTest : public TestReflectionTest,
                                  public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TestReflectionFailureTest, FailsQuietlyOrWithOneLineAndKeepsTheCounters) {
  const FailureCase& c = GetParam();
  reflection->ComponentName = c.component;
  reflection->MethodName = c.method;
  reflection->FieldName = c.field;
  reflection->PropertyName = c.property;
  struct Op {
    void (*call)(TestReflection&);
    const char* label;
  };
  const Op ops[] = {{[](TestReflection& r) { r.CallMethod(); }, "method"},
                    {[](TestReflection& r) { r.SetIntField(); }, "field"},
                    {[](TestReflection& r) { r.SetIntProperty(); }, "property"}};
  TestReflection& subject = *reflection;
  for (const Op& op : ops) {
    log->Clear();
    op.call(subject);
    EXPECT_EQ(log->Count(engine::LogLevel::Exception), c.exceptions) << op.label;
    EXPECT_EQ(log->entries().size(), c.exceptions) << op.label;
  }
  EXPECT_EQ(reflection->FieldIntValue, 1);
  EXPECT_EQ(reflection->PropertyIntValue, 1);
  EXPECT_EQ(target->IntVariableName, 0);
  EXPECT_EQ(target->IntPropertyName(), 0);
  EXPECT_EQ(Events(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TestReflectionFailureTest,
    ::testing::Values(
        FailureCase{"UnknownType", "NoSuchComponent", "MethodName", "IntVariableName", "IntPropertyName", 0},
        FailureCase{"NoObjectOfTheType", "TestToggleView", "Switch", "Toggle", "enabled", 0},
        FailureCase{"UnknownMembers", "TestReflectionTarget", "Nope", "Nope", "Nope", 1},
        // Members of another kind: a method that takes an argument, an event field, a bool property.
        FailureCase{"WrongKinds", "TestReflectionTarget", "set_enabled", "OnMethodCalled", "enabled", 1},
        // A field named as a property and the other way round.
        FailureCase{"FieldAndPropertySwapped", "TestReflectionTarget", "IntVariableName", "IntPropertyName",
                    "IntVariableName", 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

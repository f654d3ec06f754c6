// Developer-options properties and features: clamping per limited type for each way a value
// enters, the unboxing check, and feature assets loaded from data with their lookups.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/data/DataFile.h"
#include "engine/testing/EngineTest.h"
#include "interface/devtools/DeveloperOptionsDataSO.h"

namespace {

using engine::Value;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

// Covers the values behind the developer options: single typed properties, features that hold a
// list of them, and the manager that holds features. Values enter a property through a typed
// setter, through a boxed value or by a reset to the default, and the tests compare what each way
// stores, mostly as text read through the common base class. Features are built both from JSON
// text and by hand, then searched by ID. Problems gives the reported messages, and expecting it to
// be empty proves that a path stays silent.
class DevOpsPropertiesTest : public engine::testing::EngineTest {};

// What each entry path stores: SetValue clamps, SetCurrentValueFromObject and ResetToDefault do not.
TEST_F(DevOpsPropertiesTest, OnlySetValueClampsPerLimitedType) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, since the lambdas capture nothing. Each case builds its
    // own property, so no value carries over from one case to the next.
    std::shared_ptr<DeveloperOptionsDataSerializableBase> (*make)();
    Value input;
    const char* afterSetValue;
    const char* afterSetFromObject;
    const char* afterReset;
  };
  // The limits are tested in order, the minimum first. With minimum 8 and maximum 2, both 1 and 5
  // are below 8 and become 8, while 9 passes that test and is cut to 2. The standard clamp
  // function has undefined behaviour for such swapped limits, so it can't stand in for this order.
  // Vectors are limited per component: (2, 2) within (0, 0) to (1, 5) becomes (1, 2), as only x is
  // too large. Several defaults lie outside the limits to show that a reset stores them unchanged.
  const Case cases[] = {
      {"int 0-10, 15",
       []() -> std::shared_ptr<DeveloperOptionsDataSerializableBase> {
         auto p = std::make_shared<DevOpsLimitedInt>();
         p->MinimumValue = 0, p->MaximumValue = 10, p->DefaultValue = 20;
         return p;
       },
       Value(15), "10", "15", "20"},
      {"int 0-10, -3",
       []() -> std::shared_ptr<DeveloperOptionsDataSerializableBase> {
         auto p = std::make_shared<DevOpsLimitedInt>();
         p->MinimumValue = 0, p->MaximumValue = 10, p->DefaultValue = 4;
         return p;
       },
       Value(-3), "0", "-3", "4"},
      {"int with the minimum above the maximum, low",
       []() -> std::shared_ptr<DeveloperOptionsDataSerializableBase> {
         auto p = std::make_shared<DevOpsLimitedInt>();
         p->MinimumValue = 8, p->MaximumValue = 2, p->DefaultValue = 5;
         return p;
       },
       Value(1), "8", "1", "5"},
      {"int with the minimum above the maximum, high",
       []() -> std::shared_ptr<DeveloperOptionsDataSerializableBase> {
         auto p = std::make_shared<DevOpsLimitedInt>();
         p->MinimumValue = 8, p->MaximumValue = 2, p->DefaultValue = 5;
         return p;
       },
       Value(9), "2", "9", "5"},
      {"int with the minimum above the maximum, between",
       []() -> std::shared_ptr<DeveloperOptionsDataSerializableBase> {
         auto p = std::make_shared<DevOpsLimitedInt>();
         p->MinimumValue = 8, p->MaximumValue = 2, p->DefaultValue = 5;
         return p;
       },
       Value(5), "8", "5", "5"},
      {"float 0-1, 1.5",
       []() -> std::shared_ptr<DeveloperOptionsDataSerializableBase> {
         auto p = std::make_shared<DevOpsLimitedFloat>();
         p->MinimumValue = 0, p->MaximumValue = 1, p->DefaultValue = -2;
         return p;
       },
       Value(1.5f), "1", "1.5", "-2"},
      {"Vector2 (0, 0)-(1, 5), (2, 2)",
       []() -> std::shared_ptr<DeveloperOptionsDataSerializableBase> {
         auto p = std::make_shared<DevOpsLimitedVector2>();
         p->MinimumValue = {0, 0}, p->MaximumValue = {1, 5}, p->DefaultValue = {9, 9};
         return p;
       },
       Value(Vector2(2, 2)), "(1, 2)", "(2, 2)", "(9, 9)"},
      {"Vector2Int (0, 0)-(1, 5), (2, -2)",
       []() -> std::shared_ptr<DeveloperOptionsDataSerializableBase> {
         auto p = std::make_shared<DevOpsLimitedVector2Int>();
         p->MinimumValue = {0, 0}, p->MaximumValue = {1, 5}, p->DefaultValue = {7, 7};
         return p;
       },
       Value(Vector2Int(2, -2)), "(1, 0)", "(2, -2)", "(7, 7)"},
      {"Vector3 per component",
       []() -> std::shared_ptr<DeveloperOptionsDataSerializableBase> {
         auto p = std::make_shared<DevOpsLimitedVector3>();
         p->MinimumValue = {0, 0, 0}, p->MaximumValue = {1, 2, 3}, p->DefaultValue = {0, 0, 0};
         return p;
       },
       Value(Vector3(-1, 5, 2)), "(0, 2, 2)", "(-1, 5, 2)", "(0, 0, 0)"},
  };
  // SetValue is called on the concrete type, so the base pointer is tried against each limited
  // type in turn, and a cast that doesn't fit gives null and is skipped. A new limited type needs
  // its own line here, or its case would compare a value that was never set.
  auto setValue = [](DeveloperOptionsDataSerializableBase* p, const Value& v) {
    if (auto* i = dynamic_cast<DevOpsLimitedInt*>(p)) i->SetValue(static_cast<int>(v.AsInt()));
    if (auto* f = dynamic_cast<DevOpsLimitedFloat*>(p)) f->SetValue(static_cast<float>(v.AsFloat()));
    if (auto* v2 = dynamic_cast<DevOpsLimitedVector2*>(p)) v2->SetValue(v.AsVector2());
    if (auto* vi = dynamic_cast<DevOpsLimitedVector2Int*>(p)) vi->SetValue(v.AsVector2Int());
    if (auto* v3 = dynamic_cast<DevOpsLimitedVector3*>(p)) v3->SetValue(v.AsVector3());
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = c.make();
    setValue(p.get(), c.input);
    EXPECT_EQ(p->GetCurrentValueAsObject().ToString(), c.afterSetValue);
    // The three steps run on one property, and each must overwrite the result of the one before.
    // The first case goes from 10 to 15 to 20, so the boxed 15 passes the maximum of 10 and so
    // does the default of 20.
    p->SetCurrentValueFromObject(c.input);
    EXPECT_EQ(p->GetCurrentValueAsObject().ToString(), c.afterSetFromObject);
    p->ResetToDefault();
    EXPECT_EQ(p->GetCurrentValueAsObject().ToString(), c.afterReset);
  }
  EXPECT_EQ(Problems(), "");
}

TEST_F(DevOpsPropertiesTest, AValueOfAnotherTypeIsReportedAndTheValueKept) {
  struct Case {
    const char* name;
    std::shared_ptr<DeveloperOptionsDataSerializableBase> property;
    Value wrong;
    const char* problem;
  };
  auto limitedInt = std::make_shared<DevOpsLimitedInt>();
  limitedInt->ID = "Speed";
  limitedInt->CurrentValue = 3;
  auto boolean = std::make_shared<DevOpsBool>();
  boolean->ID = "God mode";
  boolean->CurrentValue = true;
  auto vector2 = std::make_shared<DevOpsVector2>();
  vector2->ID = "Offset";
  vector2->CurrentValue = {1, 2};
  auto text = std::make_shared<DevOpsString>();
  text->ID = "Name";
  text->CurrentValue = "kept";
  // The boxed type must match exactly, even where the language itself would convert. The values
  // are chosen so that a silent conversion would show: 2.5 would turn the stored 3 into 2, and 0
  // would turn true into false. The message names the property's ID, the type it holds and the
  // type it was given.
  const Case cases[] = {
      {"int given a float", limitedInt, Value(2.5f),
       "Developer options - property \"Speed\" holds a int and cannot take a float; its value is kept"},
      {"bool given an int", boolean, Value(0),
       "Developer options - property \"God mode\" holds a bool and cannot take a int; its value is kept"},
      {"Vector2 given a Vector3", vector2, Value(Vector3(1, 1, 1)),
       "Developer options - property \"Offset\" holds a Vector2 and cannot take a Vector3; its value is "
       "kept"},
      {"string given a bool", text, Value(true),
       "Developer options - property \"Name\" holds a string and cannot take a bool; its value is kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, because the check at the end of the loop expects exactly one message.
    log->Clear();
    // Taken as text through the base class, so one comparison serves properties of different
    // types.
    const std::string before = c.property->GetCurrentValueAsObject().ToString();
    c.property->SetCurrentValueFromObject(c.wrong);
    EXPECT_EQ(c.property->GetCurrentValueAsObject().ToString(), before);
    EXPECT_EQ(Problems(), std::string(c.problem) + "\n");
  }
  // An empty box is an empty string for the text type.
  log->Clear();
  text->SetCurrentValueFromObject(Value());
  EXPECT_EQ(text->CurrentValue, "");
  EXPECT_EQ(Problems(), "");
}

TEST_F(DevOpsPropertiesTest, AFeatureLoadsFromDataLeavingOutAnEntryOfUnknownType) {
  // The $type of each entry chooses the concrete property class. Numbers, arrays such as [3, 4]
  // and colour strings such as #FF00AA are each read into the matching value type.
  auto* feature = dynamic_cast<DeveloperOptionsDataSO*>(engine::DataFile::LoadAssetText(
      R"({"$type": "Quillfen.DeveloperOptions.DeveloperOptionsDataSO", "ID": "Gameplay", "TitleText": "Gameplay",
          "PropertyList": [
            {"$type": "Quillfen.DeveloperOptions.DevOpsLimitedInt", "ID": "Speed", "CurrentValue": 4, "DefaultValue": 5,
             "MinimumValue": 0, "MaximumValue": 10, "UseReflection": true, "ReflectionNamesList": ["A.B", "Value"]},
            {"$type": "Quillfen.DeveloperOptions.DevOpsTeleporter", "ID": "Lost"},
            {"$type": "Quillfen.DeveloperOptions.DevOpsVector2Int", "ID": "Grid", "CurrentValue": [3, 4]},
            {"$type": "Quillfen.DeveloperOptions.DevOpsColor", "ID": "Tint", "CurrentValue": "#FF00AA"}]})",
      "Gameplay.json", "Gameplay"));
  ASSERT_NE(feature, nullptr);
  // The data gives no ViewID, so the field's own default remains.
  EXPECT_EQ(feature->ViewID, "Default");
  // The unknown entry is left out entirely. It leaves no null in the list, and the entries after
  // it still load in their order.
  ASSERT_EQ(feature->PropertyList.size(), 3u);
  std::string ids;
  for (const auto& p : feature->PropertyList) ids += p->ID + " ";
  EXPECT_EQ(ids, "Speed Grid Tint ");
  // The lookup returns the base type, so the limits and the reflection fields can be read only
  // after a cast.
  auto* speed = dynamic_cast<DevOpsLimitedInt*>(feature->GetPropertyByID("Speed"));
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->CurrentValue, 4);
  EXPECT_EQ(speed->MaximumValue, 10);
  EXPECT_TRUE(speed->UseReflection);
  EXPECT_EQ(speed->ReflectionNamesList, (std::vector<std::string>{"A.B", "Value"}));
  EXPECT_EQ(feature->GetPropertyByID("Grid")->GetCurrentValueAsObject().ToString(), "(3, 4)");
  const std::string problems = Problems();
  EXPECT_NE(problems.find("unknown type 'Quillfen.DeveloperOptions.DevOpsTeleporter'"), std::string::npos)
      << problems;
  // Each problem takes one line, so a single line break means that the unknown type was the only
  // complaint and the other entries loaded silently.
  EXPECT_EQ(std::count(problems.begin(), problems.end(), '\n'), 1) << problems;
}

TEST_F(DevOpsPropertiesTest, LookupsTakeTheFirstOfEqualIDsAndIgnoreUnknownOnes) {
  auto* feature = engine::CreateAsset<DeveloperOptionsDataSO>("Feature");
  auto first = std::make_shared<DevOpsInt>();
  first->ID = "Same";
  first->CurrentValue = 1;
  first->DefaultValue = 10;
  auto second = std::make_shared<DevOpsInt>();
  second->ID = "Same";
  second->CurrentValue = 2;
  second->DefaultValue = 20;
  // The null entry comes first, so every search and the reset have to pass over it before they
  // reach a real property.
  feature->PropertyList = {nullptr, first, second};
  EXPECT_EQ(feature->GetPropertyByID("Same"), first.get());
  // IDs are compared with regard to case.
  EXPECT_EQ(feature->GetPropertyByID("same"), nullptr);
  EXPECT_EQ(feature->GetPropertyByID("Other"), nullptr);

  // Setting by ID reaches only the first match. The second property with the same ID can't be
  // changed this way and keeps its 2.
  feature->SetPropertyValue("Same", Value(7));
  EXPECT_EQ(first->CurrentValue, 7);
  EXPECT_EQ(second->CurrentValue, 2);
  // An unknown ID changes nothing and reports nothing, as the empty problem list at the end
  // confirms.
  feature->SetPropertyValue("Other", Value(9));
  EXPECT_EQ(first->CurrentValue, 7);

  feature->ResetAllProperties();  // the empty entry is skipped
  EXPECT_EQ(first->CurrentValue, 10);
  // A reset walks the list and does not go by ID, so it also reaches the duplicate that the lookup
  // never returns.
  EXPECT_EQ(second->CurrentValue, 20);

  auto* manager = engine::CreateAsset<DeveloperOptionsDataManager>("Manager");
  auto* other = engine::CreateAsset<DeveloperOptionsDataSO>("Other");
  other->ID = "A";
  feature->ID = "A";
  // The manager follows the same rules one level up: the empty reference is skipped and the first
  // of two equal IDs wins. The ID field decides and not the asset's name, since both features are
  // found under A although they were created as Feature and Other.
  manager->FeatureList = {engine::Ref<DeveloperOptionsDataSO>(), engine::Ref<DeveloperOptionsDataSO>(feature),
                          engine::Ref<DeveloperOptionsDataSO>(other)};
  EXPECT_EQ(manager->GetFeatureByID("A"), feature);
  EXPECT_EQ(manager->GetFeatureByID("B"), nullptr);
  EXPECT_EQ(Problems(), "");
}

}  // namespace

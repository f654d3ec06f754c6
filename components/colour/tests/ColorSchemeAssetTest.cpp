// Colour scheme assets written as data files: a scheme list with inline generic schemes,
// their entries and material records, put onto a scene and saved back.
#include <gtest/gtest.h>

#include <string>

#include "components/colour/ColorDataGenericSO.h"
#include "components/colour/ColorDataManager.h"
#include "components/colour/SceneColorInfoGenericMono.h"
#include "engine/data/DataFile.h"
#include "engine/render/Material.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Color;

// The schemes use both spellings of the type name, with and without its namespaces, and both must
// give the same class. They are written inline, so a single text holds the list, the bonus scheme
// and all their entries. "Day" has at least one entry of each kind, while the others have only the
// colour "Sky".
const char* kSchemes = R"({"$type": "ColorDataManager",
  "ColorDataSOForBonusLevel": {"$type": "Quillfen.ZyrFramework.ColorData.ColorDataGenericSO", "$name": "Gold",
                               "ColorData": {"ColorList": [{"ID": "Sky", "Color": "#FFD700"}]}},
  "ColorDataSOList": [
    {"$type": "Quillfen.ZyrFramework.ColorData.ColorDataGenericSO", "$name": "Day",
     "ColorData": {
       "ColorList": [{"ID": "Sky", "Color": "#87CEEB"}, {"ID": "Ground", "Color": {"r": 0.2, "g": 0.6, "b": 0.1, "a": 1}}],
       "GradientList": [{"ID": "Trail", "Gradient": {"mode": "Blend",
                         "colorKeys": [{"color": "#FF0000", "time": 0}, {"color": "#0000FF", "time": 1}],
                         "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]}}],
       "StandardShaderList": [{"ID": "Ball", "CDSSData": {"DiffuseColor": "#FFFFFF", "EmissiveColor": "#FF8000"}}],
       "ShaderPropList": [{"ID": "Rim", "Type": "Vector4", "Vector": [1, 2, 3, 4]}]}},
    {"$type": "ColorDataGenericSO", "$name": "Night",
     "ColorData": {"ColorList": [{"ID": "Sky", "Color": "#101030"}]}}]})";

class ColorSchemeAssetTest : public engine::testing::EngineTest {};

TEST_F(ColorSchemeAssetTest, SchemeListLoadsFromADataFile) {
  auto* list =
      dynamic_cast<ColorDataManager*>(engine::DataFile::LoadAssetText(kSchemes, "schemes.json", "Schemes"));
  ASSERT_NE(list, nullptr);
  // Checked before anything is looked up, so that a loading error is shown by its own message and
  // not by a later failed lookup.
  ASSERT_EQ(Problems(), "");
  ASSERT_EQ(list->ColorDataSOList.size(), 2u);
  auto* day = dynamic_cast<ColorDataGenericSO*>(list->ColorDataSOList[0].get());
  auto* night = dynamic_cast<ColorDataGenericSO*>(list->ColorDataSOList[1].get());
  ASSERT_NE(day, nullptr);
  ASSERT_NE(night, nullptr);
  EXPECT_EQ(day->name(), "Day");
  EXPECT_EQ(list->ColorDataSOForBonusLevel->name(), "Gold");
  // Five levels per scheme put index 5 at 5 / 5 = 1, the second scheme; index 4 would still give
  // the first.
  EXPECT_EQ(list->GetColorDataForLevelIndex(5, false, false, 5).get(), night);

  // Put onto a scene, the entries are found by ID.
  auto* info = Make("Colours")->AddComponent<SceneColorInfoGenericMono>();
  info->SetCurrentColorDataToScene(day, false);
  const ColorDataGenericSerializable& data = *info->ColorDataGenericSerializable;
  // The hex digits are read in pairs: 87, CE and EB are 135, 206 and 235, each divided by 255.
  // Alpha is not written and becomes 1.
  EXPECT_EQ(data.ColorDict.Get("Sky")->Color, Color(135 / 255.0f, 206 / 255.0f, 235 / 255.0f, 1));
  EXPECT_EQ(data.ColorDict.Get("Ground")->Color, Color(0.2f, 0.6f, 0.1f, 1));
  // Colour and alpha have separate keys. At time 1 the last colour key gives blue and the last
  // alpha key gives 0, so the result is a fully transparent blue.
  EXPECT_EQ(data.GradientDict.Get("Trail")->Gradient->Evaluate(1), Color(0, 0, 1, 0));
  EXPECT_EQ(data.ShaderPropDict.Get("Rim")->Type, CDShaderPropType::Vector4);
  EXPECT_EQ(data.ShaderPropDict.Get("Rim")->Vector, engine::Vector4(1, 2, 3, 4));
  engine::Material* ball = engine::Material::Create(nullptr, "Ball");
  data.StandardShaderDict.Get("Ball")->CDSSData.ApplyToMaterial(ball);
  // The record's `EmissiveColor` ends up in the material property `_EmissionColor`; the green part
  // is hex 80, which is 128 / 255.
  EXPECT_EQ(ball->GetColor("_EmissionColor"), Color(1, 128 / 255.0f, 0, 1));
  // The IDs come grouped by kind (colours, gradients, standard shader records, shader properties)
  // and in list order within a kind.
  EXPECT_EQ(data.GetAllIDs(), (std::vector<std::string>{"Sky", "Ground", "Trail", "Ball", "Rim"}));
}

TEST_F(ColorSchemeAssetTest, GenericSchemeSavesAndLoadsBackTheSame) {
  auto* list =
      dynamic_cast<ColorDataManager*>(engine::DataFile::LoadAssetText(kSchemes, "schemes.json", "Schemes"));
  ASSERT_NE(list, nullptr);
  std::string saved = engine::DataFile::SaveAsset(list->ColorDataSOList[0].get());
  auto* again = dynamic_cast<ColorDataGenericSO*>(engine::DataFile::LoadAssetText(saved, "day.json", "Day"));
  ASSERT_NE(again, nullptr);
  // Comparing the two saved texts covers every field that is written, without naming each one. A
  // field that saving left out would be absent from both, so the entry count is checked as well.
  EXPECT_EQ(engine::DataFile::SaveAsset(again), saved);
  EXPECT_EQ(again->ColorData->ColorList.size(), 2u);
  EXPECT_EQ(Problems(), "");
}

TEST_F(ColorSchemeAssetTest, BadEntriesAreReportedWithTheirPlace) {
  auto* scheme = dynamic_cast<ColorDataGenericSO*>(engine::DataFile::LoadAssetText(
      R"({"$type": "ColorDataGenericSO", "ColorData": {"ColorList": [{"ID": "Sky", "Color": "sky blue"}, null]}})",
      "bad.json", "Bad"));
  ASSERT_NE(scheme, nullptr);
  // Neither bad entry shortens the list: the unreadable colour keeps its ID, and the null keeps
  // its place, which is why the message can name index 1.
  EXPECT_EQ(scheme->ColorData->ColorList.size(), 2u);
  // The null is dropped only when the dictionaries are built. "Sky" remains as a key although its
  // colour could not be read.
  scheme->ColorData->CacheDicts();
  EXPECT_EQ(scheme->ColorData->ColorDict.Keys(), std::vector<std::string>{"Sky"});
  // Only parts of the messages are searched for, so the text around them may change without
  // breaking the test.
  EXPECT_NE(Problems().find("'sky blue' is not a colour"), std::string::npos);
  EXPECT_NE(Problems().find("Empty CDColorID at index 1; it is left out"), std::string::npos);
}

}  // namespace

// ColorDataGenericSerializable: lookup maps built on demand from the seven lists, unknown
// IDs, duplicates (first wins, logged at every rebuild), stale maps, listing, sorting, clearing.
#include "components/colour/ColorDataGenericSerializable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"

namespace colour_test_types {
/// A component holding generic colour data by value, as a game module's record might.
class SchemeHolder : public engine::Behaviour {
 public:
  // Checks how generic colour data turns its seven lists into lookup maps by ID. Most tests fill
  // the lists, call CacheDicts and then query the maps, which hold the same shared records as the
  // lists. A map is rebuilt only when its size differs from its list's, and several tests rest on
  // this rule. SchemeHolder puts the data into a component, so that copying it through a template
  // can be tested too.
  ColorDataGenericSerializable Data;
};
}  // namespace colour_test_types

ENGINE_REGISTER_TYPE(colour_test_types::SchemeHolder) {
  type.Base<engine::Behaviour>().Namespace("ColourTest");
  // Registered as a field because the copy test instantiates a template with this component and
  // expects the list records in the copy.
  type.Field("Data", &colour_test_types::SchemeHolder::Data);
}

namespace {

using engine::Color;
using engine::LogLevel;

// Sets only the ID and leaves the value at its default, which is enough where a test looks at IDs
// or at record identity.
template <class R>
std::shared_ptr<R> Entry(const std::string& id) {
  auto r = std::make_shared<R>();
  r->ID = id;
  return r;
}

std::shared_ptr<CDColorID> ColorEntry(const std::string& id, Color c) {
  return std::make_shared<CDColorID>(id, c);
}

class ColorDataGenericSerializableTest : public engine::testing::EngineTest {
 protected:
  // One entry of every kind, two colours.
  void Fill() {
    // The eight IDs all differ, even across kinds, so one of them looked up in the wrong map must
    // be missing.
    data.ColorList = {ColorEntry("sky", Color::blue()), ColorEntry("grass", Color::green())};
    data.GradientList = {Entry<CDGradientID>("fade")};
    data.SpriteList = {Entry<CDSpriteID>("icon")};
    data.MaterialList = {Entry<CDMaterialID>("floor")};
    data.TextureList = {Entry<CDTextureID>("noise")};
    data.StandardShaderList = {Entry<CDSSAEID>("ball")};
    data.ShaderPropList = {Entry<CDShaderProp>("rim")};
  }
  ColorDataGenericSerializable data;
};

TEST_F(ColorDataGenericSerializableTest, MapsAreBuiltOnDemandAndHoldTheListRecords) {
  Fill();
  // Filling a list does not touch its map: lookups find nothing until CacheDicts has run.
  EXPECT_EQ(data.ColorDict.Count(), 0u);
  EXPECT_FALSE(data.ColorDict.Get("sky"));
  data.CacheDicts();
  // These checks compare pointers, so a map holding equal copies of the records would fail.
  EXPECT_EQ(data.ColorDict.Get("sky"), data.ColorList[0]);
  EXPECT_EQ(data.GradientDict.Get("fade"), data.GradientList[0]);
  EXPECT_EQ(data.SpriteDict.Get("icon"), data.SpriteList[0]);
  EXPECT_EQ(data.MaterialDict.Get("floor"), data.MaterialList[0]);
  EXPECT_EQ(data.TextureDict.Get("noise"), data.TextureList[0]);
  EXPECT_EQ(data.StandardShaderDict.Get("ball"), data.StandardShaderList[0]);
  EXPECT_EQ(data.ShaderPropDict.Get("rim"), data.ShaderPropList[0]);
  // The map holds the list's record itself: a value edited in place shows through.
  data.ColorList[1]->Color = Color::red();
  std::shared_ptr<CDColorID> grass;
  ASSERT_TRUE(data.ColorDict.TryGetValue("grass", grass));
  EXPECT_EQ(grass->Color, Color::red());
  EXPECT_EQ(Problems(), "");
}

TEST_F(ColorDataGenericSerializableTest, UnknownIdsAreNotFound) {
  Fill();
  data.CacheDicts();
  // Preset to a real record, so that a failed lookup that cleared or replaced it would be noticed.
  std::shared_ptr<CDColorID> out = data.ColorList[0];
  // Near misses: other case, a trailing space, the empty ID, an ID of another kind, and a known ID
  // with one more character.
  for (const char* id : {"Sky", "sky ", "", "fade", "grass2"}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(data.ColorDict.ContainsKey(id));
    EXPECT_FALSE(data.ColorDict.TryGetValue(id, out));
    EXPECT_EQ(out, data.ColorList[0]);  // untouched
  }
  EXPECT_FALSE(data.GradientDict.Get("sky"));
}

TEST_F(ColorDataGenericSerializableTest, DuplicateIdsKeepTheFirstAndAreLoggedAtEveryRebuild) {
  data.ColorList = {ColorEntry("a", Color::red()), ColorEntry("b", Color::green()),
                    ColorEntry("a", Color::blue()), ColorEntry("a", Color::white())};
  data.SpriteList = {Entry<CDSpriteID>("s"), Entry<CDSpriteID>("s")};
  data.CacheDicts();
  // Four entries with two different IDs give a map of two. The "a" at index 0 stays; those at 2
  // and 3 are dropped, with one error each.
  EXPECT_EQ(data.ColorDict.Count(), 2u);
  EXPECT_EQ(data.ColorDict.Get("a")->Color, Color::red());
  const std::vector<std::string> expected = {"Existing ID for CDColorID \"a\" at index 2",
                                             "Existing ID for CDColorID \"a\" at index 3",
                                             "Existing ID for CDColorID \"s\" at index 1"};
  EXPECT_EQ(log->Texts(LogLevel::Error), expected);
  // The map never matches the list's length, so every later call rebuilds and reports again.
  log->Clear();
  // The map has two entries against four in the list, so it is built anew and the same errors
  // return.
  data.CacheDicts();
  EXPECT_EQ(log->Texts(LogLevel::Error), expected);
}

TEST_F(ColorDataGenericSerializableTest, MapIsKeptWhileItsSizeMatchesTheList) {
  data.ColorList = {ColorEntry("a", Color::red()), ColorEntry("b", Color::green())};
  data.CacheDicts();
  // Replaced in place with the same count: the map stays stale.
  data.ColorList[1] = ColorEntry("c", Color::blue());
  data.CacheDicts();
  EXPECT_TRUE(data.ColorDict.ContainsKey("b"));
  EXPECT_FALSE(data.ColorDict.ContainsKey("c"));
  // A change of length rebuilds it.
  data.ColorList.push_back(ColorEntry("d", Color::white()));
  // Three entries against two in the map force a rebuild, which also drops the stale "b" and takes
  // in "c".
  data.CacheDicts();
  EXPECT_EQ(data.ColorDict.Keys(), (std::vector<std::string>{"a", "c", "d"}));
  // An emptied list empties the map.
  data.ColorList.clear();
  // Zero entries against three, so the size rule covers this case as well.
  data.CacheDicts();
  EXPECT_EQ(data.ColorDict.Count(), 0u);
}

TEST_F(ColorDataGenericSerializableTest, CopiesBuildMapsOfTheirOwnRecords) {
  engine::GameObject* original = engine::CreateTemplate("Holder");
  auto* holder = original->AddComponent<colour_test_types::SchemeHolder>();
  holder->Data.ColorList = {ColorEntry("a", Color::red()), ColorEntry("b", Color::green())};
  // The original's map is filled before the copy is made; otherwise the copy's empty map would
  // prove nothing.
  holder->Data.CacheDicts();
  auto* copy = engine::Instantiate(original)->GetComponent<colour_test_types::SchemeHolder>();
  // An assertion, because the rest of the test needs the copy to have records of its own.
  ASSERT_NE(copy->Data.ColorList[0], holder->Data.ColorList[0]);
  EXPECT_EQ(copy->Data.ColorDict.Count(), 0u);
  copy->Data.CacheDicts();
  EXPECT_EQ(copy->Data.ColorDict.Get("a"), copy->Data.ColorList[0]);
  // Edits the copy's record; the original's must keep its red.
  copy->Data.ColorList[0]->Color = Color::blue();
  EXPECT_EQ(holder->Data.ColorDict.Get("a")->Color, Color::red());
}

TEST_F(ColorDataGenericSerializableTest, EmptySlotsAreLeftOutWithAnError) {
  data.ColorList = {ColorEntry("a", Color::red()), nullptr, ColorEntry("b", Color::green())};
  data.CacheDicts();
  // The entry after the empty slot is still taken in, so one gap does not end the build.
  EXPECT_EQ(data.ColorDict.Keys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(log->Texts(LogLevel::Error),
            std::vector<std::string>{"Empty CDColorID at index 1; it is left out"});
  data.SortIDs();
  // Sorting has to cope with the empty slot, which ends up in front of the two real entries.
  EXPECT_EQ(data.ColorList[0], nullptr);
}

TEST_F(ColorDataGenericSerializableTest, GetAllIdsListsColoursFirstAndShaderPropertiesLast) {
  Fill();
  data.CacheDicts();
  EXPECT_EQ(data.GetAllIDs(),
            (std::vector<std::string>{"sky", "grass", "fade", "icon", "floor", "noise", "ball", "rim"}));
}

TEST_F(ColorDataGenericSerializableTest, SortIdsOrdersEachListByCultureAwareId) {
  data.ColorList = {ColorEntry("beta", Color::red()), ColorEntry("Alpha", Color::green()),
                    ColorEntry("alpha", Color::blue()), ColorEntry("Gamma", Color::white())};
  data.TextureList = {Entry<CDTextureID>("z"), Entry<CDTextureID>("a")};
  data.SortIDs();
  std::vector<std::string> ids;
  for (const auto& e : data.ColorList) ids.push_back(e->ID);
  // A plain comparison of character codes would put "Gamma" before "alpha", since capitals have
  // the lower codes.
  EXPECT_EQ(ids, (std::vector<std::string>{"Alpha", "alpha", "beta", "Gamma"}));
  EXPECT_EQ(data.TextureList[0]->ID, "a");
}

TEST_F(ColorDataGenericSerializableTest, ClearAllIdsEmptiesListsAndMaps) {
  Fill();
  // Fills the maps first, so that clearing has something to empty in them as well as in the lists.
  data.CacheDicts();
  data.ClearAllIDs();
  EXPECT_TRUE(data.ColorList.empty());
  EXPECT_TRUE(data.ShaderPropList.empty());
  EXPECT_TRUE(data.GetAllIDs().empty());
}

}  // namespace

// Resources: templates, data assets and texts by path, folders listed in order, the cache,
// paths that try to leave the folder, and releasing what is loaded.
#include "engine/data/Resources.h"

#include <gtest/gtest.h>

#include "engine/data/tests/DataTestTypes.h"
#include "engine/scene/Templates.h"

namespace {

using datatest::Everything;
using datatest::Tuning;
using engine::GameObject;
using engine::Resources;
using engine::TextAsset;

class ResourcesTest : public datatest::DataTest {
 protected:
  // The references form loops on purpose: Enemy points to itself and to Easy, Easy to Hard, and
  // Hard back to Easy. The loading, unloading and instantiating tests depend on these links, so
  // changing one changes their expected counts and pointers.
  ResourcesTest() {
    WriteContent("resources/prefabs/Enemy.json", R"({"objects": [{"name": "Enemy", "components": [
        {"type": "Test.Everything", "fields": {"label": "enemy", "prefab": {"template": "prefabs/Enemy"},
                                               "tuning": {"asset": "tuning/Easy"}}}]}]})");
    WriteContent("resources/tuning/Easy.json",
                 R"({"$type": "Test.Tuning", "gravity": 3, "next": {"asset": "tuning/Hard"}})");
    WriteContent("resources/tuning/Hard.json",
                 R"({"$type": "Test.Tuning", "gravity": 30, "next": {"asset": "tuning/Easy"}})");
    // The file starts with a UTF-8 byte-order mark, which text() is expected to leave out.
    WriteContent("resources/texts/hello.txt", "\xEF\xBB\xBFhello\nworld");
    WriteContent("resources/texts/data.json", R"({"level": 2})");
    WriteContent("resources/texts/broken.json", R"({"objects": )");
  }
};

TEST_F(ResourcesTest, LoadsTemplatesAssetsAndTextsByPath) {
  auto enemy = Resources::Load<GameObject>("prefabs/Enemy");
  ASSERT_TRUE(enemy);
  EXPECT_TRUE(enemy->isTemplate());
  // The template lookup and the loader must agree on one object under the same path, written
  // without the extension.
  EXPECT_EQ(engine::FindTemplate("prefabs/Enemy"), enemy.get());
  auto* e = enemy->GetComponent<Everything>();
  EXPECT_EQ(e->prefab.get(), enemy.get());  // a template may refer to itself
  ASSERT_TRUE(e->tuning);
  EXPECT_EQ(e->tuning->gravity, 3);
  EXPECT_EQ(e->tuning->next->next.get(), e->tuning.get());           // assets referring to each other
  EXPECT_EQ(Resources::Load<Everything>("prefabs/Enemy").get(), e);  // a component of the root

  auto hello = Resources::Load<TextAsset>("texts/hello");
  ASSERT_TRUE(hello);
  EXPECT_EQ(hello->text(), "hello\nworld");
  EXPECT_EQ(hello->name(), "hello");
  // The requested type decides how a file is read: asked for as a TextAsset, a .json file gives
  // its raw text.
  EXPECT_EQ(Resources::Load<TextAsset>("texts/data")->text(), R"({"level": 2})");
  // A path with its extension reaches the same cached object as one without.
  EXPECT_EQ(Resources::Load<TextAsset>("texts/hello.txt").get(), hello.get());
  EXPECT_EQ(Problems(), "");
}

TEST_F(ResourcesTest, MissingPathsOtherTypesAndEscapesGiveEmptyHandlesWithoutALog) {
  // The last two entries lead to files that exist, so they are refused for how the path is
  // written, not because nothing is there.
  const char* paths[] = {"prefabs/Nobody", "", "../project", "/etc/passwd", "prefabs/../tuning/Easy",
                         "prefabs\\Enemy"};
  for (const char* p : paths) EXPECT_FALSE(Resources::Load<engine::Object>(p)) << p;
  // These paths do exist, but what they hold is of another type; Enemy's root has no Marker
  // component.
  EXPECT_FALSE(Resources::Load<Tuning>("prefabs/Enemy"));
  EXPECT_FALSE(Resources::Load<GameObject>("tuning/Easy"));
  EXPECT_FALSE(Resources::Load<datatest::Marker>("prefabs/Enemy"));
  EXPECT_TRUE(Resources::LoadAll<engine::Object>("../").empty());
  EXPECT_EQ(Problems(), "");
}

TEST_F(ResourcesTest, AFileThatCannotBeParsedIsLoggedOnce) {
  EXPECT_FALSE(Resources::Load<GameObject>("texts/broken"));
  // The log is compared whole, so a second report of the same failure would break the test. The
  // broken text has 12 characters, and column 13 is the place just after them.
  EXPECT_EQ(Problems(), "resources/texts/broken.json: not valid JSON (line 1, column 13)\n");
}

TEST_F(ResourcesTest, LoadAllListsAFolderInSortedOrderFilteredByType) {
  auto tunings = Resources::LoadAll<Tuning>("tuning");
  ASSERT_EQ(tunings.size(), 2u);
  EXPECT_EQ(tunings[0]->name(), "Easy");
  EXPECT_EQ(tunings[1]->name(), "Hard");
  // The broken file counts here too, since a text needs no parsing. By name the order is broken,
  // data, hello.
  auto texts = Resources::LoadAll<TextAsset>("texts");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0]->name(), "broken");
  EXPECT_EQ(texts[2]->name(), "hello");
  // An empty folder path lists the whole tree below the resources folder, and the entries keep
  // their extensions.
  EXPECT_EQ(Resources::List(""),
            (std::vector<std::string>{"prefabs/Enemy.json", "texts/broken.json", "texts/data.json",
                                      "texts/hello.txt", "tuning/Easy.json", "tuning/Hard.json"}));
}

TEST_F(ResourcesTest, LoadsAreSharedUntilUnloaded) {
  auto a = Resources::Load<Tuning>("tuning/Hard");
  EXPECT_EQ(Resources::Load<Tuning>("tuning/Hard").get(), a.get());
  // Unloading destroys the object although a handle still refers to it. The handle then tests
  // false, and the next Load builds the asset again from its file.
  Resources::UnloadAsset(a.get());
  EXPECT_FALSE(a);
  auto b = Resources::Load<Tuning>("tuning/Hard");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->gravity, 30);
  // An object that did not come from the resources is reported by name. The exact comparison also
  // shows that unloading the tuning logged nothing.
  Resources::UnloadAsset(Make("Scene object"));
  EXPECT_EQ(Problems(), "UnloadAsset: 'Scene object' was not loaded from the resources.\n");
}

TEST_F(ResourcesTest, UnloadUnusedAssetsReleasesOnlyWhatNothingHolds) {
  engine::Ref<GameObject> enemy =
      Resources::Load<GameObject>("prefabs/Enemy");  // holds Easy, which holds Hard
  auto text = Resources::Load<TextAsset>("texts/hello");
  // The returned handle is dropped at once, so nothing holds this text when the count is taken.
  Resources::Load<TextAsset>("texts/data");
  // Easy and Hard survive without a local handle because they are reached from the held template.
  EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);  // only texts/data
  EXPECT_TRUE(text);
  EXPECT_TRUE(enemy);
  text = nullptr;
  enemy = nullptr;
  // Easy and Hard hold each other and the template refers to itself, so waiting for each one's
  // holders to drop to zero would keep them forever. What matters is whether something outside
  // still reaches them.
  EXPECT_EQ(Resources::UnloadUnusedAssets(),
            4);  // the template, the text and the two assets holding each other
  // A released template must also leave the template lookup, or a stale pointer would be found
  // there. The load that follows creates it again.
  EXPECT_EQ(engine::FindTemplate("prefabs/Enemy"), nullptr);
  EXPECT_TRUE(Resources::Load<GameObject>("prefabs/Enemy"));
}

TEST_F(ResourcesTest, LoadedTemplatesInstantiateWithTheirReferences) {
  auto enemy = Resources::Load<GameObject>("prefabs/Enemy");
  // References are treated by where they point: the template's link to its own root follows the
  // copy, while the tuning lies outside the hierarchy and stays shared between both.
  GameObject* copy = engine::Instantiate(enemy.get());
  auto* e = copy->GetComponent<Everything>();
  EXPECT_EQ(e->prefab.get(), copy);  // inside the copied hierarchy: remapped
  EXPECT_EQ(e->tuning.get(), enemy->GetComponent<Everything>()->tuning.get());  // assets are kept
  EXPECT_EQ(e->label, "enemy");
}

}  // namespace

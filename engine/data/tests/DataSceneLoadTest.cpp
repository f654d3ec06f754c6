// Data scenes through the build list: content/build.json, loads by index at the end of the
// frame, asynchronous loads held by allowSceneActivation, and objects kept across loads.
#include <gtest/gtest.h>

#include "engine/data/DataLayer.h"
#include "engine/data/tests/DataTestTypes.h"

namespace {

using engine::GameObject;
using engine::SceneManager;
using engine::testing::TraceText;

// Swaps scenes that come from JSON content and checks which objects exist and which hooks ran. The
// constructor writes two scene files and a build list, loads scene 0 and empties the trace, so a
// test begins with Menu active and a trace free of setup lines. Most tests then ask SceneManager
// for a load and look objects up by name. A load that isn't immediate needs a Step before its
// result can be seen. The last test reads build lists straight into a local vector instead.
class DataSceneLoadTest : public datatest::DataTest {
 protected:
  DataSceneLoadTest() {
    WriteContent("scenes/Menu.json",
                 R"({"objects": [{"name": "Menu", "components": [{"type": "Test.Everything"}]}]})");
    WriteContent("scenes/Level.json",
                 R"({"objects": [{"name": "Level", "components": [{"type": "Test.Everything"}]}]})");
    WriteContent("build.json", R"({"scenes": [{"name": "Menu", "file": "scenes/Menu.json"},
                                            {"name": "Level", "file": "scenes/Level.json"},
                                            {"name": "Coded"}]})");
    // The Coded entry names no file, so its content comes from the builder stored under the same
    // name.
    engine::SceneBuilders builders{{"Coded", [] { GameObject::Create("FromCode"); }}};
    EXPECT_TRUE(engine::DataLayer::LoadBuildList(builders));
    SceneManager::LoadSceneImmediate(0);
    // Passing true also drops the lines traced while Menu loaded, which would otherwise come
    // before Level's in the exact comparison below.
    TraceText(true);
  }
};

TEST_F(DataSceneLoadTest, BuildJsonListsDataAndBuilderScenes) {
  ASSERT_EQ(SceneManager::buildList().size(), 3u);
  EXPECT_EQ(SceneManager::BuildIndexOf("Level"), 1);
  EXPECT_EQ(SceneManager::buildList()[1].file, "scenes/Level.json");
  SceneManager::LoadSceneImmediate(2);
  EXPECT_NE(GameObject::Find("FromCode"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 2);
  EXPECT_EQ(Problems(), "");
}

TEST_F(DataSceneLoadTest, LoadSceneByIndexReplacesTheSceneAtTheEndOfTheFrame) {
  SceneManager::LoadScene(1);
  // The load is only queued here, so Menu must survive until Step finishes the frame.
  EXPECT_NE(GameObject::Find("Menu"), nullptr);
  Step();
  EXPECT_EQ(GameObject::Find("Menu"), nullptr);
  EXPECT_NE(GameObject::Find("Level"), nullptr);
  // Level.json sets no fields, so the label still reads "default" both before and after the data
  // is applied. Awake comes last.
  EXPECT_EQ(TraceText(true), "Level.Reset(default) Level.AfterLoad(default) Level.Awake");
}

TEST_F(DataSceneLoadTest, AsyncLoadWaitsForActivationThenCompletes) {
  auto op = SceneManager::LoadSceneAsync("Level");
  ASSERT_TRUE(op);
  op->allowSceneActivation = false;
  StepFrames(5);
  EXPECT_FALSE(op->isDone());
  // While activation is held, progress stops at 0.9 however many frames pass, and the old scene
  // stays.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_NE(GameObject::Find("Menu"), nullptr);
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(GameObject::Find("Menu"), nullptr);
  EXPECT_NE(GameObject::Find("Level"), nullptr);
}

TEST_F(DataSceneLoadTest, DontDestroyOnLoadKeepsAnObjectAcrossDataLoads) {
  GameObject* menu = GameObject::Find("Menu");
  engine::DontDestroyOnLoad(menu);
  SceneManager::LoadScene(1);
  Step();
  // Comparing pointers proves that the same object survived, not a new one with the same name.
  EXPECT_EQ(GameObject::Find("Menu"), menu);
  EXPECT_NE(GameObject::Find("Level"), nullptr);
  EXPECT_EQ(Problems(), "");
}

TEST_F(DataSceneLoadTest, BadBuildListsAreReportedEntryByEntry) {
  std::vector<engine::BuildEntry> list;
  EXPECT_FALSE(engine::DataLayer::ReadBuildList("{\"scenes\": 3}", "build.json", {}, list));
  // Bad entries don't fail the read. Each keeps its slot, so the build indices of later scenes
  // don't shift.
  EXPECT_TRUE(engine::DataLayer::ReadBuildList(
      R"({"scenes": [{"file": "a.json"}, {"name": "B", "file": "/abs.json"}, {"name": "C", "extra": 1}]})",
      "build.json", {}, list));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].name, "Scene 0");
  // Scene 1 gives two lines: its path is refused, which leaves it without a file, and the builder
  // map passed in is empty.
  EXPECT_EQ(Problems(),
            "build.json: expected an object with a \"scenes\" list\n"
            "build.json: scene 0 needs a \"name\"; it is kept as an empty scene\n"
            "build.json: scene 1 ('B'): \"file\" must be a path inside the content folder\n"
            "build.json: scene 1 ('B') has no file and no builder; it loads empty\n"
            "build.json: scene 2 ('C'): unknown member 'extra'\n"
            "build.json: scene 2 ('C') has no file and no builder; it loads empty\n");
}

}  // namespace

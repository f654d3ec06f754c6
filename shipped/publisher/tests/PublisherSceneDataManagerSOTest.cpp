// Publisher build data: record lookups by ID and the manager asset found in the resources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/Content.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"
#include "shipped/publisher/PublisherBuildData.h"

namespace {

using engine::LogLevel;

// The tests look records up in a manager asset that is either built in memory from a list of IDs
// or loaded from a JSON file under a temporary content root. MakeManager appends one record per ID
// in the order given, so a test can name the expected record by its position. A failed lookup is
// checked twice, by its empty result and by the error it logs.
class PublisherSceneDataManagerSOTest : public engine::testing::EngineTest {
 protected:
  PublisherSceneDataManagerSO* MakeManager(std::initializer_list<const char*> ids) {
    auto* m = engine::CreateAsset<PublisherSceneDataManagerSO>("Manager");
    for (const char* id : ids) {
      auto* r = engine::CreateAsset<PublisherSceneDataSO_Quillfen>(std::string("Record ") + id);
      r->PublisherID = id;
      m->PublisherSceneDataSOList.push_back(engine::Ref<PublisherSceneDataSO>(r));
    }
    return m;
  }
};

TEST_F(PublisherSceneDataManagerSOTest, LookupsKeepListOrderAndTheFirstOfDuplicates) {
  // "Ulmet" stands at positions 0 and 2. The lookup must return position 0, while the ID list
  // keeps all three entries.
  PublisherSceneDataManagerSO* m = MakeManager({"Ulmet", "Tirsa", "Ulmet"});
  EXPECT_EQ(m->GetPublisherIDList(), (std::vector<std::string>{"Ulmet", "Tirsa", "Ulmet"}));
  EXPECT_EQ(m->GetPublisherSceneDataSOForID("Ulmet"), m->PublisherSceneDataSOList[0]);
  EXPECT_EQ(m->GetPublisherSceneDataSOForID("Tirsa"), m->PublisherSceneDataSOList[1]);
  EXPECT_EQ(log->Count(LogLevel::Error), 0u);

  // Matching is case-sensitive, and an empty ID gets no special treatment: both fail like an
  // unknown one, with an error that quotes the ID.
  for (const char* missing : {"ulmet", "", "Vintrup"}) {
    SCOPED_TRACE(missing);
    log->Clear();
    EXPECT_FALSE(m->GetPublisherSceneDataSOForID(missing));
    EXPECT_EQ(
        log->Texts(LogLevel::Error),
        std::vector<std::string>{std::string("PublisherSceneDataSO with id \"") + missing + "\" not found"});
  }
}

TEST_F(PublisherSceneDataManagerSOTest, RecordDefaults) {
  PublisherSceneDataSO r;
  EXPECT_EQ(r.RequiredSceneCount, 1);
  EXPECT_TRUE(r.RequiresFB);
  EXPECT_TRUE(r.RequiresGA);
  EXPECT_FALSE(r.RequiresGABridge || r.RequiresAppsFlyer || r.RequiresFlurry || r.RequiresAdjust);
  ProjectDataSO p;
  EXPECT_EQ(p.KelpraSettingsAssetPath, "Assets/Resources/Corbleam/Settings.asset");
  EXPECT_EQ(p.AndroidBundleVersionCode, 1);
  // The separator exists as a character and as a string, so a change to one has to be made to the
  // other.
  EXPECT_EQ(std::string(1, ProjectDataSO::ScriptingDefineSymbolSeparator),
            ProjectDataSO::ScriptingDefineSymbolSeparatorString);
}

TEST_F(PublisherSceneDataManagerSOTest, InstanceLoadsFromTheResourcesOrIsEmpty) {
  engine::Content::SetRoot(temp.path() / "content");
  std::filesystem::create_directories(temp.path() / "content" / "resources");
  // The resources folder exists but is empty, which counts as no manager and not as an error. The
  // miss must not be remembered, since the same call has to find the file written next.
  EXPECT_FALSE(PublisherSceneDataManagerSO::Instance());
  EXPECT_EQ(log->Count(LogLevel::Error), 0u);

  std::ofstream(temp.path() / "content" / "resources" / "PublisherSceneDataManagerSO.json")
      << R"({"$type": "PublisherSceneDataManagerSO", "PublisherSceneDataSOList": []})";
  engine::Ref<PublisherSceneDataManagerSO> loaded = PublisherSceneDataManagerSO::Instance();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(PublisherSceneDataManagerSO::Instance(), loaded);  // cached
  EXPECT_TRUE(loaded->GetPublisherIDList().empty());
  // The root is set through a static call and would outlast this test, so it is cleared to keep
  // later ones from reading this temporary folder.
  engine::Content::SetRoot({});
}

}  // namespace

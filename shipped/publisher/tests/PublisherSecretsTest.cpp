// Secrets in the publisher layer: SDK shell keys come from the environment at wake and are never
// logged; a data file that still carries a signing value loads without it, naming the field only.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/data/DataFile.h"
#include "shipped/publisher/PublisherBridges.h"
#include "shipped/publisher/PublisherBuildData.h"
#include "shipped/publisher/tests/PublisherSceneTest.h"

namespace {

using engine::LogLevel;

class SecretsTest : public engine::testing::EngineTest {
 protected:
  ~SecretsTest() override {
    unsetenv("PUBLISHER_ANALYTICS_API_KEY");
    unsetenv("PUBLISHER_ATTRIBUTION_API_KEY");
    unsetenv("AndroidKeystorePass");
  }
  bool LogHolds(const std::string& text) const {
    for (const auto& e : log->entries())
      if (e.text.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(SecretsTest, ShellKeysComeFromTheEnvironmentAndReachNoLogLine) {
  setenv("PUBLISHER_ANALYTICS_API_KEY", "sample-secret-7", 1);
  setenv("PUBLISHER_ATTRIBUTION_API_KEY", "sample-secret-8", 1);
  auto* flurry = Make("Flurry")->AddComponent<QuillfenFlurryBridge>();
  auto* tenjin = Make("Tenjin")->AddComponent<TenjinBridge>();
  StepFrames(2);
  EXPECT_EQ(flurry->FLURRY_API_KEY(), "sample-secret-7");
  EXPECT_EQ(tenjin->API_KEY(), "sample-secret-8");
  EXPECT_FALSE(LogHolds("sample-secret"));

  unsetenv("PUBLISHER_ATTRIBUTION_API_KEY");
  EXPECT_EQ(Make("Tenjin 2")->AddComponent<TenjinBridge>()->API_KEY(), "");
}

TEST_F(SecretsTest, SceneOrAssetTextCannotSetASecret) {
  // A scene file giving the shell a key: the component loads without it.
  const char* scene = R"({"objects": [{"id": "flurry", "name": "Flurry", "components": [
      {"type": "QuillfenFlurryBridge", "fields": {"FLURRY_API_KEY": "scene-secret-1"}}]}]})";
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  engine::DataFile::LoadSceneText(scene, "Flurry.json", active);
  auto* flurry = engine::FindObjectOfType<QuillfenFlurryBridge>();
  ASSERT_NE(flurry, nullptr);
  EXPECT_EQ(flurry->FLURRY_API_KEY(), "");

  // A project data file still holding a signing value.
  const char* asset =
      R"({"$type": "ProjectDataSO", "ProductName": "Kelp", "AndroidKeystorePass": "weak-pass-123"})";
  auto* data =
      dynamic_cast<ProjectDataSO*>(engine::DataFile::LoadAssetText(asset, "ProjectData.json", "ProjectData"));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->ProductName, "Kelp");
  EXPECT_EQ(data->PublisherID, "Quillfen");
  EXPECT_EQ(ProjectDataSO::AndroidKeystorePass(), "");
  ASSERT_EQ(log->Count(LogLevel::Error), 2u);
  EXPECT_NE(log->Texts(LogLevel::Error)[0].find("FLURRY_API_KEY"), std::string::npos);
  EXPECT_NE(log->Texts(LogLevel::Error)[1].find("AndroidKeystorePass"), std::string::npos);
  EXPECT_FALSE(LogHolds("scene-secret-1"));
  EXPECT_FALSE(LogHolds("weak-pass-123"));

  setenv("AndroidKeystorePass", "from-the-build", 1);
  EXPECT_EQ(ProjectDataSO::AndroidKeystorePass(), "from-the-build");
  EXPECT_EQ(ProjectDataSO::SecretNames().size(), 12u);
}

}  // namespace

// Developer tools stay out of the game's content: no scene of the build list and no file outside
// content/dev/ names a type that only developer builds register.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/data/Content.h"
#include "engine/data/DataFile.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"
#include "interface/devtools/DeveloperOptionsController.h"
#include "interface/devtools/DeveloperOptionsView.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Sources whose registrations exist only in developer builds: everything under a devtools/
// folder, and the files that compile only with HC_DEVELOPER_TOOLS.
bool DeveloperOnlySource(const fs::path& p, const std::string& text) {
  if (p.extension() != ".cpp" || p.string().find("/tests/") != std::string::npos) return false;
  if (p.string().find("/devtools/") != std::string::npos) return true;
  return text.find("#if HC_DEVELOPER_TOOLS") != std::string::npos;
}

// Full names of the developer-only types, from the registrations of those sources.
std::set<std::string> DeveloperOnlyTypes(const fs::path& source) {
  std::set<std::string> bareNames;
  const std::regex registration(R"(ENGINE_REGISTER_TYPE\(\s*([A-Za-z_][\w:]*)\s*\))");
  for (const char* area :
       {"core", "components", "levels", "interface", "shipped", "modules_a", "modules_b"}) {
    if (!fs::exists(source / area)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(source / area)) {
      if (!entry.is_regular_file()) continue;
      const std::string text = ReadAll(entry.path());
      if (!DeveloperOnlySource(entry.path(), text)) continue;
      for (std::sregex_iterator m(text.begin(), text.end(), registration), end; m != end; ++m) {
        std::string name = (*m)[1];
        if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
        bareNames.insert(name);
      }
    }
  }
  // A type of a library this test does not load keeps its bare name (the empty namespace).
  std::set<std::string> fullNames = bareNames;
  for (const engine::TypeInfo* t : engine::TypeRegistry::All())
    if (bareNames.count(t->name)) fullNames.insert(t->FullName());
  return fullNames;
}

TEST(DeveloperContentTest, NoGameContentNamesADeveloperOnlyType) {
  const fs::path source = HC_SOURCE_DIR;
  const fs::path content = source / "content";
  const std::set<std::string> types = DeveloperOnlyTypes(source);
#if HC_DEVELOPER_TOOLS
  // The scan must know the developer tools it guards against.
  for (const char* known :
       {"SpriteMeshOverride", "InputGridUnlockController",
        "Quillfen.DeveloperOptions.DeveloperOptionsController", "Quillfen.DeveloperOptions.DevOpsLimitedInt"})
    EXPECT_TRUE(types.count(known)) << known;
#endif
  std::string found;
  for (const auto& entry : fs::recursive_directory_iterator(content)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), content);
    if (*relative.begin() == "dev") continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".json" && ext != ".txt") continue;
    const std::string text = ReadAll(entry.path());
    for (const std::string& type : types)
      if (text.find("\"" + type + "\"") != std::string::npos)
        found += relative.string() + " names " + type + "\n";
  }
  EXPECT_EQ(found, "");
}

TEST(DeveloperContentTest, TheBuildListHoldsNoDeveloperScene) {
  const std::string list = ReadAll(fs::path(HC_SOURCE_DIR) / "content" / "build.json");
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.find("\"dev/"), std::string::npos) << list;
}

#if HC_DEVELOPER_TOOLS
class DeveloperBootTemplateTest : public engine::testing::EngineTest {};

// What a developer build of the main program places at boot loads without a problem, builds its
// menu once asked, and keeps it closed.
TEST_F(DeveloperBootTemplateTest, LoadsBuildsTheMenuAndStaysClosed) {
  const std::string path = "dev/templates/DeveloperTools.json";
  std::string text, error;
  ASSERT_TRUE(engine::Content::ReadText(path, text, error)) << error;
  engine::GameObject* tools = engine::DataFile::LoadTemplateText(text, path);
  ASSERT_NE(tools, nullptr);
  engine::GameObject* copy = engine::Instantiate(tools);
  engine::DontDestroyOnLoad(copy);
  StepFrames(3);
  DeveloperOptionsController* controller = DeveloperOptionsController::RawInstance();
  ASSERT_NE(controller, nullptr);  // the reflection controller asked for it when it woke
  EXPECT_FALSE(controller->IsVisible);
  ASSERT_TRUE(controller->View);
  EXPECT_EQ(controller->View->CurrentFeatureID, "Tuning");
  EXPECT_FALSE(controller->View->Canvas->enabled());
  EXPECT_EQ(Problems(), "");
}
#endif

}  // namespace

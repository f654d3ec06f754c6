// Registration of the data tests' types.
#include "engine/data/tests/DataTestTypes.h"

#include <fstream>

#include "engine/data/Content.h"
#include "engine/data/DataFile.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"

// Describes the test types to the reflection registry, so that JSON can name them and fill their
// fields, and implements the fixture that puts content on disk. A registration block ties field
// names used in data to members, and adds a base, load hooks or callable methods where the type
// has them. The fixture's constructor prepares the content folder before making it the root. Tests
// then add files with WriteContent, or pass scene text to LoadScene, which runs it through a build
// list of one entry.
ENGINE_ENUM_VALUES(datatest::Mood, Calm, Angry, Sleepy)
ENGINE_ENUM_VALUES(datatest::Flags, None, A, B, C)

ENGINE_REGISTER_TYPE(datatest::Wave) {
  type.Namespace("Test");
  type.Field("count", &datatest::Wave::count);
  type.Field("delay", &datatest::Wave::delay);
  type.Field("enemy", &datatest::Wave::enemy);
  // The loaded flag is not registered as a field, so finding it true shows that this hook ran.
  type.AfterLoad(&datatest::Wave::OnAfterLoad);
}
ENGINE_REGISTER_TYPE(datatest::Shape) {
  type.Namespace("Test");
  type.Field("label", &datatest::Shape::label);
  type.AfterLoad(&datatest::Shape::OnAfterLoad);
}
ENGINE_REGISTER_TYPE(datatest::Circle) {
  type.Namespace("Test");
  // The base link brings in Shape's registration, with its label and load hook, so only radius is
  // added here.
  type.Base<datatest::Shape>();
  type.Field("radius", &datatest::Circle::radius);
}
ENGINE_REGISTER_TYPE(datatest::Square) {
  type.Namespace("Test");
  type.Base<datatest::Shape>();
  type.Field("side", &datatest::Square::side);
}
ENGINE_REGISTER_TYPE(datatest::Tuning) {
  type.Namespace("Test");
  type.Base<engine::Asset>();
  type.Field("gravity", &datatest::Tuning::gravity);
  type.Field("waves", &datatest::Tuning::waves);
  type.Field("shapes", &datatest::Tuning::shapes);
  type.Field("prices", &datatest::Tuning::prices);
  type.Field("next", &datatest::Tuning::next);
}
ENGINE_REGISTER_TYPE(datatest::Everything) {
  using E = datatest::Everything;
  // Scene files ask for this component as "Test.Everything", the namespace joined to the type
  // name.
  type.Namespace("Test");
  type.Base<engine::Behaviour>();
  type.Field("flag", &E::flag);
  type.Field("count", &E::count);
  type.Field("small", &E::small);
  type.Field("big", &E::big);
  type.Field("speed", &E::speed);
  type.Field("precise", &E::precise);
  type.Field("label", &E::label);
  type.Field("mood", &E::mood);
  type.Field("flags", &E::flags);
  type.Field("mask", &E::mask);
  type.Field("v2", &E::v2);
  type.Field("v3", &E::v3);
  type.Field("v4", &E::v4);
  type.Field("rot", &E::rot);
  type.Field("tint", &E::tint);
  type.Field("area", &E::area);
  type.Field("curve", &E::curve);
  type.Field("gradient", &E::gradient);
  type.Field("other", &E::other);
  type.Field("home", &E::home);
  type.Field("peer", &E::peer);
  type.Field("prefab", &E::prefab);
  type.Field("tuning", &E::tuning);
  type.Field("numbers", &E::numbers);
  type.Field("names", &E::names);
  type.Field("targets", &E::targets);
  type.Field("weights", &E::weights);
  type.Field("wave", &E::wave);
  type.Field("waves", &E::waves);
  type.Field("shape", &E::shape);
  type.Field("shapes", &E::shapes);
  type.Field("onClick", &E::onClick);
  type.Field("onScore", &E::onScore);
  type.Field("tree", &E::tree);
  // Reset runs before data values are applied, so the home it sets is a default that data can
  // replace.
  type.Reset(&E::Reset);
  type.AfterLoad(&E::OnAfterLoad);
  type.Method("Ping", &E::Ping);
  type.Method("Score", &E::Score);
  type.Method("Say", &E::Say);
  // Boom throws, which gives tests a named method whose call fails.
  type.Method("Boom", &E::Boom);
}
ENGINE_REGISTER_TYPE(datatest::Marker) {
  type.Namespace("Test");
  type.Base<engine::Behaviour>();
  type.Field("id", &datatest::Marker::id);
}
ENGINE_REGISTER_TYPE(datatest::TreeNode) {
  type.Namespace("Test");
  // The element type is TreeNode itself, so the data alone decides how deep the nesting goes.
  type.Field("children", &datatest::TreeNode::children);
}

namespace datatest {

DataTest::DataTest() {
  content = temp.path() / "content";
  std::filesystem::create_directories(content);
  // A layer's position is its number, so the empty names hold places open: Water stays at 4,
  // Player at 8 and Ground at 11.
  WriteContent("project.json",
               R"({"layers": ["Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
      "Player", "Obstacle", "Pickup", "Ground"],
    "tags": ["Untagged", "MainCamera", "Player", "Enemy"]})");
  // The root is set last, when project.json is already on disk.
  engine::Content::SetRoot(content);
}

void DataTest::WriteContent(const std::string& relativePath, const std::string& text) {
  std::filesystem::path p = content / relativePath;
  std::filesystem::create_directories(p.parent_path());
  // Binary mode keeps line endings exactly as given. The temporary stream closes at the end of the
  // statement, so the file is complete before a test loads it.
  std::ofstream(p, std::ios::binary) << text;
}

void DataTest::LoadScene(const std::string& text) {
  // This replaces the whole build list, so entries a test set earlier are gone and index 0 means
  // this text.
  engine::SceneManager::SetBuildList({{"Cases",
                                       [text] {
                                         // The lambda holds its own copy of the text, because the
                                         // build list can outlive the caller's string.
                                         engine::DataFile::LoadSceneText(
                                             text, "cases.json", engine::SceneManager::GetActiveScene());
                                       },
                                       ""}});
  // An immediate load means the objects can be looked up on return, without a Step.
  engine::SceneManager::LoadSceneImmediate(0);
}

}  // namespace datatest

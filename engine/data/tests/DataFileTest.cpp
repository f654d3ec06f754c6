// Scene, template and asset files: objects with hierarchy, pose, tag, layer and flags; the
// order of reset, values, after-load and Awake; structural problems; saving and loading back.
#include "engine/data/DataFile.h"

#include <gtest/gtest.h>

#include "engine/data/Resources.h"
#include "engine/data/tests/DataTestTypes.h"
#include "engine/device/Format.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"

namespace {

using datatest::Everything;
using engine::DataFile;
using engine::GameObject;
using engine::Transform;
using engine::testing::TraceText;

// An empty fixture of its own gives these tests a suite name separate from the parameterised
// cases, which need a different base.
class DataFileTest : public datatest::DataTest {};

// Covers the order of the whole load: objects, values and references must be complete before game
// code first runs in Awake.
TEST_F(DataFileTest, SceneObjectsExistWithTheirValuesBeforeTheFirstAwake) {
  // The child stands before its parent, and its "peer" names a component that appears later, so
  // the loader has to resolve both after reading all entries.
  LoadScene(R"({"objects": [
    {"id": "child", "name": "Child", "parent": "root",
     "transform": {"position": [1, 2, 3], "euler": [0, 90, 0], "scale": [2, 2, 2]},
     "components": [{"type": "Test.Everything", "fields": {"label": "c", "peer": "rootE"}}]},
    {"id": "root", "name": "Root", "tag": "Player", "layer": "Ground",
     "components": [{"id": "rootE", "type": "Test.Everything", "fields": {"label": "r"}}]},
    {"name": "Off", "active": false, "components": [{"type": "Test.Everything", "enabled": false}]}
  ]})");
  // Resets come first, then after-load hooks, then Awake. Within each step Root precedes Child
  // although the file lists them the other way round. Off is inactive, so it gets the first two
  // steps but no Awake.
  EXPECT_EQ(TraceText(true),
            "Root.Reset(default) Child.Reset(default) Off.Reset(default) "
            "Root.AfterLoad(r) Child.AfterLoad(c) Off.AfterLoad(default) Root.Awake Child.Awake");
  EXPECT_EQ(Problems(), "");
  GameObject* root = GameObject::Find("Root");
  ASSERT_NE(root, nullptr);
  Transform* child = root->transform()->Find("Child");
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->localPosition(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(child->localScale(), engine::Vector3(2, 2, 2));
  // The angle is compared as text with one decimal, because it passes through a quaternion and may
  // not come back as exactly 90.
  EXPECT_EQ(engine::FormatNumber(child->localEulerAngles().y, "F1"), "90.0");
  EXPECT_EQ(root->tag(), "Player");
  // The file gives the layer by name, while the object stores its number.
  EXPECT_EQ(root->layer(), 11);
  auto* ce = child->GetComponent<Everything>();
  // The text "rootE" is a component's id, so the field must hold that component and not the object
  // that carries it.
  EXPECT_EQ(ce->peer.get(), root->GetComponent<Everything>());
  EXPECT_EQ(ce->home.get(), child);  // left out by the file: the reset default stays
  auto roots = engine::SceneManager::GetActiveScene()->GetRootGameObjects();
  // Stops the test if the count is wrong, since roots[1] below would otherwise read past the end.
  ASSERT_EQ(roots.size(), 2u);
  GameObject* off = roots[1];
  EXPECT_EQ(off->name(), "Off");
  EXPECT_FALSE(off->activeSelf());
  // Active state and the component's enabled flag are separate settings, and the file turned off
  // both.
  EXPECT_FALSE(off->GetComponent<Everything>()->enabled());
}

// One row of the table below: a case name, the file's text and the exact problem output it must
// produce.
struct FileCase {
  const char* name;
  const char* text;
  /// Every problem line, each followed by a newline.
  const char* problems;
};

// GoogleTest calls this to show the parameter of a failing case. Without it the struct would be
// printed as raw bytes.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

// Rows hold full messages, so rewording a problem line in the loader means changing its row here.
// Columns count from 1: in the first row the stray brace is the 14th character. One mistake can
// give two lines, as NoObjectsList shows, where the misspelt member is unknown and the required
// list is absent.
const FileCase kFileCases[] = {
    {"NotJson", "{\"objects\": [}", "cases.json: not valid JSON (line 1, column 14)\n"},
    {"NotJsonOnALaterLine", "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
     "cases.json: not valid JSON (line 2, column 16)\n"},
    {"NotAnObject", "[]", "cases.json: expected an object with an \"objects\" list, got a list\n"},
    {"NoObjectsList", R"({"objs": []})",
     "cases.json: unknown member 'objs'\ncases.json: expected an \"objects\" list\n"},
    {"EntryNotAnObject", R"({"objects": [3, {"name": "A"}]})",
     "cases.json: entry 0 of \"objects\" is not an object\n"},
    {"UnknownComponentType", R"({"objects": [{"name": "A", "components": ["Test.Nope", "Test.Marker"]}]})",
     "cases.json: object 'A': unknown component type 'Test.Nope'\n"},
    {"NotAComponentType", R"({"objects": [{"name": "A", "components": [{"type": "Test.Tuning"}]}]})",
     "cases.json: object 'A': 'Test.Tuning' is not a component type\n"},
    {"ComponentWithoutType", R"({"objects": [{"name": "A", "components": [{"fields": {}}]}]})",
     "cases.json: object 'A': component 0 needs a \"type\" naming a registered component type\n"},
    {"UnknownObjectMember", R"({"objects": [{"name": "A", "compnents": []}]})",
     "cases.json: object 'A': unknown member 'compnents'\n"},
    {"UnknownComponentMember",
     R"({"objects": [{"name": "A", "components": [{"type": "Test.Marker", "feilds": {}}]}]})",
     "cases.json: object 'A', component 'Test.Marker': unknown component member 'feilds'\n"},
    {"MissingParent", R"({"objects": [{"name": "A", "parent": "p"}]})",
     "cases.json: object 'A': no object with id 'p' for the parent; the object is made a root\n"},
    {"ParentLoop",
     R"({"objects": [{"id": "a", "name": "A", "parent": "b"}, {"id": "b", "name": "B", "parent": "a"}]})",
     "cases.json: the parents of objects 'A', 'B' form a loop; these objects are made roots\n"},
    {"DuplicateId", R"({"objects": [{"id": "a", "name": "A"}, {"id": "a", "name": "A2"}]})",
     "cases.json: object 'A2': the id 'a' is used twice; this object keeps none\n"},
    {"ComponentIdTaken",
     R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "Test.Marker", "id": "a"}]}]})",
     "cases.json: object 'A': the component id \"a\" is not a new, non-empty string; the component keeps "
     "none\n"},
    {"UndefinedTag", R"({"objects": [{"name": "A", "tag": "Boss"}]})",
     "cases.json: object 'A': the tag 'Boss' is not defined in project.json\n"},
    {"LayerOutOfRange", R"({"objects": [{"name": "A", "layer": 40}]})",
     "cases.json: object 'A': the layer 40 is outside 0-31\n"},
    {"UnknownLayerName", R"({"objects": [{"name": "A", "layer": "Lava"}]})",
     "cases.json: object 'A': no layer named 'Lava' in project.json\n"},
    {"ActiveNotABool", R"({"objects": [{"name": "A", "active": "no"}]})",
     "cases.json: object 'A': \"active\" must be true or false, got a string\n"},
    {"UnknownTransformMember", R"({"objects": [{"name": "A", "transform": {"spin": 1}}]})",
     "cases.json: object 'A', field 'transform.spin': unknown transform member 'spin'\n"},
    {"BadTransformValue", R"({"objects": [{"name": "A", "transform": {"position": "here"}}]})",
     "cases.json: object 'A', field 'transform.position': expected a Vector3, got a string\n"},
    {"DisablingANonBehaviour",
     R"({"objects": [{"name": "A", "components": [{"type": "Transform", "enabled": false}]}]})",
     "cases.json: object 'A', component 'Transform': only behaviours can be disabled\n"},
    {"FieldsNotAnObject",
     R"({"objects": [{"name": "A", "components": [{"type": "Test.Marker", "fields": [1]}]}]})",
     "cases.json: object 'A', component 'Test.Marker': \"fields\" must be an object, got a list\n"},
};

// TEST_P needs a fixture with the parameter interface, so the common data fixture is combined with
// it here.
class DataFileCaseTest : public datatest::DataTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(DataFileCaseTest, ReportsEachProblemOnceAndLoadsTheRest) {
  LoadScene(GetParam().text);
  // The complete output is compared, so a repeated or additional problem line fails a case just as
  // a missing one does.
  EXPECT_EQ(Problems(), GetParam().problems);
}

INSTANTIATE_TEST_SUITE_P(Cases, DataFileCaseTest, ::testing::ValuesIn(kFileCases),
                         [](const ::testing::TestParamInfo<FileCase>& info) {
                           // The case name becomes part of the test's name, so rows need unique
                           // names made of letters, digits or underscores.
                           return std::string(info.param.name);
                         });

// The case table checks messages only; this test checks what remains in the scene after such
// problems.
TEST_F(DataFileTest, ProblemsLeaveTheRestOfTheSceneStanding) {
  // A and B name each other as parent, and A also lists an unregistered component ahead of a valid
  // one, so two kinds of damage meet in one object.
  LoadScene(R"({"objects": [
    {"id": "a", "name": "A", "parent": "b", "components": ["Test.Nope", {"type": "Test.Marker", "fields": {"id": 4}}]},
    {"id": "b", "name": "B", "parent": "a"}]})");
  GameObject* a = GameObject::Find("A");
  GameObject* b = GameObject::Find("B");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // The loop's objects stand at the root, each with what it holds.
  EXPECT_EQ(a->transform()->parent(), nullptr);
  EXPECT_EQ(b->transform()->parent(), nullptr);
  // The marker stands after the unknown component, so finding it with id 4 shows that a bad entry
  // does not end the list.
  EXPECT_EQ(a->GetComponent<datatest::Marker>()->id, 4);
}

TEST_F(DataFileTest, SceneFilesComeFromTheContentFolderOnly) {
  WriteContent("scenes/One.json", R"({"objects": [{"name": "FromFile"}]})");
  // Three build entries: a file that exists, one that is missing, and one whose path climbs out of
  // the content folder.
  engine::SceneManager::SetBuildList({{"One", nullptr, "scenes/One.json"},
                                      {"Missing", nullptr, "scenes/None.json"},
                                      {"Outside", nullptr, "../secret.json"}});
  engine::SceneManager::LoadSceneImmediate(0);
  EXPECT_NE(GameObject::Find("FromFile"), nullptr);
  engine::SceneManager::LoadSceneImmediate(1);
  engine::SceneManager::LoadSceneImmediate(2);
  // The two failures are worded differently, so a refused path is not mistaken for a missing file.
  // The first scene loaded without a message.
  EXPECT_EQ(Problems(),
            "Scene file 'scenes/None.json' cannot be loaded: file not found\n"
            "Scene file '../secret.json' cannot be loaded: the path is not inside the content folder\n");
  // The scene change goes through even when its file is refused: the last scene is active, only
  // without objects from a file.
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Outside");
}

// Follows one template from text to instance and checks that the hooks run at the right stage and
// that references move over to the copy.
TEST_F(DataFileTest, TemplateFilesBuildOneRootThatWakesOnlyWhenInstantiated) {
  // "other" names an object's id, while the event's "target" names a component's id. Extra has no
  // parent, which makes it a second root.
  GameObject* tpl = DataFile::LoadTemplateText(R"({"objects": [
    {"id": "root", "name": "Button", "components": [{"id": "btn", "type": "Test.Everything", "fields": {
      "label": "button", "other": "label", "onClick": {"calls": [{"target": "text", "method": "Say", "arg": "pressed"}]}}}]},
    {"id": "label", "name": "Label", "parent": "root", "components": [{"id": "text", "type": "Test.Everything"}]},
    {"name": "Extra"}]})",
                                               "button.json");
  ASSERT_NE(tpl, nullptr);
  EXPECT_TRUE(tpl->isTemplate());
  EXPECT_EQ(Problems(),
            "button.json: object 'Extra': a template has one root; this object is placed under 'Button'\n");
  // Label and the re-parented Extra make two children, so the surplus root is kept and not
  // dropped.
  EXPECT_EQ(tpl->transform()->childCount(), 2);
  // No Awake appears: a template is reset and filled, but it does not start to live.
  EXPECT_EQ(TraceText(true),
            "Button.Reset(default) Label.Reset(default) Button.AfterLoad(button) Label.AfterLoad(default)");
  GameObject* copy = engine::Instantiate(tpl);
  // The copy gets after-load hooks with the copied values and then Awake, but no Reset, which
  // would have overwritten those values. Only the root's name gains "(Clone)".
  EXPECT_EQ(TraceText(true),
            "Button(Clone).AfterLoad(button) Label.AfterLoad(default) Button(Clone).Awake Label.Awake");
  auto* e = copy->GetComponent<Everything>();
  GameObject* copiedLabel = copy->transform()->GetChild(0)->gameObject();
  // The field must point at the label inside the copy. If it still held the template's label, all
  // instances would share one target.
  EXPECT_EQ(e->other.get(), copiedLabel);
  e->onClick.Invoke();
  // Invoking the event proves that the method name and its text argument survived loading and
  // copying, and that the call lands on a real component.
  EXPECT_EQ(TraceText(true), "Label.Say(pressed)");
  EXPECT_EQ(e->onClick.boundCalls()[0].target.get(), copiedLabel->GetComponent<Everything>());
}

// A template made in code with every kind of value, and references inside and outside it.
GameObject* BuildRichTemplate(datatest::Tuning* tuning, GameObject* outsideTemplate) {
  GameObject* root = engine::CreateTemplate("Rich");
  root->set_tag("Enemy");
  root->set_layer(9);
  GameObject* child = GameObject::Create("Child", root->transform());
  // The child is inactive and, further down, its marker is disabled, so both flags hold a value
  // other than the usual one and must be written.
  child->SetActive(false);
  child->transform()->set_localPosition({1.5f, -2, 0.25f});
  child->transform()->set_localRotation(engine::Quaternion::Euler(10, 20, 30));
  child->transform()->set_localScale({2, 2, 2});
  auto* m = child->AddComponent<datatest::Marker>();
  m->id = 7;
  m->set_enabled(false);
  auto* e = root->AddComponent<Everything>();
  e->flag = true;
  e->count = -3;
  e->small = 200;
  // Needs more than 32 bits, so any narrowing on the way to the file or back would show.
  e->big = 1234567890123;
  // Neither 0.1 nor one third has an exact binary form, so the saved text must carry enough digits
  // to restore the same bits.
  e->speed = 0.1f;
  e->precise = 1.0 / 3.0;
  // The quotation marks inside the text have to be escaped in the JSON and restored on loading.
  e->label = "rich \"quoted\"";
  e->mood = datatest::Mood::Sleepy;
  e->flags = static_cast<datatest::Flags>(3);
  // Bits 8 and 11 are set. SaveInt writes the mask as the number 2304 and not as layer names.
  e->mask = engine::LayerMask(0x900);
  e->v2 = {1, 2};
  e->v3 = {3, 4, 5};
  e->v4 = {6, 7, 8, 9};
  e->rot = engine::Quaternion::Euler(0, 45, 0);
  e->tint = engine::Color(0.25f, 0.5f, 0.75f, 0.125f);
  e->area = engine::Rect(1, 2, 3, 4);
  e->curve = engine::AnimationCurve::EaseInOut(0, 0, 2, 1);
  e->gradient = engine::Gradient::Create({{engine::Color::red(), 0}, {engine::Color::blue(), 1}},
                                         {{0.5f, 0.5f}}, engine::GradientMode::Fixed);
  // The next four fields cover the ways to write a reference: an object in the tree, a transform
  // that is written as its object, a template outside the tree, and an asset from the resources.
  e->other = child;
  e->home = child->transform();
  e->prefab = outsideTemplate;
  e->tuning = tuning;
  e->numbers = {1, 2, 3};
  e->names = {"a", "b"};
  // The list points at the child, back at the root and at nothing, so the null must keep its place
  // for the later indexes to match.
  e->targets = {child, root, nullptr};
  e->weights = {{"x", 1.5f}, {"y", -2}};
  e->wave = {4, 0.5f, "Bat"};
  e->waves = {{1, 0, "A"}, {2, 1, "B"}};
  // The same circle goes into the single field and into the list below, to show what becomes of
  // shared records.
  auto c = std::make_shared<datatest::Circle>();
  c->label = "circle";
  c->radius = 2;
  e->shape = c;
  auto s = std::make_shared<datatest::Square>();
  s->side = 3;
  e->shapes = {s, nullptr, c};
  // One call targets a component and the next an object, so ids of both kinds must be written and
  // found again.
  e->onClick.AddBoundCall(engine::Ref<engine::Object>(m), "set_enabled", engine::Value(true));
  e->onClick.AddBoundCall(engine::Ref<engine::Object>(child), "SetActive", engine::Value(true));
  // This call passes on the event's own argument instead of a stored one, and that choice has to
  // be saved as well.
  e->onScore.AddBoundCall(
      {engine::Ref<engine::Object>(e), "Score", engine::BoundArgument::EventArgument, {}});
  // The tree becomes three levels deep, with an empty branch beside a filled one, to exercise a
  // record that contains its own type.
  e->tree.children.resize(2);
  e->tree.children[1].children.resize(1);
  return root;
}

TEST_F(DataFileTest, SavedTemplatesLoadBackToTheSameValues) {
  // The asset is loaded through Resources so that it has a cache entry. ReferenceToJson needs that
  // entry to write a path; an asset made in code would be written inline.
  WriteContent("resources/tuning/Easy.json", R"({"$type": "Test.Tuning", "gravity": 3})");
  auto tuning = engine::Resources::Load<datatest::Tuning>("tuning/Easy");
  ASSERT_TRUE(tuning);
  GameObject* enemy = engine::CreateTemplate("Enemy");
  // The reference is written as a template name only because the table returns this same object
  // for "Enemy".
  engine::RegisterTemplate("Enemy", enemy);
  GameObject* original = BuildRichTemplate(tuning.get(), enemy);
  std::string saved = DataFile::SaveTemplate(original);
  // No problem lines means that no reference fell outside the tree and no number had to be
  // replaced by null.
  EXPECT_EQ(Problems(), "");
  GameObject* loaded = DataFile::LoadTemplateText(saved, "rich.json");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(Problems(), "");
  // Saving the loaded copy must give identical text. A value lost in the first save would be
  // missing from both texts, which is why single values are checked as well.
  EXPECT_EQ(DataFile::SaveTemplate(loaded), saved);

  // The values themselves, not only the text.
  auto* e = loaded->GetComponent<Everything>();
  GameObject* child = loaded->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(loaded->tag(), "Enemy");
  EXPECT_EQ(loaded->layer(), 9);
  EXPECT_FALSE(child->activeSelf());
  EXPECT_FALSE(child->GetComponent<datatest::Marker>()->enabled());
  EXPECT_EQ(child->GetComponent<datatest::Marker>()->id, 7);
  EXPECT_EQ(child->transform()->localPosition(), engine::Vector3(1.5f, -2, 0.25f));
  // Exact equality is intended: the float and the double below must come back bit for bit, with no
  // tolerance.
  EXPECT_EQ(e->speed, 0.1f);
  EXPECT_EQ(e->precise, 1.0 / 3.0);
  EXPECT_EQ(e->label, "rich \"quoted\"");
  EXPECT_EQ(e->mood, datatest::Mood::Sleepy);
  EXPECT_EQ(static_cast<int>(e->flags), 3);
  EXPECT_EQ(e->mask.value, 0x900);
  EXPECT_EQ(e->tint.a, 0.125f);
  // Time 1 lies halfway along the curve, between its two keys, so tangents matter here and not
  // just the key values.
  EXPECT_EQ(e->curve->Evaluate(1), original->GetComponent<Everything>()->curve->Evaluate(1));
  EXPECT_EQ(*e->gradient, *original->GetComponent<Everything>()->gradient);
  EXPECT_EQ(e->other.get(), child);
  EXPECT_EQ(e->home.get(), child->transform());
  // Outside references resolve to the very objects that are already registered or cached, not to
  // new copies of them.
  EXPECT_EQ(e->prefab.get(), enemy);
  EXPECT_EQ(e->tuning.get(), tuning.get());
  // The entry that pointed at the original root must now point at the loaded root, as the
  // reference is an id within the file.
  EXPECT_EQ(e->targets[1].get(), loaded);
  EXPECT_EQ(e->shapes[2]->Area(), e->shape->Area());
  EXPECT_NE(e->shapes[2], e->shape);  // shared records come back as copies
  // Stops here if calls are missing, because the line after it indexes into them.
  ASSERT_EQ(e->onClick.boundCallCount(), 2);
  EXPECT_EQ(e->onClick.boundCalls()[0].target.get(), child->GetComponent<datatest::Marker>());
  EXPECT_EQ(e->onScore.boundCalls()[0].argument, engine::BoundArgument::EventArgument);
  EXPECT_EQ(e->onScore.boundCalls()[0].target.get(), e);
}

// Ids are derived from names when saving, so this builds names that could collide with each other
// or with the id of a component.
TEST_F(DataFileTest, SavedIdsStayUniqueWhenNamesRepeatOrLookLikeComponentIds) {
  GameObject* root = engine::CreateTemplate("A");
  auto* e = root->AddComponent<Everything>();
  GameObject* same = GameObject::Create("A", root->transform());
  // "A.0" has the look of an id for the first component of "A", which the root really has.
  GameObject* tricky = GameObject::Create("A.0", root->transform());
  auto* m = tricky->AddComponent<datatest::Marker>();
  // Objects and components are referenced alike, so both sorts of id have to appear in the file
  // and be kept apart.
  e->targets = {same, tricky};
  e->onClick.AddBoundCall(engine::Ref<engine::Object>(m), "set_enabled", engine::Value(false));
  e->onScore.AddBoundCall(engine::Ref<engine::Object>(e), "Score", engine::Value(1));
  GameObject* loaded = DataFile::LoadTemplateText(DataFile::SaveTemplate(root), "ids.json");
  ASSERT_NE(loaded, nullptr);
  // A repeated id would be reported during loading, as the DuplicateId case shows, so silence
  // means that they were unique.
  EXPECT_EQ(Problems(), "");
  auto* le = loaded->GetComponent<Everything>();
  // Children are compared by position, because two objects share the name "A" and finding one by
  // name could hide a mix-up.
  EXPECT_EQ(le->targets[0].get(), loaded->transform()->GetChild(0)->gameObject());
  EXPECT_EQ(le->targets[1].get(), loaded->transform()->GetChild(1)->gameObject());
  EXPECT_EQ(le->onClick.boundCalls()[0].target.get(), loaded->transform()->GetChild(1)->GetComponent<datatest::Marker>());
  EXPECT_EQ(le->onScore.boundCalls()[0].target.get(), le);
}

TEST_F(DataFileTest, SavingAReferenceThatLeavesTheTreeWritesNullAndSaysSo) {
  GameObject* root = engine::CreateTemplate("Root");
  auto* e = root->AddComponent<Everything>();
  // The stranger is not below the root, is not a registered template and did not come from the
  // resources, so ReferenceToJson has no name for it.
  e->other = Make("Stranger");
  std::string saved = DataFile::SaveTemplate(root);
  EXPECT_EQ(
      Problems(),
      "object 'Root': the reference to 'Stranger' points outside what is saved; it is written as null\n");
  // The field itself stays in the output with null, so loading the file sets it to nothing instead
  // of leaving its default.
  EXPECT_NE(saved.find("\"other\": null"), std::string::npos);
}

// Covers an asset file with nested records, a list of mixed types and a map, loaded, saved and
// loaded again.
TEST_F(DataFileTest, DataAssetsLoadAndSaveWithPolymorphicListsAndMaps) {
  const char* text = R"({"$type": "Test.Tuning", "gravity": 1.25,
    "waves": [{"count": 2, "enemy": "Bat"}],
    "shapes": [{"$type": "Test.Circle", "label": "c", "radius": 1}, {"$type": "Test.Square", "side": 2}],
    "prices": {"sword": 10, "shield": 5}})";
  auto* t = dynamic_cast<datatest::Tuning*>(DataFile::LoadAssetText(text, "tuning.json", "Tuning"));
  ASSERT_NE(t, nullptr);
  // The text has no "$name", so the name passed to the call is used.
  EXPECT_EQ(t->name(), "Tuning");
  EXPECT_EQ(t->gravity, 1.25f);
  ASSERT_EQ(t->shapes.size(), 2u);
  EXPECT_TRUE(t->shapes[0]->loaded);
  // A side of 2 gives 4 only if the entry was created as a square, so the "$type" inside the list
  // took effect.
  EXPECT_EQ(t->shapes[1]->Area(), 4);
  EXPECT_EQ(t->prices["shield"], 5);
  std::string saved = DataFile::SaveAsset(t);
  auto* again = dynamic_cast<datatest::Tuning*>(DataFile::LoadAssetText(saved, "tuning.json", "Tuning"));
  ASSERT_NE(again, nullptr);
  // Compares the two saved texts and not the input, whose layout and omitted fields need not match
  // what saving writes.
  EXPECT_EQ(DataFile::SaveAsset(again), saved);
  EXPECT_EQ(Problems(), "");
}

// The first three texts are refused before any object is made, and the fourth yields an asset
// despite its two mistakes.
TEST_F(DataFileTest, AssetFileProblemsNameTheAssetType) {
  EXPECT_EQ(DataFile::LoadAssetText(R"({"$type": "Test.Nope"})", "a.json", "A"), nullptr);
  // The type exists but is a component, which has no life without a game object, so it is refused
  // as an asset.
  EXPECT_EQ(DataFile::LoadAssetText(R"({"$type": "Test.Marker"})", "b.json", "B"), nullptr);
  EXPECT_EQ(DataFile::LoadAssetText(R"({"gravity": 2})", "c.json", "C"), nullptr);
  auto* t = dynamic_cast<datatest::Tuning*>(
      DataFile::LoadAssetText(R"({"$type": "Test.Tuning", "gravity": "high", "wind": 1})", "d.json", "D"));
  ASSERT_NE(t, nullptr);
  // The unreadable value was skipped, so the field still has its default.
  EXPECT_EQ(t->gravity, 9.8f);
  // The refused files carry no asset name in their lines, since LoadAssetObject sets the owner
  // only once the type is accepted. A bad value names its field, while an unknown member is
  // reported against the asset.
  EXPECT_EQ(Problems(),
            "a.json: unknown type 'Test.Nope'\n"
            "b.json: 'Test.Marker' is not an asset type\n"
            "c.json: an asset needs a \"$type\" naming its registered type\n"
            "d.json: asset 'Test.Tuning', field 'gravity': expected a number, got a string\n"
            "d.json: asset 'Test.Tuning': unknown field 'wind'\n");
}

}  // namespace

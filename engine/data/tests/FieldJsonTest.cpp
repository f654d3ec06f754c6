// Field values in data files: every field kind and reference kind that loads, every kind of bad
// value with its exact problem line and the field left at its default, and numbers that cannot be saved.
#include <gtest/gtest.h>

#include <limits>

#include "engine/data/DataFile.h"
#include "engine/data/tests/DataTestTypes.h"
#include "engine/device/Format.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"

namespace {

using datatest::Everything;
using engine::FormatNumber;

// The helpers below turn loaded values into text, so that one column of the table can state the
// expected result for every kind of field. Rows therefore compare strings, and the printed form
// that FormatNumber gives is part of what is checked.
std::string F(float f) { return FormatNumber(f); }
std::string V(engine::Vector2 v) { return "(" + F(v.x) + ", " + F(v.y) + ")"; }
std::string V(engine::Vector3 v) { return "(" + F(v.x) + ", " + F(v.y) + ", " + F(v.z) + ")"; }
std::string V(engine::Vector4 v) {
  return "(" + F(v.x) + ", " + F(v.y) + ", " + F(v.z) + ", " + F(v.w) + ")";
}
// A null reference reads as "none", so a row whose reference was refused or cleared can still be
// read and compared. RefList joins three such names without a separator, which gives "CAnone" for
// C, A and null.
std::string N(const engine::Object* o) { return o ? o->name() : "none"; }
// An empty label leaves its two separators side by side, which is why the expected text for a
// Square without a label is "Test.Square  9 loaded" with two blanks.
std::string Shape(const std::shared_ptr<datatest::Shape>& s) {
  if (!s) return "null";
  // The pointer has the base type, yet rows expect names such as Test.Circle, so the lookup has to
  // go by the concrete type of the record and not by the declared one.
  const engine::TypeInfo* t = engine::TypeRegistry::OfRecord(s.get());
  return t->FullName() + " " + s->label + " " + F(s->Area()) + (s->loaded ? " loaded" : "");
}
// Members that the data leaves out show their defaults: {"count": 1} reads as "1 0  loaded", with
// two blanks around the empty enemy name. The loaded flag ends the text only when it was set on
// this very record, which also tells a loaded list element from a default one.
std::string W(const datatest::Wave& w) {
  return std::to_string(w.count) + " " + F(w.delay) + " " + w.enemy + (w.loaded ? " loaded" : "");
}
// A node without children counts 1, and a parent counts one more than its deepest child. The
// recursion goes only as deep as the loaded tree, which the nesting limit of the field loader
// keeps small.
int Depth(const datatest::TreeNode& n) {
  int d = 0;
  for (const auto& c : n.children) d = std::max(d, Depth(c));
  return d + 1;
}

// One row is a complete test: its JSON is pasted into a scene, the loaded component is read back
// as text, and both that text and the problem output must match exactly.
struct LoadCase {
  const char* name;
  /// Members of the "fields" object of component "e" on object "A".
  const char* fields;
  // The component is passed as non-const because some rows invoke its events or index its map with
  // [], and neither works on a const object. The lambdas capture nothing, so they convert to this
  // plain function pointer.
  std::string (*read)(Everything& e);
  const char* expected;
  /// The one problem line expected ("" for none).
  const char* problem;
};

// Ids in the rows refer to the scene in LoadsOrReports: object "a" holds the component "e" under
// test, "b" holds the marker "m" and a second Everything "e2", and "c" has no components. Changing
// that scene changes what the reference and event rows mean.
const LoadCase kCases[] = {
    // Each field kind.
    {"Bool", R"("flag": true)", [](Everything& e) { return std::to_string(e.flag); }, "1", ""},
    {"Int", R"("count": 42)", [](Everything& e) { return std::to_string(e.count); }, "42", ""},
    {"IntFromIntegralFloat", R"("count": 7.0)", [](Everything& e) { return std::to_string(e.count); }, "7",
     ""},
    {"ByteAtItsLimit", R"("small": 255)", [](Everything& e) { return std::to_string(e.small); }, "255", ""},
    {"Int64Exact", R"("big": 9007199254740993)", [](Everything& e) { return std::to_string(e.big); },
     "9007199254740993", ""},
    {"Float", R"("speed": 2.5)", [](Everything& e) { return F(e.speed); }, "2.5", ""},
    {"Double", R"("precise": 0.1)", [](Everything& e) { return FormatNumber(e.precise); }, "0.1", ""},
    {"String", R"("label": "héllo")", [](Everything& e) { return e.label; }, "héllo", ""},
    {"EnumByName", R"("mood": "Sleepy")", [](Everything& e) { return std::to_string(int(e.mood)); }, "5", ""},
    {"EnumByStoredNumber", R"("mood": 1)", [](Everything& e) { return std::to_string(int(e.mood)); }, "1",
     ""},
    {"FlagNamesCombine", R"("flags": ["A", "C"])", [](Everything& e) { return std::to_string(int(e.flags)); },
     "5", ""},
    {"LayerMaskByNames", R"("mask": ["Player", "Ground"])",
     [](Everything& e) { return std::to_string(e.mask.value); }, "2304", ""},
    {"LayerMaskByNumber", R"("mask": 5)", [](Everything& e) { return std::to_string(e.mask.value); }, "5",
     ""},
    {"Vector2List", R"("v2": [1, 2])", [](Everything& e) { return V(e.v2); }, "(1, 2)", ""},
    {"Vector3ObjectSetsOnlyItsMembers", R"("v3": {"y": 3})", [](Everything& e) { return V(e.v3); },
     "(0, 3, 0)", ""},
    {"Vector4", R"("v4": [1, 2, 3, 4])", [](Everything& e) { return V(e.v4); }, "(1, 2, 3, 4)", ""},
    {"QuaternionFromEuler", R"("rot": {"euler": [0, 90, 0]})",
     [](Everything& e) {
       // The rotation is stored as a quaternion, so the angles are computed back from it and may
       // differ slightly from the input. Two decimals hide that difference while still telling 90
       // from a wrong axis or unit.
       engine::Vector3 a = e.rot.eulerAngles();
       return FormatNumber(a.x, "F2") + " " + FormatNumber(a.y, "F2") + " " + FormatNumber(a.z, "F2");
     },
     "0.00 90.00 0.00", ""},
    {"QuaternionList", R"("rot": [0, 0, 1, 0])",
     [](Everything& e) { return V(engine::Vector4(e.rot.x, e.rot.y, e.rot.z, e.rot.w)); }, "(0, 0, 1, 0)",
     ""},
    {"ColorHex", R"("tint": "#FF000080")",
     [](Everything& e) { return engine::ColorUtility::ToHtmlStringRGBA(e.tint); }, "FF000080", ""},
    {"ColorObjectKeepsMissingAlpha", R"("tint": {"r": 0, "g": 1, "b": 0})",
     [](Everything& e) { return engine::ColorUtility::ToHtmlStringRGBA(e.tint); }, "00FF00FF", ""},
    {"Rect", R"("area": {"x": 1, "y": 2, "width": 3, "height": 4})",
     [](Everything& e) { return V(engine::Vector4(e.area.x, e.area.y, e.area.width, e.area.height)); },
     "(1, 2, 3, 4)", ""},
    {"Curve", R"("curve": {"keys": [[0, 0], [1, 2, 0, 0]]})",
     [](Everything& e) {
       // The keys use both list forms, [time, value] and [time, value, inTangent, outTangent].
       // Reading the curve at time 1, exactly on the second key, gives its value 2 whatever the
       // tangents are.
       return std::to_string(e.curve->length()) + " keys, f(1)=" + F(e.curve->Evaluate(1));
     },
     "2 keys, f(1)=2", ""},
    {"SteppedCurveTangent", R"("curve": [{"time": 0, "value": 1, "outTangent": "Infinity"}, [1, 3]])",
     [](Everything& e) { return F(e.curve->Evaluate(0.5f)); }, "1", ""},
    {"Gradient",
     R"("gradient": {"mode": "Fixed", "colorKeys": [{"color": "#FF0000", "time": 0}, {"color": "#0000FF", "time": 1}],
                     "alphaKeys": [{"alpha": 0.5, "time": 0}]})",
     [](Everything& e) {
       // Time 0.5 lies between the red key at 0 and the blue key at 1. Fixed mode takes the colour
       // of the next key, pure blue, where blending would mix the two. The single alpha key of 0.5
       // applies everywhere and is written as hex 80.
       return std::string(e.gradient->mode == engine::GradientMode::Fixed ? "Fixed " : "Blend ") +
              engine::ColorUtility::ToHtmlStringRGBA(e.gradient->Evaluate(0.5f));
     },
     "Fixed 0000FF80", ""},
    // Each reference kind.
    {"RefByBareId", R"("other": "b")", [](Everything& e) { return N(e.other.get()); }, "B", ""},
    {"RefById", R"("other": {"ref": "b"})", [](Everything& e) { return N(e.other.get()); }, "B", ""},
    {"TransformRefFromObjectId", R"("home": "b")", [](Everything& e) { return N(e.home.get()); }, "B", ""},
    {"ComponentRefFromObjectIdFindsTheComponent", R"("peer": "b")",
     [](Everything& e) {
       // Object "b" lists a Test.Marker before its Test.Everything, so the loader must choose the
       // component by the type of the field. A "?" is added when the reference is not the
       // component that GetComponent finds on the same object, and that makes the row fail.
       return N(e.peer.get()) + (e.peer.get() != e.peer->gameObject()->GetComponent<Everything>() ? "?" : "");
     },
     "B", ""},
    {"ComponentRefById", R"("peer": {"ref": "e2"})", [](Everything& e) { return N(e.peer.get()); }, "B", ""},
    {"GameObjectRefFromComponentId", R"("other": "m")", [](Everything& e) { return N(e.other.get()); }, "B",
     ""},
    {"NullClearsTheResetDefault", R"("home": null)", [](Everything& e) { return N(e.home.get()); }, "none",
     ""},
    {"TemplateByName", R"("prefab": {"template": "Enemy"})",
     [](Everything& e) { return N(e.prefab.get()) + (e.prefab->isTemplate() ? " template" : ""); },
     "Enemy template", ""},
    {"AssetByPath", R"("tuning": {"asset": "tuning/Easy"})",
     [](Everything& e) { return N(e.tuning.get()) + " " + F(e.tuning->gravity); }, "Easy 3", ""},
    {"AssetByBareName", R"("tuning": "Easy")", [](Everything& e) { return N(e.tuning.get()); }, "Easy", ""},
    {"InlineAsset", R"("tuning": {"$type": "Test.Tuning", "$name": "Inline", "gravity": 4})",
     [](Everything& e) { return N(e.tuning.get()) + " " + F(e.tuning->gravity); }, "Inline 4", ""},
    // Lists, maps, records.
    {"IntList", R"("numbers": [1, 2, 3])",
     [](Everything& e) { return std::to_string(e.numbers.size()) + ":" + std::to_string(e.numbers[2]); },
     "3:3", ""},
    {"RefList", R"("targets": ["c", {"ref": "a"}, null])",
     [](Everything& e) { return N(e.targets[0].get()) + N(e.targets[1].get()) + N(e.targets[2].get()); },
     "CAnone", ""},
    {"Map", R"("weights": {"x": 1.5, "y": 2})",
     [](Everything& e) { return F(e.weights["x"]) + " " + F(e.weights["y"]); }, "1.5 2", ""},
    {"Record", R"("wave": {"count": 3, "enemy": "Bat"})", [](Everything& e) { return W(e.wave); },
     "3 0 Bat loaded", ""},
    {"RecordList", R"("waves": [{"count": 1}, {"delay": 0.5}])",
     [](Everything& e) { return W(e.waves[0]) + "|" + W(e.waves[1]); }, "1 0  loaded|0 0.5  loaded", ""},
    {"PolymorphicRecord", R"("shape": {"$type": "Test.Circle", "label": "c", "radius": 2})",
     [](Everything& e) { return Shape(e.shape); }, "Test.Circle c 12.56636 loaded", ""},
    {"PolymorphicList", R"("shapes": [{"$type": "Test.Square", "side": 3}, {"$type": "Circle"}, null])",
     [](Everything& e) { return Shape(e.shapes[0]) + "|" + Shape(e.shapes[1]) + "|" + Shape(e.shapes[2]); },
     "Test.Square  9 loaded|Test.Circle  3.14159 loaded|null", ""},
    {"PropertyThroughFields", R"("enabled": false)",
     [](Everything& e) { return std::to_string(e.enabled()); }, "0", ""},
    // Events.
    {"EventCallsWithAndWithoutArgument",
     R"("onClick": {"calls": [{"target": "e2", "method": "Ping"}, {"target": "e2", "method": "Say", "arg": "hi"},
                              {"target": "c", "method": "SetActive", "arg": false}]})",
     [](Everything& e) {
       // The three calls run in the order in which the data lists them: one without an argument,
       // one with a string and one with a bool on a different object.
       e.onClick.Invoke();
       // SetActive leaves nothing in the trace, so its effect is seen through Find, which no
       // longer returns C once it is inactive.
       return engine::testing::TraceText(true) + (engine::GameObject::Find("C") ? "" : " C off");
     },
     "B.Ping B.Say(hi) C off", ""},
    {"EventCallOnAnObjectReachesItsComponent", R"("onClick": [{"target": "b", "method": "Ping"}])",
     [](Everything& e) {
       // The target is the id of the object, but Ping belongs to a component. The trace line
       // "B.Ping" shows that the call was bound to the Everything on B, although the marker is
       // listed before it.
       e.onClick.Invoke();
       return engine::testing::TraceText(true);
     },
     "B.Ping", ""},
    {"EventArgumentMode", R"("onScore": [{"target": "e2", "method": "Score", "mode": "event"}])",
     [](Everything& e) {
       // With mode "event" the bound method receives the value given to Invoke, here 7. The data
       // holds no argument of its own, so any other number in the trace would be wrong.
       e.onScore.Invoke(7);
       return engine::testing::TraceText(true);
     },
     "B.Score(7)", ""},
    // Each kind of bad value: one line naming file, object, component and field; the default stays.
    {"WrongType", R"("speed": "fast")", [](Everything& e) { return F(e.speed); }, "1",
     "cases.json: object 'A', component 'Test.Everything', field 'speed': expected a number, got a string"},
    {"BoolFromNumber", R"("flag": 1)", [](Everything& e) { return std::to_string(e.flag); }, "0",
     "cases.json: object 'A', component 'Test.Everything', field 'flag': expected true or false, got a "
     "number"},
    {"IntWithFraction", R"("count": 2.5)", [](Everything& e) { return std::to_string(e.count); }, "0",
     "cases.json: object 'A', component 'Test.Everything', field 'count': expected an integer, got 2.5"},
    {"IntOutOfRange", R"("small": 256)", [](Everything& e) { return std::to_string(e.small); }, "0",
     "cases.json: object 'A', component 'Test.Everything', field 'small': value 256 is out of range"},
    {"FloatOutOfRange", R"("speed": 1e300)", [](Everything& e) { return F(e.speed); }, "1",
     "cases.json: object 'A', component 'Test.Everything', field 'speed': value 1e+300 is out of range"},
    {"UnknownEnumName", R"("mood": "Happy")", [](Everything& e) { return std::to_string(int(e.mood)); }, "0",
     "cases.json: object 'A', component 'Test.Everything', field 'mood': 'Happy' is not a value of Mood"},
    {"UnknownLayer", R"("mask": ["Player", "Lava"])",
     [](Everything& e) { return std::to_string(e.mask.value); }, "0",
     "cases.json: object 'A', component 'Test.Everything', field 'mask': no layer named 'Lava' in "
     "project.json"},
    {"VectorOfWrongLength", R"("v3": [1, 2])", [](Everything& e) { return V(e.v3); }, "(0, 0, 0)",
     "cases.json: object 'A', component 'Test.Everything', field 'v3': expected a Vector3, got a list of 2"},
    {"VectorWithUnknownMember", R"("v2": {"x": 1, "q": 2})", [](Everything& e) { return V(e.v2); }, "(0, 0)",
     "cases.json: object 'A', component 'Test.Everything', field 'v2': expected a Vector2, got an unknown "
     "member 'q'"},
    {"BadColour", R"("tint": "#XYZ")",
     [](Everything& e) { return engine::ColorUtility::ToHtmlStringRGBA(e.tint); }, "FFFFFFFF",
     "cases.json: object 'A', component 'Test.Everything', field 'tint': '#XYZ' is not a colour"},
    {"BadCurveKey", R"("curve": [[0, 1], "x"])",
     [](Everything& e) { return std::string(e.curve ? "set" : "null"); }, "null",
     "cases.json: object 'A', component 'Test.Everything', field 'curve': curve key 1 is not [time, value], "
     "[time, "
     "value, inTangent, outTangent] or {\"time\": …, \"value\": …}"},
    {"UnknownField", R"("sped": 3)", [](Everything& e) { return F(e.speed); }, "1",
     "cases.json: object 'A', component 'Test.Everything': unknown field 'sped'"},
    {"MissingId", R"("other": {"ref": "nobody"})", [](Everything& e) { return N(e.other.get()); }, "none",
     "cases.json: object 'A', component 'Test.Everything', field 'other': no object or component with id "
     "'nobody' in "
     "this file"},
    {"MissingTemplate", R"("prefab": {"template": "Ghost"})", [](Everything& e) { return N(e.prefab.get()); },
     "none",
     "cases.json: object 'A', component 'Test.Everything', field 'prefab': no template named 'Ghost'"},
    {"MissingAsset", R"("tuning": {"asset": "tuning/Hard"})", [](Everything& e) { return N(e.tuning.get()); },
     "none",
     "cases.json: object 'A', component 'Test.Everything', field 'tuning': no asset named 'tuning/Hard'"},
    {"MissingBareName", R"("other": "nobody")", [](Everything& e) { return N(e.other.get()); }, "none",
     "cases.json: object 'A', component 'Test.Everything', field 'other': nothing named 'nobody' in this "
     "file, the "
     "templates or the resources"},
    {"ReferenceOfWrongType", R"("peer": "m")", [](Everything& e) { return N(e.peer.get()); }, "none",
     "cases.json: object 'A', component 'Test.Everything', field 'peer': 'm' is a Test.Marker, not a "
     "Test.Everything"},
    {"ObjectWithoutTheComponent", R"("peer": "c")", [](Everything& e) { return N(e.peer.get()); }, "none",
     "cases.json: object 'A', component 'Test.Everything', field 'peer': 'c' has no Test.Everything"},
    {"AssetOfWrongType", R"("tuning": {"asset": "notes"})", [](Everything& e) { return N(e.tuning.get()); },
     "none",
     "cases.json: object 'A', component 'Test.Everything', field 'tuning': 'notes' is a TextAsset, not a "
     "Test.Tuning"},
    {"BadListElementKeepsTheOthers", R"("numbers": [1, "x", 3])",
     [](Everything& e) {
       // The refused element keeps its place with the default 0, so the list still has three
       // entries and reads "103". Dropping it would shift the 3 to index 1 and make index 2
       // invalid.
       return std::to_string(e.numbers[0]) + std::to_string(e.numbers[1]) + std::to_string(e.numbers[2]);
     },
     "103",
     "cases.json: object 'A', component 'Test.Everything', field 'numbers[1]': expected an integer, got a "
     "string"},
    {"UnknownRecordMember", R"("wave": {"count": 2, "cnt": 3})", [](Everything& e) { return W(e.wave); },
     "2 0  loaded", "cases.json: object 'A', component 'Test.Everything', field 'wave': unknown field 'cnt'"},
    {"RecordMemberOfWrongType", R"("waves": [{"enemy": 5}])", [](Everything& e) { return W(e.waves[0]); },
     "0 0  loaded",
     "cases.json: object 'A', component 'Test.Everything', field 'waves[0].enemy': expected a string, got a "
     "number"},
    {"UnknownRecordType", R"("shape": {"$type": "Test.Triangle"})",
     [](Everything& e) { return Shape(e.shape); }, "null",
     "cases.json: object 'A', component 'Test.Everything', field 'shape': unknown type 'Test.Triangle'"},
    {"AbstractRecordWithoutType", R"("shape": {"label": "x"})", [](Everything& e) { return Shape(e.shape); },
     "null",
     "cases.json: object 'A', component 'Test.Everything', field 'shape': a Test.Shape record needs a "
     "\"$type\" "
     "naming its concrete type"},
    {"RecordTypeOfAnotherFamily", R"("shapes": [{"$type": "Test.Wave"}])",
     [](Everything& e) { return Shape(e.shapes[0]); }, "null",
     "cases.json: object 'A', component 'Test.Everything', field 'shapes[0]': 'Test.Wave' is not a concrete "
     "record "
     "type derived from Test.Shape"},
    {"EventMethodMissing",
     R"("onClick": {"calls": [{"target": "e2", "method": "Nope"}, {"target": "e2", "method": "Ping"}]})",
     [](Everything& e) {
       // The first call is refused and reported under its index as onClick[0], while the second is
       // still bound. Invoke therefore leaves just "B.Ping" in the trace.
       e.onClick.Invoke();
       return engine::testing::TraceText(true);
     },
     "B.Ping",
     "cases.json: object 'A', component 'Test.Everything', field 'onClick[0]': 'Test.Everything' has no "
     "method "
     "'Nope'"},
    {"EventCallWithoutTarget", R"("onClick": {"calls": [{"method": "Ping"}]})",
     [](Everything& e) { return std::to_string(e.onClick.boundCallCount()); }, "0",
     "cases.json: object 'A', component 'Test.Everything', field 'onClick[0]': a bound call needs a "
     "\"target\" and a "
     "\"method\""},
    {"PropertyOfWrongType", R"("enabled": "no")", [](Everything& e) { return std::to_string(e.enabled()); },
     "1",
     "cases.json: object 'A', component 'Test.Everything', field 'enabled': property 'enabled' cannot take a "
     "string"},
};

// GoogleTest finds this overload through the namespace of LoadCase, so it has to stay beside the
// struct. Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// Adds the template and the resource files that the reference rows look up to the scene loading,
// content writing and problem collecting of DataTest.
class FieldJsonTest : public datatest::DataTest, public ::testing::WithParamInterface<LoadCase> {
 protected:
  // GoogleTest builds a new fixture for each row, so this set-up runs every time, and it runs
  // before the test body loads the scene that refers to it.
  FieldJsonTest() {
    // The prefab rows ask for "Enemy" and for "Ghost". Only the first is registered, so the second
    // must end in a problem line.
    engine::RegisterTemplate("Enemy", engine::CreateTemplate("Enemy"));
    // The file gives no $name, yet the rows expect the asset to be called "Easy", so the name
    // comes from the file name. The rows find it both by "tuning/Easy", its path below resources
    // without the extension, and by the bare name.
    WriteContent("resources/tuning/Easy.json", R"({"$type": "Test.Tuning", "gravity": 3})");
    // This one is found under "notes" but loads as a TextAsset, which is what AssetOfWrongType
    // needs: a name that resolves to an asset the tuning field cannot hold.
    WriteContent("resources/notes.txt", "some notes");
  }
};

// Good and bad rows share this body because a bad value must not stop the load: the object and its
// component exist either way, and just the one field stays at its default.
TEST_P(FieldJsonTest, LoadsOrReports) {
  const LoadCase& c = GetParam();
  // The row's text lands between the braces of "fields", so it has to be a list of members without
  // outer braces. Objects "b" and "c" are listed after "a", so references to them point forward
  // and cannot be resolved while "a" is the only object read.
  LoadScene(std::string(R"({"objects": [
      {"id": "a", "name": "A", "components": [{"id": "e", "type": "Test.Everything", "fields": {)") +
            c.fields + R"(}}]},
      {"id": "b", "name": "B", "components": [{"id": "m", "type": "Test.Marker"}, {"id": "e2", "type": "Test.Everything"}]},
      {"id": "c", "name": "C"}]})");
  // The lookup goes by name and type and not through the field under test, so it works for rows
  // whose value was refused as well.
  auto* e = engine::GameObject::Find("A")->GetComponent<Everything>();
  ASSERT_NE(e, nullptr);
  // The result is dropped on purpose: the call empties the trace, so that the event rows see only
  // what their own Invoke wrote.
  engine::testing::TraceText(true);
  // The value is read before the problems are collected, so a problem raised while a row invokes
  // an event or evaluates a curve would also show up in the next check.
  EXPECT_EQ(c.read(*e), c.expected);
  // A row with an empty problem expects no output at all, and any other row expects its line plus
  // a newline. Since the whole text is compared, a second or repeated line fails the row too.
  EXPECT_EQ(Problems(), *c.problem ? std::string(c.problem) + "\n" : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldJsonTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LoadCase>& info) {
                           // The row name becomes part of the test name, so it must be unique in
                           // the table and consist of letters, digits and underscores only, as
                           // GoogleTest requires.
                           return std::string(info.param.name);
                         });

// A fixture of its own without a parameter, so the depth test runs once instead of once per row.
class FieldJsonDepthTest : public datatest::DataTest {};

// The limit must cut off just the part that lies too deep: the levels above it load, and the cut
// is reported a single time.
TEST_F(FieldJsonDepthTest, NestingBeyondTheLimitIsReportedOnceAndLoadsTheRest) {
  // Each tree level is a record and a list: 32 levels fit, the 33rd record is refused.
  std::string tree = "{}", path = "tree";
  // Forty wraps around "{}" make 41 nested records, well past the limit of the field loader. With
  // the scene around it the text is 87 brackets deep, still below the 256 that the parser accepts,
  // so it is the field loader that refuses it.
  for (int i = 0; i < 40; ++i) tree = R"({"children": [)" + tree + "]}";
  // Each step goes down two levels, a list and a record, so 32 steps use up all 64 and this path
  // names the 33rd record.
  for (int i = 0; i < 32; ++i) path += ".children[0]";
  LoadScene(R"({"objects": [{"name": "A", "components": [{"type": "Test.Everything", "fields": {"tree": )" +
            tree + "}}]}]}");
  auto* e = engine::GameObject::Find("A")->GetComponent<Everything>();
  // The 32 records that fit are loaded, and the refused one keeps its place in the list of its
  // parent as an empty node, which makes 33.
  EXPECT_EQ(Depth(e->tree), 33);
  // The refused record holds eight more levels, and none of them may add a line of its own.
  EXPECT_EQ(Problems(), "cases.json: object 'A', component 'Test.Everything', field '" + path +
                            "': values are nested more than 64 levels deep\n");
}

// The opposite direction to LoadCase: the value is set in code, saved, and looked for in the text.
struct NumberSaveCase {
  const char* name;
  // Writes straight to the member, since JSON has no way to spell infinity or NaN and such values
  // cannot come in through a data file.
  void (*set)(Everything& e);
  /// The member as the saved file writes it.
  const char* written;
  /// The one problem line expected ("" for none).
  const char* problem;
};

// One text serves both float and double rows because it names the object but not the field. "Root"
// is the name the test gives its template.
constexpr const char* kNotFinite =
    "object 'Root': a field holds a number that is not finite; it is written as null";

// A number JSON cannot hold is written as null and said so, for floats and doubles alike.
const NumberSaveCase kNumberSaveCases[] = {
    {"FiniteFloat", [](Everything& e) { e.speed = 0.1f; }, R"("speed": 0.1)", ""},
    {"InfiniteFloat", [](Everything& e) { e.speed = std::numeric_limits<float>::infinity(); },
     R"("speed": null)", kNotFinite},
    {"NaNFloat", [](Everything& e) { e.speed = std::numeric_limits<float>::quiet_NaN(); }, R"("speed": null)",
     kNotFinite},
    {"FiniteDouble", [](Everything& e) { e.precise = 0.25; }, R"("precise": 0.25)", ""},
    {"InfiniteDouble", [](Everything& e) { e.precise = -std::numeric_limits<double>::infinity(); },
     R"("precise": null)", kNotFinite},
    {"NaNDouble", [](Everything& e) { e.precise = std::numeric_limits<double>::quiet_NaN(); },
     R"("precise": null)", kNotFinite},
};

// GoogleTest chooses the printer by type, so this struct needs an overload besides the one for
// LoadCase.
void PrintTo(const NumberSaveCase& c, std::ostream* os) { *os << c.name; }

// Takes no set-up beyond DataTest, because saving a number needs neither templates nor resource
// files.
class FieldNumberSaveTest : public datatest::DataTest,
                            public ::testing::WithParamInterface<NumberSaveCase> {};

// Saving must go on when a number cannot be written: the text is still produced with null in that
// place, and the problem line tells that the value was lost.
TEST_P(FieldNumberSaveTest, WritesTheNumberOrNullWithAProblem) {
  const NumberSaveCase& c = GetParam();
  // The component is added to a fresh template, so the member changed by the row is the only one
  // that can be non-finite, and at most one line is expected.
  engine::GameObject* root = engine::CreateTemplate("Root");
  c.set(*root->AddComponent<Everything>());
  std::string saved = engine::DataFile::SaveTemplate(root);
  // Only the one member is searched for, so other fields of the component may change without
  // touching this table. On failure the whole saved text is printed.
  EXPECT_NE(saved.find(c.written), std::string::npos) << saved;
  // Exact comparison covers the finite rows as well: they must be saved without any problem line.
  EXPECT_EQ(Problems(), *c.problem ? std::string(c.problem) + "\n" : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldNumberSaveTest, ::testing::ValuesIn(kNumberSaveCases),
                         [](const ::testing::TestParamInfo<NumberSaveCase>& info) {
                           // The same naming rule holds here. The two suites may share row names
                           // because the fixture name is part of the full test name.
                           return std::string(info.param.name);
                         });

}  // namespace

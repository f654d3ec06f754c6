// libFuzzer target: arbitrary bytes as a scene, a template and a data asset. Nothing may crash,
// leak or throw, and a saved template or asset must load back to the same text.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/Content.h"
#include "engine/data/DataFile.h"
#include "engine/data/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/LayerMask.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/WiredEvent.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"

namespace fuzz {

// The values leave gaps: 2 and 3 lie inside the range but name no enumerator, which gives the
// loader invalid numbers to meet.
enum class Kind { Zero = 0, One = 1, Four = 4 };

// Holds its own type by value, so the input decides how deep the nesting goes.
struct Node {
  int value = 0;
  std::vector<Node> children;
};

// Abstract, so a shared_ptr<Shape> field can only be filled with a concrete subtype such as Tri.
class Shape : public engine::Record {
 public:
  std::string label;
  virtual ~Shape() = default;
  virtual int Sides() const = 0;
};
class Tri : public Shape {
 public:
  float size = 1;
  // Lets a shape contain another shape, so polymorphic records can nest as deep as the input asks.
  std::shared_ptr<Shape> inner;
  int Sides() const override { return 3; }
};

class Bag : public engine::Asset {
 public:
  std::vector<std::shared_ptr<Shape>> shapes;
  std::map<std::string, Node> nodes;
  // A reference from one asset to another of the same type, unlike the shapes and nodes, which the
  // Bag holds itself.
  engine::Ref<Bag> next;
};

/// A component with a field of every kind the loader reads, and harmless methods to bind.
class Thing : public engine::Behaviour {
 public:
  bool b = false;
  std::uint8_t u8 = 0;
  std::int64_t i64 = 0;
  float f = 0;
  double d = 0;
  std::string s;
  Kind kind = Kind::Zero;
  engine::LayerMask mask;
  engine::Vector2 v2;
  engine::Vector2Int v2i;
  engine::Vector3 v3;
  engine::Vector4 v4;
  engine::Quaternion q = engine::Quaternion::identity();
  engine::Color c = engine::Color::white();
  engine::Rect r;
  engine::AnimationCurvePtr curve;
  engine::GradientPtr gradient;
  engine::Ref<engine::GameObject> go;
  engine::Ref<engine::Transform> t;
  engine::Ref<Thing> thing;
  engine::Ref<Bag> bag;
  std::vector<engine::Ref<engine::Object>> objects;
  std::vector<std::vector<int>> grid;
  std::map<std::string, std::string> texts;
  Node node;
  std::shared_ptr<Shape> shape;
  std::vector<std::shared_ptr<Shape>> shapes;
  engine::WiredEvent<> onEvent;
  engine::WiredEvent<int> onNumber;
  // Not registered as a field below, so it starts at 0 and changes only through Touch and Add.
  int calls = 0;

  void Touch() { ++calls; }
  // The remainder keeps each step between -6 and 6 whatever argument the input binds: 20 adds 6,
  // and -20 subtracts 6.
  void Add(int n) { calls += n % 7; }
  // Keeps at most 16 bytes, so a long bound argument cannot make s grow; substr accepts shorter
  // text as it is.
  void Label(std::string text) { s = text.substr(0, 16); }
};

}  // namespace fuzz

// Gives the enum its registered name and lists its three valid values for the loader.
ENGINE_ENUM_NAME(fuzz::Kind, "Fuzz.Kind")
ENGINE_ENUM_VALUES(fuzz::Kind, Zero, One, Four)

ENGINE_REGISTER_TYPE(fuzz::Node) {
  type.Namespace("Fuzz");
  type.Field("value", &fuzz::Node::value);
  type.Field("children", &fuzz::Node::children);
}
// Only the shared label is registered here; what a concrete shape adds is registered with that
// shape.
ENGINE_REGISTER_TYPE(fuzz::Shape) {
  type.Namespace("Fuzz");
  type.Field("label", &fuzz::Shape::label);
}
ENGINE_REGISTER_TYPE(fuzz::Tri) {
  type.Namespace("Fuzz");
  // Declares the link to Shape, whose label is registered there and not repeated here.
  type.Base<fuzz::Shape>();
  type.Field("size", &fuzz::Tri::size);
  type.Field("inner", &fuzz::Tri::inner);
}
ENGINE_REGISTER_TYPE(fuzz::Bag) {
  type.Namespace("Fuzz");
  type.Base<engine::Asset>();
  type.Field("shapes", &fuzz::Bag::shapes);
  type.Field("nodes", &fuzz::Bag::nodes);
  type.Field("next", &fuzz::Bag::next);
}
ENGINE_REGISTER_TYPE(fuzz::Thing) {
  using T = fuzz::Thing;
  type.Namespace("Fuzz");
  type.Base<engine::Behaviour>();
  type.Field("b", &T::b);
  type.Field("u8", &T::u8);
  type.Field("i64", &T::i64);
  type.Field("f", &T::f);
  type.Field("d", &T::d);
  type.Field("s", &T::s);
  type.Field("kind", &T::kind);
  type.Field("mask", &T::mask);
  type.Field("v2", &T::v2);
  type.Field("v2i", &T::v2i);
  type.Field("v3", &T::v3);
  type.Field("v4", &T::v4);
  type.Field("q", &T::q);
  type.Field("c", &T::c);
  type.Field("r", &T::r);
  type.Field("curve", &T::curve);
  type.Field("gradient", &T::gradient);
  type.Field("go", &T::go);
  type.Field("t", &T::t);
  type.Field("thing", &T::thing);
  type.Field("bag", &T::bag);
  type.Field("objects", &T::objects);
  type.Field("grid", &T::grid);
  type.Field("texts", &T::texts);
  type.Field("node", &T::node);
  type.Field("shape", &T::shape);
  type.Field("shapes", &T::shapes);
  type.Field("onEvent", &T::onEvent);
  type.Field("onNumber", &T::onNumber);
  // These three names are what wired events in the input can bind to: no argument, an int and a
  // string.
  type.Method("Touch", &T::Touch);
  type.Method("Add", &T::Add);
  type.Method("Label", &T::Label);
}

namespace {

/// Notices anything thrown: the fuzz types never throw, so a caught exception is a fault of the
/// engine (a loader that stopped on an internal error, or an engine call that threw), not of the input.
class Watch : public engine::LogSink {
 public:
  // Registers the object's own address with the log, so the destructor must take it out again
  // before the object goes away.
  Watch() { engine::Log::AddSink(this); }
  ~Watch() override { engine::Log::RemoveSink(this); }
  void Write(const engine::LogEntry& e) override {
    if (e.level == engine::LogLevel::Exception) {
      std::fprintf(stderr, "caught: %s\n", e.text.c_str());
      // Only records the fact; the trap waits until the whole input has run and the Runtime is
      // gone.
      thrown = true;
    }
  }
  bool thrown = false;
};

// Gives a content root with no files in it, so that results depend on the input bytes alone. The
// folder is made once per process and shared by all inputs.
const std::filesystem::path& EmptyContent() {
  static const std::filesystem::path folder = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "hc-fuzz-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in place, so it needs a writable string, and it returns null
    // on failure; the fallback path is then one not expected to exist.
    char* made = mkdtemp(tmpl.data());
    return std::filesystem::path(made ? made : "/nonexistent-hc-fuzz");
  }();
  return folder;
}

}  // namespace

// Runs the same bytes through four readers in turn: scene, template, asset and plain JSON. Being
// refused by any of them is a normal outcome; only a thrown exception or a failed round trip
// traps.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetStderrEnabled(false);
    return true;
  }();
  (void)quiet;
  // Declared before the Runtime because the scene entry below captures it by reference and must
  // not outlive it.
  std::string text(reinterpret_cast<const char*>(data), size);
  Watch watch;
  {
    engine::Runtime rt;
    engine::Content::SetRoot(EmptyContent());
    // Registers the input as the only scene in the build list, so index 0 below loads it through
    // the scene manager rather than by a direct call.
    engine::SceneManager::SetBuildList(
        {{"Fuzz",
          [&] { engine::DataFile::LoadSceneText(text, "fuzz.json", engine::SceneManager::GetActiveScene()); },
          ""}});
    engine::SceneManager::LoadSceneImmediate(0);
    for (fuzz::Thing* t : engine::FindObjectsOfType<fuzz::Thing>(true)) {
      // The input chooses what onEvent calls, and that may destroy this Thing. The Ref turns false
      // in that case, so the second event is not invoked on a dead object.
      engine::Ref<fuzz::Thing> alive(t);
      t->onEvent.Invoke();
      // When the input binds this to Add, calls grows by 3 % 7 = 3.
      if (alive) alive->onNumber.Invoke(3);
    }
    // One frame lets the loaded objects update once before the template and asset passes.
    rt.Step(1.0f / 60.0f);

    if (engine::GameObject* tpl = engine::DataFile::LoadTemplateText(text, "fuzz.json")) {
      // Copies the template as well, so cloning is exercised on whatever fields the input filled.
      engine::Instantiate(tpl);
      std::string saved = engine::DataFile::SaveTemplate(tpl);
      engine::GameObject* again = engine::DataFile::LoadTemplateText(saved, "saved.json");
      // Compares the first save with the second, not with the input, whose spacing or key order
      // may rightly differ. Saving must reach a stable text after one pass.
      if (!again || engine::DataFile::SaveTemplate(again) != saved) __builtin_trap();
    }
    // Same round trip for a data asset; text that is no asset gives null and skips it.
    if (engine::Object* asset = engine::DataFile::LoadAssetText(text, "fuzz.json", "Fuzz")) {
      std::string saved = engine::DataFile::SaveAsset(asset);
      engine::Object* again = engine::DataFile::LoadAssetText(saved, "saved.json", "Fuzz");
      if (!again || engine::DataFile::SaveAsset(again) != saved) __builtin_trap();
    }
    // Tried apart from the loaders, so text they refuse still has its JSON written out in indented
    // form.
    auto parsed = engine::Json::Parse(text);
    if (parsed) (void)parsed.value.Dump(true);
  }
  // Checked after the block closes, so an exception logged during Runtime teardown counts too.
  if (watch.thrown) __builtin_trap();
  return 0;
}

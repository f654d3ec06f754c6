// Templates and Instantiate: remapped references, kept outside references, naming, waking.
#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::testing::Trace;
using engine::testing::TraceText;

// Exercises the whole copying path with a two-object template whose components refer to each
// other, to their own objects and to an object outside. The Linker callbacks write label and frame
// number to a shared trace, so the tests can check both the copied data and the order of waking.
// Stats is a plain struct nested in Linker, which shows that references inside nested values are
// remapped too.
struct Stats {
  int hp = 0;
  std::vector<float> weights;
  Ref<engine::GameObject> owner;
};

// Holds one field of each sort the copy must handle: single references, a list of references, a
// nested struct, a shared curve and plain text. The label doubles as the trace prefix, so a
// correct name in an Awake line also shows that fields were copied before waking.
class Linker : public engine::Behaviour {
 public:
  Ref<engine::Transform> inside;
  Ref<engine::GameObject> outside;
  Ref<Linker> peer;
  std::vector<Ref<engine::GameObject>> list;
  Stats stats;
  std::shared_ptr<engine::AnimationCurve> curve;
  std::string label;
  std::function<void()> codeListener;  // not serialized: never copied
  void Awake() override { Trace(label + ".Awake@" + std::to_string(engine::Time::frameCount())); }
  void OnEnable() override { Trace(label + ".OnEnable"); }
  void Start() override { Trace(label + ".Start@" + std::to_string(engine::Time::frameCount())); }
};

}  // namespace

// Registering the struct's fields lets the copy go through them one by one and reach the owner
// reference.
ENGINE_REGISTER_TYPE(Stats) {
  type.Field("hp", &Stats::hp);
  type.Field("weights", &Stats::weights);
  type.Field("owner", &Stats::owner);
}
ENGINE_REGISTER_TYPE(Linker) {
  type.Base<engine::Behaviour>();
  type.Field("inside", &Linker::inside);
  type.Field("outside", &Linker::outside);
  type.Field("peer", &Linker::peer);
  type.Field("list", &Linker::list);
  type.Field("stats", &Linker::stats);
  type.Field("curve", &Linker::curve);
  type.Field("label", &Linker::label);
}

namespace {

class TemplateTest : public engine::testing::EngineTest {
 protected:
  // root (Linker "root") / child (Linker "child"), references pointing both inside and outside.
  GameObject* BuildTemplate(GameObject* outsider) {
    GameObject* root = engine::CreateTemplate("Enemy");
    GameObject* child = GameObject::Create("Child", root->transform());
    child->transform()->set_localPosition(engine::Vector3(0, 1, 0));
    auto* a = root->AddComponent<Linker>();
    auto* b = child->AddComponent<Linker>();
    a->label = "root";
    b->label = "child";
    a->inside = child->transform();
    a->outside = outsider;
    a->peer = b;
    b->peer = a;
    // One entry inside the template and one outside, so a single list needs both treatments.
    a->list = {Ref<GameObject>(child), Ref<GameObject>(outsider)};
    a->stats.hp = 7;
    a->stats.weights = {1, 2};
    a->stats.owner = root;
    a->curve = engine::AnimationCurve::Linear(0, 0, 1, 2);
    // Set on purpose, so that an empty listener on the copy proves it was not carried over.
    a->codeListener = [] {};
    return root;
  }
};

TEST_F(TemplateTest, TemplatesAreNeverAwakeNorFound) {
  GameObject* root = BuildTemplate(nullptr);
  StepFrames(2);
  EXPECT_EQ(TraceText(), "");
  EXPECT_EQ(engine::FindObjectOfType<Linker>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<Linker>(true), nullptr);
  EXPECT_EQ(GameObject::Find("Enemy"), nullptr);
  EXPECT_FALSE(root->activeInHierarchy());
  // The template's own switch stays on; it is inactive only in the hierarchy, so copies of it wake
  // at once.
  EXPECT_TRUE(root->activeSelf());
}

TEST_F(TemplateTest, CopyRemapsInsideReferencesAndKeepsOutsideOnes) {
  GameObject* outsider = Make("Player");
  GameObject* root = BuildTemplate(outsider);
  GameObject* copy = engine::Instantiate(root);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Enemy(Clone)");
  auto* a = copy->GetComponent<Linker>();
  auto* b = copy->transform()->GetChild(0)->GetComponent<Linker>();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->name(), "Child");
  EXPECT_EQ(a->inside.get(), copy->transform()->GetChild(0));
  EXPECT_EQ(a->peer.get(), b);
  EXPECT_EQ(b->peer.get(), a);
  EXPECT_EQ(a->outside.get(), outsider);
  ASSERT_EQ(a->list.size(), 2u);
  // The child entry now points to the copy's child, while the outsider entry is unchanged.
  EXPECT_EQ(a->list[0].get(), b->gameObject());
  EXPECT_EQ(a->list[1].get(), outsider);
  EXPECT_EQ(a->stats.hp, 7);
  EXPECT_EQ(a->stats.weights, (std::vector<float>{1, 2}));
  EXPECT_EQ(a->stats.owner.get(), copy);
  ASSERT_TRUE(a->curve);
  EXPECT_NE(a->curve.get(), root->GetComponent<Linker>()->curve.get());  // its own curve
  // The line runs from 0 at time 0 to 2 at time 1, so halfway it gives 1.
  EXPECT_FLOAT_EQ(a->curve->Evaluate(0.5f), 1.0f);
  EXPECT_FALSE(a->codeListener);
  EXPECT_EQ(a->label, "root");
}

TEST_F(TemplateTest, ActiveCopyWakesBeforeInstantiateReturnsAndStartsNextFrame) {
  GameObject* root = BuildTemplate(nullptr);
  engine::Instantiate(root);
  // Everything happens inside the Instantiate call, in frame 0. Each object gets Awake and
  // OnEnable before its child does, and Start waits for the next frame.
  EXPECT_EQ(TraceText(true), "root.Awake@0 root.OnEnable child.Awake@0 child.OnEnable");
  Step();
  EXPECT_EQ(TraceText(true), "root.Start@1 child.Start@1");
}

TEST_F(TemplateTest, InactiveTemplateCopyStaysAsleepUntilActivated) {
  GameObject* root = BuildTemplate(nullptr);
  root->SetActive(false);  // no callbacks on a template
  GameObject* copy = engine::Instantiate(root);
  EXPECT_FALSE(copy->activeSelf());
  Step();
  EXPECT_EQ(TraceText(true), "");
  copy->SetActive(true);
  // The frame number is 1 because one step passed while the copy slept; Awake runs at activation
  // and not at copying.
  EXPECT_EQ(TraceText(true), "root.Awake@1 root.OnEnable child.Awake@1 child.OnEnable");
}

TEST_F(TemplateTest, ADisabledBehaviourCopiesDisabled) {
  GameObject* root = BuildTemplate(nullptr);
  // Only the root's component is switched off, so the child serves as the control case.
  root->GetComponent<Linker>()->set_enabled(false);
  GameObject* copy = engine::Instantiate(root);
  EXPECT_FALSE(copy->GetComponent<Linker>()->enabled());
  EXPECT_TRUE(copy->transform()->GetChild(0)->gameObject()->GetComponent<Linker>()->enabled());
  // Awake runs on a disabled behaviour of an active object; OnEnable waits for the switch.
  EXPECT_EQ(TraceText(true), "root.Awake@0 child.Awake@0 child.OnEnable");
  copy->GetComponent<Linker>()->set_enabled(true);
  // Awake has already run, so switching on adds OnEnable alone.
  EXPECT_EQ(TraceText(true), "root.OnEnable");
}

// Reads the pose from inside Awake, the earliest point where user code could notice a pose or
// parent that was set too late.
TEST_F(TemplateTest, PoseAndParentAreSetBeforeAwake) {
  struct PoseProbe : engine::Behaviour {
    void Awake() override {
      auto p = transform()->position();
      Trace("awake-at " + std::to_string(static_cast<int>(p.x)) + "," +
            std::to_string(static_cast<int>(p.y)) + (transform()->parent() ? " parented" : " root"));
    }
  };
  GameObject* t = engine::CreateTemplate("Probe");
  t->AddComponent<PoseProbe>();
  GameObject* holder = Make("Holder");
  holder->transform()->set_position(engine::Vector3(10, 0, 0));
  engine::Instantiate(t, engine::Vector3(3, 4, 0), engine::Quaternion::identity(), holder->transform());
  // The given position is a world position: under a holder at x = 10 the local x becomes -7, and
  // Awake still reads 3.
  EXPECT_EQ(TraceText(true), "awake-at 3,4 parented");
  GameObject* copy = engine::Instantiate(t, holder->transform(), false);
  // Without worldPositionStays the template's local position of 0 is kept, which under the holder
  // means world x = 10.
  EXPECT_EQ(TraceText(true), "awake-at 10,0 parented");
  EXPECT_EQ(copy->transform()->parent(), holder->transform());
  GameObject* rootCopy = engine::Instantiate(t);
  EXPECT_EQ(TraceText(true), "awake-at 0,0 root");
  auto roots = engine::SceneManager::GetActiveScene()->GetRootGameObjects();
  // A copy made without a parent is appended as the last root of the active scene.
  EXPECT_EQ(roots.back(), rootCopy);
}

TEST_F(TemplateTest, ComponentInstantiateReturnsTheCopysComponent) {
  GameObject* root = BuildTemplate(nullptr);
  auto* childLinker = root->transform()->GetChild(0)->GetComponent<Linker>();
  // Copies the object that holds the component, here the child alone, and places it as a root. The
  // label shows that the child's component came back and not the root's.
  Linker* copy = engine::Instantiate(childLinker);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, childLinker);
  EXPECT_EQ(copy->label, "child");
  EXPECT_FALSE(copy->gameObject()->isTemplate());
}

TEST_F(TemplateTest, LiveObjectsCanBeCopiedToo) {
  GameObject* live = Make("Live");
  live->AddComponent<Linker>()->label = "live";
  // Drops the trace of the live object's own waking, so the last check sees only the copy's.
  TraceText(true);
  GameObject* copy = engine::Instantiate(live);
  EXPECT_EQ(copy->name(), "Live(Clone)");
  EXPECT_EQ(copy->GetComponent<Linker>()->label, "live");
  EXPECT_EQ(TraceText(true), "live.Awake@0 live.OnEnable");
}

TEST_F(TemplateTest, InstantiateOfNullIsAnErrorNotACrash) {
  EXPECT_EQ(engine::Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
  // The one-argument call forwards null to another overload, yet the error is logged only once.
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 1);
}

}  // namespace

// The pooled pop-up controller: the twelve request forms as one table of paths, the pool round
// trip with reuse, clearing every flight at once, a target lost in flight, and refused requests.
#include "interface/texts/FloatingTextController.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "core/singletons/Pool.h"
#include "engine/input/Screen.h"
#include "engine/ui/Text.h"
#include "interface/texts/tests/PopUpTestSupport.h"
#include "interface/views/TextDisplayProviderOstrelUI.h"

namespace {

using engine::Vector3;
using engine::testing::Trace;
using engine::testing::TraceText;
using Mover = FloatingTextController::Mover;

// Builds a small scene for the pop-up controller: a canvas, start and end points on screen and in
// the world, and one template for each space, all wired in as the controller's defaults. Listeners
// on the started and completed events write the mover's position into a trace. The tests then
// spawn, step frames and compare that trace, the logged problems and the pool's records with what
// they expect. The two table-driven suites further down derive from this fixture, so their rows
// can use its objects.
class FloatingTextControllerTest : public PopUpTest {
 public:
  FloatingTextController* controller = nullptr;
  engine::RectTransform* canvas = nullptr;
  engine::RectTransform* startRect = nullptr;
  engine::RectTransform* endRect = nullptr;
  engine::Transform* worldParent = nullptr;
  engine::Transform* startPoint = nullptr;
  engine::Transform* endPoint = nullptr;
  engine::GameObject* screenTemplate = nullptr;
  engine::GameObject* worldTemplate = nullptr;

  // A pop-up template: a disabled mover of 0.25 s on a straight curve and a plain label with its provider.
  static engine::GameObject* MakeTemplate(const std::string& name, bool screen, bool mover = true,
                                          bool provider = true, bool label = true) {
    // The flags leave out single parts, so a test can build a template that lacks just its mover,
    // its provider or its label.
    engine::GameObject* root = engine::CreateTemplate(name);
    if (screen) engine::RectTransform::Ensure(root);
    if (label) engine::GameObject::Create("Label", root->transform())->AddComponent<engine::Text>();
    if (provider) root->AddComponent<TextDisplayProviderOstrelUI>();
    if (mover) {
      auto* m = root->AddComponent<GenericPositioningController>();
      // The template's mover starts disabled, so a flight begins when the controller enables the
      // copy's mover.
      m->set_enabled(false);
      // Short enough for a flight to be over after the StepFrames(5) used by the tests.
      m->Duration = 0.25f;
      m->PositionLerpCurve = Linear();
    }
    return root;
  }

  void SetUp() override {
    canvas = MakeCanvas();
    Step();  // the root canvas takes the screen's size
    startRect = MakeRect("Start", canvas, {540.0f, 600.0f, 0.0f});
    endRect = MakeRect("End", canvas, {900.0f, 1800.0f, 0.0f});
    worldParent = Make("World texts")->transform();
    startPoint = Make("From")->transform();
    // The three coordinates differ, so a mixed-up axis would show in the trace.
    startPoint->set_position({1.0f, 2.0f, 3.0f});
    endPoint = Make("To")->transform();
    endPoint->set_position({5.0f, 6.0f, 7.0f});
    screenTemplate = MakeTemplate("ScreenPopUp", true);
    worldTemplate = MakeTemplate("WorldPopUp", false);
    controller = Make("FloatingTextController")->AddComponent<FloatingTextController>();
    controller->ScreenSpaceCanvasRectTransform = engine::Ref<engine::RectTransform>(canvas);
    controller->DefaultScreenSpaceFloatingTextPrefab = engine::Ref<engine::GameObject>(screenTemplate);
    controller->DefaultScreenSpaceParentRectTransform = engine::Ref<engine::RectTransform>(canvas);
    controller->DefaultScreenSpaceStartRectTransform = engine::Ref<engine::RectTransform>(startRect);
    controller->DefaultWorldSpaceFloatingTextPrefab = engine::Ref<engine::GameObject>(worldTemplate);
    controller->DefaultWorldSpaceParentTransform = engine::Ref<engine::Transform>(worldParent);
    controller->DefaultWorldSpaceStartTransform = engine::Ref<engine::Transform>(startPoint);
    // The listener reads the position at the moment of the event, so the entry is right only if
    // the mover already stands at its start when the event is raised. The unary plus turns the
    // empty lambda into a plain function pointer for the key.
    controller->OnFloatingTextStarted.AddListener(
        [](Mover m) { Trace("started " + Vec(m->transform()->position())); }, ListenerKey::Function(+[] {}));
    controller->OnFloatingTextCompleted.AddListener(
        [](Mover m) { Trace("landed " + Vec(m->transform()->position())); }, ListenerKey::Function(+[] {}));
    // Empties the trace, so a test sees only its own entries.
    TraceText(true);
  }
  static std::string Label(const Mover& m) {
    return m->gameObject()->GetComponentInChildren<engine::Text>()->text();
  }
  // Pool records are found by the template's name; the size of `Despawned` tells how many copies
  // are parked.
  Pool2ObjectData& Parked(const std::string& name) { return Pool::Instance()->Record(name); }
};

// One row of the path table. `spawn` is a function that receives the fixture and the controller,
// because the table is built before any scene objects exist.
struct FormCase {
  const char* name;
  int screenWidth;
  Vector3 startOffset;  // normalised on screen, world units in the world
  Vector3 endOffset;
  std::function<Mover(FloatingTextControllerTest&, FloatingTextController&)> spawn;
  // Chooses which pair of default offsets the row sets, and which parent and object name are
  // expected.
  bool screen;
  std::string trace;
};
// Lets GoogleTest print a row by its name instead of as raw bytes.
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes in through an interface class, so the fixture itself can still serve the
// plain TEST_F tests.
class FloatingTextControllerForms : public FloatingTextControllerTest,
                                    public ::testing::WithParamInterface<FormCase> {};

// The started entry shows where the flight begins, the landed entry where it ends.
TEST_P(FloatingTextControllerForms, PathOfEachForm) {
  const FormCase& c = GetParam();
  if (c.screenWidth != 1080) {
    // The canvas takes its new size in the following step. Spawning before that would scale the
    // normalised offsets by the old width.
    engine::Screen::SetResolution(c.screenWidth, 1920);
    Step();
  }
  if (c.screen) {
    controller->DefaultScreenSpaceStartPositionOffsetNormalized = c.startOffset;
    controller->DefaultScreenSpaceEndPositionOffsetNormalized = c.endOffset;
  } else {
    controller->DefaultWorldSpaceStartPositionOffset = c.startOffset;
    controller->DefaultWorldSpaceEndPositionOffset = c.endOffset;
  }
  Mover m = c.spawn(*this, *controller);
  ASSERT_TRUE(m);
  EXPECT_EQ(Label(m), "+1");
  EXPECT_EQ(m->transform()->parent(), c.screen ? static_cast<engine::Transform*>(canvas) : worldParent);
  // The copy must carry the template's bare name, with no suffix added.
  EXPECT_EQ(m->gameObject()->name(), c.screen ? "ScreenPopUp" : "WorldPopUp");
  StepFrames(5);
  EXPECT_EQ(TraceText(), c.trace);
  // Landing must also switch the object off, which is how a parked pop-up looks.
  EXPECT_FALSE(m->gameObject()->activeSelf());
  EXPECT_EQ(Problems(), "");
}

const Vector3 kNone{};
// On the 1080 by 1920 canvas an x offset of 0.1 is 108 pixels and a y offset of 0.05 is 96, so the
// start rectangle at (540, 600) gives 648 and the end rectangle at (900, 1800) gives 1896. Forms
// without an end rise by the default delta: 480 pixels on screen, a quarter of 1920, and one unit
// up in the world. World offsets are added unscaled: (1, 2, 3) plus (1, 0, 0) starts at (2, 2, 3).
const FormCase kFormCases[] = {
    {"ScreenDefaultStartEndsAQuarterOfTheHeightAbove", 1080, kNone, kNone,
     [](auto&, auto& f) { return f.SpawnScreenSpaceFloatingText("+1"); }, true,
     "started (540,600,0) landed (540,1080,0)"},
    {"ScreenStartPositionRisesByTheDelta", 1080, kNone, kNone,
     [](auto&, auto& f) {
       // 200 plus the rise of 480 lands at 680; x stays as given.
       return f.SpawnScreenSpaceFloatingText("+1", Vector3{100, 200, 0});
     },
     true, "started (100,200,0) landed (100,680,0)"},
    {"ScreenStartAndEndPositionsTakeTheStartOffsetOnly",
     1000,
     {0.1f, 0, 0},
     {0, 0.05f, 0},
     [](auto&, auto& f) {
       // On a canvas 1000 wide the start offset is 100 pixels and shifts both ends: 100 becomes
       // 200 and 300 becomes 400. The end offset is set so that its use would show: y would then
       // land at 296 instead of 200.
       return f.SpawnScreenSpaceFloatingText("+1", Vector3{100, 200, 0}, Vector3{300, 200, 0});
     },
     true,
     "started (200,200,0) landed (400,200,0)"},
    {"ScreenRectangleToRectangleTakesBothOffsets",
     1080,
     {0.1f, 0, 0},
     {0, 0.05f, 0},
     [](auto& t, auto& f) { return f.SpawnScreenSpaceFloatingText("+1", t.startRect, t.endRect); },
     true,
     "started (648,600,0) landed (900,1896,0)"},
    {"ScreenPositionToRectangle",
     1080,
     kNone,
     {0, 0.05f, 0},
     [](auto& t, auto& f) {
       // The end offset applies to the rectangle's position: 1800 + 96 = 1896.
       return f.SpawnScreenSpaceFloatingText("+1", Vector3{100, 200, 0}, t.endRect);
     },
     true,
     "started (100,200,0) landed (900,1896,0)"},
    {"ScreenRectangleToPosition",
     1080,
     kNone,
     {0, 0.05f, 0},
     [](auto& t, auto& f) {
       // Here a plain end position does take the end offset, 200 + 96 = 296, unlike in the form
       // with two positions.
       return f.SpawnScreenSpaceFloatingText("+1", t.startRect, Vector3{300, 200, 0});
     },
     true,
     "started (540,600,0) landed (300,296,0)"},
    {"WorldDefaultStartRisesByTheDelta", 1080, kNone, kNone,
     [](auto&, auto& f) { return f.SpawnWorldSpaceFloatingText("+1"); }, false,
     "started (1,2,3) landed (1,3,3)"},
    {"WorldStartPositionRisesByTheDelta",
     1080,
     {1, 0, 0},
     kNone,
     [](auto&, auto& f) {
       // The rise is counted from the shifted start, so x stays 1 at the landing.
       return f.SpawnWorldSpaceFloatingText("+1", Vector3{0, 0, 0});
     },
     false,
     "started (1,0,0) landed (1,1,0)"},
    {"WorldStartAndEndPositionsTakeTheStartOffsetOnly",
     1080,
     {1, 0, 0},
     {0, 0, 9},
     [](auto&, auto& f) {
       // Both ends move by (1, 0, 0), giving 1 and 3. The 9 in the end offset's z must not turn up
       // in the landing point.
       return f.SpawnWorldSpaceFloatingText("+1", Vector3{0, 0, 0}, Vector3{2, 0, 0});
     },
     false,
     "started (1,0,0) landed (3,0,0)"},
    {"WorldTransformToTransformTakesBothOffsets",
     1080,
     {1, 0, 0},
     {0, 0, 1},
     [](auto& t, auto& f) { return f.SpawnWorldSpaceFloatingText("+1", t.startPoint, t.endPoint); },
     false,
     "started (2,2,3) landed (5,6,8)"},
    {"WorldPositionToTransform", 1080, kNone, kNone,
     [](auto& t, auto& f) {
       // With both offsets zero, the flight ends exactly on the transform's position.
       return f.SpawnWorldSpaceFloatingText("+1", Vector3{0, 0, 0}, t.endPoint);
     },
     false, "started (0,0,0) landed (5,6,7)"},
    {"WorldTransformToPosition", 1080, kNone, kNone,
     [](auto& t, auto& f) {
       return f.SpawnWorldSpaceFloatingText("+1", t.startPoint, Vector3{9, 9, 9});
     },
     false, "started (1,2,3) landed (9,9,9)"},
};
// The row's name becomes part of the test's name, so it must be unique within the table and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FloatingTextControllerForms, ::testing::ValuesIn(kFormCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloatingTextControllerTest, ASecondSpawnReusesTheParkedObjectWithTheNewLabelAndScale) {
  Mover first = controller->SpawnScreenSpaceFloatingText("first");
  // Leaves a changed scale on the object, so the check for (1,1,1) below proves that the next
  // spawn resets it.
  first->transform()->set_localScale({3.0f, 3.0f, 3.0f});
  StepFrames(5);
  // An assertion that stops the test, because the reuse checked next needs exactly one parked
  // object.
  ASSERT_EQ(Parked("ScreenPopUp").Despawned.size(), 1u);
  Mover second = controller->SpawnScreenSpaceFloatingText("second");
  // The same mover comes back, so the parked object was used and no second copy was made.
  EXPECT_EQ(second, first);
  EXPECT_EQ(Label(second), "second");
  EXPECT_EQ(Vec(second->transform()->localScale()), "(1,1,1)");
  EXPECT_TRUE(second->isActiveAndEnabled());
  StepFrames(5);
  // The second flight starts from (540,600,0) again, not from where the first one landed. A
  // listener left over from the first flight could show up here as an extra entry.
  EXPECT_EQ(TraceText(), "started (540,600,0) landed (540,1080,0) started (540,600,0) landed (540,1080,0)");
  // Unhooked at each landing: one listener each, not one per flight.
  EXPECT_EQ(second->OnCompletedWithSelfReference.GetListenerCount(), 0);
}

TEST_F(FloatingTextControllerTest, ClearAllTextsLandsEveryFlightWithinTheCall) {
  controller->SpawnScreenSpaceFloatingText("a");
  // Starts at the origin, so its end is the bare screen rise, (0,480,0), which tells it apart from
  // the first flight.
  controller->SpawnScreenSpaceFloatingText("b", Vector3{0, 0, 0});
  controller->SpawnWorldSpaceFloatingText("c");
  // A mover of the scene that is not this controller's lands too; an idle one is left alone.
  engine::GameObject* other = Make("Banner");
  auto* foreign = other->AddComponent<GenericPositioningController>();
  foreign->IsScreenSpace = false;
  // Far from the object's own position, so the position check below shows that the mover was
  // really taken to its end and not merely reported as completed.
  foreign->EndPosition = {7.0f, 7.0f, 7.0f};
  foreign->OnCompleted.AddListener([] { Trace("foreign landed"); });
  auto* idle = Make("Idle")->AddComponent<GenericPositioningController>();
  // Disabled before any frame runs, so it never starts; "idle landed" must stay out of the trace.
  idle->set_enabled(false);
  idle->OnCompleted.AddListener([] { Trace("idle landed"); });
  Step();
  // Drops the started entries, so what follows comes from the clearing alone.
  TraceText(true);
  controller->ClearAllTexts();
  // Read with no frame stepped in between, which proves that the landings happen inside the call.
  // The order of the entries is checked too.
  EXPECT_EQ(TraceText(), "landed (540,1080,0) landed (0,480,0) landed (1,3,3) foreign landed");
  EXPECT_EQ(Vec(other->transform()->position()), "(7,7,7)");
  EXPECT_EQ(Parked("ScreenPopUp").Despawned.size(), 2u);
  EXPECT_EQ(Parked("WorldPopUp").Despawned.size(), 1u);
  // Only the foreign and the idle movers are left in the scene; the pooled ones are parked.
  EXPECT_EQ(engine::FindObjectsOfType<GenericPositioningController>().size(), 2u);
}

TEST_F(FloatingTextControllerTest, AnEndTargetDestroyedInFlightLandsAtItsLastPointAndIsParked) {
  Mover m = controller->SpawnScreenSpaceFloatingText("+1", startRect, endRect);
  Step();
  // Moved in flight, so landing at (700,700) instead of (900,1800) shows that the mover follows
  // its target.
  endRect->set_position({700.0f, 700.0f, 0.0f});
  // The mover needs this frame to read the new position before the target disappears; without it
  // the last known point would still be the old one.
  Step();
  // Destroyed at once, so the next frame already finds the target missing.
  engine::DestroyImmediate(endRect->gameObject());
  StepFrames(5);
  EXPECT_EQ(TraceText(), "started (540,600,0) landed (700,700,0)");
  EXPECT_FALSE(m->gameObject()->activeSelf());
  EXPECT_EQ(Parked("ScreenPopUp").Despawned.size(), 1u);
  // Several frames pass without the target, yet the warning is expected a single time.
  EXPECT_EQ(
      Problems(),
      "GenericPositioningController - EndRectTransform is missing; the end stays at its last known point\n");
}

TEST_F(FloatingTextControllerTest, AProviderWithoutItsLabelIsReportedAndThePopUpStillFlies) {
  // The provider is present but has no label to write to, so the request is accepted and only the
  // text is lost.
  engine::GameObject* bare = MakeTemplate("Bare", true, true, true, false);
  Mover m = controller->SpawnScreenSpaceFloatingText("+1", bare);
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->isActiveAndEnabled());
  EXPECT_EQ(Problems(), "TextDisplayProviderOstrelUI - TextComponent is not set on Bare\n");
}

// One row of the refusal table: a request that must fail and the exact message it logs, without
// the closing line break that the test adds.
struct RefusedCase {
  const char* name;
  std::function<Mover(FloatingTextControllerTest&, FloatingTextController&)> spawn;
  std::string problem;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
class FloatingTextControllerRefusals : public FloatingTextControllerTest,
                                       public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(FloatingTextControllerRefusals, NothingIsSpawnedAndOneErrorNamesTheTemplate) {
  const RefusedCase& c = GetParam();
  EXPECT_FALSE(c.spawn(*this, *controller));
  // An exact comparison, so a second message would fail the test as well.
  EXPECT_EQ(Problems(), c.problem + "\n");
  // No Pool object may appear in the scene: the request has to be turned down before the pool is
  // used.
  EXPECT_EQ(engine::GameObject::Find("Pool"), nullptr);
  EXPECT_EQ(TraceText(), "");
}

// Each row breaks a single requirement. Rows that clear a controller field do so inside their own
// function, on a fixture built anew for that test, so nothing carries over to the next row.
const RefusedCase kRefusedCases[] = {
    {"TemplateWithoutMover",
     [](auto&, auto& f) {
       // The last argument leaves out the mover; provider and label remain, so the mover is the
       // sole reason for the refusal.
       return f.SpawnScreenSpaceFloatingText(
           "+1", FloatingTextControllerTest::MakeTemplate("NoMover", true, false));
     },
     "FloatingTextController - SpawnScreenSpaceFloatingText: template NoMover has no "
     "GenericPositioningController; nothing spawned"},
    {"TemplateWithoutProvider",
     [](auto&, auto& f) {
       // Here the mover is kept and the provider left out, while the label object is still there:
       // a label alone is not enough.
       return f.SpawnWorldSpaceFloatingText(
           "+1", Vector3{}, FloatingTextControllerTest::MakeTemplate("NoLabel", false, true, false));
     },
     "FloatingTextController - SpawnWorldSpaceFloatingText: template NoLabel has no TextDisplayProvider; "
     "nothing "
     "spawned"},
    {"ScreenRequestWithoutCanvas",
     [](auto&, auto& f) {
       // A start position is given and the default template is intact, which leaves the canvas as
       // the one thing missing.
       f.ScreenSpaceCanvasRectTransform = {};
       return f.SpawnScreenSpaceFloatingText("+1", Vector3{});
     },
     "FloatingTextController - SpawnScreenSpaceFloatingText: template ScreenPopUp needs "
     "ScreenSpaceCanvasRectTransform, which is not set; nothing spawned"},
    {"NoTemplateAtAll",
     [](auto&, auto& f) {
       f.DefaultWorldSpaceFloatingTextPrefab = {};
       return f.SpawnWorldSpaceFloatingText("+1", Vector3{});
     },
     "FloatingTextController - SpawnWorldSpaceFloatingText: no template given and "
     "DefaultWorldSpaceFloatingTextPrefab is not set; nothing spawned"},
    {"FormWithoutPositionNeedsTheDefaultStart",
     [](auto&, auto& f) {
       // The form that takes just a text has no other source for its start, so the missing default
       // start rectangle refuses it.
       f.DefaultScreenSpaceStartRectTransform = {};
       return f.SpawnScreenSpaceFloatingText("+1");
     },
     "FloatingTextController - SpawnScreenSpaceFloatingText: template ScreenPopUp needs "
     "DefaultScreenSpaceStartRectTransform, which is not set; nothing spawned"},
};
INSTANTIATE_TEST_SUITE_P(Cases, FloatingTextControllerRefusals, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The instantiating pop-up service: where each of the four forms places its copy, the run begun
// after the request configured it, the end read once, and templates it cannot use.
#include "interface/texts/FloatingTextUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "interface/texts/tests/PopUpTestSupport.h"

namespace {

using engine::Vector3;

// Calls the service's spawn forms and checks what each returned copy looks like straight after the
// call. SetUp gives the service a default template and a middle root, and places the rectangles at
// world positions that differ, so the expected position shows which root or end was used. The
// copy's run begins within the request, after its text, parent and path are set; a first step has
// therefore been applied before the caller gets the object. Templates come from MakeWordTemplate
// and last 0.25 s, which is four frames.
class FloatingTextUITest : public PopUpTest {
 public:
  FloatingTextUI* service = nullptr;
  engine::RectTransform* canvas = nullptr;
  engine::RectTransform* middle = nullptr;
  engine::RectTransform* corner = nullptr;
  engine::RectTransform* counter = nullptr;
  engine::GameObject* word = nullptr;

  void SetUp() override {
    canvas = MakeCanvas();
    Step();
    middle = MakeRect("Middle", canvas, {540.0f, 960.0f, 0.0f});
    corner = MakeRect("Corner", canvas, {100.0f, 1800.0f, 0.0f});
    counter = MakeRect("Counter", canvas, {500.0f, 500.0f, 0.0f});
    word = MakeWordTemplate("Word");
    service = Make("FloatingTextUI")->AddComponent<FloatingTextUI>();
    service->FloatingTextWordPrefab = engine::Ref<engine::GameObject>(word);
    service->FloatingTextScreenMiddleRoot = engine::Ref<engine::RectTransform>(middle);
  }
  // "parent | world position | label", then whether the run has begun.
  static std::string Where(engine::GameObject* go) {
    engine::Transform* parent = go->transform()->parent();
    return (parent ? parent->gameObject()->name() : std::string("-")) + " | " +
           Vec(go->transform()->position()) + " | " + LabelOf(go) +
           (go->GetComponent<FloatingText>()->isActiveAndEnabled() ? " | running" : " | idle");
  }
};

// The spawn function receives the fixture as well as the service, because the rectangles exist
// only once SetUp has run, after the table is built.
struct FormCase {
  const char* name;
  std::function<engine::GameObject*(FloatingTextUITest&, FloatingTextUI&)> spawn;
  std::string where;
};
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }
class FloatingTextUIForms : public FloatingTextUITest, public ::testing::WithParamInterface<FormCase> {};

// A first step has run inside the call: without an end override the pop-up's local z is then 0.
TEST_P(FloatingTextUIForms, EachFormPlacesLabelsAndStartsItsCopy) {
  const FormCase& c = GetParam();
  engine::GameObject* go = c.spawn(*this, *service);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(Where(go), c.where);
  EXPECT_EQ(go->transform()->rotation(), engine::Quaternion::identity());
  // The template has to be left as it was found, active and with its FloatingText disabled;
  // otherwise the request would change what later copies start from.
  EXPECT_TRUE(word->activeSelf());
  EXPECT_FALSE(word->GetComponent<FloatingText>()->enabled());
  EXPECT_EQ(Problems(), "");
}

const FormCase kFormCases[] = {
    {"WorldAtTheStartWithoutParent",
     [](auto&, auto& s) {
       return s.SpawnWorldSpaceFloatingText("+1", Vector3{10, 20, 30});
     },
     "- | (10,20,0) | +1 | running"},
    {"ScreenAtTheRootsOrigin",
     [](auto& t, auto& s) { return s.SpawnScreenSpaceFloatingText("+2", t.corner); },
     "Corner | (100,1800,0) | +2 | running"},
    {"ScreenWithoutRootUsesTheMiddleRoot",
     [](auto&, auto& s) {
       // The cast gives the null a type, so the call plainly selects the form that takes a root,
       // which then falls back to the middle one.
       return s.SpawnScreenSpaceFloatingText("+3", static_cast<engine::RectTransform*>(nullptr));
     },
     "Middle | (540,960,0) | +3 | running"},
    {"ScreenAtAStartPosition",
     [](auto& t, auto& s) {
       return s.SpawnScreenSpaceFloatingText("+4", Vector3{300, 400, 0}, t.corner);
     },
     "Corner | (300,400,0) | +4 | running"},
    {"ScreenFlightStartsAtStartPlusOffset",
     [](auto& t, auto& s) {
       // The start is (100, 100) + (10, 0) = (110, 100). The end, (500, 550), does not show yet,
       // since the step run inside the call is at u = 0.
       return s.SpawnScreenSpaceFloatingText("+5", t.corner, nullptr, Vector3{100, 100, 0}, Vector3{10, 0, 0},
                                             Vector3{0, 50, 0}, t.counter);
     },
     "Corner | (110,100,0) | +5 | running"},
};
INSTANTIATE_TEST_SUITE_P(Cases, FloatingTextUIForms, ::testing::ValuesIn(kFormCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloatingTextUITest, TheFlightsEndIsReadOnceAtTheCall) {
  engine::GameObject* go = service->SpawnScreenSpaceFloatingText("+5", corner, nullptr, Vector3{100, 100, 0},
                                                                 Vector3{}, Vector3{0, 50, 0}, counter);
  auto* popUp = go->GetComponent<FloatingText>();
  EXPECT_TRUE(popUp->ShouldOverrideEndPosition);
  // The counter's (500, 500) plus the end offset (0, 50).
  EXPECT_EQ(Vec(popUp->OverrideEndPosition), "(500,550,0)");
  // Moves the counter in mid-flight. A service that read it again would finish at (900, 150).
  counter->set_position({900.0f, 100.0f, 0.0f});
  // Four frames finish the 0.25 s flight; the fifth shows that the pop-up stays where it landed.
  StepFrames(5);
  EXPECT_EQ(Vec(go->transform()->position()), "(500,550,0)");
}

TEST_F(FloatingTextUITest, ItNeitherTracksNorDestroysWhatItCreated) {
  engine::GameObject* go = service->SpawnScreenSpaceFloatingText("+1", corner);
  // Well past the end of the run. The copy remains active at its final place, so removing it is
  // left to others, such as a listener on completion.
  StepFrames(10);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(Vec(go->transform()->localPosition()), "(0,100,0)");
}

// Switching a live object off and on to copy it would stop its routines: it is copied as it stands.
TEST_F(FloatingTextUITest, ALiveSceneObjectAsTemplateKeepsRunning) {
  engine::GameObject* live = service->SpawnScreenSpaceFloatingText("live", corner);
  Step();
  // Passes a running pop-up as the template in place of the default one.
  engine::GameObject* copy = service->SpawnScreenSpaceFloatingText("copy", corner, live);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(LabelOf(copy), "copy");
  const Vector3 before = live->transform()->localPosition();
  Step();
  // The original is then two frames into its four, so it must still be climbing. A stopped routine
  // would leave y unchanged.
  EXPECT_GT(live->transform()->localPosition().y, before.y);
  EXPECT_TRUE(copy->GetComponent<FloatingText>()->isActiveAndEnabled());
}

struct UnusableCase {
  const char* name;
  bool clearDefault;
  bool bareTemplate;
  std::string problem;
};
void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.name; }
class FloatingTextUIUnusable : public FloatingTextUITest,
                               public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(FloatingTextUIUnusable, NothingIsCreatedAndOneErrorSaysWhy) {
  const UnusableCase& c = GetParam();
  // Clearing the default removes the last fallback. The other case leaves it set, which shows that
  // an unsuitable template given by the caller is refused and not replaced by the default.
  if (c.clearDefault) service->FloatingTextWordPrefab = {};
  engine::GameObject* prefab = c.bareTemplate ? engine::CreateTemplate("Bare") : nullptr;
  EXPECT_EQ(service->SpawnWorldSpaceFloatingText("+1", Vector3{}, prefab), nullptr);
  // The default template built in SetUp carries a FloatingText too, yet zero is expected: the
  // search counts scene objects and not templates.
  EXPECT_TRUE(engine::FindObjectsOfType<FloatingText>().empty());
  EXPECT_EQ(Problems(), c.problem + "\n");
}

const UnusableCase kUnusableCases[] = {
    {"NoTemplateAtAll", true, false,
     "FloatingTextUI - no template given and FloatingTextWordPrefab is not set; SpawnWorldSpaceFloatingText "
     "skipped"},
    {"TemplateWithoutFloatingText", false, true,
     "FloatingTextUI - template Bare has no FloatingText; SpawnWorldSpaceFloatingText skipped"},
};
INSTANTIATE_TEST_SUITE_P(Cases, FloatingTextUIUnusable, ::testing::ValuesIn(kUnusableCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The test and debug components: font cycling, the social and analytics buttons, value bars,
// the ground cut of the navigation click, the priority tester, the toggle, the haptic panel,
// collider bounds and particle removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/singletons/CameraManager.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/testing/EngineTest.h"
#include "interface/devtools/TestDebugComponents.h"

namespace {

using engine::Vector3;

// Exercises small debug components one by one, each on objects built inside its own test. Most
// tests call a component's public methods directly and compare its fields, shown texts or log
// entries with a table of inputs and results. Where a component acts on start or once a frame,
// Step runs a frame first. References are mostly assigned by hand after the component is added,
// while a few components find theirs by themselves and need the target to exist beforehand.
class DebugComponentsTest : public engine::testing::EngineTest {};

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// An orthographic size of 5 shows 10 units of height, so at 192 pixels a unit the drag from x 540
// to 732 is one unit. The camera moves against the finger, so the scene seems to follow it, and
// its z stays at -5 in XY mode.
TEST_F(DebugComponentsTest, CameraPansFromThePreviousDragPositionToTheNewOne) {
  engine::GameObject* cameraObject = Make("Camera");
  cameraObject->transform()->set_position(Vector3(0, 0, -5));
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->set_orthographic(true);
  camera->set_orthographicSize(5);  // 192 pixels a unit
  Make("CameraManager")->AddComponent<CameraManager>()->Camera = camera;
  auto* pan = Make("Pan")->AddComponent<CameraDragPanController>();
  pan->_cameraTransform = cameraObject->transform();
  pan->_panMode = PanModeType::XY;
  engine::GameObject* testObject = Make("Test");
  // On an active object the tester would wake inside AddComponent, before it has its manager and
  // pan controller.
  testObject->SetActive(false);
  auto* manager = testObject->AddComponent<GameplayBehaviourInputManagerDraggable>();
  auto* test = testObject->AddComponent<TestCameraDragPanController>();
  test->_inputManager = manager;
  test->_cameraDragPanController = pan;
  testObject->SetActive(true);  // listens when it wakes
  manager->OnTouchBegan(Vector3(540, 960, 0));
  manager->OnTouchMoved(Vector3(732, 960, 0));  // one unit right: the camera one unit left
  ExpectNear(cameraObject->transform()->position(), Vector3(-1, 0, -5), "first move");
  // Measured from the press, this move would count the first unit again and end at (-2, -1, -5).
  manager->OnTouchMoved(Vector3(732, 1152, 0));  // from the previous position, not the press
  ExpectNear(cameraObject->transform()->position(), Vector3(-1, -1, -5), "second move");
}

TEST_F(DebugComponentsTest, FontCyclingWrapsBothWays) {
  auto* font = Make("Font")->AddComponent<TestChangeGlyphonUIFont>();
  font->Text = Make("Text")->AddComponent<engine::RichText>();
  std::vector<engine::FontAsset*> fonts;
  for (const char* name : {"A", "B", "C"}) {
    fonts.push_back(engine::CreateAsset<engine::FontAsset>(name));
    font->FontAssetList.emplace_back(fonts.back());
  }
  // Starting from index 0 of three fonts, the first step back wraps to 2 and the fourth step goes
  // forward from 2 to 0.
  const struct {
    bool next;
    int index;
  } steps[] = {{false, 2}, {false, 1}, {true, 2}, {true, 0}, {true, 1}};
  for (const auto& s : steps) {
    s.next ? font->NextFont() : font->PrevFont();
    EXPECT_EQ(font->CurrentFontIndex, s.index);
    EXPECT_EQ(font->Text->font(), fonts[static_cast<std::size_t>(s.index)]);
  }
  EXPECT_EQ(Problems(), "");
}

// With no fonts there is no index to wrap to, and a remainder by the list's size would divide by
// zero. Each call must warn once, log nothing else and leave the index at 0.
TEST_F(DebugComponentsTest, FontCyclingWithAnEmptyListWarnsAndDoesNothing) {
  auto* font = Make("Font")->AddComponent<TestChangeGlyphonUIFont>();
  font->Text = Make("Text")->AddComponent<engine::RichText>();
  font->PrevFont();
  font->NextFont();
  EXPECT_EQ(font->CurrentFontIndex, 0);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 2u);
  EXPECT_EQ(log->entries().size(), 2u);
}

TEST_F(DebugComponentsTest, SocialAndAnalyticsButtons) {
  auto* social = Make("Social")->AddComponent<TestFacebookEvents>();
  social->LevelText = Make("Level")->AddComponent<engine::Text>();
  auto* analytics = Make("Analytics")->AddComponent<TestGameAnalyticsEvents>();
  analytics->LevelSlider = Make("Slider")->AddComponent<engine::Slider>();
  // The slider value is rounded to the nearest whole level, with halves going to the even one: 2.5
  // gives 2, but 3.5 gives 4.
  const struct {
    float value;
    const char* text;
  } levels[] = {{3.4f, "3"}, {3.6f, "4"}, {2.5f, "2"}, {3.5f, "4"}, {-1.2f, "-1"}};
  for (const auto& l : levels) {
    social->ChangeLevel(l.value);
    EXPECT_EQ(social->LevelText->text(), l.text) << l.value;
  }
  social->LogAchievedLevel();
  social->LogAchievedLevelEvent(1, "1");
  EXPECT_EQ(Problems(), "");
  social->LogTutorialCompleted();
  analytics->LogLevelFail();
  // Each of these two calls reports the symbol it lacks, in call order, while the level calls
  // above report nothing.
  EXPECT_EQ(Problems(), "QLF_FB not added to debug symbols\nQLF_GA not added to debug symbols\n");
}

TEST_F(DebugComponentsTest, BarTestersTurnNegativeValuesPositiveInTheNextFrame) {
  auto* multiple = Make("Multiple")->AddComponent<TestMultipleValueUIBar>();
  multiple->ValueList = {-1.0f, 2.0f, -0.5f, 0.0f};
  auto* triple = Make("Triple")->AddComponent<TestTripleValueUIBar>();
  EXPECT_EQ(triple->TestValues, Vector3(1, 1, 1));
  triple->TestValues = Vector3(-1, 2, -3);
  // The sign is only changed when a frame runs. Positive values and zero pass through as they are.
  Step();
  EXPECT_EQ(multiple->ValueList, (std::vector<float>{1.0f, 2.0f, 0.5f, 0.0f}));
  EXPECT_EQ(triple->TestValues, Vector3(1, 2, 3));
  // A second negative value, set after the first frame, shows that the check is repeated and not
  // done once at the start.
  multiple->ValueList[1] = -4.0f;
  Step();
  EXPECT_EQ(multiple->ValueList[1], 4.0f);
}

TEST_F(DebugComponentsTest, NavigationClickCutsTheRayWithTheGround) {
  // The ground is the plane y = 0. From below, (1, -4, 0) needs four steps of (1, 1, 0) to reach
  // it, which gives (5, 0, 0). A ray that starts on the ground and leaves the plane hits at its
  // origin. A direction without a y part never counts as a hit, even when the ray lies in the
  // plane.
  const struct {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    bool hits;
    Vector3 point;
  } cases[] = {
      {"straight down", {2, 10, 3}, {0, -1, 0}, true, {2, 0, 3}},
      {"slanted", {0, 10, -10}, {0, -1, 1}, true, {0, 0, 0}},
      {"from below", {1, -4, 0}, {1, 1, 0}, true, {5, 0, 0}},
      {"on the ground", {3, 0, 3}, {0, -1, 1}, true, {3, 0, 3}},
      {"parallel", {0, 5, 0}, {0, 0, 1}, false, {}},
      {"parallel on the ground", {0, 0, 0}, {1, 0, 0}, false, {}},
  };
  for (const auto& c : cases) {
    // The starting value is one that no case expects as a hit, so the check below can tell that a
    // miss leaves the output argument untouched.
    Vector3 point(9, 9, 9);
    EXPECT_EQ(TestNavMeshSurfaceTargeting::CutWithGround(engine::Ray(c.origin, c.direction), point), c.hits)
        << c.name;
    ExpectNear(point, c.hits ? c.point : Vector3(9, 9, 9), c.name);
  }
}

TEST_F(DebugComponentsTest, PriorityTesterLogsEachChange) {
  auto* tester = Make("Priority")->AddComponent<TestPriorityProperty>();
  Step();
  // The first frame reports the starting value although nothing has changed yet. The log is
  // cleared afterwards so that the exact lists below hold only the later changes.
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "Value Changed => False"));
  log->Clear();
  tester->TestValue = true;
  tester->AddPriority();
  // Adding takes effect at once, without a frame. Priorities and Values are parallel lists, so the
  // entry at index 0 means priority 1 with the value true.
  EXPECT_TRUE(tester->CurrentValue);
  EXPECT_EQ(tester->Priorities, std::vector<int>{1});
  EXPECT_EQ(tester->Values, std::vector<bool>{true});
  EXPECT_EQ(log->Texts(engine::LogLevel::Info), std::vector<std::string>{"Value Changed => True"});
  tester->RemovePriority();
  // With the last entry gone the value falls back to false, and that counts as a change to be
  // logged.
  EXPECT_FALSE(tester->CurrentValue);
  EXPECT_TRUE(tester->Priorities.empty());
  EXPECT_EQ(log->Texts(engine::LogLevel::Info),
            (std::vector<std::string>{"Value Changed => True", "Value Changed => False"}));
}

TEST_F(DebugComponentsTest, ToggleViewTakesItsToggleAndFlipsIt) {
  engine::GameObject* go = Make("Toggle");
  auto* toggle = go->AddComponent<engine::Toggle>();
  auto* view = go->AddComponent<TestToggleView>();
  // The view picks up the toggle on its own object when it is added, so the toggle has to be there
  // first.
  ASSERT_EQ(view->Toggle.get(), toggle);
  const bool before = toggle->isOn();
  view->Switch();
  EXPECT_EQ(toggle->isOn(), !before);
  view->Switch();
  EXPECT_EQ(toggle->isOn(), before);
}

TEST_F(DebugComponentsTest, HapticPanelShowsPresetNamesAndDelay) {
  auto* panel = Make("Haptics")->AddComponent<TestVibrationManagerUI>();
  panel->ModeText = Make("Mode")->AddComponent<engine::Text>();
  panel->ModeDelayText = Make("Delay")->AddComponent<engine::Text>();
  auto* modeSlider = Make("ModeSlider")->AddComponent<engine::Slider>();
  modeSlider->set_maxValue(9);
  // The value is set silently, and after the maximum is raised so that 6 lies within the slider's
  // range. The panel can therefore learn of it only by reading the slider when it starts.
  modeSlider->SetValueWithoutNotify(6);
  panel->ModeSlider = modeSlider;
  auto* delaySlider = Make("DelaySlider")->AddComponent<engine::Slider>();
  delaySlider->set_maxValue(2);
  delaySlider->SetValueWithoutNotify(0.5f);
  panel->ModeDelaySlider = delaySlider;
  // Before its first frame the panel still has its default mode, whatever the sliders say.
  EXPECT_EQ(panel->Mode, engine::HapticPreset::LightImpact);
  Step();  // applies both sliders' values when it starts
  EXPECT_EQ(panel->ModeText->text(), "HeavyImpact");
  EXPECT_EQ(panel->ModeDelayText->text(), "0.50");
  // Values are rounded to a preset number with halves to even, so 4.5 stays at 4 (LightImpact) and
  // 5.5 becomes 6 (HeavyImpact). Numbers outside 0 to 9 are clamped: -3 gives Selection and 12.7
  // gives None.
  const struct {
    float value;
    const char* name;
  } modes[] = {{0, "Selection"},      {1, "Success"},        {2, "Warning"},        {3, "Failure"},
               {4.4f, "LightImpact"}, {4.5f, "LightImpact"}, {5.5f, "HeavyImpact"}, {7, "RigidImpact"},
               {8, "SoftImpact"},     {9, "None"},           {-3, "Selection"},     {12.7f, "None"}};
  for (const auto& m : modes) {
    panel->OnModeChanged(m.value);
    EXPECT_EQ(panel->ModeText->text(), m.name) << m.value;
    EXPECT_GE(static_cast<int>(panel->Mode), 0);
    EXPECT_LE(static_cast<int>(panel->Mode), 9);
  }
  // Unlike the silent setter above, this one notifies, so it shows that the panel listens to both
  // sliders after its start.
  modeSlider->set_value(2);
  EXPECT_EQ(panel->ModeText->text(), "Warning");
  delaySlider->set_value(1.234f);
  EXPECT_EQ(panel->ModeDelayText->text(), "1.23");
  EXPECT_EQ(Problems(), "");
}

TEST_F(DebugComponentsTest, TransformBoundsTurnsTheExtentsWithTheRotation) {
  engine::GameObject* go = Make("Box");
  const engine::Bounds box(Vector3(1, 2, 3), Vector3(2, 4, 6));  // extents 1, 2, 3
  // The result is the axis-aligned box around the turned extents, found by adding the absolute
  // parts of each turned axis. At 45 degrees about y, x extent 1 and z extent 3 each contribute
  // 0.7071 of their length to both axes: 0.7071 + 2.1213 = 2.8284. Without absolute values, one
  // axis would come out as 1.4142.
  const struct {
    const char* name;
    Vector3 euler;
    Vector3 extents;
  } cases[] = {{"none", {0, 0, 0}, {1, 2, 3}},
               {"90 about y", {0, 90, 0}, {3, 2, 1}},
               {"90 about x", {90, 0, 0}, {1, 3, 2}},
               {"90 about z", {0, 0, 90}, {2, 1, 3}},
               {"45 about y", {0, 45, 0}, {2.828427f, 2, 2.828427f}}};
  for (const auto& c : cases) {
    go->transform()->set_eulerAngles(c.euler);
    go->transform()->set_localScale(Vector3(2, 2, 2));  // directions ignore scale
    const engine::Bounds out = DebugTestColliderBounds::TransformBounds(go->transform(), box);
    // Only the extents turn. The centre (1, 2, 3) is passed through, even under rotation.
    ExpectNear(out.center, box.center, c.name);
    ExpectNear(out.extents, c.extents, c.name);
  }
}

TEST_F(DebugComponentsTest, ColliderBoundsTakesTheChildsColliderAndRecalculates) {
  engine::GameObject* root = Make("Root");
  engine::GameObject* child = Make("Child", root->transform());
  auto* collider = child->AddComponent<engine::BoxCollider>();
  collider->set_size(Vector3(2, 4, 6));
  auto* debug = root->AddComponent<DebugTestColliderBounds>();
  // The collider is found on a child at the moment the component is added, so the child must
  // already have it.
  ASSERT_EQ(debug->_collider.get(), collider);
  root->transform()->set_eulerAngles(Vector3(0, 90, 0));
  // The rotation was set after the component was added, so the bounds have to be read from the
  // collider again here.
  debug->Recalculate();
  ExpectNear(debug->_rawBounds.extents, collider->bounds().extents, "raw");
  ExpectNear(debug->_transformedBounds.center, collider->bounds().center, "centre");
}

TEST_F(DebugComponentsTest, ParticlesStrictlyInsideTheRadiusLoseTheirLifetime) {
  engine::GameObject* go = Make("Particles");
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  // No particle may be emitted by the system itself, or the seeded five would not be the only
  // ones.
  ps->main().playOnAwake = false;
  ps->main().maxParticles = 8;
  auto* killer = go->AddComponent<DebugTestKillParticlesInProximityController>();
  killer->PS = ps;
  killer->TargetTransform = Make("Target")->transform();
  Step();
  // The buffer is sized by maxParticles and not by the number of live particles, which is zero
  // here.
  EXPECT_EQ(killer->_particles.size(), 8u);
  // The radius is 3 and the comparison is strict: 2.999 loses its lifetime, while exactly 3 keeps
  // it.
  const float distances[] = {0.0f, 2.999f, 3.0f, 3.001f, 10.0f};
  const float expected[] = {0.0f, 0.0f, 5.0f, 5.0f, 5.0f};
  std::vector<engine::Particle> seeded(5);
  for (std::size_t i = 0; i < seeded.size(); ++i) {
    seeded[i].position = Vector3(0, distances[i], 0);
    seeded[i].startLifetime = 5.0f;
    seeded[i].remainingLifetime = 5.0f;
  }
  ps->SetParticles(seeded);
  // Update is called directly, so no frame passes between seeding and reading in which the
  // particle system could age the particles itself.
  killer->Update();
  // The count stays at five. Writing back all eight buffer slots would add particles, and those
  // that lost their lifetime are still listed at this point.
  ASSERT_EQ(ps->particles().size(), 5u);
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_EQ(ps->particles()[i].startLifetime, expected[i]) << "at distance " << distances[i];
}

}  // namespace

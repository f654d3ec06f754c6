// Camera conversions between world, screen and viewport space, projections, and the
// main-camera search.
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Screen.h"
#include "engine/math/tests/MathPrinters.h"
#include "engine/object/Destroy.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Camera;
using engine::Vector3;

// Checks a camera's conversions, rays, matrices and frustum planes against values worked out by
// hand, then the searches for the main camera and for all cameras. The expected numbers rest on
// the 1080 x 1920 screen set in the constructor; the resolution is global state, so the destructor
// resets it for later tests. The search tests change cameras directly or through CameraSwitcher,
// which does so inside a frame run by Step.
class CameraTest : public engine::testing::EngineTest {
 protected:
  CameraTest() { engine::Screen::SetResolution(1080, 1920); }
  ~CameraTest() override { engine::Screen::ResetForTest(); }

  // The rotation is left alone, so the camera looks along +z. The order of calls is the creation
  // order, which the search tests depend on.
  Camera* MakeCamera(bool orthographic, const Vector3& position) {
    auto* go = Make("Camera");
    go->transform()->set_position(position);
    auto* cam = go->AddComponent<Camera>();
    cam->set_orthographic(orthographic);
    return cam;
  }
};

// Each row is read both ways, so screen.z has to match the distance between the world point and
// the camera along its forward axis.
struct ConversionCase {
  const char* name;
  Vector3 screen;  // z: distance in front of the camera
  Vector3 world;
};

// Orthographic, size 5, at z = −10 looking along +z, on 1080 × 1920: half-height 5, half-width 5 × 0.5625.
const ConversionCase kOrthographic[] = {
    {"centre", {540, 960, 10}, {0, 0, 0}},
    {"bottom left", {0, 0, 10}, {-2.8125f, -5, 0}},
    {"top right", {1080, 1920, 10}, {2.8125f, 5, 0}},
    {"quarter", {810, 480, 10}, {1.40625f, -2.5f, 0}},
    {"near the camera", {540, 1920, 0.3f}, {0, 5, -9.7f}},
};

TEST_F(CameraTest, OrthographicSize5ConvertsBothWays) {
  Camera* cam = MakeCamera(true, Vector3(0, 0, -10));
  cam->set_orthographicSize(5);
  EXPECT_FLOAT_EQ(cam->aspect(), 0.5625f);
  // For the quarter row, x 810 is 270 pixels right of centre, half of 540, giving 2.8125 / 2 =
  // 1.40625; y 480 is halfway down from the centre, giving -2.5.
  for (const auto& c : kOrthographic) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(engine::Near(cam->ScreenToWorldPoint(c.screen), c.world, 1e-3f));
    // The tolerance is wider than for world points because these are pixels, with values up to
    // 1920.
    EXPECT_TRUE(engine::Near(cam->WorldToScreenPoint(c.world), c.screen, 1e-2f));
  }
}

TEST_F(CameraTest, OrthographicRaysAreParallelToForward) {
  Camera* cam = MakeCamera(true, Vector3(0, 0, -10));
  engine::Ray ray = cam->ScreenPointToRay(Vector3(0, 0, 0));
  EXPECT_TRUE(engine::Near(ray.direction(), Vector3(0, 0, 1)));
  // The ray starts on the near plane, 0.3 in front of the camera at -10, although the z passed in
  // is 0. The -5 also shows that the orthographic size is 5 without being set.
  EXPECT_TRUE(engine::Near(ray.origin(), Vector3(-2.8125f, -5, -9.7f), 1e-3f));
}

// Perspective, field of view 60, at z = −10 looking along +z: at distance 10 the half-height is 10 tan 30°.
TEST_F(CameraTest, PerspectiveAtMinus10ConvertsBothWays) {
  Camera* cam = MakeCamera(false, Vector3(0, 0, -10));
  // h is about 5.77 and w about 3.25. At distance 20 both double, so the right edge in the last
  // row lies near x 6.5 at world z -10 + 20 = 10.
  const float h = 10.0f * std::tan(30.0f * engine::Mathf::Deg2Rad), w = h * 0.5625f;
  const ConversionCase cases[] = {
      {"centre", {540, 960, 10}, {0, 0, 0}},
      {"top centre", {540, 1920, 10}, {0, h, 0}},
      {"bottom left", {0, 0, 10}, {-w, -h, 0}},
      {"right edge, twice as far", {1080, 960, 20}, {2 * w, 0, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(engine::Near(cam->ScreenToWorldPoint(c.screen), c.world, 1e-3f));
    EXPECT_TRUE(engine::Near(cam->WorldToScreenPoint(c.world), c.screen, 1e-2f));
  }
}

TEST_F(CameraTest, ScreenCentreRayMeetsZZeroStraightAhead) {
  Camera* cam = MakeCamera(false, Vector3(0, 0, -10));
  engine::Ray ray = cam->ScreenPointToRay(Vector3(540, 960, 0));
  EXPECT_TRUE(engine::Near(ray.direction(), Vector3(0, 0, 1)));
  // The plane passes through the origin with its normal facing the camera; Raycast fills enter
  // with the distance along the ray.
  engine::Plane ground(Vector3(0, 0, -1), Vector3(0, 0, 0));
  float enter = 0;
  ASSERT_TRUE(ground.Raycast(ray, enter));
  EXPECT_TRUE(engine::Near(ray.GetPoint(enter), Vector3(0, 0, 0), 1e-4f));
  // An off-centre ray meets z = 0 where ScreenToWorldPoint at depth 10 puts that pixel.
  engine::Ray corner = cam->ScreenPointToRay(Vector3(100, 1800, 0));
  ASSERT_TRUE(ground.Raycast(corner, enter));
  // Enter is more than 10 here, since a slanted ray travels further to reach a depth of 10.
  // ScreenToWorldPoint measures depth along the forward axis, yet both end at the same point.
  EXPECT_TRUE(engine::Near(corner.GetPoint(enter), cam->ScreenToWorldPoint(Vector3(100, 1800, 10)), 1e-3f));
}

TEST_F(CameraTest, ViewportFollowsTheCameraRect) {
  Camera* cam = MakeCamera(true, Vector3(0, 0, -10));
  // The camera takes the right half of the screen: it starts at pixel 540 and is 540 wide.
  cam->set_rect(engine::Rect(0.5f, 0, 0.5f, 1));
  EXPECT_EQ(cam->pixelWidth(), 540);
  // The aspect comes from the camera's own rectangle, not from the whole screen.
  EXPECT_FLOAT_EQ(cam->aspect(), 540.0f / 1920.0f);
  // Viewport (0, 0) is the rectangle's bottom left corner, hence x 540; z passes through
  // unchanged.
  EXPECT_TRUE(engine::Near(cam->ViewportToScreenPoint(Vector3(0, 0, 1)), Vector3(540, 0, 1)));
  EXPECT_TRUE(engine::Near(cam->ViewportToWorldPoint(Vector3(0.5f, 0.5f, 10)), Vector3(0, 0, 0)));
  // World y 5 is the top edge at half-height 5, so viewport y is 1, and z is the distance of 10.
  EXPECT_TRUE(engine::Near(cam->WorldToViewportPoint(Vector3(0, 5, 0)), Vector3(0.5f, 1, 10), 1e-4f));
  // A set aspect overrides the computed one until ResetAspect.
  cam->set_aspect(2);
  EXPECT_FLOAT_EQ(cam->aspect(), 2);
  cam->ResetAspect();
  EXPECT_FLOAT_EQ(cam->aspect(), 540.0f / 1920.0f);
}

TEST_F(CameraTest, AspectFollowsTheScreenAtEachCall) {
  Camera* cam = MakeCamera(false, Vector3());
  // The resolution changes after the camera is made, so an aspect stored at creation would still
  // read 0.5625.
  engine::Screen::SetResolution(1920, 1080);
  EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080.0f);
}

TEST_F(CameraTest, MatricesAgreeWithTheConversions) {
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    Camera* cam = MakeCamera(ortho, Vector3(1, 2, -10));
    // Turning about two axes brings out errors in rotation order or sign that a camera facing
    // straight along z would hide.
    cam->transform()->set_eulerAngles(Vector3(10, 20, 0));
    Vector3 world(0.5f, -1, 3);
    Vector3 view = cam->worldToCameraMatrix().MultiplyPoint(world);
    Vector3 ndc = cam->projectionMatrix().MultiplyPoint(view);
    Vector3 screen = cam->WorldToScreenPoint(world);
    // Projected coordinates run from -1 to 1, so (ndc + 1) / 2 times the size gives pixels: 0
    // lands on 540.
    EXPECT_NEAR((ndc.x + 1) * 0.5f * 1080, screen.x, 0.05f);
    EXPECT_NEAR((ndc.y + 1) * 0.5f * 1920, screen.y, 0.05f);
    EXPECT_NEAR(-view.z, screen.z, 1e-4f);  // camera space looks along −z
    EXPECT_TRUE(engine::Near(cam->ScreenToWorldPoint(screen), world, 1e-3f));
    engine::DestroyImmediate(cam->gameObject());
  }
}

TEST_F(CameraTest, FrustumPlanesFaceInward) {
  Camera* cam = MakeCamera(false, Vector3(0, 0, -10));
  for (const engine::Plane& p : cam->frustumPlanes()) {
    EXPECT_TRUE(p.GetSide(Vector3(0, 0, 0)));  // straight ahead, inside
  }
  int outside = 0;
  // Counts the planes that reject the point. The side planes meet at the camera, so a point 10
  // behind it is outside all four as well as the near plane.
  for (const engine::Plane& p : cam->frustumPlanes()) outside += p.GetSide(Vector3(0, 0, -20)) ? 0 : 1;
  EXPECT_EQ(outside, 5);  // behind the apex: every plane but the far one rejects it
  outside = 0;
  // This point is on the camera's axis, so the sides and the near plane accept it.
  for (const engine::Plane& p : cam->frustumPlanes()) outside += p.GetSide(Vector3(0, 0, 2000)) ? 0 : 1;
  EXPECT_EQ(outside, 1);  // beyond the far plane
}

TEST_F(CameraTest, FieldOfViewIsKeptInRange) {
  Camera* cam = MakeCamera(false, Vector3());
  cam->set_fieldOfView(500);
  // Out-of-range values are clamped rather than refused: 500 becomes 179 and -3 becomes 0.00001.
  EXPECT_FLOAT_EQ(cam->fieldOfView(), 179);
  cam->set_fieldOfView(-3);
  EXPECT_FLOAT_EQ(cam->fieldOfView(), 1e-5f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraSearchedEachTime) {
  // With no camera at all the search gives null.
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* untagged = MakeCamera(false, Vector3());
  Camera* a = MakeCamera(false, Vector3());
  Camera* b = MakeCamera(false, Vector3());
  a->gameObject()->set_tag("MainCamera");
  b->gameObject()->set_tag("MainCamera");
  // The untagged camera was created first but is passed over.
  EXPECT_EQ(Camera::main(), a);
  a->set_enabled(false);
  EXPECT_EQ(Camera::main(), b);
  // An inactive object hides its camera just as a disabled component does.
  b->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  a->set_enabled(true);
  EXPECT_EQ(Camera::main(), a);
  engine::DestroyImmediate(a->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
  untagged->set_depth(5);
  // Only the untagged camera is left: a is destroyed and b's object is inactive.
  EXPECT_EQ(Camera::allCamerasCount(), 1);
}

TEST_F(CameraTest, AllCamerasAreEnabledOnesByDepth) {
  Camera* a = MakeCamera(false, Vector3());
  Camera* b = MakeCamera(false, Vector3());
  Camera* c = MakeCamera(false, Vector3());
  a->set_depth(2);
  b->set_depth(-1);
  c->set_enabled(false);
  // Lower depth comes first, against the creation order, and the disabled c is left out.
  std::vector<Camera*> expected{b, a};
  EXPECT_EQ(Camera::allCameras(), expected);
}

// Changes one camera set makes in the middle of a frame: the others' queries see them at once, in search
// order (creation order at equal depth, whatever order the cameras were switched on in).
class CameraSwitcher : public engine::Behaviour {
 public:
  std::vector<Camera*> switchOff, switchOn, destroy;
  std::vector<engine::GameObject*> activate;
  std::vector<Camera*> seenInUpdate, seenInLateUpdate;
  void Update() override {
    for (Camera* c : switchOff) c->set_enabled(false);
    for (Camera* c : switchOn) c->set_enabled(true);
    for (engine::GameObject* go : activate) go->SetActive(true);
    for (Camera* c : destroy) engine::Destroy(c->gameObject());
    // The query runs after the changes above, in the same Update, so a list refreshed only between
    // frames would show here.
    seenInUpdate = Camera::allCameras();
  }
  void LateUpdate() override { seenInLateUpdate = Camera::allCameras(); }
};

TEST_F(CameraTest, AllCamerasFollowCamerasSwitchedDuringAFrameInSearchOrder) {
  Camera* a = MakeCamera(false, Vector3());
  Camera* b = MakeCamera(false, Vector3());
  Camera* c = MakeCamera(false, Vector3());
  Camera* d = MakeCamera(false, Vector3());
  d->gameObject()->SetActive(false);
  // c is off by its component and d by its object, so the frame switches a camera on in each way.
  // e is created last but leads by its depth of -1.
  c->set_enabled(false);
  Camera* e = MakeCamera(false, Vector3());
  e->set_depth(-1);
  auto* switcher = Make("switcher")->AddComponent<CameraSwitcher>();
  switcher->switchOff = {b};
  switcher->switchOn = {c};
  switcher->activate = {d->gameObject()};
  switcher->destroy = {a};
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{e, a, b}));
  Step();
  // A camera whose destruction is pending stays until the frame's end.
  EXPECT_EQ(switcher->seenInUpdate, (std::vector<Camera*>{e, a, c, d}));
  EXPECT_EQ(switcher->seenInLateUpdate, (std::vector<Camera*>{e, a, c, d}));
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{e, c, d}));
  // The lists hold plain pointers, so c must leave switchOn before it is destroyed below, or the
  // next Update would call into a dead camera.
  switcher->switchOff.clear();
  switcher->switchOn.clear();
  switcher->activate.clear();
  switcher->destroy = {e};
  // This destroys the camera component itself rather than its game object.
  engine::DestroyImmediate(c);
  Step();
  // e is pending destruction and still seen in Update; once the frame ends only d is left.
  EXPECT_EQ(switcher->seenInUpdate, (std::vector<Camera*>{e, d}));
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{d}));
}

}  // namespace

// The drawn-on object painter: its target across start, disable and enable, the tool tint and the
// stop of a drawing.
#include "levels/painting/DrawOnCylinder.h"

#include <gtest/gtest.h>

#include "core/singletons/CameraManager.h"
#include "engine/input/Screen.h"
#include "engine/object/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderStats.h"
#include "levels/painting/tests/PaintingTest.h"

namespace {

// Checks DrawOnCylinder through its target, materials and flags rather than on screen. Drawer
// builds one with a small target that clears to green and separate display and tool materials; the
// tests that need a started drawer then call Step. Only the pointer test gives it a paint
// material, one that records its runs, together with a camera and a surface to hit.
class DrawOnCylinderTest : public PaintingTest {
 protected:
  DrawOnCylinder* Drawer() {
    auto* d = Make("Cylinder")->AddComponent<DrawOnCylinder>();
    d->Resolution = 8;
    d->RTMeshMaterial = engine::Material::Create(nullptr, "Display");
    d->ToolMaterial = engine::Material::Create(nullptr, "Tool");
    d->ClearColor = engine::Color(0, 1, 0, 1);
    return d;
  }
};

TEST_F(DrawOnCylinderTest, AReEnabledDrawerGetsANewClearedShownTarget) {
  DrawOnCylinder* d = Drawer();
  Step();
  ASSERT_TRUE(d->RT);
  EXPECT_EQ(d->RTMeshMaterial->mainTexture(), d->RT.get());
  EXPECT_EQ(d->RT->texels()[0], engine::Color32(0, 255, 0, 255));
  // Counted while the target exists, so the drop by one below can be pinned on its release.
  const int live = engine::RenderStats::Current().renderTextures;
  d->set_enabled(false);
  EXPECT_FALSE(d->RT);
  EXPECT_EQ(engine::RenderStats::Current().renderTextures, live - 1) << "the target was freed";
  d->set_enabled(true);
  // There is no Step in between: enabling must have made the target by itself.
  ASSERT_TRUE(d->RT);
  EXPECT_EQ(d->RTMeshMaterial->mainTexture(), d->RT.get());
  EXPECT_EQ(d->RT->texels()[63], engine::Color32(0, 255, 0, 255));
}

TEST_F(DrawOnCylinderTest, PaintColourTintsTheToolAtHalfAndStoppingEndsTheDrawing) {
  DrawOnCylinder* d = Drawer();
  engine::GameObject* tool = Make("Tool");
  d->ToolObject = tool;
  Step();
  d->SetPaintColor(engine::Color(1, 0.5f, 0, 1));
  EXPECT_EQ(d->PaintColor, engine::Color(1, 0.5f, 0, 1));
  // Each channel is halved, alpha included: (1, 0.5, 0, 1) becomes (0.5, 0.25, 0, 0.5).
  EXPECT_EQ(d->ToolMaterial->GetColor("_TintColor"), engine::Color(0.5f, 0.25f, 0, 0.5f));
  // Set by hand, so the stop can be checked without a camera or pointer.
  d->DidStartToDraw = true;
  d->SetCanPaint(false);
  EXPECT_FALSE(d->CanPaint);
  EXPECT_FALSE(d->DidStartToDraw);
  EXPECT_FALSE(tool->activeSelf());
}

// With no saturation the hue has no influence, so the expected grey holds whatever hue the drawer
// is at; the 0.2 alpha must come out as 1.
TEST_F(DrawOnCylinderTest, HueColourKeepsSaturationAndValueWithFullAlpha) {
  DrawOnCylinder* d = Drawer();
  d->UseHueColor = true;
  d->HueColorSatVal = engine::Color(0.5f, 0.5f, 0.5f, 0.2f);  // saturation 0: a grey of value 0.5
  const engine::Color c = d->CurrentPaintColor();
  EXPECT_NEAR(c.r, 0.5f, 1e-5f);
  EXPECT_NEAR(c.g, 0.5f, 1e-5f);
  EXPECT_EQ(c.a, 1.0f);
  d->UseHueColor = false;
  EXPECT_EQ(d->CurrentPaintColor(), d->PaintColor);
}

TEST_F(DrawOnCylinderTest, HeldPointerPaintsAtTheHitTextureCoordinateAndAnnouncesEachDrawingOnce) {
  engine::Screen::SetResolution(100, 100);
  engine::GameObject* camGo = Make("Camera");
  camGo->transform()->set_position(engine::Vector3(0, 0, -10));
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->set_orthographic(true);
  auto* manager = Make("Cameras")->AddComponent<CameraManager>();
  manager->Camera = cam;
  // A 4 × 4 quad facing the camera, uv (0, 0) at its lower left.
  engine::Mesh* quad = engine::Mesh::Create("Quad");
  quad->set_vertices({{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}});
  quad->set_uv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  quad->set_triangles({0, 2, 1, 0, 3, 2});
  Make("Surface")->AddComponent<engine::MeshCollider>()->set_sharedMesh(quad);
  DrawOnCylinder* d = Drawer();
  d->RTMaterial = RecordingMaterial();
  struct Counter {
    int n = 0;
    void Hit() { ++n; }
  } started;
  d->OnDidStartToDraw.AddListener(&started, &Counter::Hit);
  Step();
  // This is the centre of the 100 × 100 screen: the ray meets the quad at (0, 0, 0), halfway along
  // both edges, hence uv (0.5, 0.5). No release is sent, so the button stays down through the
  // later steps.
  input().MousePressAt(input().Now() + 1, 0, engine::Vector2(50, 50));
  Step();
  Step();
  ASSERT_EQ(runs.size(), 2u) << "one paint per frame while held";
  EXPECT_NE(runs[0].properties.find("_BrushScale=1 "), std::string::npos) << runs[0].properties;
  EXPECT_NE(runs[0].properties.find("_PaintUV=(0.5,0.5,1,0) _RepeatY=0"), std::string::npos)
      << runs[0].properties;
  EXPECT_EQ(started.n, 1);
  d->SetCanPaint(false);
  Step();
  EXPECT_EQ(runs.size(), 2u);
  d->SetCanPaint(true);
  // The button is still held, so permission alone is enough to begin a second drawing.
  Step();
  EXPECT_EQ(started.n, 2) << "a new drawing after the stop";
}

}  // namespace

// The drawn-on object painter: its target across start, disable and enable, the tool tint and the
// stop of a drawing.
#include "levels/painting/DrawOnCylinder.h"

#include <gtest/gtest.h>

#include "engine/render/RenderStats.h"
#include "levels/painting/tests/PaintingTest.h"

namespace {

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
  const int live = engine::RenderStats::Current().renderTextures;
  d->set_enabled(false);
  EXPECT_FALSE(d->RT);
  EXPECT_EQ(engine::RenderStats::Current().renderTextures, live - 1) << "the target was freed";
  d->set_enabled(true);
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
  EXPECT_EQ(d->ToolMaterial->GetColor("_TintColor"), engine::Color(0.5f, 0.25f, 0, 0.5f));
  d->DidStartToDraw = true;
  d->SetCanPaint(false);
  EXPECT_FALSE(d->CanPaint);
  EXPECT_FALSE(d->DidStartToDraw);
  EXPECT_FALSE(tool->activeSelf());
}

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

}  // namespace

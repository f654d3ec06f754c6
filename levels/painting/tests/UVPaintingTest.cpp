// The painter and its input sources: the properties and order of each paint, temporaries, world to
// texture mapping, the interval, brush overrides, edge wrapping with the stamping program, the
// target after disable and enable, and the material pool.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Screen.h"
#include "engine/math/Vector4.h"
#include "engine/object/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderStats.h"
#include "levels/painting/MaterialPoolController.h"
#include "levels/painting/UVPaintingInputControllers.h"
#include "levels/painting/tests/PaintingTest.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Paints are checked in two ways: a recording material lists the properties each paint set, and
// the stamping program leaves texels that can be compared as a picture. A paint starts on the
// painter itself, or from a world position, a trigger or a pointer that is first turned into a
// texture coordinate. An entry in `runs` is the proof that a paint took place, so tests count its
// entries or empty it between cases. The tests at the end cover the material pool, which lends out
// copies of a material and takes them back.
class UVPaintingTest : public PaintingTest {
 protected:
  // A world-space painter over a 4 × 4 box on a surface at (10, 0, 0), tracking `walker`.
  WorldSpaceUVPaintingController* WorldPainter(UVPaintingController* painter) {
    engine::GameObject* surface = Make("Surface");
    surface->transform()->set_position(Vector3(10, 0, 0));
    // No target is set here, so a test that wants the surface to follow an object has to set one
    // itself.
    auto* w = surface->AddComponent<WorldSpaceUVPaintingController>();
    w->MyTransform = surface->transform();
    w->PaintingController = painter;
    // A height of 0 is allowed because only x and z are mapped to the texture.
    w->Size = Vector3(4, 0, 4);
    return w;
  }
};

TEST_F(UVPaintingTest, APaintSetsEveryPropertyThenBlitsThroughTheMaterialAndCopiesBack) {
  UVPaintingController* p = Painter(RecordingMaterial());
  p->WrapUVY = false;
  p->PaintOnWholeX = true;
  p->BrushUVSizeX = 0.25f;
  // Clearing does not go through the paint material, so it adds nothing to `runs`.
  p->ClearTexture();
  // A v below 0 reaches the program as it is; neither wrapping nor clamping is done beforehand.
  p->PaintOnUV(Vector2(0.5f, -0.25f));
  ASSERT_EQ(runs.size(), 1u) << "one run through the paint material; the copy back is plain";
  // The paint goes from the target into a temporary and is then copied back, since a texture
  // cannot be read and written in the same blit.
  EXPECT_EQ(runs[0].source, p->RT.get()) << "the first blit reads the paint target";
  EXPECT_EQ(runs[0].width, 8);
  EXPECT_EQ(runs[0].height, 8);
  // The last two parts of _PaintUV carry the wrap switches for x and y, here 1 and 0. _RepeatX
  // follows PaintOnWholeX, and _BrushScaleY keeps its default because only the x size was changed.
  EXPECT_EQ(runs[0].properties,
            "_Brush='Brush' _BrushScaleX=0.25 _BrushScaleY=0.2 _MainTex='PaintTarget' _PaintColor=(1,0,0,1) "
            "_PaintUV=(0.5,-0.25,1,0) _RepeatX=1 _RepeatY=0");
  EXPECT_EQ(engine::RenderStats::Current().temporaryInUse, 0) << "the temporary went back to the pool";
  EXPECT_EQ(p->RTMeshMaterial->GetTexture("_MainTex"), p->RT.get());
  // The target stores linear values and has no depth buffer.
  EXPECT_FALSE(p->RT->sRGB());
  EXPECT_EQ(p->RT->depth(), 0);
}

TEST_F(UVPaintingTest, SetPaintColorForcesThePresetAlpha) {
  UVPaintingController* p = Painter(RecordingMaterial());
  p->SetPaintColor(engine::Color(0, 1, 0, 1));
  // The colour channels are taken over, but the alpha of 1 is replaced by the preset 0.5.
  EXPECT_EQ(p->PaintColor, engine::Color(0, 1, 0, 0.5f));
}

TEST_F(UVPaintingTest, WorldPositionsMapThroughTheBoxWithoutClamping) {
  UVPaintingController* p = Painter(RecordingMaterial());
  WorldSpaceUVPaintingController* w = WorldPainter(p);
  w->Offset = Vector3(1, 0, 0);
  struct Row {
    Vector3 world;
    Vector2 uv;
  };
  // With the offset, the box is centred on x = 11. World x 13 gives (13 - 10 - 1) / 4 + 0.5 = 1,
  // and x 15 gives 1.5, outside the texture but still reported. The y of 5 in the second row plays
  // no part.
  const Row rows[] = {
      {{11, 0, 0}, {0.5f, 0.5f}}, {{9, 5, -2}, {0, 0}},         {{13, 0, 2}, {1, 1}},
      {{15, 0, 0}, {1.5f, 0.5f}}, {{7, 0, -4}, {-0.5f, -0.5f}},
  };
  for (const Row& r : rows) {
    Vector2 uv;
    ASSERT_TRUE(w->WorldToUV(r.world, uv));
    EXPECT_NEAR(uv.x, r.uv.x, 1e-6f);
    EXPECT_NEAR(uv.y, r.uv.y, 1e-6f);
  }
  w->transform()->set_localScale(Vector3(2, 1, 2));
  Vector2 uv;
  ASSERT_TRUE(w->WorldToUV(Vector3(13, 0, 0), uv));
  // The offset is applied in the surface's own space, after the scale is undone: (13 - 10) / 2 =
  // 1.5, less 1 is 0.5, and 0.5 / 4 + 0.5 = 0.625.
  EXPECT_NEAR(uv.x, 0.625f, 1e-6f) << "the surface's scale takes part";
}

TEST_F(UVPaintingTest, DegenerateBoxOrSurfaceSkipsThePaintWithAWarning) {
  UVPaintingController* p = Painter(RecordingMaterial());
  WorldSpaceUVPaintingController* w = WorldPainter(p);
  struct Case {
    const char* name;
    Vector3 size;
    Vector3 scale;
  };
  // A zero x or z size would be divided by, and a surface scaled to zero has no inverse. The last
  // case keeps a height of 0, which is not a reason to skip.
  const Case cases[] = {{"zero x", {0, 0, 4}, {1, 1, 1}},
                        {"zero z", {4, 1, 0}, {1, 1, 1}},
                        {"zero scale", {4, 0, 4}, {1, 0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Log and runs are emptied for each case, so the one warning and the missing paint belong to
    // it alone.
    log->Clear();
    runs.clear();
    w->Size = c.size;
    w->transform()->set_localScale(c.scale);
    w->CustomUpdateWithTextureAndRadius(Vector3(10, 0, 0), nullptr, 0.1f);
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);
  }
}

TEST_F(UVPaintingTest, IntervalPaintsOncePerFrameAndCarriesTheRest) {
  UVPaintingController* p = Painter(RecordingMaterial());
  WorldSpaceUVPaintingController* w = WorldPainter(p);
  engine::GameObject* walker = Make("Walker");
  // The component switches itself off when it starts without a target; setting one later brings it
  // back.
  Step();
  EXPECT_FALSE(w->enabled()) << "no target";
  walker->transform()->set_position(Vector3(10, 0, 0));
  w->SetTargetTransform(walker->transform());
  EXPECT_EQ(runs.size(), 1u) << "a paint at once";
  // The walker stands on the surface's origin, which is the middle of the box.
  EXPECT_NE(runs[0].properties.find("_PaintUV=(0.5,0.5,1,1)"), std::string::npos);
  Step(0.25f);
  EXPECT_EQ(runs.size(), 2u);
  // One interval of 0.1 is taken off the 0.25 that passed. The 0.15 left over would be enough for
  // another paint, but a frame makes only one.
  EXPECT_NEAR(w->_currentDelay, 0.15f, 1e-5f);
  w->SetTargetTransform(nullptr);
  Step(0.25f);
  // Without a target, the time carried over does not lead to a paint.
  EXPECT_EQ(runs.size(), 2u);
}

TEST_F(UVPaintingTest, BrushOverridesAreRestoredAfterEachPaint) {
  UVPaintingController* p = Painter(RecordingMaterial());
  WorldSpaceUVPaintingController* w = WorldPainter(p);
  engine::Texture* brush = p->BrushTexture.get();
  engine::Texture2D* other =
      engine::Texture2D::Create(2, 2, engine::TextureFormat::RGBA32, false, true, "Other");
  // Set through the field, because SetTargetTransform() would paint at once and add a third run.
  w->TargetTransform = Make("Walker")->transform();
  // Paints at the target's position with the painter's own brush, so only the sizes are
  // overridden.
  w->CustomUpdateWithRadius(0.7f);
  w->CustomUpdateWithTextureAndRadius(Vector3(10, 0, 0), other, 0.3f);
  ASSERT_EQ(runs.size(), 2u);
  // The recording happens during the paint, so it shows the overriding values even though the
  // painter has its own back by now.
  EXPECT_NE(runs[0].properties.find("_BrushScaleX=0.7 _BrushScaleY=0.7"), std::string::npos);
  EXPECT_NE(runs[1].properties.find("_Brush='Other' _BrushScaleX=0.3 _BrushScaleY=0.3"), std::string::npos);
  // The painter is shared by its input sources; an override left in place would leak into the next
  // paint.
  EXPECT_EQ(p->BrushTexture.get(), brush);
  EXPECT_EQ(p->BrushUVSizeX, 0.2f);
  EXPECT_EQ(p->BrushUVSizeY, 0.2f);
}

TEST_F(UVPaintingTest, WrapCarriesTheStampAcrossTheEdgeAndLeavesEveryOtherTexel) {
  struct Case {
    bool wrap;
    const char* picture;
  };
  // A 0.25 × 0.25 stamp centred at u = 0: with wrap it shows at both vertical edges.
  const Case cases[] = {{true,
                         "........\n"
                         "........\n"
                         "........\n"
                         "#......#\n"
                         "#......#\n"
                         "........\n"
                         "........\n"
                         "........\n"},
                        {false,
                         "........\n"
                         "........\n"
                         "........\n"
                         "#.......\n"
                         "#.......\n"
                         "........\n"
                         "........\n"
                         "........\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wrap ? "wrap" : "no wrap");
    // Each case gets a new painter, so the first picture cannot show in the second.
    UVPaintingController* p = Painter(StampMaterial());
    p->BrushUVSizeX = p->BrushUVSizeY = 0.25f;
    p->WrapUVX = c.wrap;
    // Black at full alpha takes red to 0, which lets the loop below tell stamped texels from
    // untouched ones by red alone.
    p->PaintColor = engine::Color(0, 0, 0, 1);
    p->ClearTexture();
    p->PaintOnUV(Vector2(0.0f, 0.5f));
    EXPECT_EQ(Picture(p->RT.get()), c.picture);
    for (engine::Color32 t : p->RT->texels()) {
      if (t.r == 255) {
        // The whole target is rewritten by each paint, so texels outside the stamp must come
        // through unchanged, alpha included.
        EXPECT_EQ(t, engine::Color32(255, 255, 255, 255)) << "an untouched texel changed";
      }
    }
  }
}

TEST_F(UVPaintingTest, APainterDisabledAndEnabledPaintsIntoANewShownTarget) {
  UVPaintingController* p = Painter(RecordingMaterial());
  p->ClearTexture();
  // Kept as a plain pointer to show later that the same material is still in place.
  engine::Material* display = p->RTMeshMaterial.get();
  p->set_enabled(false);
  EXPECT_FALSE(p->RT);
  // The display material must let go of the target, or it would still refer to a texture that has
  // been released.
  EXPECT_EQ(display->GetTexture("_MainTex"), nullptr);
  EXPECT_EQ(p->RTMeshMaterial.get(), display) << "the display material is kept";
  // Switching off also puts neutral values back into the paint material.
  EXPECT_EQ(p->RTMaterial->GetVector("_PaintUV"), engine::Vector4(0, 0, 0, 0));
  EXPECT_EQ(p->RTMaterial->GetFloat("_BrushScale"), 1.0f);
  p->set_enabled(true);
  runs.clear();
  p->PaintOnUV(Vector2(0.5f, 0.5f));
  // The test does not clear again: after the switch back on, the paint must find or make a target
  // by itself, and the display has to show that one.
  ASSERT_TRUE(p->RT);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].source, p->RT.get());
  EXPECT_EQ(display->GetTexture("_MainTex"), p->RT.get());
}

TEST_F(UVPaintingTest, ClearingWithoutADisplayMaterialClearsAndWarns) {
  UVPaintingController* p = Painter(RecordingMaterial());
  p->RTMeshMaterial = nullptr;
  p->ClearColor = engine::Color(0, 0, 1, 1);
  p->ClearTexture();
  ASSERT_TRUE(p->RT);
  // The missing display material only costs the link to it; the target is still made and filled.
  EXPECT_EQ(p->RT->texels()[0], engine::Color32(0, 0, 255, 255));
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);
}

TEST_F(UVPaintingTest, ManyPaintsReuseOneTemporary) {
  UVPaintingController* p = Painter(RecordingMaterial());
  p->ClearTexture();
  // Only the difference is checked, because the counter may already hold allocations made earlier.
  const int before = engine::RenderStats::Current().temporaryAllocations;
  for (int i = 0; i < 1000; ++i) p->PaintOnUV(Vector2(static_cast<float>(i % 8) / 8.0f, 0.5f));
  const engine::RenderCounts counts = engine::RenderStats::Current();
  // Each paint gives its temporary back before the next one asks for the same size, so a thousand
  // paints need one allocation.
  EXPECT_EQ(counts.temporaryAllocations - before, 1);
  EXPECT_EQ(counts.temporaryInUse, 0);
}

TEST_F(UVPaintingTest, UnusableResolutionIsLoggedAndBounded) {
  UVPaintingController* p = Painter(RecordingMaterial());
  p->ResolutionX = 0;
  p->ResolutionY = 1 << 30;
  p->ClearTexture();
  // A size of 0 is raised to 1 and an oversized one is cut to 8192, with one warning for each
  // axis.
  EXPECT_EQ(p->RT->width(), 1);
  EXPECT_EQ(p->RT->height(), 8192);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 2u);
}

TEST_F(UVPaintingTest, TriggerStampsItsTextureOnTheEnteringBodysPainter) {
  UVPaintingController* p = Painter(RecordingMaterial());
  engine::GameObject* player = Ball("Player", Vector3(50, 0, 0));
  Body(player, true, false);
  // The world-space painter hangs below the player, so the trigger has to find it through the body
  // that enters.
  engine::GameObject* surface = Make("Trail", player->transform());
  auto* w = surface->AddComponent<WorldSpaceUVPaintingController>();
  // The box is tied to a floor at the origin, not to the player, so the coordinate does not depend
  // on how the painter moves.
  w->MyTransform = Make("Floor")->transform();
  w->Size = Vector3(4, 0, 4);
  w->PaintingController = p;
  engine::GameObject* zone = Box("Stamp", Vector3(1, 0, 1), Vector3(2, 2, 2), true);
  auto* t = zone->AddComponent<CustomTriggerEnterWorldSpaceUVPaintingController>();
  // Called by hand so that the trigger has its default references before it is used.
  t->Reset();
  t->_texture = engine::Texture2D::Create(2, 2, engine::TextureFormat::RGBA32, false, true, "Star");
  t->_radius = 0.5f;
  Steps(1);
  // The player is still at x = 50, so there is no body to take a painter from, and the call must
  // pass without effect.
  t->Execute();
  EXPECT_TRUE(runs.empty()) << "no painter found yet";
  // Moving the player into the zone makes the next physics step report the entry, and that alone
  // causes the paint.
  player->transform()->set_position(Vector3(1, 0, 1));
  Steps(1);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_NE(runs[0].properties.find("_Brush='Star' _BrushScaleX=0.5 _BrushScaleY=0.5"), std::string::npos);
  // Zone and player both stand at (1, 0, 1), and 1 / 4 + 0.5 = 0.75 on each axis.
  EXPECT_NE(runs[0].properties.find("_PaintUV=(0.75,0.75,1,1)"), std::string::npos);
}

TEST_F(UVPaintingTest, PointerPaintsWhereTheMainCameraRayHitsAndTheSecondButtonClears) {
  engine::Screen::SetResolution(100, 100);
  engine::GameObject* camGo = Make("Camera");
  camGo->set_tag("MainCamera");
  camGo->transform()->set_position(Vector3(0, 0, -10));
  camGo->AddComponent<engine::Camera>()->set_orthographic(true);
  engine::Mesh* quad = engine::Mesh::Create("Quad");
  quad->set_vertices({{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}});
  quad->set_uv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // The corners run clockwise as seen from the camera at z = -10, so the ray meets the front of
  // the quad.
  quad->set_triangles({0, 2, 1, 0, 3, 2});
  Make("Surface")->AddComponent<engine::MeshCollider>()->set_sharedMesh(quad);
  UVPaintingController* p = Painter(RecordingMaterial());
  // Start-up then clears the target, so it exists before the pointer is used.
  p->ClearOnStart = true;
  auto* pointer = Make("Pointer")->AddComponent<UVPaintingSimpleInputController>();
  pointer->PaintingController = p;
  Step();
  // Orthographic size 5 on a square screen: x 60 of 100 is world x 1, u 0.75 of the 4-wide quad.
  input().MousePressAt(input().Now() + 1, 0, Vector2(60, 50));
  Step();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_NE(runs[0].properties.find("_PaintUV=(0.75,0.5,1,1)"), std::string::npos) << runs[0].properties;
  // Covers the white of the first clear, so that a white texel at the end can only come from the
  // second button.
  p->FillTexture();
  input().MouseReleaseAt(input().Now() + 1, 0);
  // Stamped one later than the release, which is why two steps follow.
  input().MousePressAt(input().Now() + 2, 1, Vector2(0, 0));
  Step();
  Step();
  EXPECT_EQ(runs.size(), 1u) << "no paint once released, nor from the second button";
  EXPECT_EQ(p->RT->texels()[0], engine::Color32(255, 255, 255, 255)) << "the second button cleared";
}

class MaterialPoolTest : public engine::testing::EngineTest {};

TEST_F(MaterialPoolTest, HandsOutOldestFreeCopiesAndRefusesStrangers) {
  auto* pool = Make("Pool")->AddComponent<MaterialPoolController>();
  engine::Material* a = engine::Material::Create(nullptr, "A");
  engine::Material* b = engine::Material::Create(nullptr, "B");
  engine::Material* a1 = pool->GetFreeMaterial(a);
  engine::Material* a2 = pool->GetFreeMaterial(a);
  EXPECT_NE(a1, a2);
  EXPECT_NE(a1, a);
  // The second copy goes back first, so it is the oldest free one and must be the next handed out.
  EXPECT_TRUE(pool->ReturnUsedMaterial(a, a2));
  EXPECT_TRUE(pool->ReturnUsedMaterial(a, a1));
  EXPECT_EQ(pool->GetFreeMaterial(a), a2) << "oldest free first";
  EXPECT_EQ(Problems(), "");

  struct Refusal {
    const char* name;
    engine::Material* original;
    engine::Material* used;
  };
  engine::Material* stranger = engine::Material::Create(nullptr, "Stranger");
  // At this point `a1` is free and `a2` is lent out again. The last case returns `a2`, which is in
  // use, but under an original it was not copied from.
  const Refusal refusals[] = {
      {"already free", a, a1}, {"never handed out", a, stranger}, {"another original", b, a2}};
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    log->Clear();
    EXPECT_FALSE(pool->ReturnUsedMaterial(r.original, r.used));
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);
  }
  // Only `a1` is free. If the refused second return had added it again, two users could later be
  // given the same material.
  EXPECT_EQ(pool->_materialToPooledMaterialDict[a].FreeMaterialList.size(), 1u);
}

TEST_F(MaterialPoolTest, ASecondEnableKeepsThePools) {
  engine::GameObject* go = Make("Pool");
  auto* pool = go->AddComponent<MaterialPoolController>();
  engine::Material* a = engine::Material::Create(nullptr, "A");
  // Added after the component was first switched on, so the list is seen when it is switched on
  // again.
  pool->MaterialList.emplace_back(a);
  pool->set_enabled(false);
  pool->set_enabled(true);
  engine::Material* copy = pool->GetFreeMaterial(a);
  pool->ReturnUsedMaterial(a, copy);
  pool->set_enabled(false);
  pool->set_enabled(true);
  // Getting the same copy back shows that its pool outlived the switch; a rebuilt pool would have
  // made a new one.
  EXPECT_EQ(pool->GetFreeMaterial(a), copy);
}

}  // namespace

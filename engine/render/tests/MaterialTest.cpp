// Materials: unset properties, texture scale and offset, keywords and queues, and the
// renderer's own copies versus the shared asset.
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/RenderCounters.h"

namespace {

using engine::Color;
using engine::Material;
using engine::Shader;
using engine::Vector2;
using engine::Vector4;
using engine::testing::RenderCounters;

// Checks how a material stores its properties and how renderers hand out private copies of a
// shared one. Properties are keyed by name or number, and unset ones have fixed fallback values. A
// renderer's material() and materials() swap copies into its slots, so later reads through
// sharedMaterial() on that renderer return the copy. The counter of live materials shows when
// those copies are freed.
class MaterialTest : public engine::testing::EngineTest {};

TEST_F(MaterialTest, UnsetPropertiesReadAsZeroBlackOrNone) {
  Material* m = Material::Create(Shader::Find("Standard"), "m");
  EXPECT_EQ(m->GetFloat("_Glossiness"), 0.0f);
  EXPECT_EQ(m->GetInt("_Mode"), 0);
  EXPECT_EQ(m->GetColor("_Color"), Color(0, 0, 0, 0));
  EXPECT_EQ(m->GetVector("_Offset"), Vector4());
  EXPECT_EQ(m->GetMatrix("_M"), engine::Matrix4x4::zero());
  EXPECT_EQ(m->GetTexture("_MainTex"), nullptr);
  // The reads above must not have created the property.
  EXPECT_FALSE(m->HasProperty("_Color"));
  // An unset scale reads as 1, unlike other unset vectors, so that a plain texture is not shrunk
  // to nothing.
  EXPECT_EQ(m->mainTextureScale(), Vector2(1, 1));
  EXPECT_EQ(m->mainTextureOffset(), Vector2(0, 0));
}

TEST_F(MaterialTest, NamesAndNumbersReachTheSameProperty) {
  // A material without a shader still stores properties.
  Material* m = Material::Create(nullptr, "m");
  int id = Shader::PropertyToID("_Amount");
  m->SetFloat(id, 2.5f);
  EXPECT_EQ(m->GetFloat("_Amount"), 2.5f);
  EXPECT_EQ(m->GetInt("_Amount"), 2);
  m->SetColor("_Tint", Color(1, 0.5f, 0, 1));
  // Colours and vectors share storage, with r, g, b, a as x, y, z, w.
  EXPECT_EQ(m->GetVector("_Tint"), Vector4(1, 0.5f, 0, 1));
  EXPECT_EQ(Shader::IDToPropertyName(id), "_Amount");
}

TEST_F(MaterialTest, TextureScaleAndOffsetLiveInTheSTVector) {
  Material* m = Material::Create(nullptr, "m");
  // Setting just the offset must fill the scale with (1, 1); left at zero, it would collapse the
  // texture to one point. Scale sits in x and y, offset in z and w.
  m->SetTextureOffset("_Brush", Vector2(0.25f, 0.5f));
  EXPECT_EQ(m->GetVector("_Brush_ST"), Vector4(1, 1, 0.25f, 0.5f));
  m->SetTextureScale("_Brush", Vector2(2, 3));
  EXPECT_EQ(m->GetVector("_Brush_ST"), Vector4(2, 3, 0.25f, 0.5f));
  m->SetVector("_MainTex_ST", Vector4(4, 5, 6, 7));
  EXPECT_EQ(m->mainTextureScale(), Vector2(4, 5));
  EXPECT_EQ(m->mainTextureOffset(), Vector2(6, 7));
}

TEST_F(MaterialTest, KeywordsAndRenderQueue) {
  Material* m = Material::Create(Shader::Find("Sprites/Default"), "m");
  // The starting value comes from the shader; setting a queue on the material overrides it.
  EXPECT_EQ(m->renderQueue(), 3000);
  m->set_renderQueue(2450);
  EXPECT_EQ(m->renderQueue(), 2450);
  m->EnableKeyword("_EMISSION");
  m->EnableKeyword("_ALPHATEST_ON");
  EXPECT_TRUE(m->IsKeywordEnabled("_EMISSION"));
  m->DisableKeyword("_EMISSION");
  EXPECT_EQ(m->shaderKeywords(), (std::vector<std::string>{"_ALPHATEST_ON"}));
}

TEST_F(MaterialTest, DestroyedTextureReadsAsNone) {
  Material* m = Material::Create(nullptr, "m");
  auto* t = engine::Texture2D::Create(2, 2);
  m->set_mainTexture(t);
  engine::DestroyImmediate(t);
  // The material does not keep the texture alive, and reads null rather than a dangling pointer.
  EXPECT_EQ(m->mainTexture(), nullptr);
}

TEST_F(MaterialTest, RendererCopyLeavesTheSharedAssetAlone) {
  Material* shared = Material::Create(Shader::Find("Standard"), "Paint");
  shared->set_color(Color::red());
  auto* a = Make("a")->AddComponent<engine::MeshRenderer>();
  auto* b = Make("b")->AddComponent<engine::MeshRenderer>();
  a->set_sharedMaterial(shared);
  b->set_sharedMaterial(shared);

  // The first call clones the shared asset and puts the clone in the slot; the second call finds
  // the clone there and returns it.
  Material* own = a->material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(a->material(), own);
  EXPECT_EQ(a->sharedMaterial(), own);
  EXPECT_EQ(own->name(), "Paint (Instance)");
  EXPECT_TRUE(a->OwnsMaterial(own));
  own->set_color(Color::blue());
  EXPECT_EQ(shared->color(), Color::red());
  EXPECT_EQ(b->sharedMaterial(), shared);
  EXPECT_EQ(b->sharedMaterial()->color(), Color::red());

  // The shared setters reach the asset itself.
  b->sharedMaterial()->set_color(Color::green());
  EXPECT_EQ(shared->color(), Color::green());
  EXPECT_EQ(own->color(), Color::blue());
}

TEST_F(MaterialTest, RendererCopiesDieWithTheRenderer) {
  Material* shared = Material::Create(nullptr, "Paint");
  auto* go = Make("a");
  auto* r = go->AddComponent<engine::MeshRenderer>();
  // One asset in two slots still yields two separate copies, one per slot.
  r->set_sharedMaterials({shared, shared});
  int before = RenderCounters::LiveMaterials();
  auto copies = r->materials();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_NE(copies[0], copies[1]);
  EXPECT_EQ(RenderCounters::LiveMaterials(), before + 2);
  engine::Destroy(go);
  // Destroy takes effect during the step, and the copies go with the renderer.
  Step();
  EXPECT_EQ(RenderCounters::LiveMaterials(), before);
  EXPECT_NE(shared->name(), "");  // the shared asset is still alive
}

TEST_F(MaterialTest, EmptySlotGivesNoCopy) {
  auto* r = Make("a")->AddComponent<engine::MeshRenderer>();
  EXPECT_EQ(r->material(), nullptr);
  // A renderer without slots gives an empty list, not a list holding null.
  EXPECT_TRUE(r->materials().empty());
}

}  // namespace

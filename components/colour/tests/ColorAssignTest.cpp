// The colour-assign components: one scene with the generic colour runtime and all nine leaves.
// Scheme switches, missing IDs, enabling before and after the first scheme, catching up after a
// disable, caching the scene back into a scheme, gradient copies, and an idle component where the
// colour runtime is missing or not the generic kind.
#include <gtest/gtest.h>

#include <string>

#include "components/colour/ColorDataAssignColorToParticleSystemStartColor.h"
#include "components/colour/ColorDataAssignColorToSpriteRenderer.h"
#include "components/colour/ColorDataAssignColorToUIEffect.h"
#include "components/colour/ColorDataAssignColorToUIGraphic.h"
#include "components/colour/ColorDataAssignGradientToLineRenderer.h"
#include "components/colour/ColorDataAssignGradientToTrailRenderer.h"
#include "components/colour/ColorDataAssignSpriteToSpriteRenderer.h"
#include "components/colour/ColorDataAssignSpriteToUIImage.h"
#include "components/colour/ColorDataAssignStandardShaderAlbedoEmissive.h"
#include "components/colour/ColorDataGenericSO.h"
#include "core/utilities/GradientUtilityZyr.h"
#include "core/utilities/RenderUtilityZyr.h"
#include "engine/data/DataFile.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Color;
using engine::ColorUtility;
using engine::LogLevel;

// Checks that the colour-assign components carry the current scheme's values to their targets, and
// back into a scheme when the scene is cached. The fixture builds a colour runtime and two
// schemes, A and B, with entries under the same four IDs. AddLeaves then adds the components, and
// Properties reads their targets into one string that the tests compare with kA or kB after a
// switch through the runtime. Colours are compared as RGB hex, so a difference in alpha does not
// show.
std::string Hex(Color c) { return ColorUtility::ToHtmlStringRGB(c); }
// Samples only the two ends: a gradient from red to blue gives "FF0000>0000FF", whatever keys lie
// between them.
std::string Hex(const engine::GradientPtr& g) {
  return g ? Hex(g->Evaluate(0.0f)) + ">" + Hex(g->Evaluate(1.0f)) : std::string("none");
}
std::string NameOf(const engine::Object* o) { return o ? o->name() : std::string("none"); }

/// The values one scheme holds for the IDs "C" (colour), "G" (gradient), "S" (sprite), "M" (standard).
struct SchemeValues {
  Color color;
  Color gradientStart, gradientEnd;
  engine::Sprite* sprite;
  // Properties reads these two back from the material as `_Color` and `_EmissionColor`.
  Color diffuse, emissive;
};

// SetUp adds no leaves, so each test decides whether they are enabled before or after the first
// scheme is set.
class ColorAssignTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    engine::GameObject* go = Make("Colours");
    info = go->AddComponent<SceneColorInfoGenericMono>();
    runtime = go->AddComponent<ColorRuntimeManager>();
    // The runtime reaches the scene through this link; the idle test swaps in another kind of info
    // here.
    runtime->SceneColorInfoBaseMono = info;
    engine::Texture2D* texture = engine::Texture2D::Create(4, 4);
    // Two separate 2 x 2 areas of one 4 x 4 texture. The tests tell the sprites apart by name in
    // Properties, so both need a name of their own.
    spriteA = engine::Sprite::Create(texture, engine::Rect(0, 0, 2, 2));
    spriteA->set_name("SpriteA");
    spriteB = engine::Sprite::Create(texture, engine::Rect(2, 2, 2, 2));
    spriteB->set_name("SpriteB");
    // The values follow the field order of SchemeValues. A and B differ in every one of them, so a
    // leaf that misses a switch shows up in Properties.
    a = MakeScheme("A", {Color::red(), Color::red(), Color::blue(), spriteA, Color::red(), Color::black()});
    b = MakeScheme("B",
                   {Color::green(), Color::green(), Color::white(), spriteB, Color::green(), Color::white()});
    material = engine::Material::Create(nullptr, "Shared");
  }

  // Fills only the lists and leaves the lookup maps alone, so building the maps is left to the
  // code under test.
  ColorDataGenericSO* MakeScheme(const std::string& name, const SchemeValues& v) {
    auto* scheme = engine::CreateAsset<ColorDataGenericSO>(name);
    ColorDataGenericSerializable& d = *scheme->ColorData;
    d.ColorList.push_back(std::make_shared<CDColorID>("C", v.color));
    d.GradientList.push_back(std::make_shared<CDGradientID>(
        "G", GradientUtilityZyr::GradFromColors(v.gradientStart, v.gradientEnd)));
    d.SpriteList.push_back(std::make_shared<CDSpriteID>("S", v.sprite));
    ColorDataStandardShaderAlbedoEmissive ss;
    ss.DiffuseColor = v.diffuse;
    ss.EmissiveColor = v.emissive;
    d.StandardShaderList.push_back(std::make_shared<CDSSAEID>("M", ss));
    return scheme;
  }

  /// Adds the nine leaves, each on its own object with its target; `active` false leaves the objects
  /// inactive (so they are not enabled yet).
  void AddLeaves(bool active = true) {
    // The object is inactive while its components are added, so a leaf has its target and its ID
    // before it is first enabled. Enabled earlier, it would look up a scheme value without its ID.
    auto object = [&](const char* name) {
      engine::GameObject* go = Make(name);
      go->SetActive(false);
      objects.push_back(go);
      return go;
    };
    engine::GameObject* go = object("Particles");
    ps = go->AddComponent<engine::ParticleSystem>();
    // The target goes on before the leaf, so it is already there when the leaf's reset looks for
    // it on its own object. The same order holds for the other leaves below.
    psLeaf = Leaf<ColorDataAssignColorToParticleSystemStartColor>(go, "C");
    go = object("Sprite");
    sr = go->AddComponent<engine::SpriteRenderer>();
    srLeaf = Leaf<ColorDataAssignColorToSpriteRenderer>(go, "C");
    go = object("Effect");
    engine::RectTransform::Ensure(go);
    shadow = go->AddComponent<engine::Shadow>();
    fxLeaf = Leaf<ColorDataAssignColorToUIEffect>(go, "C");
    go = object("Graphic");
    engine::RectTransform::Ensure(go);
    graphic = go->AddComponent<engine::Image>();
    uiLeaf = Leaf<ColorDataAssignColorToUIGraphic>(go, "C");
    go = object("Line");
    line = go->AddComponent<engine::LineRenderer>();
    lineLeaf = Leaf<ColorDataAssignGradientToLineRenderer>(go, "G");
    go = object("Trail");
    trail = go->AddComponent<engine::TrailRenderer>();
    trailLeaf = Leaf<ColorDataAssignGradientToTrailRenderer>(go, "G");
    go = object("SpriteSwap");
    spriteSwap = go->AddComponent<engine::SpriteRenderer>();
    srsLeaf = Leaf<ColorDataAssignSpriteToSpriteRenderer>(go, "S");
    go = object("Image");
    engine::RectTransform::Ensure(go);
    image = go->AddComponent<engine::Image>();
    imgLeaf = Leaf<ColorDataAssignSpriteToUIImage>(go, "S");
    go = object("Mesh");
    // Set as the shared material so that the leaf works on this very object, and Properties can
    // read the colours from `material` without going through the renderer.
    go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material);
    matLeaf = Leaf<ColorDataAssignStandardShaderAlbedoEmissive>(go, "M");
    // Activation comes last and in creation order. If a scheme is already current, this is the
    // moment at which the leaves take its values.
    if (active)
      for (engine::GameObject* o : objects) o->SetActive(true);
  }

  template <class L>
  L* Leaf(engine::GameObject* go, const char* id) {
    // The pointer is also kept as its base type in `leaves`, which lets a test switch or inspect
    // all the leaves in one loop, whatever their kind.
    L* leaf = go->AddComponent<L>();
    leaf->ID = id;
    leaves.push_back(leaf);
    return leaf;
  }

  /// Every leaf's property, in leaf order.
  std::string Properties() const {
    // Reads the targets and not the leaves, so it shows what was really written. One string for
    // all of them means a failed comparison prints the state of every target at once.
    return "ps=" + Hex(ParticleSystemUtilityZyr::GetStartColor(ps)) + " sr=" + Hex(sr->color()) +
           " fx=" + Hex(shadow->effectColor()) + " ui=" + Hex(graphic->color()) +
           " line=" + Hex(line->colorGradient()) + " trail=" + Hex(trail->colorGradient()) +
           " srs=" + NameOf(spriteSwap->sprite()) + " img=" + NameOf(image->sprite()) +
           " mat=" + Hex(material->GetColor("_Color")) + "/" + Hex(material->GetColor("_EmissionColor"));
  }

  SceneColorInfoGenericMono* info = nullptr;
  ColorRuntimeManager* runtime = nullptr;
  engine::Sprite* spriteA = nullptr;
  engine::Sprite* spriteB = nullptr;
  ColorDataGenericSO* a = nullptr;
  ColorDataGenericSO* b = nullptr;
  engine::Material* material = nullptr;

  // Filled by AddLeaves. The target pointers below are null until then, and Properties
  // dereferences them, so it may be called only after AddLeaves.
  std::vector<engine::GameObject*> objects;
  std::vector<ColorDataAssignBaseMono*> leaves;
  engine::ParticleSystem* ps = nullptr;
  engine::SpriteRenderer* sr = nullptr;
  engine::Shadow* shadow = nullptr;
  engine::Image* graphic = nullptr;
  engine::LineRenderer* line = nullptr;
  engine::TrailRenderer* trail = nullptr;
  engine::SpriteRenderer* spriteSwap = nullptr;
  engine::Image* image = nullptr;
  ColorDataAssignColorToParticleSystemStartColor* psLeaf = nullptr;
  ColorDataAssignColorToSpriteRenderer* srLeaf = nullptr;
  ColorDataAssignColorToUIEffect* fxLeaf = nullptr;
  ColorDataAssignColorToUIGraphic* uiLeaf = nullptr;
  ColorDataAssignGradientToLineRenderer* lineLeaf = nullptr;
  ColorDataAssignGradientToTrailRenderer* trailLeaf = nullptr;
  ColorDataAssignSpriteToSpriteRenderer* srsLeaf = nullptr;
  ColorDataAssignSpriteToUIImage* imgLeaf = nullptr;
  ColorDataAssignStandardShaderAlbedoEmissive* matLeaf = nullptr;
};

// Scheme A as Properties prints it: red, red to blue, SpriteA, and red with black emission. The
// labels and their order must stay in step with Properties.
const char* const kA =
    "ps=FF0000 sr=FF0000 fx=FF0000 ui=FF0000 line=FF0000>0000FF trail=FF0000>0000FF srs=SpriteA img=SpriteA "
    "mat=FF0000/000000";
// Scheme B in the same form: green, green to white, SpriteB, and green with white emission.
const char* const kB =
    "ps=00FF00 sr=00FF00 fx=00FF00 ui=00FF00 line=00FF00>FFFFFF trail=00FF00>FFFFFF srs=SpriteB img=SpriteB "
    "mat=00FF00/FFFFFF";

// AddLeaves sets no target field, so each pointer found here was filled in by the leaf itself.
TEST_F(ColorAssignTest, ResetTakesEveryTargetFromTheOwnObject) {
  AddLeaves();
  EXPECT_EQ(psLeaf->ParticleSystem.get(), ps);
  EXPECT_EQ(srLeaf->SpriteRenderer.get(), sr);
  EXPECT_EQ(fxLeaf->BaseMeshEffect.get(), shadow);
  EXPECT_EQ(uiLeaf->Graphic.get(), graphic);
  EXPECT_EQ(lineLeaf->LineRenderer.get(), line);
  EXPECT_EQ(trailLeaf->TrailRenderer.get(), trail);
  EXPECT_EQ(srsLeaf->SpriteRenderer.get(), spriteSwap);
  EXPECT_EQ(imgLeaf->Image.get(), image);
  // This target is an asset and not a component: it comes from the shared material of the mesh
  // renderer on the same object.
  EXPECT_EQ(matLeaf->Material.get(), material);
}

TEST_F(ColorAssignTest, EnabledBeforeTheFirstSchemeWaitsThenFollowsEverySwitch) {
  AddLeaves();
  // Taken before any scheme is set, since the components' own default values are what must survive
  // the frame below.
  const std::string untouched = Properties();
  Step();
  EXPECT_EQ(Properties(), untouched);
  runtime->SetColorDataInstant(a, true);
  EXPECT_EQ(Properties(), kA);
  // The flag is true for the first switch and false for the next two; the properties must follow
  // in both cases.
  runtime->SetColorDataInstant(b, false);
  EXPECT_EQ(Properties(), kB);
  runtime->SetColorDataInstant(a, false);
  EXPECT_EQ(Properties(), kA);
  for (ColorDataAssignBaseMono* leaf : leaves) EXPECT_EQ(leaf->sceneColorInfo.get(), info);
  // Still one listener per leaf after three switches. A leaf that subscribed again at a switch
  // would raise the count.
  EXPECT_EQ(runtime->OnColorDataChanged.GetListenerCount(), 9);
  EXPECT_EQ(Problems(), "");
}

TEST_F(ColorAssignTest, EnabledAfterTheFirstSchemeTakesItAtOnce) {
  // No switch follows AddLeaves here, so the values can only come from the leaves reading the
  // current scheme when they are enabled.
  runtime->SetColorDataInstant(b, true);
  AddLeaves();
  EXPECT_EQ(Properties(), kB);
}

TEST_F(ColorAssignTest, AnIDTheSchemeLacksLeavesThePropertySilently) {
  AddLeaves();
  runtime->SetColorDataInstant(a, true);
  ColorDataGenericSO* sparse = engine::CreateAsset<ColorDataGenericSO>("Sparse");
  // The only entry has an ID that no leaf uses, so the lookups for "C", "G", "S" and "M" all miss
  // and A's values must stay.
  sparse->ColorData->ColorList.push_back(std::make_shared<CDColorID>("Other", Color::yellow()));
  runtime->SetColorDataInstant(sparse, true);
  EXPECT_EQ(Properties(), kA);
  EXPECT_EQ(Problems(), "");
}

TEST_F(ColorAssignTest, DisabledComponentsStopFollowingAndCatchUpWhenEnabled) {
  AddLeaves();
  runtime->SetColorDataInstant(a, true);
  for (ColorDataAssignBaseMono* leaf : leaves) leaf->set_enabled(false);
  // Disabling removes the listeners, which is why the switch to B below leaves A's values in
  // place.
  EXPECT_EQ(runtime->OnColorDataChanged.GetListenerCount(), 0);
  runtime->SetColorDataInstant(b, true);
  EXPECT_EQ(Properties(), kA);
  // B is current already and no new change is announced, so each leaf has to fetch the scheme
  // itself on being enabled.
  for (ColorDataAssignBaseMono* leaf : leaves) leaf->set_enabled(true);
  EXPECT_EQ(Properties(), kB);
  EXPECT_EQ(runtime->OnColorDataChanged.GetListenerCount(), 9);
}

TEST_F(ColorAssignTest, CachingTheSceneIntoAnEmptySchemeRoundTrips) {
  AddLeaves();
  runtime->SetColorDataInstant(b, true);
  // Starts without entries, so caching has to create one for each ID it meets in the scene.
  ColorDataGenericSO* cached = engine::CreateAsset<ColorDataGenericSO>("Cached");
  runtime->CacheColorsToColorDataSO(cached);
  const ColorDataGenericSerializable& d = *cached->ColorData;
  // Four colour leaves share "C" and two gradient leaves "G": one entry each, list and map together.
  EXPECT_EQ(d.ColorList.size(), 1u);
  EXPECT_EQ(d.GradientList.size(), 1u);
  EXPECT_EQ(d.SpriteList.size(), 1u);
  EXPECT_EQ(d.StandardShaderList.size(), 1u);
  EXPECT_EQ(d.ColorDict.Count(), 1u);
  EXPECT_EQ(d.SpriteDict.Get("S")->Sprite.get(), spriteB);
  // Moves the scene away from B first; otherwise the final comparison would pass even if the
  // cached scheme did nothing.
  runtime->SetColorDataInstant(a, true);
  // An assertion, because the last check proves nothing unless the scene really shows A at this
  // point.
  ASSERT_EQ(Properties(), kA);
  runtime->SetColorDataInstant(cached, true);
  EXPECT_EQ(Properties(), kB);
  EXPECT_EQ(Problems(), "");
}

TEST_F(ColorAssignTest, CachingIntoASchemeThatHoldsTheIDsUpdatesItsEntries) {
  AddLeaves();
  // The scene shows B while A is the scheme written to, so B's values in A's entries can only have
  // come from the scene.
  runtime->SetColorDataInstant(b, true);
  // A's lists and maps keep their entry objects; only the values change (the sprite in both places).
  std::shared_ptr<CDSpriteID> listed = a->ColorData->SpriteList[0];
  runtime->CacheColorsToColorDataSO(a);
  EXPECT_EQ(a->ColorData->SpriteList.size(), 1u);
  // Compares pointers: the entry must be the same object as before, not a new one with equal
  // content.
  EXPECT_EQ(a->ColorData->SpriteList[0], listed);
  EXPECT_EQ(listed->Sprite.get(), spriteB);
  // The entry held red (FF0000) before the caching and now holds the green taken from the scene.
  EXPECT_EQ(Hex(a->ColorData->ColorList[0]->Color), "00FF00");
  EXPECT_EQ(Hex(a->ColorData->GradientList[0]->Gradient), "00FF00>FFFFFF");
  EXPECT_EQ(Hex(a->ColorData->StandardShaderList[0]->CDSSData.EmissiveColor), "FFFFFF");
  // Applying A now gives B's look, so the updated values are also the ones the lookup finds.
  runtime->SetColorDataInstant(a, true);
  EXPECT_EQ(Properties(), kB);
}

TEST_F(ColorAssignTest, TwoComponentsWithOneIDCacheIntoOneEntryTheLastWinning) {
  AddLeaves();
  runtime->SetColorDataInstant(a, true);
  sr->set_color(Color::yellow());  // "Sprite" comes before "Graphic" in the scene
  graphic->set_color(Color::magenta());
  ColorDataGenericSO* cached = engine::CreateAsset<ColorDataGenericSO>("Cached");
  runtime->CacheColorsToColorDataSO(cached);
  // In scene order the four leaves with "C" hold red, yellow, red and magenta. FF00FF is magenta,
  // so the last one decides the entry.
  EXPECT_EQ(Hex(cached->ColorData->ColorDict.Get("C")->Color), "FF00FF");
}

TEST_F(ColorAssignTest, ARenderersGradientEditNeverReachesTheScheme) {
  AddLeaves();
  runtime->SetColorDataInstant(a, true);
  // The map can be read here because the switch above has built it; MakeScheme fills only the
  // lists.
  const engine::GradientPtr& entry = a->ColorData->GradientDict.Get("G")->Gradient;
  // The renderer holds a gradient equal to the entry's, not the entry itself.
  EXPECT_EQ(*line->colorGradient(), *entry);
  // Two kinds of edit: the line gets a whole new gradient, while the trail changes only its start
  // colour, which could reach the scheme if the trail shared the entry's gradient object.
  line->set_colorGradient(GradientUtilityZyr::GradFromColors(Color::black(), Color::black()));
  trail->set_startColor(Color::yellow());
  EXPECT_EQ(Hex(entry), "FF0000>0000FF");
  // A cached gradient is a copy too: editing the renderer afterwards leaves the cached entry.
  ColorDataGenericSO* cached = engine::CreateAsset<ColorDataGenericSO>("Cached");
  runtime->CacheColorsToColorDataSO(cached);
  const engine::GradientPtr cachedGradient = cached->ColorData->GradientDict.Get("G")->Gradient;
  // Line and trail differ by now and share the ID "G". Which of them was cached does not matter
  // here, only that the entry stays as it was.
  const std::string before = Hex(cachedGradient);
  line->set_colorGradient(GradientUtilityZyr::GradFromColors(Color::cyan(), Color::cyan()));
  trail->set_colorGradient(GradientUtilityZyr::GradFromColors(Color::cyan(), Color::cyan()));
  EXPECT_EQ(Hex(cachedGradient), before);
}

TEST_F(ColorAssignTest, TemplateTextTakesTheTargetFromTheOwnObjectAndFollowsTheScheme) {
  // The fields give only the ID and no renderer, so the leaf has to find its target without help
  // from the data.
  engine::GameObject* tpl = engine::DataFile::LoadTemplateText(R"({"objects": [
    {"id": "root", "name": "Badge", "components": [
      {"type": "SpriteRenderer"},
      {"type": "Quillfen.ZyrFramework.ColorData.ColorDataAssignColorToSpriteRenderer", "fields": {"ID": "C"}}]}]})",
                                                               "badge.json");
  ASSERT_NE(tpl, nullptr);
  EXPECT_EQ(Problems(), "");
  runtime->SetColorDataInstant(a, true);
  // Instantiated after the switch to A, so the copy must take A's colour on being enabled, without
  // a further switch.
  engine::GameObject* badge = engine::Instantiate(tpl);
  auto* leaf = badge->GetComponent<ColorDataAssignColorToSpriteRenderer>();
  // The target must be the copy's own renderer; one still pointing at the template's would colour
  // the wrong object.
  EXPECT_EQ(leaf->SpriteRenderer.get(), badge->GetComponent<engine::SpriteRenderer>());
  EXPECT_EQ(Hex(leaf->SpriteRenderer->color()), "FF0000");
  runtime->SetColorDataInstant(b, true);
  EXPECT_EQ(Hex(leaf->SpriteRenderer->color()), "00FF00");
}

/// A scheme kind of some game, with its own scene colour info.
class OtherInfo : public SceneColorInfoBaseMono {
 public:
  // Both overrides do nothing, because only the type counts: the leaves need a
  // SceneColorInfoGenericMono and must stay idle with any other kind.
  void SetCurrentColorDataToScene(ColorDataBaseSO*, bool) override {}
  void CacheColorsToColorDataSO(ColorDataBaseSO*) override {}
};

struct IdleCase {
  const char* name;
  // True destroys the colour runtime; false keeps it but gives it an OtherInfo.
  bool removeRuntime;
  const char* warning;
};

// Inherits the full setup, so each case starts from a working scene and breaks one part of it
// before the leaf is enabled.
class ColorAssignIdleTest : public ColorAssignTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(ColorAssignIdleTest, WarnsOncePerEnableAndStaysIdle) {
  if (GetParam().removeRuntime) {
    // Immediate, so that the runtime is gone before the leaf looks for it. `runtime` must not be
    // used after this, hence the second test of the flag below.
    engine::DestroyImmediate(runtime->gameObject());
  } else {
    runtime->SceneColorInfoBaseMono = runtime->gameObject()->AddComponent<OtherInfo>();
  }
  engine::GameObject* go = Make("Sprite");
  go->SetActive(false);
  sr = go->AddComponent<engine::SpriteRenderer>();
  // Blue differs from the red that A holds for "C", so any assignment would be visible.
  sr->set_color(Color::blue());
  auto* leaf = go->AddComponent<ColorDataAssignColorToSpriteRenderer>();
  leaf->ID = "C";
  go->SetActive(true);
  if (!GetParam().removeRuntime) {
    runtime->SetColorDataInstant(a, true);
    // An idle leaf has not subscribed either, so the switch just made cannot reach it.
    EXPECT_EQ(runtime->OnColorDataChanged.GetListenerCount(), 0);
  }
  // Disabled before the checks, so that a message logged while a never-subscribed leaf is being
  // disabled would fail them as well.
  leaf->set_enabled(false);
  EXPECT_EQ(Hex(sr->color()), "0000FF");
  EXPECT_EQ(leaf->sceneColorInfo.get(), nullptr);
  // The whole list is compared: exactly one warning may come from enabling, switching and
  // disabling together.
  EXPECT_EQ(log->Texts(LogLevel::Warning), std::vector<std::string>{GetParam().warning});
  EXPECT_EQ(log->Texts(LogLevel::Error), std::vector<std::string>{});
}

// The last argument names each test after its case. GoogleTest accepts only letters, digits and
// underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(
    ColorAssign, ColorAssignIdleTest,
    ::testing::Values(
        IdleCase{"NoRuntime", true,
                 "ColorDataAssignBaseMono - no ColorRuntimeManager in the scene; \"C\" is not coloured"},
        IdleCase{"OtherColourInfo", false,
                 "ColorDataAssignBaseMono - the scene colour info is not a SceneColorInfoGenericMono; \"C\" "
                 "is not "
                 "coloured"}),
    [](const ::testing::TestParamInfo<IdleCase>& info) { return std::string(info.param.name); });

TEST_F(ColorAssignTest, AMissingTargetIsReportedOnceAndNeitherAppliedNorCached) {
  engine::GameObject* go = Make("Bare");
  // The object has no SpriteRenderer, so the leaf finds no target to take.
  auto* leaf = go->AddComponent<ColorDataAssignColorToSpriteRenderer>();
  leaf->ID = "C";
  runtime->SetColorDataInstant(a, true);
  runtime->SetColorDataInstant(b, true);
  ColorDataGenericSO* cached = engine::CreateAsset<ColorDataGenericSO>("Cached");
  // Two switches and one caching all meet the missing target, yet the log below may hold a single
  // warning.
  runtime->CacheColorsToColorDataSO(cached);
  // No entry for "C" may appear: without a target there is no colour to store.
  EXPECT_TRUE(cached->ColorData->ColorList.empty());
  EXPECT_EQ(log->Texts(LogLevel::Warning),
            std::vector<std::string>{
                "ColorDataAssignColorToSpriteRenderer - SpriteRenderer is not set; \"C\" is not applied"});
}

}  // namespace

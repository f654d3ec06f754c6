// The material copy makers: random atlas cells (distinct while there are enough, kept copies on a
// second call), the colour tween's own copy and its slot, the guards on empty lists and missing slots,
// and that no copy outlives its owner however often it is asked for copies.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "components/materials/MaterialColorPropertyTween.h"
#include "components/materials/RandomMaterialsInstance.h"
#include "components/materials/SetMaterialInstancesRandomPan.h"
#include "components/materials/SetMaterialInstancesRandomPanIndexed.h"
#include "components/materials/SetMaterialInstancesRandomPanSharedRenderer.h"
#include "engine/math/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/RenderCounters.h"

namespace {

using engine::LogLevel;
using engine::Vector2;
using engine::testing::RenderCounters;

// Turns an offset into a key that a set can hold. `std::to_string` writes six decimals, so
// rounding differences smaller than that do not make two offsets differ.
std::string Text(Vector2 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

// Base for the copy tests. Its two source materials have different names and addresses, so a test
// can tell which one a copy came from and whether a slot still holds the original.
class MaterialAnimationCopiesTest : public engine::testing::EngineTest {
 protected:
  // The slots are set as shared materials, so later comparisons of `sharedMaterials` with these
  // pointers show exactly which slots were given a copy.
  engine::MeshRenderer* Renderer(const char* name, std::vector<engine::Material*> slots,
                                 engine::Transform* parent = nullptr) {
    auto* r = Make(name, parent)->AddComponent<engine::MeshRenderer>();
    r->set_sharedMaterials(slots);
    return r;
  }
  template <class T>
  T* Add(engine::GameObject* go) {
    // The object is switched off before the component is added, so that `OnEnable` waits. The test
    // can then set fields, and activating the object makes the copies from them.
    go->SetActive(false);
    return go->AddComponent<T>();
  }
  engine::Material* atlas = engine::Material::Create(nullptr, "Atlas");
  engine::Material* other = engine::Material::Create(nullptr, "Other");
};

TEST_F(MaterialAnimationCopiesTest, RandomPanGivesDistinctCellsAndKeepsItsCopiesOnASecondCall) {
  engine::GameObject* root = Make("Root");
  for (int i = 0; i < 4; ++i) Renderer("Piece", {atlas}, root->transform());
  // The pieces have to exist before this line, because adding the component fills `RendererList`
  // from what is below it at that moment.
  auto* pan = Add<SetMaterialInstancesRandomPan>(root);
  EXPECT_EQ(pan->RendererList.size(), 4u);
  pan->OffsetVectorRange = 4;
  root->SetActive(true);
  ASSERT_EQ(pan->materialInstances().size(), 4u);
  // The references are copied out of the component, so a second call that replaced its materials
  // would show up in the comparisons below.
  const std::vector<engine::Ref<engine::Material>> first = pan->materialInstances();
  // Round 0 checks the offsets drawn on enabling, round 1 those drawn by the `Execute` that ends
  // round 0. The last `Execute` is followed by the identity check after the loop.
  for (int call = 0; call < 2; ++call) {
    std::set<std::string> cells;
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(pan->RendererList[i]->sharedMaterial(), first[i].get());
      cells.insert(Text(first[i]->mainTextureOffset()));
    }
    // Which copy gets which cell is random, so the cells are compared as a set. Four copies giving
    // four different keys means that no cell was drawn twice: k = 0 .. 3 over 4 gives 0, 0.25, 0.5
    // and 0.75.
    EXPECT_EQ(cells,
              (std::set<std::string>{Text({0, 0}), Text({0, 0.25f}), Text({0, 0.5f}), Text({0, 0.75f})}));
    pan->Execute();
  }
  EXPECT_EQ(pan->materialInstances(), first);
  // The shared material must keep its own offset, since panning is meant for the copies.
  EXPECT_EQ(atlas->mainTextureOffset(), Vector2());
  EXPECT_EQ(Problems(), "");
}

TEST_F(MaterialAnimationCopiesTest, RandomPanWithMoreCopiesThanCellsRefillsThePoolWithOneWarning) {
  engine::GameObject* root = Make("Root");
  for (int i = 0; i < 5; ++i) Renderer("Piece", {atlas}, root->transform());
  auto* pan = Add<SetMaterialInstancesRandomPan>(root);
  pan->OffsetVectorRange = 2;
  root->SetActive(true);
  // A multiset keeps repeated cells, which is what this test counts.
  std::multiset<std::string> cells;
  for (const auto& copy : pan->materialInstances()) cells.insert(Text(copy->mainTextureOffset()));
  // Two full rounds of the pool, then one more draw.
  EXPECT_GE(cells.count(Text({0, 0})), 2u);
  // Five copies on two cells split 3 to 2, and the fifth draw decides which cell gets the third.
  // That is why both counts are tested as at least 2.
  EXPECT_GE(cells.count(Text({0, 0.5f})), 2u);
  EXPECT_EQ(log->Texts(LogLevel::Warning),
            std::vector<std::string>{"SetMaterialInstancesRandomPan - 5 copies draw from 2 offsets "
                                     "(OffsetVectorRange); some share an offset"});
}

// The second renderer of each group holds the other group's material. A copy taken from the wrong
// renderer, or one made per renderer, would therefore fail the name or pointer checks.
TEST_F(MaterialAnimationCopiesTest, SharedRendererPanGivesEachGroupOneCopyOfItsFirstRenderersMaterial) {
  SetMaterialInstancesRandomPanSharedRenderer::RendererData g1, g2;
  g1.RendererList = {engine::Ref<engine::Renderer>(Renderer("A1", {atlas})),
                     engine::Ref<engine::Renderer>(Renderer("A2", {other}))};
  g2.RendererList = {engine::Ref<engine::Renderer>(Renderer("B1", {other})),
                     engine::Ref<engine::Renderer>(Renderer("B2", {atlas}))};
  auto* pan = Add<SetMaterialInstancesRandomPanSharedRenderer>(Make("Pan"));
  // The groups are copied into the component, yet `g1` and `g2` remain useful below because their
  // references lead to the same renderers.
  pan->RendererList = {g1, g2};
  pan->OffsetVectorRange = 2;
  pan->gameObject()->SetActive(true);
  ASSERT_EQ(pan->materialInstances().size(), 2u);
  engine::Material* c1 = pan->materialInstances()[0].get();
  engine::Material* c2 = pan->materialInstances()[1].get();
  EXPECT_EQ(g1.RendererList[0]->sharedMaterial(), c1);
  EXPECT_EQ(g1.RendererList[1]->sharedMaterial(), c1);
  EXPECT_EQ(g2.RendererList[0]->sharedMaterial(), c2);
  EXPECT_EQ(g2.RendererList[1]->sharedMaterial(), c2);
  EXPECT_EQ(c1->name(), "Atlas (Instance)");
  EXPECT_EQ(c2->name(), "Other (Instance)");
  // Two copies draw from two cells, (0, 0) and (0, 0.5), without replacement, so they must differ
  // whatever the random order is.
  EXPECT_NE(Text(c1->mainTextureOffset()), Text(c2->mainTextureOffset()));
  pan->Execute();
  EXPECT_EQ(pan->materialInstances()[0].get(), c1);
}

TEST_F(MaterialAnimationCopiesTest, IndexedPanMakesOneCopyOnceAndDrawsANewOffsetEachCall) {
  engine::MeshRenderer* r1 = Renderer("R1", {other, atlas});
  engine::MeshRenderer* r2 = Renderer("R2", {atlas});
  auto* pan = Add<SetMaterialInstancesRandomPanIndexed>(Make("Pan"));
  // The entries are created blank and filled by field. The third names slot 3 of a renderer with
  // one slot, to reach the skipping branch.
  pan->RendererDataList = {{}, {}, {}};
  pan->RendererDataList[0].Renderer = r1;
  pan->RendererDataList[0].Index = 1;
  pan->RendererDataList[1].Renderer = r2;
  pan->RendererDataList[1].Index = 0;
  pan->RendererDataList[2].Renderer = r2;
  pan->RendererDataList[2].Index = 3;
  pan->OffsetVectorRange = 4;
  // Each call draws one number. The first, 0.5, gives u = 2 of 4 on enabling; the second, 0.25,
  // gives u = 1 and offset 0.25 on the explicit call. The script must be in place before
  // activation, which uses up the first number.
  engine::Random::source().Script({0.5f, 0.25f});
  pan->gameObject()->SetActive(true);
  engine::Material* copy = pan->materialInstance();
  ASSERT_NE(copy, nullptr);
  // Slot 0 must still hold its own material, as `Execute` writes the whole slot list back.
  EXPECT_EQ(r1->sharedMaterials(), (std::vector<engine::Material*>{other, copy}));
  EXPECT_EQ(r2->sharedMaterials(), (std::vector<engine::Material*>{copy}));
  EXPECT_EQ(Text(copy->mainTextureOffset()), Text({0, 0.5f}));  // u = 2 of 4
  pan->Execute();
  EXPECT_EQ(pan->materialInstance(), copy);
  EXPECT_EQ(Text(copy->mainTextureOffset()), Text({0, 0.25f}));
  // The missing slot is reported by both calls, the one on enabling and the explicit one, so the
  // same text is expected twice.
  EXPECT_EQ(
      log->Texts(LogLevel::Warning),
      (std::vector<std::string>{
          "SetMaterialInstancesRandomPanIndexed - RendererDataList[2] has no material slot 3; it is skipped",
          "SetMaterialInstancesRandomPanIndexed - RendererDataList[2] has no material slot 3; it is "
          "skipped"}));
}

TEST_F(MaterialAnimationCopiesTest, IndexedPanWithAnEmptyListWarnsAndMakesNothing) {
  const int before = RenderCounters::LiveMaterials();
  // The object is active here, so adding the component enables it at once, while its list is still
  // empty.
  auto* pan = Make("Pan")->AddComponent<SetMaterialInstancesRandomPanIndexed>();
  EXPECT_EQ(pan->materialInstance(), nullptr);
  EXPECT_EQ(RenderCounters::LiveMaterials(), before);
  EXPECT_EQ(log->Texts(LogLevel::Warning),
            std::vector<std::string>{
                "SetMaterialInstancesRandomPanIndexed - RendererDataList is empty; no copy is made"});
}

TEST_F(MaterialAnimationCopiesTest, RandomMaterialsCopyTheListedSlotsOfWhatTheRendererFirstHeld) {
  engine::MeshRenderer* r = Renderer("R", {atlas, other});
  auto* random = Add<RandomMaterialsInstance>(r->gameObject());
  random->Renderer = r;
  // The renderer has two slots, so index 5 is missing and must be reported without stopping the
  // work on index 0.
  random->MaterialIndexList = {0, 5};
  random->BaseOffsetVector = Vector2(0.5f, 0.0f);
  random->OffsetVector = Vector2(1.0f, 1.0f);
  random->OffsetVectorRange = {4, 0};
  // i = 3 of 0..4 (0.7 of five whole numbers); the y range of 0 draws nothing and gives 0.
  engine::Random::source().Script({0.7f, 0.1f});
  r->gameObject()->SetActive(true);
  // A reference is held, not a plain pointer, so that the test can ask later whether the material
  // was destroyed.
  engine::Ref<engine::Material> copy(r->sharedMaterials()[0]);
  EXPECT_EQ(copy->name(), "Atlas (Instance)");
  EXPECT_EQ(r->sharedMaterials()[1], other);
  // The x offset is the base 0.5 plus 1 × 3 / 4, that is 1.25, and it is not wrapped back below 1.
  EXPECT_EQ(Text(copy->mainTextureOffset()), Text({0.5f + 0.75f, 0}));
  // The next call copies the atlas again, not the copy, and the earlier copy goes.
  random->Execute();
  engine::Material* next = r->sharedMaterials()[0];
  EXPECT_EQ(next->name(), "Atlas (Instance)");
  // Destroyed objects go when a frame passes, so the step has to come before the reference is
  // tested.
  Step();
  EXPECT_FALSE(copy);
  // Slot 5 is reported once on enabling and once by the explicit call.
  EXPECT_EQ(log->Texts(LogLevel::Warning).size(), 2u);
  EXPECT_EQ(log->Texts(LogLevel::Warning)[0],
            "RandomMaterialsInstance - the renderer has no material in slot 5; it is skipped");
}

TEST_F(MaterialAnimationCopiesTest, ColourTweenCopyGoesIntoItsSlotAndLeavesTheSharedAssetAlone) {
  // Red on the asset and black as the start colour make it visible which of the two materials the
  // tween writes to.
  atlas->SetColor("_TintColor", engine::Color::red());
  engine::MeshRenderer* r = Renderer("R", {other, atlas});
  auto* tween = Add<MaterialColorPropertyTween>(r->gameObject());
  tween->Renderer = r;
  tween->Material = other;  // not the slot's material: the slot still gets the copy
  tween->UseMaterialIndex = true;
  tween->MaterialIndex = 1;
  tween->CreateMaterialInstance = true;
  tween->StartColor = engine::Color::black();
  r->gameObject()->SetActive(true);
  engine::Ref<engine::Material> copy(tween->materialInstance());
  ASSERT_TRUE(copy);
  EXPECT_EQ(r->sharedMaterials(), (std::vector<engine::Material*>{other, copy.get()}));
  EXPECT_EQ(copy->GetColor("_TintColor"), engine::Color::black());
  EXPECT_EQ(atlas->GetColor("_TintColor"), engine::Color::red());
  // A second run must go on using the copy already in the slot.
  tween->Execute();
  EXPECT_EQ(tween->materialInstance(), copy.get());
  engine::Destroy(tween);
  Step();
  EXPECT_FALSE(copy);
}

// Without a slot index the tween looks for its material in the slots. Slots 0 and 2 both hold it,
// so both must end up with the same single copy, and slot 1 must stay as it is.
TEST_F(MaterialAnimationCopiesTest, ColourTweenCopyReplacesEverySlotHoldingItsMaterial) {
  engine::MeshRenderer* r = Renderer("R", {atlas, other, atlas});
  auto* tween = Add<MaterialColorPropertyTween>(r->gameObject());
  tween->Renderer = r;
  tween->Material = atlas;
  tween->CreateMaterialInstance = true;
  r->gameObject()->SetActive(true);
  engine::Material* copy = tween->materialInstance();
  EXPECT_EQ(r->sharedMaterials(), (std::vector<engine::Material*>{copy, other, copy}));
}

TEST_F(MaterialAnimationCopiesTest, ColourTweenWithAMissingSlotWarnsAndTweensNothing) {
  engine::MeshRenderer* r = Renderer("R", {atlas});
  auto* tween = Add<MaterialColorPropertyTween>(r->gameObject());
  tween->Renderer = r;
  tween->UseMaterialIndex = true;
  tween->MaterialIndex = 2;
  tween->CreateMaterialInstance = true;
  // Counted after the set-up and before activation, so a copy made in spite of the missing slot
  // would raise the number.
  const int before = RenderCounters::LiveMaterials();
  r->gameObject()->SetActive(true);
  EXPECT_EQ(tween->materialInstance(), nullptr);
  EXPECT_EQ(RenderCounters::LiveMaterials(), before);
  EXPECT_EQ(log->Texts(LogLevel::Warning),
            std::vector<std::string>{
                "MaterialColorPropertyTween - the renderer has no material slot 2; nothing is tweened"});
}

// ---- No copy outlives its owner ----

struct CopyMakerCase {
  const char* name;
  // Adds the copy maker (inactive) on `go`, whose renderer holds `m` in slots 0 and 1, and returns its
  // command.
  void (*add)(engine::GameObject* go, engine::Renderer* r, engine::Material* m);
  void (*execute)(engine::GameObject* go);
  // Copies expected to exist after repeated calls: 2 where each listed slot gets its own copy, 1
  // where a copy is shared or one renderer gets a single copy.
  int copiesWhileAlive;
};

// The lambdas capture nothing and so convert to plain function pointers. Each row names its
// component type twice, in adding it and in finding it again on the object.
const CopyMakerCase kCopyMakers[] = {
    {"ColourTween",
     [](engine::GameObject* go, engine::Renderer* r, engine::Material* m) {
       auto* c = go->AddComponent<MaterialColorPropertyTween>();
       c->Renderer = r;
       c->Material = m;
       c->CreateMaterialInstance = true;
     },
     [](engine::GameObject* go) { go->GetComponent<MaterialColorPropertyTween>()->Execute(); }, 1},
    {"RandomMaterials",
     [](engine::GameObject* go, engine::Renderer* r, engine::Material*) {
       auto* c = go->AddComponent<RandomMaterialsInstance>();
       c->Renderer = r;
       c->MaterialIndexList = {0, 1};
     },
     [](engine::GameObject* go) { go->GetComponent<RandomMaterialsInstance>()->Execute(); }, 2},
    {"RandomPan",
     [](engine::GameObject* go, engine::Renderer*, engine::Material*) {
       // No list is set here. The component fills it when added, so the expected count of 1 rests
       // on the renderer of `go` itself being found, and on that renderer having been added first.
       go->AddComponent<SetMaterialInstancesRandomPan>();
     },
     [](engine::GameObject* go) { go->GetComponent<SetMaterialInstancesRandomPan>()->Execute(); }, 1},
    {"RandomPanShared",
     [](engine::GameObject* go, engine::Renderer* r, engine::Material*) {
       auto* c = go->AddComponent<SetMaterialInstancesRandomPanSharedRenderer>();
       c->RendererList.resize(1);
       c->RendererList[0].RendererList = {engine::Ref<engine::Renderer>(r)};
     },
     [](engine::GameObject* go) {
       go->GetComponent<SetMaterialInstancesRandomPanSharedRenderer>()->Execute();
     },
     1},
    {"RandomPanIndexed",
     [](engine::GameObject* go, engine::Renderer* r, engine::Material*) {
       auto* c = go->AddComponent<SetMaterialInstancesRandomPanIndexed>();
       // Both entries name the same renderer, with slots 0 and 1. They share one copy, so the
       // expected count stays 1.
       c->RendererDataList.resize(2);
       c->RendererDataList[0].Renderer = r;
       c->RendererDataList[1].Renderer = r;
       c->RendererDataList[1].Index = 1;
     },
     [](engine::GameObject* go) { go->GetComponent<SetMaterialInstancesRandomPanIndexed>()->Execute(); }, 1},
};

class MaterialAnimationCopyOwnerTest : public MaterialAnimationCopiesTest,
                                       public ::testing::WithParamInterface<CopyMakerCase> {};

// Runs once per row of `kCopyMakers` and counts living materials. A maker that replaces its copies
// without destroying the old ones would leave a number that grows with the calls.
TEST_P(MaterialAnimationCopyOwnerTest, TenCallsLeaveOnlyTheCurrentCopiesAndDestroyingTheOwnerLeavesNone) {
  const CopyMakerCase& c = GetParam();
  engine::GameObject* go = Make("Owner");
  go->SetActive(false);
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->set_sharedMaterials({atlas, atlas});
  // Taken once the fixture's own materials exist, so the differences below are copies alone.
  const int before = RenderCounters::LiveMaterials();
  c.add(go, r, atlas);
  go->SetActive(true);
  // These ten calls come on top of whatever enabling has already made.
  for (int i = 0; i < 10; ++i) c.execute(go);
  Step();
  EXPECT_EQ(RenderCounters::LiveMaterials(), before + c.copiesWhileAlive);
  // Destroying the object must take the copies along through the component's `OnDestroy`; a
  // renderer that merely shows a material does not destroy it.
  engine::Destroy(go);
  Step();
  EXPECT_EQ(RenderCounters::LiveMaterials(), before);
  EXPECT_EQ(atlas->mainTextureOffset(), Vector2());
}

INSTANTIATE_TEST_SUITE_P(MaterialAnimation, MaterialAnimationCopyOwnerTest, ::testing::ValuesIn(kCopyMakers),
                         [](const ::testing::TestParamInfo<CopyMakerCase>& info) {
                           // The row's name becomes part of the test's name, so it must be unique
                           // and hold no spaces or punctuation.
                           return std::string(info.param.name);
                         });

}  // namespace

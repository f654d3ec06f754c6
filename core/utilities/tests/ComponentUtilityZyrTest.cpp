// Component helpers (first component among objects, get-or-add) and the layer-mask tests.
#include <gtest/gtest.h>

#include "core/utilities/MonoUtilityZyr.h"
#include "core/utilities/PhysicsUtilityZyr.h"
#include "engine/render/Light.h"
#include "engine/testing/EngineTest.h"

namespace {

// Exercises the component lookups and the layer-mask tests on objects made through the engine's
// test fixture. The lookup tests depend on the order of the object list and on which overload is
// called, while the mask test moves one object through several layers and expects both argument
// orders to agree.
class ComponentUtilityZyrTest : public engine::testing::EngineTest {};

TEST_F(ComponentUtilityZyrTest, FindComponentInObjectsLooksIntoInactiveChildrenInOrder) {
  engine::GameObject* empty = Make("Empty");
  engine::GameObject* parent = Make("Parent");
  engine::GameObject* child = Make("Child", parent->transform());
  auto* light = child->AddComponent<engine::Light>();
  child->SetActive(false);
  engine::GameObject* later = Make("Later");
  later->AddComponent<engine::Light>();
  // The null entry is skipped, and the light on the parent's inactive child wins over the active
  // one on `later`, because the list order decides.
  EXPECT_EQ(MonoUtilityZyr::FindComponentInObjects<engine::Light>({empty, nullptr, parent, later}), light);
  EXPECT_EQ(MonoUtilityZyr::FindComponentInObjects<engine::Light>({empty}), nullptr);
}

TEST_F(ComponentUtilityZyrTest, GetOrAddAddsOnlyOnce) {
  engine::GameObject* go = Make("Go");
  auto* added = MonoUtilityZyr::GetOrAddComponent<engine::Light>(go);
  // Passing the transform selects the Component overload, which goes back to the same object and
  // so must find the light added above.
  EXPECT_EQ(MonoUtilityZyr::GetOrAddComponent<engine::Light>(go->transform()), added);
  EXPECT_EQ(go->GetComponents<engine::Light>().size(), 1u);
}

TEST_F(ComponentUtilityZyrTest, LayerMaskTests) {
  struct Case {
    int layer;
    int mask;
    // Layer 31 uses the top bit, so the mask is negative as an int; the test must still read that
    // bit as set.
    bool expected;
  } cases[] = {{0, 1, true}, {3, 1 << 3, true}, {3, 1 << 4, false}, {31, static_cast<int>(1u << 31), true}, {5, 0, false}};
  engine::GameObject* go = Make("Go");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    go->set_layer(c.layer);
    EXPECT_EQ(PhysicsUtilityZyr::IsInLayerMask(go, c.mask), c.expected);
    EXPECT_EQ(PhysicsUtilityZyr::ContainsObjectLayer(c.mask, go), c.expected);
  }
}

}  // namespace

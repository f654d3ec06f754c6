// The registry template seen through each of the seven registries: the cached instance, and the
// public map under its own name holding exactly what the registry resolves while the tag lives.
#include "core/registries/IDRegistry.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/registries/IDRegistries.h"
#include "engine/object/Destroy.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Component;
using engine::GameObject;

class IDRegistryTest : public engine::testing::EngineTest {};

struct PairCase {
  const char* name;
  // Adds the registry to `go` and returns it.
  std::function<Component*(GameObject* go)> addRegistry;
  // The live registry as its `Instance()` gives it.
  std::function<Component*()> instance;
  // Puts a tag with the ID on `go` and brings it live; returns the tagged object seen in the map.
  std::function<const void*(GameObject* go, const std::string& id)> addTag;
  // What the registry's public map holds under the ID (null when no entry).
  std::function<const void*(const std::string& id)> inMap;
  // The number of entries in the public map.
  std::function<size_t()> mapSize;
};

template <class Registry, class Tag, class Map>
PairCase IDPair(const char* name, Map Registry::*map) {
  return PairCase{name,
                  [](GameObject* go) -> Component* { return go->AddComponent<Registry>(); },
                  []() -> Component* { return Registry::Instance().get(); },
                  [](GameObject* go, const std::string& id) -> const void* {
                    go->SetActive(false);
                    Tag* tag = go->AddComponent<Tag>();
                    tag->_id = id;
                    go->SetActive(true);
                    return tag;
                  },
                  [map](const std::string& id) -> const void* {
                    const Map& entries = Registry::Instance().get()->*map;
                    auto it = entries.find(id);
                    return it == entries.end() ? nullptr : it->second.get();
                  },
                  [map]() { return (Registry::Instance().get()->*map).size(); }};
}

PairCase TransformCachePair() {
  return PairCase{"TransformCache",
                  [](GameObject* go) -> Component* { return go->AddComponent<TransformCacheController>(); },
                  []() -> Component* { return TransformCacheController::Instance().get(); },
                  [](GameObject* go, const std::string& id) -> const void* {
                    go->AddComponent<TransformCacheElement>()->ID = id;
                    return go->transform();
                  },
                  [](const std::string& id) -> const void* {
                    const auto& entries = TransformCacheController::Instance()->_idToTransformDict;
                    auto it = entries.find(id);
                    return it == entries.end() ? nullptr : it->second.get();
                  },
                  []() { return TransformCacheController::Instance()->_idToTransformDict.size(); }};
}

TEST_F(IDRegistryTest, PublicMapHoldsTheLiveTagsOfEachRegistry) {
  const PairCase cases[] = {
      IDPair<TextIDMainController, TextID>("Text", &TextIDMainController::_textIDToAnimatorID),
      IDPair<UIImageIDMainController, UIImageID>("UIImage", &UIImageIDMainController::_uiImageIDdict),
      IDPair<LightIDController, LightID>("Light", &LightIDController::_lightIDToAnimatorID),
      IDPair<TransformIDMainController, TransformID>("Transform",
                                                     &TransformIDMainController::_idToTransformID),
      IDPair<ButtonIDController, ButtonID>("Button", &ButtonIDController::_idToButtonID),
      IDPair<AnimatorIDMainController, AnimatorID>("Animator",
                                                   &AnimatorIDMainController::_characterIDToAnimatorID),
      TransformCachePair(),
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* registryObject = Make("Registry");
    Component* registry = c.addRegistry(registryObject);
    EXPECT_EQ(c.instance(), registry);
    EXPECT_EQ(c.instance(), registry);  // the cached one, still live

    GameObject* tagObject = Make("Tagged");
    const void* tagged = c.addTag(tagObject, "id");
    Step();  // cache elements enter when they start
    EXPECT_EQ(c.inMap("id"), tagged);
    EXPECT_EQ(c.inMap("other"), nullptr);
    EXPECT_EQ(c.mapSize(), 1u);

    Destroy(tagObject);
    Step();
    EXPECT_EQ(c.inMap("id"), nullptr);
    EXPECT_EQ(c.mapSize(), 0u);
    EXPECT_EQ(Problems(), "");

    Destroy(registryObject);
    Step();
    EXPECT_EQ(c.instance(), nullptr);
  }
}

}  // namespace

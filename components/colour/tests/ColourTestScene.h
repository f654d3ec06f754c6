// Shared pieces of the colour-scheme tests: generic schemes with one named colour, and a
// game scene with the colour runtime, the generic scene colour info and the level bridge.
#pragma once

#include <string>
#include <vector>

#include "components/colour/ColorDataGenericSO.h"
#include "components/colour/ColorDataManager.h"
#include "components/colour/ColorRuntimeBridgeLevels.h"
#include "components/colour/ColorRuntimeManager.h"
#include "components/colour/SceneColorInfoGenericMono.h"
#include "core/events/ListenerKey.h"
#include "core/testing/GameSceneTest.h"
#include "engine/object/Destroy.h"

namespace colour_testing {

using engine::testing::Trace;

/// A generic scheme named `name` whose colour "Main" is `main`.
inline ColorDataGenericSO* Scheme(const std::string& name, engine::Color main = engine::Color::white()) {
  auto* scheme = engine::CreateAsset<ColorDataGenericSO>(name);
  scheme->ColorData->ColorList.push_back(std::make_shared<CDColorID>("Main", main));
  return scheme;
}

/// The scheme's name, "-" for none.
inline std::string NameOf(const engine::Ref<ColorDataBaseSO>& scheme) {
  return scheme ? scheme->name() : "-";
}

/// A game scene (see `GameSceneTest`) with schemes "A", "B", "C" and the bonus scheme "Bonus",
/// the colour runtime, the generic colour info and the bridge. The trace records
/// "Index(n)" for each index assignment and "Colors(name)" for each scheme change.
class ColourGameSceneTest : public core_testing::GameSceneTest {
 public:
  ColorRuntimeManager* runtime = nullptr;
  SceneColorInfoGenericMono* info = nullptr;
  ColorRuntimeBridgeLevels* bridge = nullptr;
  ColorDataManager* schemes = nullptr;
  /// Runs inside the scene builder after the colour objects exist.
  std::function<void()> configureColours;

  ColourGameSceneTest() {
    traceEvents = false;
    behaviourCount = 0;
    levelCount = 20;
    configure = [this] { BuildColours(); };
  }

 private:
  void BuildColours() {
    schemes = engine::CreateAsset<ColorDataManager>("Schemes");
    for (const char* n : {"A", "B", "C"}) schemes->ColorDataSOList.push_back(Scheme(n));
    schemes->ColorDataSOForBonusLevel = Scheme("Bonus");
    engine::GameObject* go = engine::GameObject::Create("Colours");
    info = go->AddComponent<SceneColorInfoGenericMono>();
    runtime = go->AddComponent<ColorRuntimeManager>();
    runtime->ColorDataManager = schemes;
    runtime->SceneColorInfoBaseMono = info;
    bridge = engine::GameObject::Create("Bridge")->AddComponent<ColorRuntimeBridgeLevels>();
    levels->OnCurrentLevelIndexChanged.AddListener([](int i) { Trace("Index(" + std::to_string(i) + ")"); },
                                                   ListenerKey::Address(this, 1));
    ColorRuntimeManager* r = runtime;
    runtime->OnColorDataChanged.AddListener([r] { Trace("Colors(" + NameOf(r->CurrentColorData) + ")"); },
                                            ListenerKey::Address(this, 2));
    if (configureColours) configureColours();
  }
};

}  // namespace colour_testing

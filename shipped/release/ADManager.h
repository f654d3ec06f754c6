// The placeholder ad display of builds without the device SDK: shows scene objects for the ads
// the channel SDK's default implementation reports on the client event bus.
#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "shipped/release/ClientEvents.h"

/// Shows `banner`, `inter`, `video` or `bigNative` on the matching bus event; hides `banner`
/// on `HideBanner`. The other placeholders hide themselves through their own controls.
class ADManager : public engine::Behaviour, public Pravik::IClientEventListener {
 public:
  engine::Ref<engine::GameObject> banner;
  engine::Ref<engine::GameObject> inter;
  engine::Ref<engine::GameObject> video;
  engine::Ref<engine::GameObject> bigNative;

  void OnClientEventHandler(Pravik::ClientEventType type, const std::vector<engine::Value>& param) override;
  void Start() override;
  void OnDestroy() override;
};

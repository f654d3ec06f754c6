// Test fixture for the publisher services: the framework's game scene with the publisher ads
// manager, an optional rewarded skip button (button, canvas, turned rectangle) and the
// recording publisher SDK stand-in.
#pragma once

#include <string>

#include "core/testing/GameSceneTest.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shipped/publisher/GameplayRVPlacementManager.h"
#include "shipped/publisher/QuillfenKelpraAdsManager.h"

namespace publisher_testing {

/// Set the options (those of `GameSceneTest` too), then `Load()`.
class PublisherSceneTest : public core_testing::GameSceneTest {
 public:
  /// Adds the skip button's manager and its interface objects.
  bool withSkipButton = false;
  /// Adds the ads manager.
  bool withAdsManager = true;

  QuillfenKelpraAdsManager* ads = nullptr;
  GameplayRVPlacementManager* skip = nullptr;
  engine::Button* skipButton = nullptr;
  engine::Canvas* skipCanvas = nullptr;
  engine::RectTransform* skipTransform = nullptr;

  PublisherSceneTest() {
    traceEvents = false;
    behaviourCount = 0;
    configure = [this] { Extend(); };
  }

  /// A fresh load with nothing saved but a played tutorial (tests switch the tutorial on
  /// with `SetTutorial`); cases of a table call it in turn.
  void Reload(bool clearWake = true) {
    engine::Prefs::DeleteAll();
    engine::Prefs::SetInt(TutorialManager::PPKey_DidPlayTutorial, 1);
    log->Clear();
    Load(clearWake);
  }
  /// The publisher SDK stand-in of the runtime.
  engine::PublisherSdk& publisher() { return engine::PublisherSdk::Current(); }
  /// Lets the gameplay manager stay in PostOver (so a test sees who leaves it).
  void HoldPostOver() { manager->ShouldAutoGoToNextState = false; }
  /// Plays the tutorial level from now on (or not).
  void SetTutorial(bool playing) {
    if (tutorial) tutorial->IsPlayingTutorial = playing;
  }
  /// The skip canvas is enabled.
  bool SkipShown() const { return skipCanvas->enabled(); }
  /// The angle in degrees of the skip button's turn about z.
  float SkipAngle() const;
  /// Texts logged at `level` joined by " | ".
  std::string Logged(engine::LogLevel level) const {
    std::string out;
    for (const auto& t : log->Texts(level)) out += (out.empty() ? "" : " | ") + t;
    return out;
  }

  /// Extra scene content, run inside the scene builder (after the options' objects exist).
  std::function<void()> extend;

 private:
  void Extend() {
    if (withAdsManager)
      ads = engine::GameObject::Create("AdsManager")->AddComponent<QuillfenKelpraAdsManager>();
    if (withSkipButton) {
      engine::GameObject* canvasGo = engine::GameObject::Create("SkipCanvas");
      skipCanvas = canvasGo->AddComponent<engine::Canvas>();
      engine::GameObject* buttonGo = engine::GameObject::Create("SkipButton", canvasGo->transform());
      skipTransform = buttonGo->AddComponent<engine::RectTransform>();
      skipButton = buttonGo->AddComponent<engine::Button>();
      skip = engine::GameObject::Create("SkipManager")->AddComponent<GameplayRVPlacementManager>();
      skip->SkipButton = engine::Ref<engine::Button>(skipButton);
      skip->SkipCanvas = engine::Ref<engine::Canvas>(skipCanvas);
      skip->ButtonTransform = engine::Ref<engine::RectTransform>(skipTransform);
    }
    if (extend) extend();
  }
};

inline float PublisherSceneTest::SkipAngle() const {
  engine::Quaternion q = skipTransform->rotation();
  return q.eulerAngles().z > 180 ? q.eulerAngles().z - 360 : q.eulerAngles().z;
}

}  // namespace publisher_testing

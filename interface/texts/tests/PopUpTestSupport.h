// Shared fixture of the pop-up text tests: exact binary frames, an overlay canvas of the screen's
// size, and pop-up objects and templates built in a few lines.
#pragma once

#include <string>

#include "components/tweens/GenericPositioningController.h"
#include "components/tweens/tests/TimedTweenTestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/texts/FloatingText.h"
#include "interface/views/TextDisplayProviderOstrelUI.h"

// Frames, the straight curve and number texts are the timed tween tests' own.
class PopUpTest : public TimedTweenTest {
 protected:
  /// A root overlay canvas (its rectangle is the screen, world units are pixels).
  engine::RectTransform* MakeCanvas(const std::string& name = "Canvas") {
    engine::GameObject* go = Make(name);
    engine::RectTransform* rt = engine::RectTransform::Ensure(go);
    go->AddComponent<engine::Canvas>();
    return rt;
  }
  /// A self-animating pop-up template: a disabled `FloatingText` of 0.25 s rising 100 units, with a
  /// plain label and its own canvas.
  static engine::GameObject* MakeWordTemplate(const std::string& name) {
    engine::GameObject* root = engine::CreateTemplate(name);
    engine::RectTransform::Ensure(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    auto* label = engine::GameObject::Create("Label", root->transform())->AddComponent<engine::Text>();
    auto* popUp = root->AddComponent<FloatingText>();
    popUp->set_enabled(false);
    popUp->Duration = 0.25f;
    popUp->PositionOffset = {0.0f, 100.0f, 0.0f};
    popUp->Text = engine::Ref<engine::Text>(label);
    popUp->MyCanvas = engine::Ref<engine::Canvas>(canvas);
    return root;
  }
  /// A pooled pop-up template: a disabled mover of 0.25 s on a straight curve and a plain label with its
  /// provider.
  static engine::GameObject* MakePooledTemplate(const std::string& name) {
    engine::GameObject* root = engine::CreateTemplate(name);
    engine::RectTransform::Ensure(root);
    engine::GameObject::Create("Label", root->transform())->AddComponent<engine::Text>();
    root->AddComponent<TextDisplayProviderOstrelUI>();
    auto* m = root->AddComponent<GenericPositioningController>();
    m->set_enabled(false);
    m->Duration = 0.25f;
    m->PositionLerpCurve = Linear();
    return root;
  }
  /// The label text of a pop-up object.
  static std::string LabelOf(engine::GameObject* go) {
    return go->GetComponentInChildren<engine::Text>()->text();
  }
  /// A rectangle under `parent` at world position `p`.
  engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector3 p) {
    engine::RectTransform* rt = engine::RectTransform::Ensure(Make(name, parent));
    rt->set_position(p);
    return rt;
  }
};

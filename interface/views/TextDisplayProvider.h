// The label-setting contract: callers set a label's text without knowing which text renderer
// draws it.
#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

/// Sets a label's whole text; found on the label's object by this abstract type.
class TextDisplayProvider : public engine::Behaviour {
 public:
  /// Replaces the label's text; nothing is added (no formatting, localization or markup).
  virtual void SetText(const std::string& text) = 0;

 protected:
  /// The first `T` on `go` or below it, in hierarchy order, skipping objects switched off. It reads
  /// the objects' own flags, so it also answers inside a template, which is never active in a scene.
  template <class T>
  static T* FirstOnActiveObjects(engine::GameObject* go) {
    if (!go || !go->activeSelf()) return nullptr;
    if (T* found = go->GetComponent<T>()) return found;
    engine::Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i)
      if (T* found = FirstOnActiveObjects<T>(t->GetChild(i)->gameObject())) return found;
    return nullptr;
  }
};

// The scene singleton through which scene controls raise one designer-bound string event by ID.
#pragma once

#include <string>

#include "core/events/OstrelEvents.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// Holds `StringEvent`, which designers bind; `Invoke(id)` raises it with the ID.
class GenericEventController : public engine::Behaviour {
 public:
  /// The designer-bound event; its reactions run inside `Invoke` and may do anything.
  OstrelEventString StringEvent;

  /// The cached instance while it lives, else the first one found in the loaded scenes.
  static engine::Ref<GenericEventController> Instance();

  using engine::Behaviour::Invoke;
  /// Raises `StringEvent` with `id`.
  void Invoke(const std::string& id);
};

// A canvas over the whole interface that swallows pointer input while something runs; one per
// game, made from the resource template "UIBlockManager" on first use and kept across scene loads.
#pragma once

#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Canvas;
}

/// Switches the input-blocking canvas.
class UIBlockManager : public engine::Behaviour {
 public:
  /// The cached blocker; else the first live one in the loaded scenes; else one made from the resource
  /// template "UIBlockManager". Marked to survive scene loads (empty when the template is missing).
  static engine::Ref<UIBlockManager> Instance();

  /// The blocking canvas (set in the template).
  engine::Ref<engine::Canvas> BlockCanvas;
  /// Raised with the new value when `IsActive` changes.
  SafeEvent<bool> OnActiveChanged;

  /// Matches the canvas to the (inactive) start state, whatever the template left it at.
  void Awake() override;
  /// True while input is blocked.
  bool IsActive() const { return _isActive; }
  /// Blocks (true) or unblocks input; an unchanged value does nothing.
  void set_IsActive(bool value);

 private:
  bool _isActive = false;
};

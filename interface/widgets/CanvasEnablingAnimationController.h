// Shows the flip-book views of one identifier and hides all the others.
#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "interface/widgets/CanvasEnablingAnimationView.h"

/// Selects among flip-book views by their `ID`.
class CanvasEnablingAnimationController : public engine::Behaviour {
 public:
  /// The views it switches; filled, when added in code, with the active views on its object and below
  /// (a data file lists them: nothing counts as active while a file is built).
  std::vector<engine::Ref<CanvasEnablingAnimationView>> ViewList;

  /// In list order, shows every view whose `ID` equals `id` and hides every other one (an
  /// identifier no view has hides them all).
  void ShowAnimationWithID(const std::string& id);
  /// Hides every view.
  void HideAll();
  /// Fills `ViewList` from the active views on the object and its children.
  void Reset();
};

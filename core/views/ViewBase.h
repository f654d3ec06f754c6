// The view contract the framework core calls: views themselves belong to the interface layer,
// which derives from this base; the core reaches them only through these three calls.
#pragma once

#include "engine/object/Component.h"

/// A view of the interface layer. `Show` and `Hide` must be immediate and safe to repeat (a
/// state's end hides its view twice).
class ViewBase : public engine::Behaviour {
 public:
  // Defined in the core library, which holds the type's registration: every user of a view
  // then links it.
  ~ViewBase() override;
  /// Prepares the view; called once when the owning state machine starts, after a first `Hide`.
  virtual void Initialize() = 0;
  /// Makes the view visible.
  virtual void Show() = 0;
  /// Makes the view invisible.
  virtual void Hide() = 0;
};

// A flip-book of canvases: each canvas of the list is shown for its own time, in a loop, until
// the view is hidden.
#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Routine.h"

namespace engine {
class Canvas;
}

/// One page of the flip-book.
struct CanvasEnablingAnimationData {
  /// The canvas shown for this page.
  engine::Ref<engine::Canvas> Canvas;
  /// Seconds the page stays up (in the view's clock).
  float Time = 1.0f;
};

/// Plays its canvases one after the other; the first step of a run happens inside `Show`.
class CanvasEnablingAnimationView : public engine::Behaviour {
 public:
  /// Which clock the pages count (stored numbers).
  enum class TimeSampling {
    Both = 0,      ///< Scaled time while the time scale is above 0, real time while it is 0.
    Unscaled = 1,  ///< Real time: plays on during a pause.
    Scaled = 2,    ///< Scaled time: stands still during a pause.
  };

  /// Identifier `CanvasEnablingAnimationController::ShowAnimationWithID` selects views by.
  std::string ID;
  /// The clock the pages count.
  TimeSampling CurrentTimeSampling = TimeSampling::Both;
  /// The pages in play order.
  std::vector<CanvasEnablingAnimationData> DataList;
  /// Seconds spent on the current page, with the remainder of the previous page carried over.
  float CurrentTime = 0.0f;
  /// Index into `DataList` of the page shown.
  int CurrentIndex = 0;

  /// Disables every canvas of the list.
  void Awake() override;
  /// Starts the flip-book from the first page; a run in progress is stopped and its page hidden
  /// first. A view without pages does nothing and warns.
  void Show();
  /// Stops the run and disables every canvas of the list.
  void Hide();

 private:
  ENGINE_REGISTRY_ACCESS;
  engine::Routine FlipBookCRT();
  float FrameTime() const;
  void SetAllCanvasesEnabled(bool enabled);
  engine::RoutineHandle _run;
};

ENGINE_ENUM_NAME(CanvasEnablingAnimationView::TimeSampling, "CanvasEnablingAnimationView.TimeSampling")

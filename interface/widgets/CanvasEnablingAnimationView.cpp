// The canvas flip-book.
#include "interface/widgets/CanvasEnablingAnimationView.h"

#include "engine/log/Log.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"

namespace {
// Plays a list of canvases as looping pages by enabling one and disabling the one before. Show
// resets the shared time and index and starts the routine, which then advances both once per
// frame; Hide stops the routine and clears the canvases. Pages without a canvas still take up
// their time, because this helper skips empty references.
void SetCanvasEnabled(const engine::Ref<engine::Canvas>& canvas, bool enabled) {
  if (canvas) canvas->set_enabled(enabled);
}
}  // namespace

void CanvasEnablingAnimationView::Awake() { SetAllCanvasesEnabled(false); }

void CanvasEnablingAnimationView::Show() {
  // A restart takes down the page the stopped run left up, so that one page shows at a time.
  if (_run.IsRunning()) Hide();
  // Checked before the start because FlipBookCRT reads a page before it reaches its own check for
  // an empty list.
  if (DataList.empty()) {
    engine::Log::Warning("CanvasEnablingAnimationView - DataList is empty on " + name() + "; nothing to show",
                         this);
    return;
  }
  // Both are reset before StartRoutine, since the routine's first step runs inside that call and
  // already reads them.
  CurrentTime = 0.0f;
  CurrentIndex = 0;
  _run = StartRoutine("FlipBook", FlipBookCRT());
}

void CanvasEnablingAnimationView::Hide() {
  // The run is stopped first, so it cannot enable a further page after the canvases are disabled.
  StopRoutine(_run);
  SetAllCanvasesEnabled(false);
}

float CanvasEnablingAnimationView::FrameTime() const {
  switch (CurrentTimeSampling) {
    case TimeSampling::Unscaled:
      return engine::Time::unscaledDeltaTime();
    case TimeSampling::Scaled:
      return engine::Time::deltaTime();
    case TimeSampling::Both:
      break;
  }
  return engine::Time::timeScale() > 0.0f ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
}

engine::Routine CanvasEnablingAnimationView::FlipBookCRT() {
  std::size_t current = static_cast<std::size_t>(CurrentIndex);
  SetCanvasEnabled(DataList[current].Canvas, true);
  for (;;) {
    // The list may be edited while the book plays; an emptied list ends the run.
    if (DataList.empty()) co_return;
    // The list may have shrunk during the wait; this keeps the indexing below in range.
    if (current >= DataList.size()) current = 0;
    CurrentTime += FrameTime();
    if (CurrentTime > DataList[current].Time) {
      // Subtracting instead of zeroing keeps the rhythm: with a page time of 1.0, reaching 1.03
      // starts the next page at 0.03. At most one page turns per frame, so after a long frame the
      // excess is worked off over the following frames.
      CurrentTime -= DataList[current].Time;
      SetCanvasEnabled(DataList[current].Canvas, false);
      CurrentIndex = (CurrentIndex + 1) % static_cast<int>(DataList.size());
      current = static_cast<std::size_t>(CurrentIndex);
      SetCanvasEnabled(DataList[current].Canvas, true);
    }
    co_await engine::NextFrame();
  }
}

void CanvasEnablingAnimationView::SetAllCanvasesEnabled(bool enabled) {
  for (const auto& data : DataList) SetCanvasEnabled(data.Canvas, enabled);
}

ENGINE_ENUM_VALUES(CanvasEnablingAnimationView::TimeSampling, Both, Unscaled, Scaled)

ENGINE_REGISTER_TYPE(CanvasEnablingAnimationData) {
  type.Field("Canvas", &CanvasEnablingAnimationData::Canvas);
  type.Field("Time", &CanvasEnablingAnimationData::Time);
}

ENGINE_REGISTER_TYPE(CanvasEnablingAnimationView) {
  using C = CanvasEnablingAnimationView;
  type.Base<engine::Behaviour>();
  type.Field("ID", &C::ID);
  type.Field("CurrentTimeSampling", &C::CurrentTimeSampling);
  type.Field("DataList", &C::DataList);
  type.Field("CurrentTime", &C::CurrentTime);
  type.Field("CurrentIndex", &C::CurrentIndex);
  type.Method("Show", &C::Show);
  type.Method("Hide", &C::Hide);
}

// Shared fixture of the interface toolkit's tests: a 1080 × 1920 screen, overlay canvases
// and rectangles in a line each, and taps through the scripted input.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/input/Screen.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

/// An engine fixture with interface helpers; positions are screen pixels under overlay canvases.
class UiTest : public EngineTest {
 protected:
  UiTest() { Screen::SetResolution(1080, 1920); }
  ~UiTest() override { Screen::ResetForTest(); }

 public:
  /// A root overlay canvas.
  Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto* c = Make(name)->AddComponent<Canvas>();
    c->set_sortingOrder(sortingOrder);
    return c;
  }
  /// A rectangle under `parent` with the given layout.
  RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                          Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta) {
    auto* rt = RectTransform::Ensure(Make(name, parent));
    rt->set_anchorMin(anchorMin);
    rt->set_anchorMax(anchorMax);
    rt->set_pivot(pivot);
    rt->set_sizeDelta(sizeDelta);
    rt->set_anchoredPosition(anchoredPosition);
    return rt;
  }
  /// An image centred at `centre` (screen pixels) of `size` under `parent` (a canvas or below one at the
  /// screen's origin).
  Image* MakeImage(const std::string& name, Transform* parent, Vector2 centre, Vector2 size) {
    RectTransform* rt = MakeRect(name, parent, Vector2(), Vector2(), Vector2(0.5f, 0.5f), Vector2(), size);
    rt->set_position(Vector3(centre.x, centre.y, 0.0f));
    return rt->gameObject()->AddComponent<Image>();
  }
  /// An image covering the whole canvas.
  Image* MakeFullScreenImage(const std::string& name, Transform* parent) {
    RectTransform* rt =
        MakeRect(name, parent, Vector2(), Vector2(1, 1), Vector2(0.5f, 0.5f), Vector2(), Vector2());
    return rt->gameObject()->AddComponent<Image>();
  }
  /// An event system object.
  EventSystem* MakeEventSystem() { return Make("EventSystem")->AddComponent<EventSystem>(); }
  /// Touches `p` in the next frame and lifts in the one after; steps both frames.
  void Tap(Vector2 p) {
    input().Tap(p);
    StepFrames(2);
  }
};

}  // namespace engine::testing

// Shared helpers of the input tests: an interface panel under the pointer (event system, overlay
// canvas, image) and short texts for screen positions and frames in traces.
#pragma once

#include <string>

#include "engine/device/Format.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace input_testing {

/// "(x,y)" in the shortest form of each number.
inline std::string XY(engine::Vector3 p) {
  return "(" + engine::FormatNumber(p.x) + "," + engine::FormatNumber(p.y) + ")";
}
inline std::string XY(engine::Vector2 p) { return XY(engine::Vector3(p)); }

/// "<frame>:" for trace entries.
inline std::string At() { return std::to_string(engine::Time::frameCount()) + ":"; }

/// An event system object.
inline engine::EventSystem* MakeEventSystem() {
  return engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
}

/// An overlay canvas.
inline engine::Canvas* MakeCanvas(const std::string& name = "Canvas") {
  return engine::GameObject::Create(name)->AddComponent<engine::Canvas>();
}

/// A rectangle of `size` pixels centred at `centre` (screen pixels) under `parent`.
inline engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent,
                                       engine::Vector2 centre, engine::Vector2 size) {
  auto* rt = engine::RectTransform::Ensure(engine::GameObject::Create(name, parent));
  rt->set_anchorMin(engine::Vector2());
  rt->set_anchorMax(engine::Vector2());
  rt->set_pivot(engine::Vector2(0.5f, 0.5f));
  rt->set_sizeDelta(size);
  rt->set_position(engine::Vector3(centre.x, centre.y, 0.0f));
  return rt;
}

/// An image (a raycast target) of `size` pixels centred at `centre` under `parent`.
inline engine::Image* MakeImage(const std::string& name, engine::Transform* parent, engine::Vector2 centre,
                                engine::Vector2 size) {
  return MakeRect(name, parent, centre, size)->gameObject()->AddComponent<engine::Image>();
}

}  // namespace input_testing

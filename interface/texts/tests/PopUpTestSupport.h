// Shared fixture of the pop-up text tests: exact binary frames, an overlay canvas of the screen's
// size, and pop-up objects and templates built in a few lines.
#pragma once

#include <cstdio>
#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

class PopUpTest : public engine::testing::EngineTest {
 protected:
  /// One frame: 1/16 s, exact in binary so sums of frames stay exact.
  static constexpr float kFrame = 0.0625f;

  /// One frame first, so code called between frames reads a frame time of `kFrame`.
  PopUpTest() { Step(kFrame); }
  void Step(float dt = kFrame) { EngineTest::Step(dt); }
  void StepFrames(int n, float dt = kFrame) { EngineTest::StepFrames(n, dt); }

  /// The straight curve from (0, 0) to (1, 1).
  static engine::AnimationCurvePtr Linear() { return engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f); }
  /// A number as "%g".
  static std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
  }
  /// A vector as "(x,y,z)".
  static std::string Vec(engine::Vector3 v) { return "(" + Num(v.x) + "," + Num(v.y) + "," + Num(v.z) + ")"; }

  /// A root overlay canvas (its rectangle is the screen, world units are pixels).
  engine::RectTransform* MakeCanvas(const std::string& name = "Canvas") {
    engine::GameObject* go = Make(name);
    engine::RectTransform* rt = engine::RectTransform::Ensure(go);
    go->AddComponent<engine::Canvas>();
    return rt;
  }
  /// A rectangle under `parent` at world position `p`.
  engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector3 p) {
    engine::RectTransform* rt = engine::RectTransform::Ensure(Make(name, parent));
    rt->set_position(p);
    return rt;
  }
};

// Shared fixture of the timed tween tests: frames of an exact binary length, a linear curve, and
// samples of a value taken frame by frame and compared as one string.
#pragma once

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/testing/EngineTest.h"

class TimedTweenTest : public engine::testing::EngineTest {
 protected:
  /// One frame: 1/16 s, exact in binary so sums of frames stay exact.
  static constexpr float kFrame = 0.0625f;

  /// One frame first, so that code called between frames reads a frame time of `kFrame`.
  TimedTweenTest() { Step(kFrame); }

  /// One frame, `kFrame` long unless told otherwise.
  void Step(float dt = kFrame) { EngineTest::Step(dt); }
  /// `n` frames, `kFrame` long unless told otherwise.
  void StepFrames(int n, float dt = kFrame) { EngineTest::StepFrames(n, dt); }

  /// The straight curve from (0, 0) to (1, 1).
  static engine::AnimationCurvePtr Linear() { return engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f); }

  /// A number as "%g" ("nan" shows a broken value).
  static std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
  }
  /// A vector as "(x,y,z)".
  static std::string Vec(engine::Vector3 v) { return "(" + Num(v.x) + "," + Num(v.y) + "," + Num(v.z) + ")"; }

  /// `read()` now, then after each of `frames` frames, joined by spaces.
  std::string Samples(const std::function<std::string()>& read, int frames) {
    std::string out = read();
    for (int i = 0; i < frames; ++i) {
      Step(kFrame);
      out += " " + read();
    }
    return out;
  }
};

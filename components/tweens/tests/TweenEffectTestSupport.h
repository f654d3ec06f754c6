// Shared fixture of the tween effect tests: frames of an exact binary length, a composite that runs
// one tween step and a probe after it, and frame-by-frame samples compared as one string.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "components/effects/CompositeEffect.h"
#include "components/effects/tests/SequenceTestSupport.h"
#include "engine/math/AnimationCurve.h"

/// Fixture: one 1/8 s frame has passed, so code called between frames reads that frame time; a tween of
/// 0.5 s then spans four frames and its default ease-in-out samples read 0.00 0.16 0.50 0.84 1.00.
class TweenEffectTest : public SequenceTest {
 protected:
  /// One frame: 1/8 s, exact in binary so sums of frames stay exact.
  static constexpr float kFrame = 0.125f;

  TweenEffectTest() { Step(kFrame); }

  /// The straight curve from (0, 0) to (1, 1).
  static engine::AnimationCurvePtr Linear() { return engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f); }

  /// `v` with two decimals ("nan" shows a broken value).
  static std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
  }

  /// A composite "Seq" over `step` (made by `make` under it, traced as "<name>.done" before the composite
  /// listens) and a probe "After" that traces "After>" when it runs.
  template <class T>
  T* InSequence(CompositeEffect*& seq, const std::string& name = "T") {
    seq = Composite("Seq");
    T* step = Make(name, seq->transform())->template AddComponent<T>();
    TraceDone(step);
    Probe("After", seq->gameObject());
    seq->CacheEffectsFromChildren();
    seq->Setup();
    Took();
    return step;
  }

  /// `read()` and the trace after `start()`, then after each of `frames` frames, joined by " | ".
  std::string Frames(const std::function<void()>& start, const std::function<std::string()>& read,
                     int frames) {
    start();
    std::string out = Sample(read);
    for (int i = 0; i < frames; ++i) {
      Step(kFrame);
      out += " | " + Sample(read);
    }
    return out;
  }

 private:
  static std::string Sample(const std::function<std::string()>& read) {
    std::string s = read();
    const std::string events = Took();
    return events.empty() ? s : s + " " + events;
  }
};

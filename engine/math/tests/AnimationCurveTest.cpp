// Tests of keyframed curves: presets, Hermite evaluation, out-of-range clamping, editing,
// and sharing versus cloning.
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

// Probes keyframed curves by building them from presets or literal key lists and reading them back
// through Evaluate. Presets return a shared pointer, while the other tests build a curve by value
// and edit its keys directly. Evaluation relies on the keys being ordered by time, so the editing
// tests check the indices returned and the order left behind. Times beyond the first or last key
// are expected to hold that key's value.
TEST(AnimationCurve, EaseInOutIsSmoothStepOnUnitRange) {
  AnimationCurvePtr c = AnimationCurve::EaseInOut(0, 0, 1, 1);
  struct Case {
    float t, v;
  };
  const Case cases[] = {{0.0f, 0.0f},  {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1.0f, 1.0f},
                        {-1.0f, 0.0f}, {-100.0f, 0.0f},   {2.0f, 1.0f}, {100.0f, 1.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.t);
    EXPECT_NEAR(c->Evaluate(k.t), k.v, 1e-6f);
  }
}

TEST(AnimationCurve, EaseInOutScalesToItsRange) {
  AnimationCurvePtr c = AnimationCurve::EaseInOut(2, 10, 4, 20);
  EXPECT_FLOAT_EQ(c->Evaluate(2), 10.0f);
  EXPECT_FLOAT_EQ(c->Evaluate(3), 15.0f);
  // A quarter of the way from 2 to 4, so the unit-range value 0.15625 scales to 10 + 1.5625 =
  // 11.5625.
  EXPECT_NEAR(c->Evaluate(2.5f), 10.0f + 10.0f * 0.15625f, 1e-5f);
  EXPECT_FLOAT_EQ(c->Evaluate(0), 10.0f);
  EXPECT_FLOAT_EQ(c->Evaluate(9), 20.0f);
}

TEST(AnimationCurve, ZeroKeysGiveZeroOneKeyGivesItsValue) {
  AnimationCurve empty;
  EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
  EXPECT_EQ(empty.Evaluate(-3.0f), 0.0f);
  // The tangents of 5 must not leak out: a lone key has no segment, so its value holds on both
  // sides.
  AnimationCurve single{Keyframe(1.0f, 7.0f, 5.0f, 5.0f)};
  EXPECT_EQ(single.Evaluate(-10.0f), 7.0f);
  EXPECT_EQ(single.Evaluate(1.0f), 7.0f);
  EXPECT_EQ(single.Evaluate(10.0f), 7.0f);
}

TEST(AnimationCurve, LinearAndConstantPresets) {
  AnimationCurvePtr lin = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(lin->Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(lin->Evaluate(1.5f), 3.0f);
  EXPECT_FLOAT_EQ(lin->Evaluate(3.0f), 4.0f);
  AnimationCurvePtr k = AnimationCurve::Constant(0, 1, 3);
  EXPECT_FLOAT_EQ(k->Evaluate(0.3f), 3.0f);
  EXPECT_FLOAT_EQ(k->Evaluate(-1.0f), 3.0f);
  // Equal start and end times collapse to one key, because two keys may not share a time.
  EXPECT_EQ(AnimationCurve::EaseInOut(1, 2, 1, 5)->length(), 1);
}

TEST(AnimationCurve, HermiteUsesTangentsAndStepsOnInfiniteOnes) {
  AnimationCurve c{Keyframe(0, 0, 0, 1), Keyframe(1, 1, 1, 0)};
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.5f);
  const float inf = std::numeric_limits<float>::infinity();
  // An infinite tangent turns the segment into a step: 2 holds until the next key's own time,
  // where 5 takes over.
  AnimationCurve stepped{Keyframe(0, 2, 0, inf), Keyframe(1, 5, 0, 0)};
  EXPECT_FLOAT_EQ(stepped.Evaluate(0.99f), 2.0f);
  EXPECT_FLOAT_EQ(stepped.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, EditingKeepsKeysSorted) {
  AnimationCurve c;
  EXPECT_EQ(c.AddKey(Keyframe(1, 10)), 0);
  EXPECT_EQ(c.AddKey(Keyframe(0, 0)), 0);
  EXPECT_EQ(c.AddKey(Keyframe(2, 20)), 2);
  // A key already sits at time 1, so the add is refused with -1 and the count stays at 3.
  EXPECT_EQ(c.AddKey(Keyframe(1, 99)), -1);
  EXPECT_EQ(c.length(), 3);
  EXPECT_EQ(c.AddKey(0.5f, 5.0f), 1);
  // The new key lies between (0, 0) and (1, 10), where the slope is 10 on either side.
  EXPECT_FLOAT_EQ(c[1].inTangent, 10.0f);
  // Moving re-sorts: the key leaves index 0 and lands last of four, at index 3.
  EXPECT_EQ(c.MoveKey(0, Keyframe(3, 30)), 3);
  EXPECT_FLOAT_EQ(c.keys().front().time, 0.5f);
  EXPECT_EQ(c.MoveKey(7, Keyframe(3, 30)), -1);
  c.RemoveKey(0);
  c.RemoveKey(42);
  EXPECT_EQ(c.length(), 3);
  EXPECT_FLOAT_EQ(c.keys().front().time, 1.0f);
  c.set_keys({Keyframe(5, 1), Keyframe(4, 0)});
  EXPECT_FLOAT_EQ(c[0].time, 4.0f);
}

TEST(AnimationCurve, CopyingThePointerSharesCloneCopies) {
  AnimationCurvePtr a = AnimationCurve::Linear(0, 0, 1, 1);
  AnimationCurvePtr shared = a;
  AnimationCurvePtr copy = a->Clone();
  a->AddKey(Keyframe(2, 5));
  EXPECT_EQ(shared->length(), 3);
  EXPECT_EQ(copy->length(), 2);
  EXPECT_NE(copy.get(), a.get());
}

}  // namespace
}  // namespace engine

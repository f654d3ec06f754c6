// The marker-to-marker flight: the snap onto the start, Euler against spherical turns, local and world
// positions, a moving end marker with the camera as target, the custom scale curve, the anchored mode
// with its end pose, and missing markers.
#include "components/tweens/TweenPositionRotationScaleEffect.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/tweens/tests/TweenEffectTestSupport.h"
#include "core/singletons/CameraManager.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// Each test flies a box between two markers inside a composite and compares a string of per-frame
// samples with an expected one. The constructor wires a straight four-frame flight along x, the
// tests change the effect's public fields or the markers, and Run replays the sequence from its
// first step. The first sample is taken before any frame passes, so it shows what starting the
// effect does at once. The trailing "T.done After>" proves that the step completed and let the
// composite go on to its next step.
class TweenPositionRotationScaleEffectTest : public TweenEffectTest {
 protected:
  /// The effect as step "T" of a composite, flying "Box" from "Start" (origin) to "End" (x = 4), linearly.
  TweenPositionRotationScaleEffectTest() {
    // InSequence sets the composite up before the fields below are assigned, so these tests also
    // rely on the effect reading its fields when it runs, not during setup.
    effect = InSequence<TweenPositionRotationScaleEffect>(seq);
    // With a straight curve each of the four frames adds a quarter of the way, so x goes 0, 1, 2,
    // 3, 4.
    effect->_curve = Linear();
    box = Make("Box")->transform();
    start = Make("Start")->transform();
    end = Make("End")->transform();
    end->set_position(Vector3(4, 0, 0));
    effect->_targetTransform = engine::Ref<Transform>(box);
    effect->_startTransform = engine::Ref<Transform>(start);
    effect->_endTransform = engine::Ref<Transform>(end);
  }

  /// A rotation's yaw in degrees, with a full turn read as 0.
  static std::string Yaw(const Transform* t) {
    // Rounding can leave a yaw of zero just below 360, which two decimals would print as "360.00";
    // 359.995 is where that rounding begins.
    const float y = t->rotation().eulerAngles().y;
    return Num(y > 359.995f ? 0.0f : y);
  }
  /// Plays the sequence from its first step and samples `read` over `frames` frames.
  std::string Run(const std::function<std::string()>& read, int frames = 4) {
    return Frames(
        [this] {
          // The reset lets one test call Run several times, since an earlier run leaves the
          // sequence at its end.
          seq->ResetToFirstStep();
          seq->Execute();
        },
        read, frames);
  }

  CompositeEffect* seq = nullptr;
  TweenPositionRotationScaleEffect* effect = nullptr;
  Transform* box = nullptr;
  Transform* start = nullptr;
  Transform* end = nullptr;
};

TEST_F(TweenPositionRotationScaleEffectTest, SnapsOntoTheStartThenMovesTurnsAndScalesToTheEnd) {
  // The box begins away from the start marker in position, rotation and scale, so the first sample
  // 0.00/0.00/1.00 can only come from the snap.
  box->set_position(Vector3(5, 5, 5));
  box->set_rotation(Quaternion::Euler(90, 0, 0));
  box->set_localScale(Vector3(3, 3, 3));
  end->set_rotation(Quaternion::Euler(0, 90, 0));
  end->set_localScale(Vector3(2, 2, 2));
  // After one frame the fraction is 0.125 / 0.5 = 0.25, which gives x = 4 * 0.25 = 1, yaw = 90 *
  // 0.25 = 22.5 and scale = 1 + 0.25 = 1.25.
  EXPECT_EQ(
      Run([this] { return Num(box->position().x) + "/" + Yaw(box) + "/" + Num(box->localScale().x); }),
      "0.00/0.00/1.00 | 1.00/22.50/1.25 | 2.00/45.00/1.50 | 3.00/67.50/1.75 | 4.00/90.00/2.00 T.done After>");
  EXPECT_EQ(box->position(), end->position());
  // Rotations are compared by the angle between them, because quaternion components may differ by
  // rounding, or in sign, for the same orientation.
  EXPECT_NEAR(Quaternion::Angle(box->rotation(), end->rotation()), 0.0f, 0.01f);
  EXPECT_EQ(Problems(), "");
}

TEST_F(TweenPositionRotationScaleEffectTest, EulerInterpolationTurnsTheLongWaySphericalTheShortWay) {
  struct Case {
    bool euler;
    const char* yaws;
  };
  // Euler mode blends the plain numbers, so a quarter of the way from 350 to 10 is 350 - 85 = 265.
  // Spherical mode covers the 20 degrees between the orientations, so the same quarter is 350 + 5
  // = 355, and its midpoint of 360 is read as 0 by Yaw.
  const Case cases[] = {
      {true, "350.00 | 265.00 | 180.00 | 95.00 | 10.00 T.done After>"},  // 340° through the back
      {false, "350.00 | 355.00 | 0.00 | 5.00 | 10.00 T.done After>"},    // 20° across north
  };
  start->set_rotation(Quaternion::Euler(0, 350, 0));
  end->set_rotation(Quaternion::Euler(0, 10, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.euler);
    effect->_interpolateRotationInEuler = c.euler;
    EXPECT_EQ(Run([this] { return Yaw(box); }), c.yaws);
  }
}

TEST_F(TweenPositionRotationScaleEffectTest, PositionsAreLocalToTheParentOrWorldPositions) {
  struct Case {
    bool local;
    const char* worldX;
  };
  // In local mode the box takes the markers' local x under its own parent, 10 + 1 to 10 + 3. In
  // world mode it takes their world x, 100 + 1 to 100 + 3, whatever its own parent is.
  const Case cases[] = {
      {true,
       "11.00 | 11.50 | 12.00 | 12.50 | 13.00 T.done After>"},  // markers' local 1 → 3 under a parent at 10
      {false, "101.00 | 101.50 | 102.00 | 102.50 | 103.00 T.done After>"},
  };
  // The two parents sit at different offsets, 10 and 100, so that the modes cannot give the same
  // numbers by accident.
  Make("BoxParent")->transform()->set_position(Vector3(10, 0, 0));
  Transform* markers = Make("Markers")->transform();
  markers->set_position(Vector3(100, 0, 0));
  box->SetParent(engine::GameObject::Find("BoxParent")->transform(), false);
  start->SetParent(markers, false);
  end->SetParent(markers, false);
  // The local positions are set after the parenting, so they count from the markers' parent; the
  // second one also replaces the x = 4 from the constructor.
  start->set_localPosition(Vector3(1, 0, 0));
  end->set_localPosition(Vector3(3, 0, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.local);
    effect->_isPositionLocal = c.local;
    EXPECT_EQ(Run([this] { return Num(box->position().x); }), c.worldX);
  }
}

TEST_F(TweenPositionRotationScaleEffectTest, TheCameraBecomesTheTargetAndFollowsAMovingEndMarker) {
  GameObject* cameraObject = Make("Main Camera");
  cameraObject->set_tag("MainCamera");
  cameraObject->AddComponent<engine::Camera>();
  cameraObject->transform()->set_position(Vector3(0, 9, -9));
  Make("Cameras")->AddComponent<CameraManager>();
  effect->_useCameraManagerTransformAsTarget = true;
  // With the target emptied, the effect has to fill it with the camera itself, which the check of
  // _targetTransform below confirms.
  effect->_targetTransform = {};
  Transform* camera = cameraObject->transform();
  auto x = [camera] { return Num(camera->position().x); };
  EXPECT_EQ(Run(x, 2), "0.00 | 1.00 | 2.00");
  // The end marker moves at half time. The next frame reads 0 + 8 * 0.75 = 6, so the end position
  // is read anew in each frame, not stored at the start.
  end->set_position(Vector3(8, 0, 0));
  // The empty start function keeps the running tween going instead of restarting it, so the first
  // sample repeats 2.00.
  EXPECT_EQ(Frames([] {}, x, 2), "2.00 | 6.00 | 8.00 T.done After>");
  EXPECT_EQ(effect->_targetTransform.get(), camera);
  EXPECT_EQ(box->position(), Vector3(0, 0, 0));
}

TEST_F(TweenPositionRotationScaleEffectTest, TheCustomScaleCurveReadsTheRawTimeFraction) {
  // The two curves differ on purpose: at a quarter of the time the eased position reads 0.16 while
  // the scale reads 1.25. A scale curve fed with the eased value would read 1.16 there.
  effect->_curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  effect->_useCustomScaleCurve = true;
  effect->_scaleCurve = engine::AnimationCurve::Linear(0, 1, 1, 2);
  // A distance of 1 makes the sampled x equal to the position curve's own value.
  end->set_position(Vector3(1, 0, 0));
  end->set_localScale(Vector3(9, 9, 9));  // not used with the custom curve
  EXPECT_EQ(Run([this] { return Num(box->position().x) + "/" + Num(box->localScale().y); }),
            "0.00/1.00 | 0.16/1.25 | 0.50/1.50 | 0.84/1.75 | 1.00/2.00 T.done After>");
}

TEST_F(TweenPositionRotationScaleEffectTest, TheAnchoredModeMovesTheRectangleAndEndsOnTheEndMarker) {
  auto* targetRect = engine::RectTransform::Ensure(Make("Panel"));
  auto* startRect = engine::RectTransform::Ensure(Make("PanelStart"));
  auto* endRect = engine::RectTransform::Ensure(Make("PanelEnd"));
  endRect->set_anchoredPosition(Vector2(100, 50));
  effect->_useAnchoredPosition = true;
  effect->_targetTransformRect = engine::Ref<engine::RectTransform>(targetRect);
  effect->_startTransformRect = engine::Ref<engine::RectTransform>(startRect);
  effect->_endTransformRect = engine::Ref<engine::RectTransform>(endRect);
  box->set_position(Vector3(7, 0, 0));
  // The rectangle moves every frame; the transform target keeps its place until the end step puts it on the
  // end marker too.
  EXPECT_EQ(Run([&] { return Num(targetRect->anchoredPosition().x) + "/" + Num(box->position().x); }),
            "0.00/7.00 | 25.00/7.00 | 50.00/7.00 | 75.00/7.00 | 100.00/4.00 T.done After>");
  // The samples show only x, so this also covers the y of the anchored end position.
  EXPECT_EQ(targetRect->anchoredPosition(), Vector2(100, 50));

  // With the rectangles being the transforms themselves both writes agree on the end marker.
  effect->_targetTransform = engine::Ref<Transform>(targetRect);
  effect->_startTransform = engine::Ref<Transform>(startRect);
  effect->_endTransform = engine::Ref<Transform>(endRect);
  // The empty reader samples nothing; the call is only there to play the whole flight.
  Run([] { return std::string(); });
  // The end step also writes the transform, so this checks that its write does not push the
  // rectangle off its anchored end.
  EXPECT_EQ(targetRect->anchoredPosition(), Vector2(100, 50));
  EXPECT_EQ(targetRect->position(), endRect->position());
  EXPECT_EQ(Problems(), "");
}

TEST_F(TweenPositionRotationScaleEffectTest, SetTargetReplacesTheTarget) {
  Transform* other = Make("Other")->transform();
  effect->SetTarget(other);
  Run([] { return std::string(); });
  EXPECT_EQ(other->position(), Vector3(4, 0, 0));
  EXPECT_EQ(box->position(), Vector3(0, 0, 0));
}

TEST_F(TweenPositionRotationScaleEffectTest, MissingMarkersAreReportedAndTheRestStillMoves) {
  struct Case {
    const char* name;
    std::function<void(TweenPositionRotationScaleEffect*)> configure;
    const char* boxX;
    const char* warning;
  };
  // The box stands at x = 2 before each run. Without a start it flies from there, 2 + 2 * 0.25 =
  // 2.50 after one frame; without an end it stays at the start's 0. Without rectangles nothing
  // moves until the end step puts the box at 4, and without a camera manager the box remains the
  // target and flies as usual.
  const Case cases[] = {
      {"no start: from where the target is", [](auto* e) { e->_startTransform = {}; },
       "2.00 | 2.50 | 3.00 | 3.50 | 4.00 T.done After>",
       "TweenPositionRotationScaleEffect - _startTransform is not set on \"T\"; the tween keeps its time and "
       "completes but changes nothing there\n"},
      {"no end: snapped onto the start and left there", [](auto* e) { e->_endTransform = {}; },
       "0.00 | 0.00 | 0.00 | 0.00 | 0.00 T.done After>",
       "TweenPositionRotationScaleEffect - _endTransform is not set on \"T\"; the tween keeps its time and "
       "completes but changes nothing there\n"},
      {"anchored mode without rectangles", [](auto* e) { e->_useAnchoredPosition = true; },
       "2.00 | 2.00 | 2.00 | 2.00 | 4.00 T.done After>",
       "TweenPositionRotationScaleEffect - _targetTransformRect, _startTransformRect, _endTransformRect are "
       "not "
       "set on \"T\"; the tween keeps its time and completes but changes nothing there\n"},
      {"camera target without a camera manager",
       [](auto* e) { e->_useCameraManagerTransformAsTarget = true; },
       "0.00 | 1.00 | 2.00 | 3.00 | 4.00 T.done After>",
       "TweenPositionRotationScaleEffect - _useCameraManagerTransformAsTarget is set on \"T\" but the scene "
       "has "
       "no CameraManager; the target stays as it was\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one effect, so whatever an earlier case emptied or switched on is restored
    // before the next one is configured.
    effect->_startTransform = engine::Ref<Transform>(start);
    effect->_endTransform = engine::Ref<Transform>(end);
    effect->_useAnchoredPosition = false;
    effect->_useCameraManagerTransformAsTarget = false;
    box->set_position(Vector3(2, 0, 0));
    // Clearing the log per case lets Problems() be compared as a whole, so a warning repeated in
    // every frame would fail the test.
    log->Clear();
    c.configure(effect);
    EXPECT_EQ(Run([this] { return Num(box->position().x); }), c.boxX);
    EXPECT_EQ(Problems(), c.warning);
  }
}

}  // namespace

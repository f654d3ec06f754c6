// Every timed tween and the positioning controller are registered with their designer fields, so
// data files and template copies can set them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/tweens/tests/TimedTweenTestSupport.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

// Checks by name that the tween types can be found in the type registry with the fields data files
// use. Each row of a table pairs a type name with field names, and one test looks up the type,
// checks that it derives from Behaviour and then looks up its fields. No tween header is included,
// so a type is seen here only through its registration.
struct RegistrationCase {
  const char* type;
  std::vector<const char*> fields;
};

// Names are compared as text, so they must match the registered spelling letter by letter,
// underscores included. Renaming a field in a class means changing its row, and a new tween is
// covered only once it has one. The check runs one way: a registered field that is absent from its
// row goes unnoticed.
const RegistrationCase kCases[] = {
    {"RepeatableGameObjectActivationTween", {"ObjectToActivate", "OnTime", "OffTime", "StartOnEnable"}},
    {"RepeatableImageAlphaTween",
     {"Image", "StartEndAlphaValue", "Curve", "Duration", "UseMirroredSampling", "UseScaledTime",
      "StartOnEnable", "StopOnDisable"}},
    {"RepeatableScaleTween",
     {"TargetTransform", "StartScale", "EndScale", "Curve", "Duration", "UseMirroredSampling",
      "UseScaledTime", "StartOnEnable", "StopOnDisable"}},
    {"RepetableTweenSkinnedMeshRendererBlendShapeEffect",
     {"_skinnedMeshRenderer", "_blendShapeIndex", "_startEndValue", "_duration", "_curve", "_randomTimeStart",
      "_startOnEnable"}},
    {"RepeatedRandomTimedEffect", {"_initialDelayRange", "_loopDelayRange", "_startOnEnable", "Event"}},
    {"TweenAxisPositionDelayed",
     {"TargetTransform", "InitialPosition", "Axis", "Offset", "Curve", "DurationForward",
      "DurationForwardWait", "DurationBackward", "DurationBackwardWait", "UseLocalPosition",
      "UseLocalDirection", "ResetOnDisable", "CurrentAxis"}},
    {"TwoPhaseScaleTween",
     {"TargetTransform", "InitialDelay", "InitialDuration", "InitialCurve", "Delay", "Duration", "Curve",
      "StartScale", "EndScale", "StartOnEnable", "StopOnDisable", "ResetToInitialScaleOnStop",
      "_initialScale"}},
    {"RestartableImageAlphaTween", {"Image", "StartEndAlphaValue", "Curve", "Duration", "StartOnEnable"}},
    {"RestartableImageColorTween",
     {"Image", "StartColor", "EndColor", "Curve", "Duration", "UseScaledTime", "StartOnEnable",
      "StopOnDisable"}},
    {"RestartableScaleTween",
     {"TargetTransform", "BaseScale", "Curve", "Duration", "UseScaledTime", "StartOnEnable"}},
    {"CustomPositionTween",
     {"TransformToTween", "Curve", "Duration", "UseLocalPosition", "UseTransformPositionAsStartPosition",
      "UseEndStartDeltaAsOffset", "StartPosition", "EndPosition"}},
    {"CustomRotationTween",
     {"TransformToTween", "Curve", "Duration", "UseScaledTime", "UseRotationEuler", "UseLocalRotation",
      "UseTransformRotationAsStartRotation", "StartRotationEuler", "EndRotationEuler"}},
    {"CustomScaleTween",
     {"TransformToTween", "Curve", "Duration", "UseTransformScaleAsStartScale", "UseEndStartDeltaAsOffset",
      "StartScale", "EndScale", "ShouldReverse"}},
    {"MultipleSpriteColorTween", {"SpriteRendererList", "ColorChangeCurve", "TestColor", "TestTime"}},
    {"GenericPositioningController",
     {"IsScreenSpace",      "UseScaledTime",     "Duration",
      "PositionLerpCurve",  "_currentDuration",  "OnCurrentNormalizedDurationFactorChanged",
      "OnStarted",          "OnCompleted",       "MyTransform",
      "MyRectTransform",    "UseStartTransform", "StartRectTransform",
      "StartTransform",     "StartPosition",     "StartPositionOffset",
      "UseEndTransform",    "EndRectTransform",  "EndTransform",
      "EndPosition",        "EndPositionOffset", "UseOffsetFromStart",
      "DeltaPositionOffset"}},
};

// Adds nothing; it gives the suite its own name on top of the shared engine fixture.
class TimedTweenRegistrationTest : public TimedTweenTest {};

TEST_F(TimedTweenRegistrationTest, EveryTypeIsRegisteredAsABehaviourWithItsDesignerFields) {
  const engine::TypeInfo* behaviour = engine::TypeRegistry::Find("Behaviour");
  // Fatal, since each row is compared with this type and a null would make those checks
  // meaningless.
  ASSERT_NE(behaviour, nullptr);
  for (const RegistrationCase& c : kCases) {
    // Adds the type name to failures inside the loop, which would otherwise all point at the same
    // lines.
    SCOPED_TRACE(c.type);
    const engine::TypeInfo* info = engine::TypeRegistry::Find(c.type);
    // Also fatal, because info is dereferenced next. The first unregistered type therefore ends
    // the test and the rows after it are not checked.
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsA(behaviour));
    // Not fatal, so one run lists all missing fields of a type by name.
    for (const char* field : c.fields) EXPECT_NE(info->FindField(field), nullptr) << field;
  }
}

}  // namespace

// Registration of the procedural motion types: each is found by name with the designer fields and commands
// that data files and wired events address, and a template copy keeps its own-object references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/procedural/SineUpDown.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"

namespace {

// Holds the registered names of the procedural types to a fixed table, then checks one type's
// behaviour through a template copy. The table test walks the cases and looks up each type, field
// and method by string, so renaming a member in a registration block without changing its row
// fails here. The lookups need no header of the type concerned; `SineUpDown.h` is included for the
// copy test, which uses the class directly.
struct TypeCase {
  const char* type;
  std::vector<std::string> fields;
  std::vector<std::string> methods;
};

// A row lists names that must exist; further registered names go unnoticed, and an empty method
// list means that none is checked. The `SineUpDown` row also holds running state such as
// `_localTime` and `_didCachePosition`, so those strings are as fixed as the designer fields.
const TypeCase kTypeCases[] = {
    {"SineAxisPosition",
     {"TargetTransform", "Axis", "UseLocalPosition", "UseLocalDirection", "ResetOnDisable", "CurrentAxis",
      "Period", "MinOffset", "MaxOffset", "UsePositionBasedTimeOffset", "PositionBasedTimeOffset",
      "TimeOffset", "InitialPosition"},
     {}},
    {"SineAxisRotation",
     {"Axis", "TargetTransform", "InitialAngle", "CacheInitialRotationOnEnable", "InitialRotation",
      "ResetOnDisable", "Period", "AngleRange", "UsePositionBasedTimeOffset", "PositionBasedTimeOffset",
      "TimeOffset"},
     {}},
    {"SinePositionPhysics",
     {"_rigidbody", "_transform", "UseTransform", "Axis", "IsOffsetAbsolute", "Period", "MinOffset",
      "MaxOffset", "UsePositionBasedTimeOffset", "PositionBasedTimeOffset", "TimeOffset", "InitialPosition"},
     {}},
    {"SineUpDown",
     {"TargetTransform", "PositionOffset", "UseLocalPosition", "CachePositionOnlyOnce", "OnDisableReset",
      "UseLocalTimeAccumulation", "_didCachePosition", "_localTime", "Period", "MinYOffset", "MaxYOffset",
      "UsePositionBasedTimeOffset", "PositionBasedTimeOffset", "TimeOffset", "InitialPosition"},
     {"CustomReset", "ResetAndDisable", "ExternalComponentReset"}},
    {"SineUpDownPhysics",
     {"RB", "ResetPositionOnDisable", "Period", "MinYOffset", "MaxYOffset", "InitialPosition"},
     {}},
    {"RotationSineFixedUpdate",
     {"TargetTransform", "Min", "Max", "Curve", "Period", "PeriodOffsetFactor", "_minQ", "_maxQ", "_t"},
     {}},
    {"ChangeYByTime",
     {"CanUpdate", "MaxYOffset", "MinYOffset", "StartY", "YCurve", "CurveTime", "MaxCurveTime", "Lifetime",
      "MyTransform"},
     {}},
    {"ObjectMoverPhysics",
     {"_myRB", "MinY", "MaxY", "Speed", "CurrentDirection", "UseCurve", "Curve", "StartingTimeOffset",
      "AccumTime"},
     {}},
    {"ConstantRotationSpeed", {"Axis", "Speed"}, {}},
    {"ObjectRotator3D",
     {"IsLocal", "RotationSpeed", "UsePositionBasedTimeOffset", "PositionBasedTimeOffset", "TimeOffset",
      "_transform"},
     {}},
    {"ObjectRotatorY", {"YRotationSpeed", "IsRotationLocal", "_transform"}, {}},
    {"ObjectRotatorPhysics", {"_myRB", "RotationSpeed", "IsLocal"}, {}},
    {"ObjectRotatorPhysics2D", {"_myRB", "RotationSpeed"}, {}},
    {"ObjectRotator2DPhysics", {"RB", "RotationSpeedZ"}, {}},
    {"ObjectInitialRotationByPosition",
     {"SourcePositionScale", "TargetRotationOffsetScale", "QuantizeSourceMagnitude"},
     {}},
    {"ObjectLookAt", {"LookAtObject"}, {"LookAt"}},
    {"RotateToMainCamera", {"_transformToRotate", "_targetTransform"}, {}},
    {"RotateToTarget", {"SourceTransform", "TargetTransform"}, {}},
    {"RotateToTransformByFloatFactorController",
     {"_transform", "_targetTransform", "_rotationFactorToTarget", "_initialLocalRotation", "_lastFactor",
      "_currentFactor", "_lerpSpeed"},
     {"UpdateFactor"}},
    {"RotateByDistance",
     {"MyTransform", "RotationByDistance", "DistanceFactor", "UseLocalRotation", "LastPosition"},
     {}},
    {"RotateByDistanceInDirection", {"MyTransform", "Radius", "_lastPosition"}, {}},
    {"RotationByDeltaPositionController",
     {"_transformToCachePosition", "_transformToRotate", "_lastPosition", "_useInstantRotation",
      "_lerpFactor", "_xFactor", "_useLocalRotation", "_targetRotation", "_currentRotation", "_ignoreDelay",
      "_currentIgnoreDelay"},
     {}},
};

TEST(ProceduralTypeRegistration, EveryTypeIsFoundWithItsDesignerFieldsAndCommands) {
  for (const TypeCase& c : kTypeCases) {
    // Names the type in a failure message, which would otherwise show only the shared line of the
    // loop.
    SCOPED_TRACE(c.type);
    const engine::TypeInfo* type = engine::TypeRegistry::Find(c.type);
    // Must be an ASSERT, since the loops below dereference `type`. It leaves the test at the first
    // missing type, so the rows after it are not checked in that run.
    ASSERT_NE(type, nullptr);
    // EXPECT lets the loop go on, so one run reports each missing name of this type.
    for (const std::string& f : c.fields) EXPECT_NE(type->FindField(f), nullptr) << f;
    for (const std::string& m : c.methods) EXPECT_NE(type->FindMethod(m), nullptr) << m;
  }
}

class ProceduralTypeCopyTest : public engine::testing::EngineTest {};

TEST_F(ProceduralTypeCopyTest, TemplateCopyMovesItsOwnTransform) {
  engine::GameObject* tpl = engine::CreateTemplate("Buoy");
  // The test never assigns `TargetTransform`; the reference comes from placing the component on
  // the template, and it is this reference that the copy has to turn into its own.
  auto* bob = tpl->AddComponent<SineUpDown>();
  bob->MaxYOffset = 2.0f;
  // Makes the wave start at 0 for the copy, so the height below does not depend on the game time
  // already passed.
  bob->UseLocalTimeAccumulation = true;
  engine::GameObject* copy = engine::Instantiate(tpl);
  auto* copied = copy->GetComponent<SineUpDown>();
  // A reference copied unchanged would still point at the template's transform, and the copy would
  // stand still.
  EXPECT_EQ(copied->TargetTransform.get(), copy->transform());
  EXPECT_EQ(copied->MaxYOffset, 2.0f);
  Step(0.25f);
  // One step of 0.25 s at the default `Period` of 1 gives sin(π/2) = 1, so the blend is 1 and y =
  // 0 + `MaxYOffset` = 2.
  EXPECT_FLOAT_EQ(copy->transform()->position().y, 2.0f);
}

}  // namespace

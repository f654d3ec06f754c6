// Random helpers over the engine's shared generator.
#include "core/utilities/RandomUtilityZyr.h"

#include "engine/math/Random.h"

// Turns the engine's shared generator into booleans, signs, integers and angles. The integer
// helpers use a Range that excludes its upper end, so the inclusive forms pass the end plus one: 0
// to 3 inclusive becomes Range(0, 4). That end must therefore stay below the largest int.
bool RandomUtilityZyr::RandomBoolean() { return engine::Random::value() < 0.5f; }
int RandomUtilityZyr::RandomSign() { return engine::Random::value() < 0.5f ? -1 : 1; }
int RandomUtilityZyr::RandomExclusiveFromZeroToMe(int i) { return engine::Random::Range(0, i); }
int RandomUtilityZyr::RandomInclusiveFromZeroToMe(int i) { return engine::Random::Range(0, i + 1); }
int RandomUtilityZyr::RandomExclusiveFromMeTo(int i, int other) { return engine::Random::Range(i, other); }
int RandomUtilityZyr::RandomInclusiveFromMeTo(int i, int other) { return engine::Random::Range(i, other + 1); }
float RandomUtilityZyr::RandomAngleDegrees() { return engine::Random::Range(0.0f, 360.0f); }
float RandomUtilityZyr::RandomAngleRadians() { return engine::Random::Range(0.0f, 360.0f) * 0.017453292f; }

// Random booleans, signs, integer ranges and angles from the engine's shared random generator.
#pragma once

/// Stateless random helpers (integer ranges exclude the upper end unless said; an empty range gives its
/// lower end).
class RandomUtilityZyr {
 public:
  /// True when a unit random value is below 0.5.
  static bool RandomBoolean();
  /// −1 when a unit random value is below 0.5, else +1.
  static int RandomSign();
  /// Integer in [0, i).
  static int RandomExclusiveFromZeroToMe(int i);
  /// Integer in [0, i].
  static int RandomInclusiveFromZeroToMe(int i);
  /// Integer in [i, other).
  static int RandomExclusiveFromMeTo(int i, int other);
  /// Integer in [i, other].
  static int RandomInclusiveFromMeTo(int i, int other);
  /// Degrees in [0, 360].
  static float RandomAngleDegrees();
  /// A random angle of [0, 360] degrees in radians.
  static float RandomAngleRadians();
};

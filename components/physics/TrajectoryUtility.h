// Steps a sphere under gravity and bounces it off objects of one tag: the path of a thrown
// ball for aiming lines.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"

/// Stateless; queries the active scene's 3D physics.
class TrajectoryUtility {
 public:
  /// Most steps one call samples; larger counts are cut to it with a warning.
  static constexpr int kMaxTimeSteps = 10000;

  /// One point per step (the start not included); empty for numberOfTimeSteps ≤ 0. Each step adds
  /// gravity × dt² to the step displacement; when the sphere at the next point overlaps a collider of
  /// `layerMask` and the first one reported has the tag `objectToBounceOfTag`, a sphere cast of
  /// radius 0.5 from the previous point finds the surface and the step is reflected off it, scaled by
  /// `bounceFactor`. A cast that finds nothing leaves the step unbounced.
  static std::vector<engine::Vector3> GetTrajectoryPath(engine::Vector3 startPosition,
                                                        engine::Vector3 direction, float sphereRadius,
                                                        float speed, float bounceFactor, float deltaTime,
                                                        int numberOfTimeSteps,
                                                        const std::string& objectToBounceOfTag,
                                                        int layerMask);
};

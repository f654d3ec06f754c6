// Deterministic gradient noise: classic Perlin noise in 2D and simplex noise in 2D and 3D,
// from a fixed permutation table so every platform gives the same values.
#pragma once

namespace engine {

/// Coherent noise functions of position; pure and deterministic.
struct Noise {
  /// Perlin noise in [0, 1]; 0.5 on integer lattice points, period 256 in x and y.
  static float Perlin(float x, float y);
  /// Signed Perlin noise in [−1, 1]; 0 on integer lattice points.
  static float PerlinSigned(float x, float y);
  /// Simplex noise in 2D, in [−1, 1].
  static float Simplex(float x, float y);
  /// Simplex noise in 3D, in [−1, 1].
  static float Simplex(float x, float y, float z);
};

}  // namespace engine

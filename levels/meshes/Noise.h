// Seeded three-dimensional simplex noise over a per-instance permutation, for mesh deformation.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

/// Simplex noise in the reference formulation, computed in double precision. The seed is folded to one
/// byte (the XOR of its four bytes) and XORed into the reference permutation, which keeps it a
/// permutation of 0…255: seeds with the same folded byte give the same noise, 256 distinct fields in all.
class Noise {
 public:
  /// The reference permutation.
  static const std::array<int, 256> Source;
  /// The 12 gradient directions.
  static const std::array<std::array<int, 3>, 12> Grad3;

  /// Seed 0.
  Noise();
  explicit Noise(int seed);

  /// Rebuilds the permutation for `seed`.
  void Randomize(int seed);
  /// Noise at `point`, about −1 to 1; 0 at the origin.
  float Evaluate(engine::Vector3 point) const;

  /// v truncated toward zero, minus 1 when v is negative (−1.0 gives −2).
  static int FastFloor(double x);
  /// Sums of gradient components times coordinates.
  static double Dot(const std::array<int, 3>& g, double x, double y);
  static double Dot(const std::array<int, 3>& g, double x, double y, double z);
  static double Dot(const std::array<int, 4>& g, double x, double y, double z, double w);
  /// Writes the four bytes of `value`, least significant first, into `buffer` (grown to 4 when shorter).
  static void UnpackLittleUint32(std::int32_t value, std::vector<std::uint8_t>& buffer);

  /// The permutation written twice (entries i and i + 256 equal).
  const std::array<int, 512>& Permutation() const { return _random; }

 private:
  std::array<int, 512> _random{};
};

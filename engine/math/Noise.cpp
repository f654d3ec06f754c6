// Perlin and simplex noise over Ken Perlin's reference permutation.
#include "engine/math/Noise.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Turns a position into repeatable noise by hashing the surrounding lattice corners through this
// table, giving each corner a gradient, and blending the gradients' dot products with the offsets
// to the point. The Perlin path interpolates four square corners with a fade curve; the simplex
// paths sum radially fading contributions from three corners in 2D or four in 3D. The table is
// constant and no call keeps state, so calls may come in any order or from several threads.
// Changing an entry changes the noise everywhere.
constexpr unsigned char kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask keeps the index in 0–255, also for negative cells: −1 reads entry 255. It is also what
// makes the pattern repeat every 256 cells.
inline int Perm(int i) { return kPermutation[i & 255]; }

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero first and second derivatives at both ends, so
// neighbouring cells join without visible creases.
inline float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Returns the dot product of (x, y) with the direction picked by the low three bits of `hash`.
inline float Grad2(int hash, float x, float y) {
  // Eight gradient directions: the axes and the diagonals (diagonals scaled to length 1).
  constexpr float d = 0.70710678f;
  switch (hash & 7) {
    case 0:
      return x;
    case 1:
      return -x;
    case 2:
      return y;
    case 3:
      return -y;
    case 4:
      return (x + y) * d;
    case 5:
      return (-x + y) * d;
    case 6:
      return (x - y) * d;
    default:
      return (-x - y) * d;
  }
}

// Rounds down for negatives too (−1.5 gives −2, where a plain cast gives −1). The range tests come
// before the cast because converting an out-of-range double to int is undefined.
inline int FastFloor(double v) {
  double f = std::floor(v);
  // Written as a negated comparison because every ordered comparison with NaN is false.
  if (!(f > -2147483648.0)) return 0;  // NaN and huge values collapse to one cell
  if (f >= 2147483647.0) return 0;
  return static_cast<int>(f);
}

// Simplex gradients: 12 cube-edge midpoints (3D) reused for 2D by dropping z.
constexpr float kGrad3[12][3] = {{1, 1, 0},  {-1, 1, 0},  {1, -1, 0}, {-1, -1, 0}, {1, 0, 1},  {-1, 0, 1},
                                 {1, 0, -1}, {-1, 0, -1}, {0, 1, 1},  {0, -1, 1},  {0, 1, -1}, {0, -1, -1}};

}  // namespace

float Noise::PerlinSigned(float x, float y) {
  // Infinity minus its own floor is NaN, which would otherwise spread into the result.
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.0f;
  int xi = FastFloor(x), yi = FastFloor(y);
  float xf = x - std::floor(x), yf = y - std::floor(y);
  float u = Fade(xf), v = Fade(yf);
  // The first letter selects the x side and the second the y side: `ab` is the corner at (xi, yi +
  // 1). Neighbouring cells hash a shared corner identically, which keeps the noise continuous.
  int aa = Perm(Perm(xi) + yi), ab = Perm(Perm(xi) + yi + 1);
  int ba = Perm(Perm(xi + 1) + yi), bb = Perm(Perm(xi + 1) + yi + 1);
  // Each gradient needs the offset from its own corner, hence the −1 for the far sides.
  float x1 = Mathf::LerpUnclamped(Grad2(aa, xf, yf), Grad2(ba, xf - 1.0f, yf), u);
  float x2 = Mathf::LerpUnclamped(Grad2(ab, xf, yf - 1.0f), Grad2(bb, xf - 1.0f, yf - 1.0f), u);
  // The extreme of 2D Perlin noise with unit gradients is √2/2; scale to [−1, 1].
  return Mathf::Clamp(Mathf::LerpUnclamped(x1, x2, v) * 1.41421356f, -1.0f, 1.0f);
}

// Non-finite input yields 0.5, since the signed value is then 0.
float Noise::Perlin(float x, float y) { return Mathf::Clamp01(PerlinSigned(x, y) * 0.5f + 0.5f); }

float Noise::Simplex(float xin, float yin) {
  if (!std::isfinite(xin) || !std::isfinite(yin)) return 0.0f;
  const double F2 = 0.5 * (std::sqrt(3.0) - 1.0);
  const double G2 = (3.0 - std::sqrt(3.0)) / 6.0;
  // Skewing turns the triangular grid into squares, so flooring finds the cell; `t` below undoes
  // the skew for its origin.
  double s = (xin + yin) * F2;
  int i = FastFloor(xin + s), j = FastFloor(yin + s);
  double t = (i + j) * G2;
  double x0 = xin - (i - t), y0 = yin - (j - t);
  // Picks the triangle half of the cell. Offsets (0.5, 0.2) step along x first, giving middle
  // corner (1, 0); ties step along y.
  int i1 = x0 > y0 ? 1 : 0, j1 = x0 > y0 ? 0 : 1;
  double x1 = x0 - i1 + G2, y1 = y0 - j1 + G2;
  double x2 = x0 - 1.0 + 2.0 * G2, y2 = y0 - 1.0 + 2.0 * G2;
  int gi0 = Perm(i + Perm(j)) % 12;
  int gi1 = Perm(i + i1 + Perm(j + j1)) % 12;
  int gi2 = Perm(i + 1 + Perm(j + 1)) % 12;
  auto corner = [](int gi, double x, double y) {
    // The weight reaches zero at squared distance 0.5, so farther corners add nothing.
    double tt = 0.5 - x * x - y * y;
    if (tt < 0) return 0.0;
    tt *= tt;
    return tt * tt * (kGrad3[gi][0] * x + kGrad3[gi][1] * y);
  };
  double n = corner(gi0, x0, y0) + corner(gi1, x1, y1) + corner(gi2, x2, y2);
  return Mathf::Clamp(static_cast<float>(70.0 * n), -1.0f, 1.0f);
}

float Noise::Simplex(float xin, float yin, float zin) {
  if (!std::isfinite(xin) || !std::isfinite(yin) || !std::isfinite(zin)) return 0.0f;
  const double F3 = 1.0 / 3.0;
  const double G3 = 1.0 / 6.0;
  // The cast makes the whole sum run in double, not just the multiplication.
  double s = (static_cast<double>(xin) + yin + zin) * F3;
  int i = FastFloor(xin + s), j = FastFloor(yin + s), k = FastFloor(zin + s);
  // Cell (1, 0, 0) gives t = 1/6, so its unskewed origin is (5/6, −1/6, −1/6).
  double t = (i + j + k) * G3;
  double x0 = xin - (i - t), y0 = yin - (j - t), z0 = zin - (k - t);
  int i1, j1, k1, i2, j2, k2;
  // Ranks the offsets to choose one of six tetrahedra: the second corner steps along the largest,
  // the third adds the next largest. Offsets (0.5, 0.3, 0.4) give (1, 0, 0), then (1, 0, 1).
  if (x0 >= y0) {
    if (y0 >= z0) {
      i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
    } else if (x0 >= z0) {
      i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 0, k2 = 1;
    } else {
      i1 = 0, j1 = 0, k1 = 1, i2 = 1, j2 = 0, k2 = 1;
    }
  } else {
    if (y0 < z0) {
      i1 = 0, j1 = 0, k1 = 1, i2 = 0, j2 = 1, k2 = 1;
    } else if (x0 < z0) {
      i1 = 0, j1 = 1, k1 = 0, i2 = 0, j2 = 1, k2 = 1;
    } else {
      i1 = 0, j1 = 1, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
    }
  }
  double x1 = x0 - i1 + G3, y1 = y0 - j1 + G3, z1 = z0 - k1 + G3;
  double x2 = x0 - i2 + 2.0 * G3, y2 = y0 - j2 + 2.0 * G3, z2 = z0 - k2 + 2.0 * G3;
  double x3 = x0 - 1.0 + 3.0 * G3, y3 = y0 - 1.0 + 3.0 * G3, z3 = z0 - 1.0 + 3.0 * G3;
  // The remainder keeps the index within the 12 rows of `kGrad3`.
  int gi0 = Perm(i + Perm(j + Perm(k))) % 12;
  int gi1 = Perm(i + i1 + Perm(j + j1 + Perm(k + k1))) % 12;
  int gi2 = Perm(i + i2 + Perm(j + j2 + Perm(k + k2))) % 12;
  int gi3 = Perm(i + 1 + Perm(j + 1 + Perm(k + 1))) % 12;
  auto corner = [](int gi, double x, double y, double z) {
    double tt = 0.6 - x * x - y * y - z * z;
    if (tt < 0) return 0.0;
    tt *= tt;
    return tt * tt * (kGrad3[gi][0] * x + kGrad3[gi][1] * y + kGrad3[gi][2] * z);
  };
  double n =
      corner(gi0, x0, y0, z0) + corner(gi1, x1, y1, z1) + corner(gi2, x2, y2, z2) + corner(gi3, x3, y3, z3);
  return Mathf::Clamp(static_cast<float>(32.0 * n), -1.0f, 1.0f);
}

// Defined here so that Mathf.h need not include Noise.h.
float Mathf::PerlinNoise(float x, float y) { return Noise::Perlin(x, y); }

}  // namespace engine

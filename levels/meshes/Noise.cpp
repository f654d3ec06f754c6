// Seeded simplex noise: the permutation, the corner walk and the contributions.
#include "levels/meshes/Noise.h"

const std::array<int, 256> Noise::Source = {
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

const std::array<std::array<int, 3>, 12> Noise::Grad3 = {{{1, 1, 0},
                                                          {-1, 1, 0},
                                                          {1, -1, 0},
                                                          {-1, -1, 0},
                                                          {1, 0, 1},
                                                          {-1, 0, 1},
                                                          {1, 0, -1},
                                                          {-1, 0, -1},
                                                          {0, 1, 1},
                                                          {0, -1, 1},
                                                          {0, 1, -1},
                                                          {0, -1, -1}}};

Noise::Noise() : Noise(0) {}

Noise::Noise(int seed) { Randomize(seed); }

void Noise::Randomize(int seed) {
  int fold = 0;
  if (seed != 0) {
    std::vector<std::uint8_t> bytes;
    UnpackLittleUint32(seed, bytes);
    fold = bytes[0] ^ bytes[1] ^ bytes[2] ^ bytes[3];
  }
  for (std::size_t i = 0; i < 256; ++i) {
    _random[i] = _random[i + 256] = Source[i] ^ fold;
  }
}

int Noise::FastFloor(double x) {
  const int truncated = static_cast<int>(x);
  return x < 0.0 ? truncated - 1 : truncated;
}

double Noise::Dot(const std::array<int, 3>& g, double x, double y) { return g[0] * x + g[1] * y; }

double Noise::Dot(const std::array<int, 3>& g, double x, double y, double z) {
  return g[0] * x + g[1] * y + g[2] * z;
}

double Noise::Dot(const std::array<int, 4>& g, double x, double y, double z, double w) {
  return g[0] * x + g[1] * y + g[2] * z + g[3] * w;
}

void Noise::UnpackLittleUint32(std::int32_t value, std::vector<std::uint8_t>& buffer) {
  if (buffer.size() < 4) buffer.resize(4);
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i)
    buffer[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
}

float Noise::Evaluate(engine::Vector3 point) const {
  constexpr double F3 = 1.0 / 3.0;
  constexpr double G3 = 1.0 / 6.0;
  const double x = point.x, y = point.y, z = point.z;
  const double s = (x + y + z) * F3;
  const int i = FastFloor(x + s);
  const int j = FastFloor(y + s);
  const int k = FastFloor(z + s);
  const double t = (i + j + k) * G3;
  const double x0 = x - (i - t);
  const double y0 = y - (j - t);
  const double z0 = z - (k - t);

  int i1, j1, k1, i2, j2, k2;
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
  const double x1 = x0 - i1 + G3, y1 = y0 - j1 + G3, z1 = z0 - k1 + G3;
  const double x2 = x0 - i2 + 2.0 * G3, y2 = y0 - j2 + 2.0 * G3, z2 = z0 - k2 + 2.0 * G3;
  const double x3 = x0 - 1.0 + 3.0 * G3, y3 = y0 - 1.0 + 3.0 * G3, z3 = z0 - 1.0 + 3.0 * G3;

  const int ii = i & 255, jj = j & 255, kk = k & 255;
  const auto& p = _random;
  const int gi0 = p[ii + p[jj + p[kk]]] % 12;
  const int gi1 = p[ii + i1 + p[jj + j1 + p[kk + k1]]] % 12;
  const int gi2 = p[ii + i2 + p[jj + j2 + p[kk + k2]]] % 12;
  const int gi3 = p[ii + 1 + p[jj + 1 + p[kk + 1]]] % 12;

  auto corner = [](int gi, double cx, double cy, double cz) {
    double c = 0.6 - cx * cx - cy * cy - cz * cz;
    if (c <= 0.0) return 0.0;
    c *= c;
    return c * c * Dot(Grad3[static_cast<std::size_t>(gi)], cx, cy, cz);
  };
  const double sum =
      corner(gi0, x0, y0, z0) + corner(gi1, x1, y1, z1) + corner(gi2, x2, y2, z2) + corner(gi3, x3, y3, z3);
  return static_cast<float>(32.0 * sum);
}

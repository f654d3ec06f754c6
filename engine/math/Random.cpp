// The xorshift128 generator, its scripted queue, and the per-runtime `Random` facade.
#include "engine/math/Random.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

void RandomSource::InitState(int seed) {
  // Spread the seed over the four words (Knuth's multiplier, as in MT19937 seeding).
  uint32_t s = static_cast<uint32_t>(seed);
  // Each zero word is followed by 1, so no seed can give the all-zero state: seed 0 starts as 0,
  // 1, 1812433254. Negative seeds wrap modulo 2^32.
  state_.s0 = s;
  state_.s1 = state_.s0 * 1812433253u + 1u;
  state_.s2 = state_.s1 * 1812433253u + 1u;
  state_.s3 = state_.s2 * 1812433253u + 1u;
}

void RandomSource::set_state(State s) {
  // All zeros is a fixed point of the shifts and XORs in `NextUInt`, which would then return 0
  // forever.
  if (s.s0 == 0 && s.s1 == 0 && s.s2 == 0 && s.s3 == 0) {
    InitState(0);
    return;
  }
  state_ = s;
}

void RandomSource::Script(std::initializer_list<float> values) {
  for (float v : values) Script(v);
}

// NaN becomes 0 here, so the float-to-integer cast in the integer `Range` never meets one.
void RandomSource::Script(float v) { script_.push_back(std::isnan(v) ? 0.0f : Mathf::Clamp01(v)); }

uint32_t RandomSource::NextUInt() {
  // Must be read before the words shift down, because the next line overwrites `s0`.
  uint32_t t = state_.s0 ^ (state_.s0 << 11);
  state_.s0 = state_.s1;
  state_.s1 = state_.s2;
  state_.s2 = state_.s3;
  state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
  return state_.s3;
}

float RandomSource::value() {
  if (!script_.empty()) {
    float v = script_.front();
    script_.pop_front();
    return v;
  }
  // 23 bits over 2^23 − 1 steps: exactly 0 and exactly 1 are both reachable.
  return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

int RandomSource::Range(int min, int max) {
  // An empty range returns without using up a draw or a scripted value.
  if (max <= min) return min;
  // Widened to 64 bits because the full `int` range spans 4294967295, which overflows `int`.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  uint64_t offset;
  if (!script_.empty()) {
    double v = value();
    offset = static_cast<uint64_t>(std::floor(v * static_cast<double>(span)));
    // With a span of 10, a scripted 0.5 gives offset 5, while 1 gives 10 and is pulled back to 9.
    if (offset >= span) offset = span - 1;
  } else {
    // Draws all 32 bits directly, since the 23 bits behind `value()` could not reach every offset
    // of a large span.
    offset = NextUInt() % span;
  }
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(offset));
}

float RandomSource::Range(float min, float max) {
  float t = value();
  // This weighting returns exactly `min` at 0 and `max` at 1 for finite bounds.
  return min * (1.0f - t) + max * t;
}

namespace {

RandomSource*& CurrentSource() {
  static RandomSource* current = nullptr;
  return current;
}

RandomSource& DefaultSource() {
  static RandomSource source(0);
  return source;
}

}  // namespace

// The pointer must be replaced before its source is destroyed, as later draws dereference it.
void Random::SetSource(RandomSource* source) { CurrentSource() = source; }

RandomSource& Random::source() {
  RandomSource* current = CurrentSource();
  return current ? *current : DefaultSource();
}

Vector3 Random::onUnitSphere() {
  RandomSource& s = source();
  // Equal steps in z cover equal areas of the sphere, so a uniform z does not crowd the poles.
  float z = 2.0f * s.value() - 1.0f;
  float phi = 2.0f * Mathf::PI * s.value();
  float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

Vector3 Random::insideUnitSphere() {
  Vector3 dir = onUnitSphere();
  // Volume grows with the cube of the radius, so a draw of 0.125 maps to radius 0.5.
  float radius = std::cbrt(source().value());
  return dir * radius;
}

Vector2 Random::insideUnitCircle() {
  RandomSource& s = source();
  // Area grows with the square of the radius, so a draw of 0.25 maps to 0.5. Scripted values
  // supply the radius first, then the angle.
  float radius = std::sqrt(s.value());
  float angle = 2.0f * Mathf::PI * s.value();
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

Quaternion Random::rotationUniform() {
  // Shoemake's uniform rotation from three uniform numbers.
  RandomSource& s = source();
  float u1 = s.value(), u2 = s.value(), u3 = s.value();
  float a = std::sqrt(Mathf::Max(0.0f, 1.0f - u1)), b = std::sqrt(u1);
  float t2 = 2.0f * Mathf::PI * u2, t3 = 2.0f * Mathf::PI * u3;
  return Quaternion::Normalize({a * std::sin(t2), a * std::cos(t2), b * std::sin(t3), b * std::cos(t3)});
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax, float alphaMin, float alphaMax) {
  RandomSource& s = source();
  // Separate statements fix the draw order, which scripted values rely on.
  float h = Mathf::Lerp(hueMin, hueMax, s.value());
  float sat = Mathf::Lerp(saturationMin, saturationMax, s.value());
  float v = Mathf::Lerp(valueMin, valueMax, s.value());
  Color c = Color::HSVToRGB(h, sat, v, true);
  // Draws even when both alpha bounds are equal, so each call consumes four values.
  c.a = Mathf::Lerp(alphaMin, alphaMax, s.value());
  return c;
}

}  // namespace engine

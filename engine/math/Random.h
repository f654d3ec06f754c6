// Deterministic random numbers: `RandomSource`, a seedable xorshift128 generator with a
// scripted mode for tests, and the `Random` facade that draws from the runtime's source.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A seedable generator (xorshift128, the same sequence on every platform) plus a queue of
/// scripted values that `value()` returns first, for tests.
class RandomSource {
 public:
  /// The generator's full state; any value but all zeros is valid.
  struct State {
    uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    friend bool operator==(const State&, const State&) = default;
  };

  /// A generator seeded with 0.
  RandomSource() { InitState(0); }
  /// A generator seeded with `seed`.
  explicit RandomSource(int seed) { InitState(seed); }

  /// Restarts the sequence from `seed`; scripted values are kept.
  void InitState(int seed);
  /// The current state, to save and restore a sequence.
  State state() const { return state_; }
  /// Restores a saved state (an all-zero state is replaced by the seed-0 state).
  void set_state(State s);

  /// Queues values that `value()` returns, in order, before drawing from the generator again.
  /// Each is clamped to [0, 1].
  void Script(std::initializer_list<float> values);
  /// Queues one scripted value (clamped to [0, 1]).
  void Script(float value);
  /// Drops every scripted value not yet drawn.
  void ClearScript() { script_.clear(); }
  /// Number of scripted values not yet drawn.
  int scriptedCount() const { return static_cast<int>(script_.size()); }

  /// Next 32 generator bits (ignores the script).
  uint32_t NextUInt();
  /// Next value in [0, 1], both ends included: the next scripted value if any, else generated.
  float value();
  /// Integer in [min, max); min when max ≤ min. With scripted values pending, one of them is
  /// mapped onto the range (1 gives max − 1).
  int Range(int min, int max);
  /// Float between min and max, both included.
  float Range(float min, float max);

 private:
  State state_;
  std::deque<float> script_;
};

/// Random numbers from the current runtime's source. Each `Runtime` owns a `RandomSource` and
/// installs it; with none installed a process-wide default source is used.
class Random {
 public:
  /// Installs `source` as the current one (not owned); nullptr returns to the default source.
  static void SetSource(RandomSource* source);
  /// The source draws come from now.
  static RandomSource& source();

  /// Reseeds the current source.
  static void InitState(int seed) { source().InitState(seed); }
  /// State of the current source.
  static RandomSource::State state() { return source().state(); }
  /// Restores the state of the current source.
  static void set_state(RandomSource::State s) { source().set_state(s); }

  /// Integer in [min, max); min when max ≤ min.
  static int Range(int min, int max) { return source().Range(min, max); }
  /// Float between min and max, both included.
  static float Range(float min, float max) { return source().Range(min, max); }
  /// Float in [0, 1], both ends included.
  static float value() { return source().value(); }
  /// Uniform point inside or on the unit sphere (three draws).
  static Vector3 insideUnitSphere();
  /// Uniform point on the unit sphere (two draws).
  static Vector3 onUnitSphere();
  /// Uniform point inside or on the unit circle (two draws).
  static Vector2 insideUnitCircle();
  /// Uniformly distributed rotation (three draws).
  static Quaternion rotationUniform();
  /// Opaque-by-default colour from uniform hue, saturation, value and alpha in the given ranges
  /// (four draws: h, s, v, then a).
  static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                        float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                        float alphaMin = 1.0f, float alphaMax = 1.0f);
};

}  // namespace engine

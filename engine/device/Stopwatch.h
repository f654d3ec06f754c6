// A stopwatch of elapsed wall time in milliseconds; headless it reads 0 unless a test
// gives it a time source, the viewer switches it to the wall clock.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

/// Measures elapsed time between `Start` and `Stop`, summed over runs, in milliseconds.
class Stopwatch {
 public:
  /// A stopped stopwatch at 0.
  Stopwatch() = default;
  /// A stopwatch started now.
  static Stopwatch StartNew();

  /// Starts or resumes timing; does nothing while running.
  void Start();
  /// Stops timing, keeping the elapsed time; does nothing while stopped.
  void Stop();
  /// Stops and sets the elapsed time to 0.
  void Reset();
  /// Sets the elapsed time to 0 and starts.
  void Restart();
  /// True between `Start` and `Stop`.
  bool isRunning() const { return running_; }
  /// Whole milliseconds elapsed (never negative, even if a test source goes back).
  std::int64_t ElapsedMilliseconds() const;
  /// Milliseconds elapsed with their fraction.
  double elapsedMillisecondsExact() const;

  /// Every stopwatch reads `msNow` (milliseconds from any fixed origin) from now on; an
  /// empty function reads 0, the headless default.
  static void SetTimeSourceForTest(std::function<double()> msNow);
  /// Reads the steady wall clock (the viewer) or the test source (headless, the default).
  static void UseWallClock(bool useWallClock);
  /// Back to the headless default: no wall clock, no test source (every reading 0).
  static void ResetForTest();

 private:
  static double NowMs();
  double accumulatedMs_ = 0.0;
  double startedAtMs_ = 0.0;
  bool running_ = false;
};

}  // namespace engine

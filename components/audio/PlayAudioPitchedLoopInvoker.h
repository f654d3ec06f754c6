// Plays a pitch player over and over at random intervals (crowd murmur, rain drops).
#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/runtime/Routine.h"

/// While enabled (with `StartOnEnable`), waits a random time and plays `PitchBridgeID`, for ever.
class PlayAudioPitchedLoopInvoker : public engine::Behaviour {
 public:
  /// Start the loop when enabled.
  bool StartOnEnable = true;
  /// The pitch player's ID.
  std::string PitchBridgeID = "PitchID";
  /// Range (min, max) of the wait before each play, seconds of scaled time.
  engine::Vector2 TimeDelayRange = engine::Vector2(0.1f, 0.2f);

  /// Starts the loop ("CRT") when `StartOnEnable`; the first play comes after the first wait.
  void OnEnable() override;
  /// Stops the loop.
  void OnDisable() override;

 private:
  engine::Routine Loop();
};

// The scene's vibration table: string IDs mapped to preset types, with an optional minimum
// interval between any two vibrations.
#pragma once

#include <string>
#include <vector>

#include "components/audio/VibrationManager.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"

/// Looks vibration IDs up and rate-limits requests in game time. Optional, one per scene.
class VibrationEmitController : public engine::Behaviour {
 public:
  /// One table entry.
  struct VibrationData : engine::Record {
    /// The ID requests use.
    std::string ID = "id";
    /// The preset it plays.
    HapticPreset HapticType = HapticPreset::LightImpact;
  };

  /// Apply `GlobalTimeLimitBetweenVibrations`.
  bool UseGlobalTimeLimitBetweenVibrations = false;
  /// Minimum game time between two accepted requests, seconds (requests exactly that far apart pass).
  float GlobalTimeLimitBetweenVibrations = 0.1f;
  /// The ID table; the first entry of an ID counts.
  std::vector<VibrationData> VibrationDataList;

  /// The cached controller while it lives; otherwise the first one in the loaded scenes (empty
  /// when there is none).
  static engine::Ref<VibrationEmitController> Instance();

  /// The interval test: true when the interval is off; otherwise true (and the slot taken) when
  /// nothing was accepted yet or the last accepted request is at least the interval back in game
  /// time (scaled time since start-up, so it stands still while paused).
  bool CanVibrate();
  /// The interval test of `Instance`, then the manager's `Vibrate` with the table's type for `id`.
  /// An ID without entry vibrates nothing and reports nothing, but uses up the accepted slot;
  /// without a controller there is no table and nothing vibrates.
  static void Vibrate(const std::string& id);
  /// The interval test of `Instance` (passes without a controller), then the manager's `Vibrate`.
  static void Vibrate(HapticPreset hapticType);

  /// Game time of the last accepted request, seconds (−1: none yet).
  float LastVibrationTime() const { return _lastVibrationTime; }

 private:
  // The interval test of the scene's controller; true when there is none.
  static bool InstanceCanVibrate(engine::Ref<VibrationEmitController>& controller);
  float _lastVibrationTime = -1.0f;
};

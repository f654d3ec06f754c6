// The evolution runner's stage logic on the player: pickups collected in the current stage,
// evolving and devolving by offsets, and the events the views and models follow.
#pragma once

#include <string>
#include <vector>

#include "core/events/OstrelEvents.h"
#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/WiredEvent.h"
#include "shipped/evolution_runner/FerrowakeLevelData.h"

/// On the player template; one live instance at a time (`Instance()`).
class FerrowakePlayerEvolutionController : public engine::Behaviour {
 public:
  /// The stages; replaced at `Setup` by the scene's `FerrowakeLevelData` list.
  std::vector<FerrowakeEvolutionData> _evolutionDataList;
  /// Pickups collected in the current stage.
  int _currentEvolutionPickupCount = 0;
  /// The current stage.
  int _currentEvolutionStageIndex = 0;
  /// Once per stage gained.
  engine::WiredEvent<> OnEvolve;
  /// Once per stage lost.
  engine::WiredEvent<> OnDevolve;
  /// (count, the current stage's need) after every applied offset.
  SafeEvent<int, int> OnEvolutionPickupCountChanged;
  /// The new stage index, when an offset changed it.
  SafeEvent<int> OnEvolutionStageIndexChanged;
  /// Raised by `Setup`.
  SafeEvent<> OnSetup;
  /// Set by `Setup`.
  bool _didSetup = false;
  /// The applied offset as text ("+10", "+0", "-3").
  OstrelEventString OnOffsetApplied;
  /// A negative offset at stage 0 took the count below 0.
  engine::WiredEvent<> OnFullyDevolved;
  /// Offset above 0.
  engine::WiredEvent<> OnPositiveOffset;
  /// Offset of 0 or below.
  engine::WiredEvent<> OnNegativeOffset;

  /// The single live instance (empty when none).
  static engine::Ref<FerrowakePlayerEvolutionController> Instance();

  int CurrentEvolutionStageIndex() const { return _currentEvolutionStageIndex; }
  int CurrentEvolutionPickupCount() const { return _currentEvolutionPickupCount; }
  bool DidSetup() const { return _didSetup; }
  /// The record of the current stage; null for an empty list.
  const FerrowakeEvolutionData* CurrentEvolutionData() const;

  /// Becomes the instance; a second one destroys its own object unless the live one is only
  /// waiting for its destruction, which it then replaces.
  void Awake() override;
  void OnDestroy() override;
  /// Takes the scene's stage list, raises `OnSetup`, sets `_didSetup`.
  void Setup();
  /// Applies an offset to the count; true when the stage changed. An empty stage list: one
  /// error and nothing changes.
  bool ChangeEvolutionStep(int offset);
  /// `ChangeEvolutionStep` without the result, for wired reactions and offers.
  void ChangeEvolutionStepForEvent(int offset);

 private:
  int Need(int stage) const;
};

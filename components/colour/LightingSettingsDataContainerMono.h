// Applies a lighting asset while the component is enabled and puts the scene's earlier lighting
// back when it is disabled.
#pragma once

#include "components/colour/LightingSettingsDataSO.h"
#include "components/colour/LightingSettingsDataSerializable.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// With `CacheBeforeApply`, the first `Apply` after an enable (or since the last restore) remembers the
/// scene's settings; later calls keep that snapshot, so disabling always restores the lighting from before
/// the component took over.
class LightingSettingsDataContainerMono : public engine::Behaviour {
 public:
  /// `Apply` when enabled.
  bool ApplyOnEnable = true;
  /// Remember the present settings before applying.
  bool CacheBeforeApply = true;
  /// Restore the remembered settings when disabled (with `CacheBeforeApply`).
  bool ApplyCachedOnDisable = true;
  /// The lighting applied.
  engine::Ref<LightingSettingsDataSO> Data;

  /// Remembers the present settings (unless a snapshot is already held) and applies `Data`; without
  /// `Data` nothing happens, with a warning.
  void Apply();
  /// The remembered settings.
  const LightingSettingsDataSerializable& cached() const { return _cached; }

  /// `Apply` with `ApplyOnEnable`.
  void OnEnable() override;
  /// Restores the remembered settings with `CacheBeforeApply` and `ApplyCachedOnDisable`.
  void OnDisable() override;

 private:
  LightingSettingsDataSerializable _cached;
  bool _hasSnapshot = false;
};

// The base of the colour-assign components: one visual property of the own object bound to
// one ID of the generic colour data, refreshed whenever the colour scheme changes.
#pragma once

#include <string>

#include "components/colour/ColorRuntimeManager.h"
#include "components/colour/IColorDataGenericCacheable.h"
#include "components/colour/SceneColorInfoGenericMono.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// Follows `ColorRuntimeManager::OnColorDataChanged` while enabled. Without a colour runtime, or
/// when the scene's colour info is not the generic kind, it warns once per enable and stays idle.
/// Subclasses that override `OnEnable`, `OnDisable` or `OnApplicationQuit` call the base version.
class ColorDataAssignBaseMono : public engine::Behaviour, public IColorDataGenericCacheable {
 public:
  /// The entry's ID in the generic colour data (compared exactly).
  std::string ID;
  /// Where the current generic data is read (found through the colour runtime when enabled, if unset).
  engine::Ref<SceneColorInfoGenericMono> sceneColorInfo;

  /// Starts following the scheme, and applies the current one at once when a scheme is already on the scene.
  void OnEnable() override;
  /// Stops following the scheme (not while quitting, and only while the runtime lives).
  void OnDisable() override;
  /// Marks the quit, so teardown does not touch the colour runtime.
  void OnApplicationQuit() override { _isQuitting = true; }

  /// Applies the current scheme's value for `ID`; an ID the scheme lacks leaves the property as it is.
  /// Runs inside `OnColorDataChanged` and `OnEnable`.
  virtual void RefreshColors() = 0;
  /// Writes the property's present value into `cdgs` under `ID` (map and list together).
  void Cache(ColorDataGenericSerializable& cdgs) override = 0;

  /// Sets where the generic data is read.
  void SetSceneColorInfo(SceneColorInfoGenericMono* sci) {
    sceneColorInfo = engine::Ref<SceneColorInfoGenericMono>(sci);
  }

 protected:
  /// The current generic data, or null while no scheme is on the scene.
  ColorDataGenericSerializable* CurrentData() const;
  /// True when the leaf's target is set; otherwise logs it (once per component, since refreshes repeat),
  /// and the property is neither applied nor cached.
  bool TargetReady();
  /// Logs that the leaf's target is not set, once per component; the setters call it instead of writing.
  void ReportMissingTarget();
  /// True when the leaf's target (renderer, graphic, material...) is set.
  virtual bool HasTarget() const = 0;
  /// The target field's name, for the log.
  virtual const char* TargetFieldName() const = 0;

  bool _isQuitting = false;

 private:
  engine::Ref<ColorRuntimeManager> _followed;
  bool _reportedMissingTarget = false;
};

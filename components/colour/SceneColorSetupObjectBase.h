// The abstract scene component for objects that set their own colours from the current
// scheme and refresh them whenever the scheme changes.
#pragma once

#include "components/colour/ColorRuntimeManager.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"

/// When a `SceneColorSetupObjectBase` follows the scheme (stored numbers).
enum class SceneColorSetupType {
  /// From its start for the rest of its life.
  Start = 0,
  /// While it is enabled; it catches up each time it is enabled again.
  EnableDisable = 1,
};
ENGINE_ENUM_NAME(SceneColorSetupType, "SceneColorSetupType")

/// Game code derives from it and implements `RefreshColors`. Subclasses that override
/// `Start`, `OnEnable`, `OnDisable` or `OnDestroy` call the base version.
class SceneColorSetupObjectBase : public engine::Behaviour {
 public:
  /// When the object follows the scheme.
  SceneColorSetupType SetupType = SceneColorSetupType::Start;

  /// Reads the current scheme and sets the object's colours; runs at start or enable and inside
  /// every `ColorRuntimeManager::OnColorDataChanged`.
  virtual void RefreshColors() = 0;

  /// `Start` type: refreshes and begins following the scheme.
  void Start() override;
  /// `EnableDisable` type: refreshes and begins following the scheme.
  void OnEnable() override;
  /// `EnableDisable` type: stops following the scheme (not while quitting, and only while the runtime lives).
  void OnDisable() override;
  /// Stops following the scheme (not while quitting, and only while the runtime lives).
  void OnDestroy() override;
  /// Marks the quit, so teardown does not touch the colour runtime.
  void OnApplicationQuit() override { _isQuitting = true; }

 protected:
  bool _isQuitting = false;

 private:
  void Follow();
  void Unfollow();
  engine::Ref<ColorRuntimeManager> _followed;
};

// The release boot: the boot scene's login step and the splash-ad component.
#pragma once

#include "engine/object/Component.h"

/// Boot scene component: shows the splash, installs the login handlers, logs in unless logged
/// in, and loads the game scene (build index 1) on a successful login. A failed login keeps the
/// boot scene and is not retried; a login that never answers leaves the boot waiting.
class FirstIn : public engine::Behaviour {
 public:
  void Awake() override;
  void Start() override;

  /// The handlers of the login slots.
  void OnLoginSucceeded();
  void OnLoginFailed();
  void OnInitialized();
  void OnInitFailed();
  void OnAccountSwitched();
  void OnLoggedOut();
};

/// Shows the splash ad when it starts.
class StartAds : public engine::Behaviour {
 public:
  void Start() override;
};

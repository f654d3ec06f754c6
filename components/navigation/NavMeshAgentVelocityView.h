// Reports a navigation agent's velocity to animations when it changes.
#pragma once

#include "core/events/OstrelEvents.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// Raises the velocity and its length each frame the agent's velocity differs from the last one.
class NavMeshAgentVelocityView : public engine::Behaviour {
 public:
  /// The agent watched.
  engine::Ref<engine::NavMeshAgent> _navMeshAgent;
  /// The velocity last reported.
  engine::Vector3 _lastVelocity;
  /// The new velocity.
  OstrelEventVector3 OnVelocityChanged;
  /// The new velocity's length, right after `OnVelocityChanged`.
  OstrelEventFloat OnVelocityMagnitudeChanged;

  /// Takes the agent's velocity as the starting value.
  void Start() override;
  /// Reports a changed velocity.
  void Update() override;
};

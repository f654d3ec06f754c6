// The velocity view and the path drawer of navigation entities.
#include <vector>

#include "components/navigation/NavMeshAgentVelocityView.h"
#include "components/navigation/NavMeshEntityPathDrawer.h"
#include "engine/reflect/TypeRegistry.h"

// Passes an agent's movement on to listeners and a started route on to a line. The velocity half
// polls on every update and raises its events when the vector differs from the remembered one; the
// path half waits for the controller's start event, then copies the route's corners into the line
// renderer. Both do nothing while a reference they need is empty.
void NavMeshAgentVelocityView::Start() {
  if (_navMeshAgent) _lastVelocity = _navMeshAgent->velocity();
}

void NavMeshAgentVelocityView::Update() {
  if (!_navMeshAgent) return;
  const engine::Vector3 velocity = _navMeshAgent->velocity();
  if (velocity == _lastVelocity) return;
  OnVelocityChanged.Invoke(velocity);
  OnVelocityMagnitudeChanged.Invoke(velocity.magnitude());
  // Stored after both events, so a listener that reads `_lastVelocity` during them still sees the
  // previous value.
  _lastVelocity = velocity;
}

void NavMeshEntityPathDrawer::Start() {
  if (!_navMeshEntityController) return;
  // The lambda tests this handle instead of using a raw `this`, so a start event after the drawer
  // is gone draws nothing.
  engine::Ref<NavMeshEntityPathDrawer> self(this);
  listener_ = _navMeshEntityController->OnStartNavigation.AddListener([self] {
    if (self) self->DrawPath();
  });
  listening_ = true;
}

void NavMeshEntityPathDrawer::OnDestroy() {
  if (listening_ && _navMeshEntityController)
    _navMeshEntityController->OnStartNavigation.RemoveListener(listener_);
  listening_ = false;
}

void NavMeshEntityPathDrawer::DrawPath() {
  if (!_navMeshEntityController || !_lineRenderer) return;
  const std::vector<engine::Vector3> corners = _navMeshEntityController->GetPath();
  _lineRenderer->set_positionCount(static_cast<int>(corners.size()));
  _lineRenderer->SetPositions(corners);
}

ENGINE_REGISTER_TYPE(NavMeshAgentVelocityView) {
  using C = NavMeshAgentVelocityView;
  type.Base<engine::Behaviour>();
  type.Field("_navMeshAgent", &C::_navMeshAgent);
  type.Field("_lastVelocity", &C::_lastVelocity);
  type.Field("OnVelocityChanged", &C::OnVelocityChanged);
  type.Field("OnVelocityMagnitudeChanged", &C::OnVelocityMagnitudeChanged);
}

ENGINE_REGISTER_TYPE(NavMeshEntityPathDrawer) {
  using C = NavMeshEntityPathDrawer;
  type.Base<engine::Behaviour>();
  type.Field("_navMeshEntityController", &C::_navMeshEntityController);
  type.Field("_lineRenderer", &C::_lineRenderer);
  type.Method("DrawPath", &C::DrawPath);
}

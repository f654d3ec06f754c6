// The receiver of visibility changes that `OnVisibleChangeDispatch` hands over.
#pragma once

/// Implemented by a game component on the relay's object or a parent; called in the rendering step.
class IVisibleChangeDispatchReceiver {
 public:
  virtual ~IVisibleChangeDispatchReceiver() = default;
  /// True when the renderer became visible to some camera, false when it is seen by none.
  virtual void VisibleChanged(bool value) = 0;
};

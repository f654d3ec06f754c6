// The bool instance of the prioritised-claims value.
#pragma once

#include "core/events/AbstractPriorityProperty.h"

/// A bool decided by the highest-priority claim; false while no claim exists unless `SetDefault` says
/// otherwise.
class PriorityPropertyBool : public AbstractPriorityProperty<bool> {
 public:
  PriorityPropertyBool() = default;
};

// Registration of the view base.
#include "core/views/ViewBase.h"

#include "engine/reflect/TypeRegistry.h"

ViewBase::~ViewBase() = default;

ENGINE_REGISTER_TYPE(ViewBase) { type.Base<engine::Behaviour>(); }

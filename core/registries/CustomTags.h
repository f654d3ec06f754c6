// Companions of the ID registries: the collision tag filter, scene tags that switch object
// groups, objects switched by played animation names, and a named group of transforms.
#pragma once

#include "core/registries/AnimatorIDStringObjectActivation.h"
#include "core/registries/CustomID.h"
#include "core/registries/CustomTagObjectActiveController.h"
#include "core/registries/CustomTagSource.h"
#include "core/registries/TransformReferenceHolder.h"

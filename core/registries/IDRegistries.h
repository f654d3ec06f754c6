// String-ID tags on scene elements (texts, images, lights, transforms, buttons, animators,
// cached transforms) and the scene-singleton registries that map each ID to its tag.
#pragma once

#include "core/registries/AnimatorID.h"
#include "core/registries/ButtonID.h"
#include "core/registries/IDRegistry.h"
#include "core/registries/LightID.h"
#include "core/registries/TextID.h"
#include "core/registries/TransformCacheElement.h"
#include "core/registries/TransformID.h"
#include "core/registries/UIImageID.h"

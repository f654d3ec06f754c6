// The stored names of the swipe directions.
#include "components/input/SwipeDirection.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_ENUM_VALUES(SwipeDirection, Up, Down, Right, Left)

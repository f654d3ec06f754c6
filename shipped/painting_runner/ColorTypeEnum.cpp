// The stored names of the colour kinds.
#include "shipped/painting_runner/ColorTypeEnum.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_ENUM_VALUES(ColorTypeEnum, Blue, Green, Yellow, Orange, Red, Purple)

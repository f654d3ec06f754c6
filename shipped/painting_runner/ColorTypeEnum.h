// The colour kinds of the painting runner's brushes, pickups and multiplier blocks.
#pragma once

#include <cstdint>

#include "engine/reflect/FieldCodec.h"

/// Colour kind; a palette holds two shades of each kind in this order.
enum class ColorTypeEnum : std::int32_t { Blue = 0, Green = 1, Yellow = 2, Orange = 3, Red = 4, Purple = 5 };

ENGINE_ENUM_NAME(ColorTypeEnum, "ColorTypeEnum")

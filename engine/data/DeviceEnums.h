// The device's system language and the key codes as data enumerations: data files give
// `SystemLanguage` and `KeyCode` fields by value name or by stored number.
#pragma once

#include "engine/device/Device.h"
#include "engine/input/KeyCode.h"
#include "engine/reflect/FieldCodec.h"

// Include this header wherever a registered type declares a field of either enumeration, so the
// field's codec knows the enumeration's name. The value names are `Device::LanguageName` and
// `KeyCodeName`; `KeyCode::Count` is not a value.
ENGINE_ENUM_NAME(engine::SystemLanguage, "SystemLanguage")
ENGINE_ENUM_NAME(engine::KeyCode, "KeyCode")

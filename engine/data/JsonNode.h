// The JSON value type of data files, declared without the parser so headers stay light.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/data/JsonObjectMap.h"

namespace engine {

/// A JSON value of a data file (members keep their file order and are found by key in constant
/// time); engine code only.
using JsonNode = nlohmann::basic_json<data::JsonObjectMap>;

}  // namespace engine

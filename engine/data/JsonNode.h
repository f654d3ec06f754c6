// The JSON value type of data files, declared without the parser so headers stay light.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// A JSON value of a data file (members keep their file order); engine code only.
using JsonNode = nlohmann::ordered_json;

}  // namespace engine

// One named feature set: an ordered list of key/value pairs.
#pragma once

#include <string>

#include "core/features/StringPair.h"

/// A set of features; a key may occur more than once.
struct FeatureSetData {
  /// The set's name.
  std::string FeatureID;
  /// The pairs in designer order.
  StringPairList KeyValueList;
};

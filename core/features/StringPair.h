// One key/value pair of a feature set, and the list type the feature sets hand out.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/FieldCodec.h"

/// A designer key/value pair; keys are compared exactly.
class StringPair : public engine::Record {
 public:
  /// The pair "Key" = "Value".
  StringPair() = default;
  /// A pair with these texts.
  StringPair(std::string key, std::string value) : Key(std::move(key)), Value(std::move(value)) {}

  /// The feature's name.
  std::string Key = "Key";
  /// The feature's value.
  std::string Value = "Value";
};

/// An ordered list of pairs; entries are shared records, so two lists may hold the same pair.
using StringPairList = std::vector<std::shared_ptr<StringPair>>;

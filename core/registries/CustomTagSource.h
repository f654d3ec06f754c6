// A scene tag whose live objects show the object groups that require it.
#pragma once

#include <string>

#include "engine/object/Component.h"

/// A scene tag: while its object is active, object groups requiring the tag are shown.
class CustomTagSource : public engine::Behaviour {
 public:
  /// The tag (default empty).
  const std::string& CustomTag() const { return _customTag; }
  /// The tag as stored (registered field).
  std::string _customTag;
};

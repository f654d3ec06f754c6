// Data assets: registered non-scene objects designers fill in data files (level tables,
// tuning, colour sets), and the text resource.
#pragma once

#include <string>

#include "engine/object/Object.h"

namespace engine {

/// Base of data assets. Derive, register the fields, and write a file
/// {"$type": "Game.MyAsset", "field": …} under content/resources/. The runtime owns loaded assets.
class Asset : public Object {};

/// A text resource: the file's UTF-8 content without a leading byte-order mark.
class TextAsset : public Asset {
 public:
  /// The whole text.
  const std::string& text() const { return text_; }
  void set_text(std::string value) { text_ = std::move(value); }

 private:
  std::string text_;
};

}  // namespace engine

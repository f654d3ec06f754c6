// Fills a dropdown's options from a designer list of captions and pictures.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {
class Dropdown;
class Sprite;
}  // namespace engine

/// One option of `DropdownSetup`.
class DropdownData : public engine::Record {
 public:
  /// The caption.
  std::string Text;
  /// The picture (optional).
  engine::Ref<engine::Sprite> Sprite;
};

/// Replaces the dropdown's options with the list's, in list order.
class DropdownSetup : public engine::Behaviour {
 public:
  /// The filled dropdown.
  engine::Ref<engine::Dropdown> Dropdown;
  /// The options.
  std::vector<std::shared_ptr<DropdownData>> DropdownDataList;
  /// Fill when the component starts.
  bool SetupInStart = true;

  /// Clears the options, then adds one per entry.
  void Setup();
  /// `Setup` with `SetupInStart`.
  void Start() override;
};

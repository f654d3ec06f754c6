// Filling a dropdown from the designer's list.
#include "interface/widgets/DropdownSetup.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Dropdown.h"

// Rebuilds a dropdown's options from a list of text and picture entries, either on Start or when
// called. The old options are cleared first, so repeated calls do not pile up duplicates.
void DropdownSetup::Setup() {
  if (!Dropdown) return;
  Dropdown->ClearOptions();
  std::vector<engine::OptionData> options;
  for (const std::shared_ptr<DropdownData>& entry : DropdownDataList) {
    // Empty entries take no place, so later options move up: for A, empty, B, the option B has
    // index 1.
    if (!entry) continue;
    engine::OptionData option;
    option.text = entry->Text;
    option.image = entry->Sprite;
    options.push_back(std::move(option));
  }
  Dropdown->AddOptions(options);
}

void DropdownSetup::Start() {
  if (SetupInStart) Setup();
}

ENGINE_REGISTER_TYPE(DropdownData) {
  type.Field("Text", &DropdownData::Text);
  type.Field("Sprite", &DropdownData::Sprite);
}

ENGINE_REGISTER_TYPE(DropdownSetup) {
  using C = DropdownSetup;
  type.Base<engine::Behaviour>();
  type.Field("Dropdown", &C::Dropdown);
  type.Field("DropdownDataList", &C::DropdownDataList);
  type.Field("SetupInStart", &C::SetupInStart);
  type.Method("Setup", &C::Setup);
}

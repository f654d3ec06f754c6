// The palette asset and its checked lookup.
#include "components/colour/ColorPaletteDataSO.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Looks up palette colours by index, with one range check shared by a silent lookup and a
// reporting one. With 3 colours, indices 0 to 2 pass, while -1 and 3 are refused.
bool ColorPaletteDataSO::TryGetColor(int index, engine::Color& out) const {
  if (index < 0 || index >= Count()) return false;
  out = Colors[static_cast<std::size_t>(index)];
  return true;
}

engine::Color ColorPaletteDataSO::GetColor(int index) const {
  // White is set beforehand because a failed `TryGetColor` leaves its output untouched, so this
  // value is what the caller then gets.
  engine::Color color = engine::Color::white();
  if (!TryGetColor(index, color))
    engine::Log::Error("ColorPaletteDataSO - colour index " + std::to_string(index) +
                           " is outside the palette of " + std::to_string(Count()) +
                           " colours; white is used",
                       this);
  return color;
}

ENGINE_REGISTER_TYPE(ColorPaletteDataSO) {
  type.Base<engine::Asset>();
  type.Field("Colors", &ColorPaletteDataSO::Colors);
}

// What the random-pan copy makers share: distinct atlas cells for a list of copies, and
// destroying the copies with their owner.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"

namespace materials_detail {

/// Gives each copy, in order, main texture offset `offsetVector` × k / `range` with k drawn without
/// replacement; when the copies outnumber the cells the pool is refilled and `who` warns once.
void PanCopies(const std::vector<engine::Ref<engine::Material>>& copies, engine::Vector2 offsetVector,
               int range, const engine::Object* context, const char* who);
/// Destroys every copy still alive and empties the list.
void DestroyCopies(std::vector<engine::Ref<engine::Material>>& copies);

}  // namespace materials_detail

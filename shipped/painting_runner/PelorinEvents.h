// The painting runner's editor-wired event carrying a pickup.
#pragma once

#include "core/events/OstrelEvents.h"
#include "engine/object/Ref.h"

// Gives the pickup event its own copy and codec behaviour, building on the generic wired event so
// that its bound calls are handled like those of other wired events.
class PelorinPickup;

/// Wired event with one pickup argument.
class OstrelEventPickup : public engine::WiredEvent<engine::Ref<PelorinPickup>> {};

template <>
struct engine::FieldTraits<OstrelEventPickup> {
  static void Copy(const OstrelEventPickup& src, OstrelEventPickup& dst, const engine::CopyContext& ctx) {
    dst.CopyBoundCallsFrom(src, ctx);
  }
};
template <>
struct engine::CodecTraits<OstrelEventPickup> {
  static engine::FieldCodec Make() {
    engine::FieldCodec c = engine::CodecTraits<engine::WiredEvent<engine::Ref<PelorinPickup>>>::Make();
    // The base codec describes the generic event; type and accessor are replaced so that `p` is
    // cast to the derived class.
    c.type = std::type_index(typeid(OstrelEventPickup));
    c.event = [](void* p) -> engine::WiredEventBase* { return static_cast<OstrelEventPickup*>(p); };
    return c;
  }
};

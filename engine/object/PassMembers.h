// The components each engine pass reaches, kept current by the lifecycle as objects activate,
// deactivate and components come and go, so a pass never scans every component of the scenes.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Component;

/// Per-runtime lists of pass participants: for each defined pass, the components of the types it
/// accepts that sit on objects active in the hierarchy.
class PassMembers {
 public:
  /// Most passes a process may define.
  static constexpr int kMaxPasses = 8;
  /// Decides once per concrete type whether its components take part (given one of them).
  using Accepts = bool (*)(const Component* sample);

  /// Defines a pass (at static initialisation, before any runtime); returns its id.
  static int Define(Accepts accepts);
  /// The pass's members in the current runtime that are live now (object active in a loaded scene,
  /// not being destroyed), in search order: scenes in load order with the persistent scene last,
  /// objects in creation order, each object's components in list order. Clears `out` first.
  static void Collect(int pass, std::vector<Component*>& out);
  /// True when some defined pass takes components of the type of `c`.
  static bool TakesPart(const Component* c);
  /// Number of passes defined so far (they are defined at static initialisation).
  static std::uint32_t DefinedCount();
  /// True when components of the type of `c` override every callback of `bits` (`CallbackBits`)
  /// or some of them with `any`.
  static bool Overrides(const Component* c, std::uint32_t bits, bool any = true);
};

}  // namespace engine

// Pass participant lists: membership by concrete type (decided once per type), joined and left by
// the lifecycle, read back in search order.
#include "engine/object/PassMembers.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"
#include "engine/runtime/internal/FrameState.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

struct Definitions {
  PassMembers::Accepts accepts[PassMembers::kMaxPasses] = {};
  std::uint32_t count = 0;
};

Definitions& Defs() {
  static Definitions defs;
  return defs;
}

// The passes that take components of `c`'s type, worked out on the first component of each type.
std::uint32_t MaskOf(const Component* c) {
  const Definitions& defs = Defs();
  if (defs.count == 0) return 0;
  const ObjectKind* kind = c->controlBlock()->kind;
  if (kind && kind->passMaskDefined == defs.count) return kind->passMask;
  std::uint32_t mask = 0;
  for (std::uint32_t i = 0; i < defs.count; ++i)
    if (defs.accepts[i](c)) mask |= 1u << i;
  if (kind) {
    kind->passMask = mask;
    kind->passMaskDefined = defs.count;
  }
  return mask;
}

// Closes the holes left by members that left, keeping the others' order and slots right.
void Compact(FrameState::PassList& list, int pass) {
  std::size_t n = 0;
  for (Component* c : list.members) {
    if (!c) continue;
    Lifecycle::SetPassSlot(c, pass, n);
    list.members[n++] = c;
  }
  list.members.resize(n);
  list.holes = 0;
}

}  // namespace

int PassMembers::Define(Accepts accepts) {
  Definitions& defs = Defs();
  HC_KERNEL_ASSERT(defs.count < static_cast<std::uint32_t>(kMaxPasses) && accepts);
  if (defs.count >= static_cast<std::uint32_t>(kMaxPasses) || !accepts) return -1;
  defs.accepts[defs.count] = accepts;
  return static_cast<int>(defs.count++);
}

bool PassMembers::TakesPart(const Component* c) { return MaskOf(c) != 0; }
std::uint32_t PassMembers::DefinedCount() { return Defs().count; }

bool PassMembers::Overrides(const Component* c, std::uint32_t bits, bool any) {
  const ObjectKind* kind = c ? c->controlBlock()->kind : nullptr;
  const std::uint32_t has = kind ? kind->overrides : kCallbackAll;
  return any ? (has & bits) != 0 : (has & bits) == bits;
}

void Lifecycle::JoinPasses(Component* c) {
  // Most components take part in no pass: they are told apart before the runtime is looked up.
  std::uint32_t mask = MaskOf(c) & ~c->passBits_;
  if (!mask) return;
  FrameState* frame = FrameState::CurrentOrNull();
  if (!frame) return;
  for (int pass = 0; mask; ++pass, mask >>= 1) {
    if (!(mask & 1u)) continue;
    auto& list = frame->passes[pass];
    c->passSlot_[pass] = static_cast<std::uint32_t>(list.members.size());
    c->passBits_ |= 1u << pass;
    list.members.push_back(c);
  }
}

void Lifecycle::LeavePasses(Component* c) {
  if (!c->passBits_) return;
  FrameState* frame = FrameState::CurrentOrNull();
  std::uint32_t mask = c->passBits_;
  c->passBits_ = 0;
  if (!frame) return;
  for (int pass = 0; mask; ++pass, mask >>= 1) {
    if (!(mask & 1u)) continue;
    auto& list = frame->passes[pass];
    const std::uint32_t slot = c->passSlot_[pass];
    // A member sits at the slot it was given when it joined or when its list was last compacted.
    HC_KERNEL_ASSERT(slot < list.members.size() && list.members[slot] == c);
    if (slot < list.members.size() && list.members[slot] == c) {
      list.members[slot] = nullptr;
      ++list.holes;
    }
    // Compacting once half the list is holes keeps leaving constant time on average.
    if (list.holes > 16 && list.holes * 2 > list.members.size()) Compact(list, pass);
  }
}

void Lifecycle::SetPassSlot(Component* c, int pass, std::size_t slot) {
  c->passSlot_[pass] = static_cast<std::uint32_t>(slot);
}

void PassMembers::Collect(int pass, std::vector<Component*>& out) {
  out.clear();
  FrameState* frame = FrameState::CurrentOrNull();
  if (!frame || pass < 0 || pass >= static_cast<int>(Defs().count)) return;
  auto& list = frame->passes[pass];
  if (list.holes) Compact(list, pass);
  auto& keyed = frame->passScratch;
  keyed.clear();
  const std::size_t sceneCount = frame->scenes.size();
  bool sorted = true;
  for (Component* c : list.members) {
    GameObject* go = c->gameObject();
    if (!go || Lifecycle::IsDestroyed(go) || !go->activeInHierarchy()) continue;
    Scene* s = go->scene();
    if (!s || !s->isLoaded()) continue;
    std::size_t rank = 0;
    if (s == frame->persistentScene) {
      rank = sceneCount;
    } else {
      auto it = std::find(frame->scenes.begin(), frame->scenes.end(), s);
      if (it == frame->scenes.end()) continue;
      rank = static_cast<std::size_t>(it - frame->scenes.begin());
    }
    const auto& comps = go->components();
    const std::size_t index =
        static_cast<std::size_t>(std::find(comps.begin(), comps.end(), c) - comps.begin());
    FrameState::PassKey key{rank, Lifecycle::SceneIndex(go), index, c};
    if (!keyed.empty() && !(keyed.back() < key)) sorted = false;
    keyed.push_back(key);
  }
  if (!sorted) std::sort(keyed.begin(), keyed.end());
  out.reserve(keyed.size());
  for (const auto& k : keyed) out.push_back(k.component);
}

}  // namespace engine

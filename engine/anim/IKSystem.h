// The inverse-kinematics stage of the frame: every enabled solver component solves once, after
// the animators, in the order they were enabled.
#pragma once

#include <vector>

#include "engine/object/Ref.h"
#include "engine/runtime/Runtime.h"

namespace engine {

class IKComponent;

/// Per-runtime solver list; made on first use, when it hooks itself into the frame.
class IKSystem : public RuntimeService {
 public:
  IKSystem();
  static IKSystem& Get();
  void Add(IKComponent* solver);
  void Remove(IKComponent* solver);
  /// Solves every enabled solver now (the frame does it once per frame).
  void SolveAll();

 private:
  std::vector<Ref<IKComponent>> solvers_;
};

}  // namespace engine

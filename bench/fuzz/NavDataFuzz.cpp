// libFuzzer target: arbitrary bytes as a navigation data blob. The check must refuse what Detour
// cannot read safely; what it accepts is added, queried, walked on by an agent and removed, and
// nothing may crash, leak or throw.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/log/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBlob.h"
#include "engine/nav/NavMeshData.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"

namespace {

// Listens to the engine log for one input, registered from construction to destruction. Exceptions
// set a flag and errors are counted apart, so the target can test for each on its own.
class Watch : public engine::LogSink {
 public:
  Watch() { engine::Log::AddSink(this); }
  ~Watch() override { engine::Log::RemoveSink(this); }
  void Write(const engine::LogEntry& e) override {
    if (e.level == engine::LogLevel::Exception) {
      // Printed directly, because the log's own stderr output is switched off.
      std::fprintf(stderr, "caught: %s\n", e.text.c_str());
      thrown = true;
    }
    if (e.level == engine::LogLevel::Error) ++errors;
  }
  bool thrown = false;
  int errors = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetStderrEnabled(false);
    return true;
  }();
  (void)quiet;
  // Declared outside the block so it outlives the Runtime and also hears what is logged while that
  // is torn down.
  Watch watch;
  {
    engine::Runtime rt;
    std::string why;
    // The checker's verdict is taken separately from AddNavMeshData, so the two can be compared
    // below.
    const bool accepted = engine::CheckNavMeshBlob(data, size, why);
    auto* asset = engine::CreateAsset<engine::NavMeshData>("Fuzz");
    asset->SetBlob(std::vector<std::uint8_t>(data, data + size));
    const engine::NavMeshDataInstance instance = engine::NavMesh::AddNavMeshData(asset);
    // A refusal is exactly one error; an accepted blob is added without one.
    if (instance.valid() != accepted || watch.errors != (accepted ? 0 : 1)) __builtin_trap();
    if (instance.valid()) {
      // Spots near the origin plus one a million units out, so queries also run far from any
      // likely mesh.
      const engine::Vector3 spots[] = {{0, 0, 0}, {5, 0, 5}, {-8, 0, 3}, {1e6f, 0, -1e6f}};
      for (const engine::Vector3& p : spots) {
        engine::NavMeshHit hit;
        engine::NavMesh::SamplePosition(p, 2.0f, engine::NavMesh::AllAreas, hit);
        // The unlimited radius makes the search consider the whole mesh, where the 2-unit one
        // above may find nothing.
        engine::NavMesh::SamplePosition(p, engine::Mathf::Infinity, engine::NavMesh::AllAreas, hit);
        engine::NavMeshPath path;
        // Covers all 16 ordered pairs, including a path from a spot to itself.
        for (const engine::Vector3& q : spots)
          engine::NavMesh::CalculatePath(p, q, engine::NavMesh::AllAreas, path);
      }
      engine::NavMeshHit start;
      if (engine::NavMesh::SamplePosition({0, 0, 0}, engine::Mathf::Infinity, engine::NavMesh::AllAreas,
                                          start)) {
        engine::GameObject* go = engine::GameObject::Create("Agent");
        go->transform()->set_position(start.position);
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        // Being placed on a sampled point does not guarantee that the agent attached, so this is
        // asked first.
        if (agent->isOnNavMesh()) agent->SetDestination({5, 0, 5});
        rt.StepFrames(5);
        agent->remainingDistance();
      }
      // The agent, if one was made, still exists here, so the next frame runs it with its mesh
      // gone.
      engine::NavMesh::RemoveNavMeshData(instance);
      rt.StepFrames(1);
    }
  }
  if (watch.thrown) __builtin_trap();
  return 0;
}

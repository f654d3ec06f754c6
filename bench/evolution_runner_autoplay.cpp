// A whole evolution-runner level played headless by the autopilot; simulated seconds per wall second.
#include "apps/autopilot/EvolutionRunnerPolicy.h"
#include "bench/AutoplayLevel.h"

namespace {

void BM_EvolutionRunnerLevel(benchmark::State& state) {
  bench::PlayAutoplayLevels(state, 7, std::make_unique<autopilot::EvolutionRunnerPolicy>(),
                            "GameplayScene_Ferrowake_Glyphon", "EvolutionRunnerLevel simulated/wall seconds");
}
BENCHMARK(BM_EvolutionRunnerLevel)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

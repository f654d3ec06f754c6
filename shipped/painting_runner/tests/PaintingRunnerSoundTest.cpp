// The painting runner's sounds come from its content: a pickup, an obstacle hit and a win each play
// their clip through the sound manager, wired in the templates' designer events.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "shipped/painting_runner/tests/PaintingRunnerGame.h"

namespace painting_testing {
namespace {

class PaintingRunnerSound : public PaintingRunnerGame {
 protected:
  std::vector<std::string> Played() {
    std::vector<std::string> names;
    if (engine::RecordingAudioBackend* r = engine::AudioSystem::Current().recording())
      for (const auto& p : r->played()) names.push_back(p.clip);
    return names;
  }
  int Count(const std::string& clip) {
    const auto names = Played();
    return static_cast<int>(std::count(names.begin(), names.end(), clip));
  }
};

TEST_F(PaintingRunnerSound, PickupsAndTheWinPlayTheirClips) {
  BootAndStart();
  ASSERT_EQ(Count("Pickup"), 0);
  ASSERT_TRUE(PlayToWin(0)) << StateName();
  EXPECT_GE(Count("Pickup"), 1) << "the pickups on the middle lane";
  EXPECT_EQ(Count("Win"), 1);
  EXPECT_EQ(Count("Hit"), 0) << "the middle lane has no obstacle";
}

TEST_F(PaintingRunnerSound, AnObstacleHitPlaysItsClip) {
  BootAndStart();
  SteerTo(1);
  EXPECT_TRUE(StepUntil([&] { return Count("Hit") > 0; }, 10)) << StateName();
}

}  // namespace
}  // namespace painting_testing

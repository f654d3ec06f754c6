// The process-wide context a runtime installs (current runtime, input, preferences, random
// source, data folder): nested runtimes give back exactly what they found, in or out of order.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/device/Files.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/LogCapture.h"
#include "engine/math/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Runtime;
using engine::RuntimeOptions;
using engine::testing::TempFolder;

// Checks that nested runtimes each see their own process-wide services and hand back what they
// found. Installed captures either what static access reaches now or what a given runtime should
// have installed, and the tests compare the two. Options gives a runtime its own preferences file
// and data folder, so services shared by mistake would show.
RuntimeOptions Options(std::uint64_t seed, const TempFolder& folder) {
  RuntimeOptions o;
  o.seed = seed;
  o.prefsFile = folder.path() / "prefs.json";
  o.dataPath = folder.path();
  return o;
}

// Values drawn from whatever random source is installed now.
std::vector<float> Draw(int n) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) out.push_back(engine::Random::value());
  return out;
}

// The installed context, compared as a whole.
struct Installed {
  Runtime* runtime;
  engine::InputState* input;
  engine::PrefsStore* prefs;
  engine::RandomSource* random;
  std::filesystem::path files;

  static Installed Now() {
    return {Runtime::CurrentOrNull(), engine::InputState::Current(), &engine::PrefsStore::Current(),
            &engine::Random::source(), engine::Files::dataPath()};
  }
  // The folder must be the one the runtime was given through Options, because its path is part of
  // the comparison.
  static Installed Of(Runtime& rt, const TempFolder& folder) {
    return {&rt, &rt.input(), &rt.prefs(), &rt.random(), folder.path()};
  }
  // Memberwise: the pointers compare by identity, so an equal but different service object does
  // not match.
  bool operator==(const Installed&) const = default;
};

// Saves and restores the data folder the process had before a test changed it.
class RuntimeContextTest : public ::testing::Test {
 protected:
  RuntimeContextTest() : previousFiles_(engine::Files::dataPath()) {}
  ~RuntimeContextTest() override { engine::Files::SetDataPath(previousFiles_); }

  // Fixture members outlive the runtimes created in the test bodies, so the folders still exist
  // while those shut down.
  TempFolder outerFolder, innerFolder, otherFolder;

 private:
  std::filesystem::path previousFiles_;
};

TEST_F(RuntimeContextTest, NestedRuntimeRestoresOuterContext) {
  // Reference sequence from a runtime that nothing is nested in. It makes the same draws and the
  // same step as the outer runtime below, so any values a step uses up affect both alike.
  std::vector<float> unnested;
  {
    TempFolder referenceFolder;
    Runtime reference(Options(7, referenceFolder));
    unnested = Draw(3);
    reference.Step(0.1f);
    for (float v : Draw(3)) unnested.push_back(v);
  }

  Runtime outer(Options(7, outerFolder));
  const Installed outerContext = Installed::Of(outer, outerFolder);
  ASSERT_TRUE(Installed::Now() == outerContext);
  engine::Prefs::SetInt("owner", 1);
  std::vector<float> drawn = Draw(3);
  // Scheduled for the outer runtime's frame 2, which comes only after the inner one is gone.
  outer.scriptedInput().KeyDownAt(2, engine::KeyCode::Space);
  outer.Step(0.1f);

  {
    Runtime inner(Options(7, innerFolder));
    EXPECT_TRUE(Installed::Now() == Installed::Of(inner, innerFolder));
    // The default comes back, not the outer runtime's 1, because the inner store is separate.
    EXPECT_EQ(engine::Prefs::GetInt("owner", 0), 0);
    engine::Prefs::SetInt("owner", 2);
    Draw(4);  // the inner runtime's own sequence
    inner.scriptedInput().KeyDownAt(1, engine::KeyCode::Escape);
    inner.Step(0.1f);
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
  }

  EXPECT_TRUE(Installed::Now() == outerContext);
  EXPECT_EQ(&Runtime::Current(), &outer);
  EXPECT_EQ(engine::Application::dataPath(), outerFolder.path());
  EXPECT_EQ(engine::Prefs::GetInt("owner", 0), 1);
  for (float v : Draw(3)) drawn.push_back(v);
  // Three draws before and three after the nesting match the six reference values, so the inner
  // runtime's four took nothing from this sequence.
  EXPECT_EQ(drawn, unnested);
  // The outer runtime's scripted feed drives the Input queries again.
  outer.Step(0.1f);
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Space));
  EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::Escape));
  // Counts the outer runtime's own two steps; the inner one's step is not included.
  EXPECT_EQ(engine::Time::frameCount(), 2);
}

TEST_F(RuntimeContextTest, NestedRuntimeDestroyedOutOfOrderHandsTheOlderContextOn) {
  // A folder that neither runtime uses makes the starting context distinguishable from both of
  // theirs.
  engine::Files::SetDataPath(otherFolder.path());
  const Installed before = Installed::Now();
  ASSERT_EQ(before.runtime, nullptr);

  auto older = std::make_unique<Runtime>(Options(7, outerFolder));
  auto newer = std::make_unique<Runtime>(Options(8, innerFolder));
  const Installed newerContext = Installed::Of(*newer, innerFolder);
  {
    engine::LogCapture capture;
    older.reset();
    // Destroying a runtime while a newer one is installed is reported exactly once.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
  }
  // The innermost runtime keeps its context; the destroyed one's is not reachable any more.
  EXPECT_TRUE(Installed::Now() == newerContext);
  newer->Step(0.1f);
  EXPECT_TRUE(Installed::Now() == newerContext);

  newer.reset();
  // The newer runtime found the older one's context, but that runtime is gone, so what must come
  // back is the context the older one had found.
  EXPECT_TRUE(Installed::Now() == before);
}

TEST_F(RuntimeContextTest, NestedRuntimeStepsOfTheOuterOneRunInTheOuterContext) {
  Runtime outer(Options(7, outerFolder));
  Runtime inner(Options(8, innerFolder));
  std::vector<Installed> seen;
  // The hook runs in the middle of the outer step, so it records the context that is installed
  // during the step.
  outer.AddStageHook(engine::FrameStage::Render, [&] { seen.push_back(Installed::Now()); });

  outer.Step(0.1f);
  outer.QuitNow();

  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0] == Installed::Of(outer, outerFolder));
  // Stepping and quitting the outer runtime must both leave the innermost context in place.
  EXPECT_TRUE(Installed::Now() == Installed::Of(inner, innerFolder));
}

}  // namespace

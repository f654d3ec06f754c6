// The components that ask pitch players by ID: PlayAudioPitched's play gate,
// PlayAudioPitchedIndexed's index, order and random choice, PlayAudioPitchedLoopInvoker's
// random-interval loop and AudioOnCollision's layer filter.
#include "components/audio/PlayAudioPitched.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "components/audio/AudioOnCollision.h"
#include "components/audio/AudioSourcePooledMono.h"
#include "components/audio/PlayAudioPitchedIndexed.h"
#include "components/audio/PlayAudioPitchedLoopInvoker.h"
#include "components/audio/tests/AudioTestSupport.h"
#include "engine/math/Random.h"
#include "engine/object/Destroy.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Templates.h"

namespace {

using Bridge = AudioSingleEffectPitchBridge;

// Tests components that hold a pitch player's ID and ask for it to be played when a gate, an
// index, a timer or a collision says so. SetUp makes a manager, a voice template and four bridges,
// each playing a clip named after its own ID, so the recorded clip names tell which IDs were
// requested. PlayedIDs takes the names recorded since the last call, so each check sees just the
// newest plays. Random choices are made repeatable by scripting the values that the random source
// hands out, in the order they are drawn.
class PlayAudioPitchedTest : public audio_testing::AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    MakeManager();
    engine::GameObject* root = engine::CreateTemplate("Voice");
    root->AddComponent<engine::AudioSource>()->set_playOnAwake(false);
    voice = root->AddComponent<AudioSourcePooledMono>();
    // "PitchID" is the ID a new PlayAudioPitched starts with; the gate test relies on it and sets
    // none.
    for (const char* id : {"a", "b", "c", "PitchID"}) MakeBridge(id);
  }

  // A bridge under `id` playing a clip named `id`, without a minimum interval.
  void MakeBridge(const std::string& id) {
    engine::GameObject* go = Make("Bridge " + id);
    // Off while the fields are filled in, so that the bridge wakes with its ID already set and can
    // be found under it.
    go->SetActive(false);
    auto* bridge = go->AddComponent<Bridge>();
    bridge->MyID = id;
    bridge->Clip = engine::Ref<engine::AudioClip>(Clip(id));
    // Several tests play the same ID repeatedly within one frame, and a minimum interval would
    // swallow the repeats.
    bridge->MinTimeBetweenClip = -1.0f;
    bridge->AudioSourcePrefab = engine::Ref<AudioSourcePooledMono>(voice);
    go->SetActive(true);
  }

  // The IDs (clip names) played since the last call, space-separated.
  std::string PlayedIDs() { return engine::testing::TakePlayedClips(); }

  AudioSourcePooledMono* voice = nullptr;
};

struct GateCase {
  const char* name;
  bool usePlayCount;
  int eachPlayCount;
  bool usePlayPercentage;
  float playPercentage;
  std::vector<float> draws;  // scripted random values (each play also draws its pitch)
  const char* pattern;       // per request: x played, . held back
};

const GateCase kGateCases[] = {
    {"every 3rd request", true, 3, false, 0.5f, {}, "..x..x..x"},
    {"every request", true, 1, false, 0.5f, {}, "xxx"},
    {"a count of 0 never plays", true, 0, false, 0.5f, {}, "......"},
    {"a negative count acts as its absolute value", true, -2, false, 0.5f, {}, ".x.x"},
    {"by chance: a draw at most the percentage plays",
     false,
     1,
     true,
     0.5f,
     {0.2f, 0, 0.7f, 0.5f, 0, 0.51f},
     "x.x."},
    {"the count wins over the percentage and draws nothing", true, 2, true, 0.0f, {0.9f}, ".x.x"},
    {"no gate", false, 0, false, 0.0f, {}, "xxx"},
};

TEST_F(PlayAudioPitchedTest, TheGatePlaysOnEveryNthRequestOrByChance) {
  for (const GateCase& c : kGateCases) {
    SCOPED_TRACE(c.name);
    auto* player = Make("Player")->AddComponent<PlayAudioPitched>();
    player->UsePlayCount = c.usePlayCount;
    player->EachPlayCount = c.eachPlayCount;
    player->UsePlayPercentage = c.usePlayPercentage;
    player->PlayPercentage = c.playPercentage;
    // Removes values the previous row left unused, which would otherwise be drawn first.
    engine::Random::source().ClearScript();
    for (float d : c.draws) engine::Random::source().Script(d);
    const int scripted = engine::Random::source().scriptedCount();
    std::string pattern;
    int plays = 0;
    for (std::size_t i = 0; i < std::string(c.pattern).size(); ++i) {
      player->Play();
      // The comparison is with exactly one name, so a request that played twice would count as
      // held back.
      const bool played = PlayedIDs() == "PitchID";
      pattern += played ? "x" : ".";
      plays += played ? 1 : 0;
    }
    EXPECT_EQ(pattern, c.pattern);
    if (c.usePlayCount) {  // the gate itself draws nothing: only the plays' pitches were drawn
      // Script values can run out before the plays do: the row with both gates on scripts one
      // value and plays twice, so min(2, 1) = 1 is expected.
      EXPECT_EQ(scripted - engine::Random::source().scriptedCount(), std::min(plays, scripted));
    }
    // The next row starts with a new player, so no request count carries over.
    engine::DestroyImmediate(player->gameObject());
  }
  EXPECT_EQ(Problems(), "");
}

TEST_F(PlayAudioPitchedTest, PlayOnEnablePlaysThroughTheGateAndPlayTakesAnyID) {
  engine::GameObject* go = Make("Player");
  // Inactive until the fields are set, so that enabling sees PlayOnEnable and the ID "b".
  go->SetActive(false);
  auto* player = go->AddComponent<PlayAudioPitched>();
  player->PlayOnEnable = true;
  player->PitchBridgeID = "b";
  go->SetActive(true);
  EXPECT_EQ(PlayedIDs(), "b");
  player->Play("c");
  EXPECT_EQ(PlayedIDs(), "c");
}

TEST_F(PlayAudioPitchedTest, IndexedPlaysByIndexInOrderAllOrAtRandom) {
  auto* indexed = Make("Indexed")->AddComponent<PlayAudioPitchedIndexed>();
  indexed->PitchBridgeIDList = {"a", "b", "c"};
  for (int i = 0; i < 5; ++i) indexed->PlayOrdered();
  EXPECT_EQ(PlayedIDs(), "b c a b c");  // advances before it plays
  indexed->PlayAll();
  EXPECT_EQ(PlayedIDs(), "a b c");
  // A draw of 1.0 is the top of the range and must still give the last index, 2, and not 3.
  engine::Random::source().Script({0.0f, 0.0f, 1.0f, 0.0f});  // index, the play's pitch, index, pitch
  indexed->PlayRandom();
  indexed->PlayRandom();
  EXPECT_EQ(PlayedIDs(), "a c");
  indexed->Play(1);
  EXPECT_EQ(PlayedIDs(), "b");
  EXPECT_EQ(Problems(), "");

  indexed->Play(3);
  indexed->Play(-1);
  EXPECT_EQ(PlayedIDs(), "");
  EXPECT_EQ(Problems(), "Invalid index 3 with list count 3\nInvalid index -1 with list count 3\n");
  // The warning carries the object it came from, so the faulty list can be found in the scene.
  EXPECT_EQ(log->entries()[0].contextName, "Indexed");
  log->Clear();

  // Advancing gives -7, which wraps to 2, the entry "c". The C++ remainder of -7 by 3 is -1, so
  // the wrap has to correct negative values.
  indexed->_currentIndex = -8;  // a stored index outside the list wraps like any other
  indexed->PlayOrdered();
  EXPECT_EQ(PlayedIDs(), "c");

  // An empty list leaves no valid index to draw or wrap to, so these three calls must do nothing,
  // and without a warning.
  indexed->PitchBridgeIDList.clear();
  indexed->PlayRandom();
  indexed->PlayOrdered();
  indexed->PlayAll();
  EXPECT_EQ(PlayedIDs(), "");
  EXPECT_EQ(Problems(), "");
}

TEST_F(PlayAudioPitchedTest, TheLoopInvokerPlaysAfterEachRandomWaitWhileEnabled) {
  engine::GameObject* go = Make("Rain");
  go->SetActive(false);
  auto* loop = go->AddComponent<PlayAudioPitchedLoopInvoker>();
  loop->PitchBridgeID = "a";
  // Equal ends make the random wait exactly 0.5 s, so the play times can be predicted.
  loop->TimeDelayRange = engine::Vector2(0.5f, 0.5f);
  go->SetActive(true);
  std::string times;
  for (int i = 0; i < 6; ++i) {
    if (i == 0) {
      EXPECT_EQ(PlayedIDs(), "");  // the first play comes after the first wait
    }
    Step(0.25f);
    if (PlayedIDs() == "a") times += (times.empty() ? "" : " ") + audio_testing::Num(engine::Time::time());
  }
  // With frames of 0.25 s a play falls on every second frame, three in the six frames.
  EXPECT_EQ(times, "0.5 1 1.5");
  loop->set_enabled(false);
  // Two seconds would hold four more waits, so silence shows that disabling stopped the loop.
  StepSeconds(2.0f);
  EXPECT_EQ(PlayedIDs(), "");

  // Enabling again must not start the loop once this is off, although the same component was
  // looping before.
  loop->StartOnEnable = false;
  loop->set_enabled(true);
  StepSeconds(2.0f);
  EXPECT_EQ(PlayedIDs(), "");
}

struct CollisionCase {
  const char* name;
  int groundLayer;
  int mask;
  const char* played;
};

// The mask has one bit per layer: layer 8 matches 1 << 8, while layer 9 needs 1 << 9 and shares no
// bit with it.
const CollisionCase kCollisionCases[] = {
    {"the ground's layer is in the mask: one sound when the contact begins", 8, 1 << 8, "a"},
    {"another layer: silent", 9, 1 << 8, ""},
    {"the default mask holds no layer", 8, 0, ""},
};

TEST_F(PlayAudioPitchedTest, CollisionsWithObjectsOnTheMaskedLayersPlayOncePerContact) {
  for (const CollisionCase& c : kCollisionCases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* ground = Make("Ground");
    ground->set_layer(c.groundLayer);
    // With a height of 1 and its centre at -0.5 the ground's top lies at y = 0, below the crate,
    // which falls onto it.
    ground->transform()->set_position(engine::Vector3(0, -0.5f, 0));
    ground->AddComponent<engine::BoxCollider>()->set_size(engine::Vector3(10, 1, 10));
    engine::GameObject* crate = Make("Crate");
    crate->transform()->set_position(engine::Vector3(0, 1, 0));
    crate->AddComponent<engine::BoxCollider>();
    crate->AddComponent<engine::Rigidbody>();
    // The component sits on the crate, but the layer set and compared is that of the ground, the
    // object it hits.
    auto* sound = crate->AddComponent<AudioOnCollision>();
    sound->CollisionLayerMask = c.mask;
    sound->PitchBridgeID = "a";
    // 100 frames of 0.02 s are 2 s, enough to land and then lie still. A sound for each frame of
    // contact would show up as a row of "a"s.
    for (int i = 0; i < 100; ++i) Step(0.02f);
    EXPECT_EQ(PlayedIDs(), c.played);
    // Both objects go before the next row, so that its crate meets just its own ground.
    engine::DestroyImmediate(crate);
    engine::DestroyImmediate(ground);
  }
}

}  // namespace

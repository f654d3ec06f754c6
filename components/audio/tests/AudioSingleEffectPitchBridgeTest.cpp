// AudioSingleEffectPitchBridge and AudioSourcePooledMono: plays by ID, the real-time interval,
// the random draws, the pool and its hand-back times, unknown and duplicate IDs, and the
// program-wide dictionary across disables and runs.
#include "components/audio/AudioSingleEffectPitchBridge.h"

#include <gtest/gtest.h>

#include <string>

#include "components/audio/AudioSourcePooledMono.h"
#include "components/audio/tests/AudioTestSupport.h"
#include "engine/log/LogCapture.h"
#include "engine/math/Random.h"
#include "engine/object/Destroy.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Templates.h"

namespace {

using Bridge = AudioSingleEffectPitchBridge;

class AudioSingleEffectPitchBridgeTest : public audio_testing::AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    MakeManager();  // effective volume 0.5
    pop = Clip("Pop");
    engine::GameObject* root = engine::CreateTemplate("Voice");
    root->AddComponent<engine::AudioSource>()->set_playOnAwake(false);
    voice = root->AddComponent<AudioSourcePooledMono>();
  }

  // An enabled bridge on `name` registered under `id`, playing `pop` at pitch 1 on copies of `voice`.
  Bridge* MakeBridge(const std::string& name, const std::string& id) {
    engine::GameObject* go = Make(name);
    go->SetActive(false);
    auto* bridge = go->AddComponent<Bridge>();
    bridge->MyID = id;
    bridge->Clip = engine::Ref<engine::AudioClip>(pop);
    bridge->AudioSourcePrefab = engine::Ref<AudioSourcePooledMono>(voice);
    go->SetActive(true);
    return bridge;
  }

  engine::AudioClip* pop = nullptr;
  AudioSourcePooledMono* voice = nullptr;
};

TEST_F(AudioSingleEffectPitchBridgeTest, OverlappingPlaysGetTheirOwnSourcesWhichAreReusedOldestFirst) {
  Bridge* bridge = MakeBridge("Pops", "pop");
  Bridge::Play("pop");
  Step(0.25f);
  Bridge::Play("pop");
  EXPECT_EQ(Played(), "Pop@Voice(Clone):0.5 Pop@Voice(Clone):0.5");
  ASSERT_EQ(bridge->transform()->childCount(), 2);  // made under MyTransform, the own transform
  AudioSourcePooledMono* first =
      bridge->transform()->GetChild(0)->gameObject()->GetComponent<AudioSourcePooledMono>();
  EXPECT_TRUE(bridge->FreeAudioSources.empty());

  StepSeconds(1.5f);  // both 1 s sounds are over and handed back
  ASSERT_EQ(bridge->FreeAudioSources.size(), 2u);
  EXPECT_EQ(bridge->FreeAudioSources[0].get(), first);
  Bridge::Play("pop");
  EXPECT_EQ(bridge->transform()->childCount(), 2);  // no new source once the pool has grown
  ASSERT_EQ(bridge->FreeAudioSources.size(), 1u);
  EXPECT_NE(bridge->FreeAudioSources[0].get(), first);
  EXPECT_EQ(Problems(), "");
}

struct IntervalCase {
  const char* name;
  float gap;  // real seconds between two requests
  float timeScale;
  int plays;
};

// An interval of 0.125 s, exact in binary, so that "exactly apart" is exact.
const IntervalCase kIntervalCases[] = {
    {"within the interval: once", 0.0625f, 1.0f, 1},
    {"exactly the interval apart: once", 0.125f, 1.0f, 1},
    {"more than the interval apart: twice", 0.1875f, 1.0f, 2},
    {"real time runs while paused: still limited", 0.0625f, 0.0f, 1},
    {"real time runs while paused: still plays", 0.1875f, 0.0f, 2},
};

TEST_F(AudioSingleEffectPitchBridgeTest, APlayNeedsStrictlyMoreThanTheMinimumRealTimeSinceTheLast) {
  for (const IntervalCase& c : kIntervalCases) {
    SCOPED_TRACE(c.name);
    Restart();
    MakeManager();
    pop = Clip("Pop");
    engine::GameObject* root = engine::CreateTemplate("Voice");
    root->AddComponent<engine::AudioSource>()->set_playOnAwake(false);
    voice = root->AddComponent<AudioSourcePooledMono>();
    Bridge* bridge = MakeBridge("Pops", "pop");
    bridge->MinTimeBetweenClip = 0.125f;
    Step(0.5f);
    engine::Time::set_timeScale(c.timeScale);
    bridge->Play();
    Step(c.gap);
    bridge->Play();
    EXPECT_EQ(engine::AudioSystem::Current().recording()->played().size(), static_cast<std::size_t>(c.plays));
  }
}

TEST_F(AudioSingleEffectPitchBridgeTest, TheFirstPlayIsNeverHeldBackByALongInterval) {
  Bridge* bridge = MakeBridge("Pops", "pop");
  bridge->MinTimeBetweenClip = 5.0f;
  Step();
  bridge->Play();
  EXPECT_EQ(Played(), "Pop@Voice(Clone):0.5");
  Step(1.0f);
  bridge->Play();  // now the interval applies
  EXPECT_EQ(Played(), "");
}

TEST_F(AudioSingleEffectPitchBridgeTest, DrawsPitchThenClipThenVolumeFactor) {
  Bridge* bridge = MakeBridge("Pops", "pop");
  bridge->PitchRange = engine::Vector2(0.5f, 1.5f);
  bridge->UseClipList = true;
  bridge->ClipList = {engine::Ref<engine::AudioClip>(Clip("A")), engine::Ref<engine::AudioClip>(Clip("B"))};
  bridge->UseVolumeScaleRange = true;
  bridge->VolumeScaleRange = engine::Vector2(0.2f, 0.6f);
  engine::Random::source().Script({0.25f, 1.0f, 0.5f});  // pitch 0.75, clip B, factor 0.4
  bridge->Play();
  EXPECT_EQ(Played(), "B@Voice(Clone):0.2/p0.75");
}

struct HandBackCase {
  float pitch;
  float clipSeconds;
  float handBackAfter;  // seconds of real time: clip length ÷ |pitch|, when the sound has ended
  const char* problems;
};

const HandBackCase kHandBackCases[] = {
    {1.0f, 2.0f, 2.0f, ""},
    {0.5f, 2.0f, 4.0f, ""},
    {2.0f, 2.0f, 1.0f, ""},
    {-2.0f, 2.0f, 1.0f, ""},
    {0.0f, 2.0f, 0.0f,
     "AudioSourcePooledMono - pitch 0 on \"Voice(Clone)\" never ends the sound; it is stopped and handed "
     "back "
     "at once\n"},
};

// Paused game (time scale 0): the sound still plays to its end, and only then is the source free again.
TEST_F(AudioSingleEffectPitchBridgeTest, APooledSourceIsHandedBackWhenItsSoundHasEnded) {
  for (const HandBackCase& c : kHandBackCases) {
    SCOPED_TRACE("pitch " + audio_testing::Num(c.pitch));
    log->Clear();
    Bridge* bridge = MakeBridge("Pops", "pop");
    bridge->Clip = engine::Ref<engine::AudioClip>(Clip("Long", c.clipSeconds));
    bridge->PitchRange = engine::Vector2(c.pitch, c.pitch);
    engine::Time::set_timeScale(0.0f);
    bridge->Play();
    const float start = engine::Time::unscaledTime();
    float backAt = bridge->FreeAudioSources.empty() ? -1.0f : 0.0f;
    for (int i = 0; i < 40 && backAt < 0.0f; ++i) {
      Step(0.25f);
      if (!bridge->FreeAudioSources.empty()) backAt = engine::Time::unscaledTime() - start;
    }
    EXPECT_NEAR(backAt, c.handBackAfter, 0.25f + 1e-4f);
    EXPECT_GE(backAt, c.handBackAfter);
    EXPECT_EQ(Problems(), c.problems);
    engine::Time::set_timeScale(1.0f);
    engine::DestroyImmediate(bridge->gameObject());
  }
}

TEST_F(AudioSingleEffectPitchBridgeTest, PlayWithPitchAndVolumeSkipsTheIntervalAndLeavesLastTime) {
  Bridge* bridge = MakeBridge("Pops", "pop");
  Step();
  bridge->Play();
  const float last = bridge->LastTime;
  bridge->Play(1.5f, 0.5f);
  bridge->Play(0.5f, 2.0f);
  EXPECT_EQ(Played(), "Pop@Voice(Clone):0.5 Pop@Voice(Clone):0.25/p1.5 Pop@Voice(Clone):1/p0.5");
  EXPECT_EQ(bridge->LastTime, last);

  bridge->CanPlay = false;
  Step(1.0f);
  bridge->Play();
  bridge->Play(1.0f, 1.0f);
  Bridge::Play("pop");
  EXPECT_EQ(Played(), "");
}

TEST_F(AudioSingleEffectPitchBridgeTest, UnknownIDsAndMissingPartsAreReported) {
  Bridge::Play("nope");
  EXPECT_EQ(Problems(), "No AudioSingleEffectPitchBridge with ID \"nope\"\n");
  log->Clear();

  Bridge* bridge = MakeBridge("Pops", "pop");
  bridge->AudioSourcePrefab = engine::Ref<AudioSourcePooledMono>();
  bridge->Play();
  EXPECT_EQ(Problems(),
            "AudioSingleEffectPitchBridge - AudioSourcePrefab is not set; ID \"pop\" plays nothing\n");
  log->Clear();

  bridge->Clip = engine::Ref<engine::AudioClip>();
  bridge->Play(1.0f, 1.0f);
  EXPECT_EQ(Problems(), "AudioSingleEffectPitchBridge - no clip to play for ID \"pop\"\n");
  EXPECT_EQ(Played(), "");
}

TEST_F(AudioSingleEffectPitchBridgeTest, ADuplicateIDIsReportedFromBothSidesAndTheFirstStays) {
  Bridge* first = MakeBridge("First", "pop");
  log->Clear();
  MakeBridge("Second", "pop");
  ASSERT_EQ(log->entries().size(), 2u);
  EXPECT_EQ(log->entries()[0].text,
            "AudioSingleEffectPitchBrige - duplicate ID pop on objects in this and next log: First");
  EXPECT_EQ(log->entries()[0].contextName, "First");
  EXPECT_EQ(log->entries()[1].text,
            "AudioSingleEffectPitchBrige - duplicate ID pop on objects in this and prev log: Second");
  EXPECT_EQ(log->entries()[1].contextName, "Second");
  EXPECT_EQ(Bridge::IDToAudioEffectBridgeDictionary["pop"].get(), first);
  Bridge::Play("pop");
  EXPECT_EQ(first->transform()->childCount(), 1);
}

TEST_F(AudioSingleEffectPitchBridgeTest, AnIDMissingFromTheDictionaryIsFoundAmongTheEnabledBridges) {
  Bridge* first = MakeBridge("First", "pop");
  Bridge* second = MakeBridge("Second", "pop");
  // Disabling the second drops the entry under its ID, though the first held it.
  second->set_enabled(false);
  EXPECT_EQ(Bridge::IDToAudioEffectBridgeDictionary.count("pop"), 0u);
  log->Clear();
  Bridge::Play("pop");  // found again by the scene search: the enabled first one alone
  EXPECT_EQ(first->transform()->childCount(), 1);
  EXPECT_EQ(second->transform()->childCount(), 0);
  EXPECT_EQ(Bridge::IDToAudioEffectBridgeDictionary["pop"].get(), first);
  EXPECT_EQ(Problems(), "");

  // Two enabled bridges outside the dictionary both play; the second reports the duplicate.
  second->set_enabled(true);  // duplicate errors again
  Bridge::IDToAudioEffectBridgeDictionary.clear();
  Step(0.5f);  // past the interval, while the first source still plays
  log->Clear();
  Bridge::Play("pop");
  EXPECT_EQ(first->transform()->childCount(), 2);
  EXPECT_EQ(second->transform()->childCount(), 1);
  EXPECT_EQ(log->entries().size(), 2u);
}

TEST_F(AudioSingleEffectPitchBridgeTest, TheDictionaryOutlivesScenesButNotItsBridges) {
  MakeBridge("Pops", "pop");
  Restart();  // the bridge went with the old run; its entry may stay behind
  Bridge::Play("pop");
  EXPECT_EQ(Problems(), "No AudioSingleEffectPitchBridge with ID \"pop\"\n");
}

TEST_F(AudioSingleEffectPitchBridgeTest, APooledSourceDestroyedWhileIdleIsReplaced) {
  Bridge* bridge = MakeBridge("Pops", "pop");
  bridge->Play(1.0f, 1.0f);
  StepSeconds(1.5f);
  ASSERT_EQ(bridge->FreeAudioSources.size(), 1u);
  engine::DestroyImmediate(bridge->FreeAudioSources[0]->gameObject());
  bridge->Play(1.0f, 1.0f);
  EXPECT_EQ(Played(), "Pop@Voice(Clone):0.5 Pop@Voice(Clone):0.5");
  EXPECT_EQ(bridge->transform()->childCount(), 1);
  EXPECT_EQ(Problems(), "");
}

TEST_F(AudioSingleEffectPitchBridgeTest, APooledSourceWithoutAudioSourceReportsAndComesBackAtOnce) {
  voice->Source = engine::Ref<engine::AudioSource>();
  Bridge* bridge = MakeBridge("Pops", "pop");
  bridge->Play(1.0f, 1.0f);
  EXPECT_EQ(Problems(), "AudioSourcePooledMono - Source is not set; the sound is not played\n");
  EXPECT_EQ(bridge->FreeAudioSources.size(), 1u);
}

}  // namespace

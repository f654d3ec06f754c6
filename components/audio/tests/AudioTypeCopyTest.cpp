// Template copies of the sound types: a pitch player keeps its settings and its pooled-source link,
// and its own-object references point into the copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/audio/AudioSingleEffectPitchBridge.h"
#include "components/audio/AudioSourcePooledMono.h"
#include "components/audio/tests/AudioTestSupport.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"

namespace {

class AudioTypeCopyTest : public audio_testing::AudioTest {};

TEST_F(AudioTypeCopyTest, ATemplateCopyOfAPitchPlayerKeepsItsSettingsAndItsOwnTransform) {
  engine::GameObject* voiceRoot = engine::CreateTemplate("Voice");
  voiceRoot->AddComponent<engine::AudioSource>();
  auto* voice = voiceRoot->AddComponent<AudioSourcePooledMono>();
  engine::GameObject* root = engine::CreateTemplate("Pops");
  auto* bridge = root->AddComponent<AudioSingleEffectPitchBridge>();
  bridge->MyID = "pop";
  bridge->PitchRange = engine::Vector2(0.8f, 1.2f);
  bridge->ClipList = {engine::Ref<engine::AudioClip>(Clip("A"))};
  bridge->AudioSourcePrefab = engine::Ref<AudioSourcePooledMono>(voice);
  auto* copy = engine::Instantiate(bridge);
  EXPECT_EQ(copy->MyID, "pop");
  EXPECT_EQ(copy->PitchRange, engine::Vector2(0.8f, 1.2f));
  ASSERT_EQ(copy->ClipList.size(), 1u);
  EXPECT_EQ(copy->ClipList[0]->name(), "A");
  EXPECT_EQ(copy->AudioSourcePrefab.get(), voice);        // outside the copied hierarchy: shared
  EXPECT_EQ(copy->MyTransform.get(), copy->transform());  // inside it: remapped to the copy
  EXPECT_EQ(AudioSingleEffectPitchBridge::IDToAudioEffectBridgeDictionary["pop"].get(), copy);
  auto* pooledCopy = engine::Instantiate(voice);
  EXPECT_EQ(pooledCopy->Source.get(), pooledCopy->GetComponent<engine::AudioSource>());
}

}  // namespace

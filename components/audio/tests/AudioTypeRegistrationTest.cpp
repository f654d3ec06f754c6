// Registration of the sound and haptics types: every type is found by its name with the designer
// fields and commands that data files and editor-wired events address by name, and a template
// copy carries a pitch player's settings and pooled-source link into the copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/audio/AudioSingleEffectPitchBridge.h"
#include "components/audio/AudioSourcePooledMono.h"
#include "components/audio/tests/AudioTestSupport.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"

namespace {

// Checks the names under which the sound and haptics types are registered, then checks what a
// template copy carries over. The first test walks a table and looks up each type, field and
// method by its string, without creating a component. The second builds two templates, a voice and
// a pitch player that refers to it, and copies both. It then compares pointers to tell references
// that stay shared from those that move into the copy.
struct TypeCase {
  const char* type;
  std::vector<std::string> fields;
  std::vector<std::string> methods;
};

// The names are plain strings, so the compiler does not notice when a registered name and its row
// drift apart; a rename has to be made here too. Nested types are written with a dot, as in
// "VibrationEmitController.VibrationData". An empty list checks nothing, and a registered member
// missing from its row does not fail the test.
const TypeCase kTypeCases[] = {
    {"AudioManager",
     {"AudioSourceMusic", "AudioSourceEffects"},
     {"ChangeVolume", "SetIsUnmuted", "RefreshVolume"}},
    {"AudioSFXData", {"Clip", "OverrideVolume"}, {}},
    {"AudioSingleEffectPitchBridge",
     {"MyID", "CanPlay", "Clip", "UseClipList", "ClipList", "UseVolumeScaleRange", "VolumeScaleRange",
      "PitchRange", "MinTimeBetweenClip", "MyTransform", "AudioSourcePrefab"},
     {"Play", "AddToDictionary"}},
    {"AudioSourcePooledMono", {"Source"}, {"Done"}},
    {"AudioLoopedStandaloneVolume", {"VolumeScale", "AudioSource"}, {"OnVolumeChanged"}},
    {"AudioSourceScaleVolumeBySettings", {"_localVolumeScale", "_audioSource"}, {"SetLocalVolumeScale"}},
    {"AudioSourceScaleVolumeEffect",
     {"_executeOnEnable", "_audioSourceScale", "_startVolumeScale", "_useCurrentAsStart", "_endVolumeScale",
      "_useCurrentAsEnd", "_volumeScaleDuration", "_scaleVolumeCurve"},
     {"Execute"}},
    {"AudioSourceScaleVolumeStoppableController",
     {"_audioSourceScale", "_volumeScaleDuration", "_scaleVolumeCurve", "_start", "_end"},
     {"Execute", "ScaleUp", "ScaleDown"}},
    {"PlayAudioEffect", {"Clip", "VolumeScale"}, {"Play"}},
    {"PlayAudioOnButtonClick", {"Button", "Data"}, {"OnClick"}},
    {"PlayAudioOnButtonDown", {"Button", "Data"}, {"OnClick"}},
    {"PlayAudioClipVolumeIndexed", {"Source", "Index", "DataList"}, {"Execute", "ExecuteWithIndex"}},
    {"PlayAudioClipVolumeIndexed.Data", {"Clip", "VolumeScale"}, {}},
    {"PlayAudioCustomPitchEffect",
     {"AudioClip", "AudioSource", "ScaleOffsetList"},
     {"PlayScaleOffset", "PlaySemitoneOffset"}},
    {"PlayAudioPitched",
     {"PlayOnEnable", "PitchBridgeID", "UsePlayCount", "EachPlayCount", "UsePlayPercentage",
      "PlayPercentage"},
     {"Play", "PlayWithID"}},
    {"PlayAudioPitchedIndexed", {"PitchBridgeIDList"}, {"Play", "PlayAll", "PlayRandom", "PlayOrdered"}},
    {"PlayAudioPitchedLoopInvoker", {"StartOnEnable", "PitchBridgeID", "TimeDelayRange"}, {}},
    {"AudioOnCollision", {"CollisionLayerMask", "PitchBridgeID"}, {}},
    {"VolumeSlider", {"Slider"}, {"OnValueChanged", "OnAudioVolumeChanged"}},
    {"VibrationManager",
     {"CanUseVibration"},
     {"SetCanUseVibration", "Vibrate", "VibrateWarning", "StopVibrateContinous"}},
    {"VibrationEmitController",
     {"UseGlobalTimeLimitBetweenVibrations", "GlobalTimeLimitBetweenVibrations", "VibrationDataList"},
     {}},
    {"VibrationEmitController.VibrationData", {"ID", "HapticType"}, {}},
    {"VibrationEmitInvoker", {"ID", "UseID", "HapticType"}, {"Vibrate", "VibrateWithID", "VibrateWithType"}},
    {"VibrationToggle", {"Toggle"}, {"OnToggleValueChanged"}},
};

TEST(AudioTypeRegistration, EveryTypeIsFoundWithItsDesignerFieldsAndCommands) {
  for (const TypeCase& c : kTypeCases) {
    SCOPED_TRACE(c.type);
    const engine::TypeInfo* type = engine::TypeRegistry::Find(c.type);
    // The lookups below go through this pointer, so a missing type ends the whole test here and
    // the later rows are not tried.
    ASSERT_NE(type, nullptr);
    // A missing field or method lets the loop go on, and the streamed name tells which one it was.
    for (const std::string& f : c.fields) EXPECT_NE(type->FindField(f), nullptr) << f;
    for (const std::string& m : c.methods) EXPECT_NE(type->FindMethod(m), nullptr) << m;
  }
}

// Built on AudioTest for its Clip helper and because the static dictionary of pitch players is
// emptied before and after the test, so "pop" cannot be left over from another one.
class AudioTypeCopyTest : public audio_testing::AudioTest {};

TEST_F(AudioTypeCopyTest, ATemplateCopyOfAPitchPlayerKeepsItsSettingsAndItsOwnTransform) {
  engine::GameObject* voiceRoot = engine::CreateTemplate("Voice");
  // Added before the pooled component, so the source is already on the object that the component
  // joins.
  voiceRoot->AddComponent<engine::AudioSource>();
  auto* voice = voiceRoot->AddComponent<AudioSourcePooledMono>();
  engine::GameObject* root = engine::CreateTemplate("Pops");
  auto* bridge = root->AddComponent<AudioSingleEffectPitchBridge>();
  // Set before the copy is made, since the copy is later looked up under this ID.
  bridge->MyID = "pop";
  bridge->PitchRange = engine::Vector2(0.8f, 1.2f);
  bridge->ClipList = {engine::Ref<engine::AudioClip>(Clip("A"))};
  bridge->AudioSourcePrefab = engine::Ref<AudioSourcePooledMono>(voice);
  // Instantiate is given a component and returns the matching component of the copied object.
  auto* copy = engine::Instantiate(bridge);
  EXPECT_EQ(copy->MyID, "pop");
  EXPECT_EQ(copy->PitchRange, engine::Vector2(0.8f, 1.2f));
  // Stops the test on a wrong size, because the next line reads element 0.
  ASSERT_EQ(copy->ClipList.size(), 1u);
  EXPECT_EQ(copy->ClipList[0]->name(), "A");
  EXPECT_EQ(copy->AudioSourcePrefab.get(), voice);        // outside the copied hierarchy: shared
  EXPECT_EQ(copy->MyTransform.get(), copy->transform());  // inside it: remapped to the copy
  // Nothing here calls AddToDictionary, so the copy must have registered itself during
  // Instantiate. The template has the same MyID, yet the ID has to lead to the copy.
  EXPECT_EQ(AudioSingleEffectPitchBridge::IDToAudioEffectBridgeDictionary["pop"].get(), copy);
  auto* pooledCopy = engine::Instantiate(voice);
  // Source is not assigned anywhere in this test. Both sides belong to the copy, so a reference
  // still pointing at the template's AudioSource would fail.
  EXPECT_EQ(pooledCopy->Source.get(), pooledCopy->GetComponent<engine::AudioSource>());
}

}  // namespace

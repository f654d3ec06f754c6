// The volume-following sources: AudioSourceScaleVolumeBySettings and AudioLoopedStandaloneVolume
// at the effective volume times their own factor, while enabled, with or without a manager.
#include "components/audio/AudioSourceScaleVolumeBySettings.h"

#include <gtest/gtest.h>

#include "components/audio/AudioLoopedStandaloneVolume.h"
#include "components/audio/tests/AudioTestSupport.h"
#include "engine/object/Destroy.h"

namespace {

using audio_testing::Num;

// Checks that a following source holds the effective volume times its own factor through volume
// changes, muting, disabling and the loss of the manager. While enabled, a follower reacts to the
// manager's OnCurrentVolumeChanged; on being enabled it also sets its source at once, which makes
// up for changes it missed. Expected values build on the 0.5 that a new manager loads.
class AudioSourceScaleVolumeBySettingsTest : public audio_testing::AudioTest {};

TEST_F(AudioSourceScaleVolumeBySettingsTest, FollowsTheEffectiveVolumeTimesItsLocalFactorWhileEnabled) {
  AudioManager* manager = MakeManager();  // 0.5, sound on
  engine::AudioSource* source = Source("Hum");
  // Chosen to differ from the result: the 0.5 below shows that enabling replaces the source's
  // volume, where multiplying it would give 0.45.
  source->set_volume(0.9f);
  auto* follow = source->gameObject()->AddComponent<AudioSourceScaleVolumeBySettings>();  // enabled at once
  EXPECT_EQ(follow->_audioSource.get(), source);
  EXPECT_EQ(Num(source->volume()), "0.5");
  follow->SetLocalVolumeScale(0.5f);
  EXPECT_EQ(Num(source->volume()), "0.25");
  manager->ChangeVolume(0.8f);
  EXPECT_EQ(Num(source->volume()), "0.4");
  manager->SetIsUnmuted(false);
  EXPECT_EQ(Num(source->volume()), "0");
  follow->SetLocalVolumeScale(1.0f);
  // The new factor has no audible effect during the mute but is kept: unmuting gives 0.8 × 1,
  // where the old factor would give 0.4.
  EXPECT_EQ(Num(source->volume()), "0");
  manager->SetIsUnmuted(true);
  EXPECT_EQ(Num(source->volume()), "0.8");

  // Counted relative to the current number, so the check does not depend on who else listens.
  const int listeners = manager->OnCurrentVolumeChanged.GetListenerCount();
  follow->set_enabled(false);
  EXPECT_EQ(manager->OnCurrentVolumeChanged.GetListenerCount(), listeners - 1);
  manager->ChangeVolume(0.2f);
  EXPECT_EQ(Num(source->volume()), "0.8");
  follow->set_enabled(true);  // catches up at once
  EXPECT_EQ(Num(source->volume()), "0.2");
  EXPECT_EQ(Problems(), "");
}

TEST_F(AudioSourceScaleVolumeBySettingsTest, LoopedStandaloneVolumeFollowsWithItsScale) {
  AudioManager* manager = MakeManager();
  engine::AudioSource* source = Source("Wind");
  engine::GameObject* go = source->gameObject();
  // Inactive while VolumeScale is set, so that enabling already works with it: 0.5 × 0.5 = 0.25.
  go->SetActive(false);
  auto* looped = go->AddComponent<AudioLoopedStandaloneVolume>();
  looped->VolumeScale = 0.5f;
  go->SetActive(true);
  EXPECT_EQ(Num(source->volume()), "0.25");
  manager->ChangeVolume(1.0f);
  EXPECT_EQ(Num(source->volume()), "0.5");
  manager->SetIsUnmuted(false);
  EXPECT_EQ(Num(source->volume()), "0");
  go->SetActive(false);
  manager->SetIsUnmuted(true);
  // The unmute came while the object was inactive, so the source keeps 0 until it is activated
  // again and takes 1 × 0.5.
  EXPECT_EQ(Num(source->volume()), "0");
  go->SetActive(true);
  EXPECT_EQ(Num(source->volume()), "0.5");
}

TEST_F(AudioSourceScaleVolumeBySettingsTest, WithoutAManagerTheSourcesKeepTheirOwnFactor) {
  engine::AudioSource* hum = Source("Hum");
  auto* follow = hum->gameObject()->AddComponent<AudioSourceScaleVolumeBySettings>();
  follow->SetLocalVolumeScale(0.3f);
  // With no manager the effective volume counts as 1, which leaves the factor itself.
  EXPECT_EQ(Num(hum->volume()), "0.3");
  engine::AudioSource* wind = Source("Wind");
  wind->gameObject()->SetActive(false);
  wind->gameObject()->AddComponent<AudioLoopedStandaloneVolume>()->VolumeScale = 0.6f;
  wind->gameObject()->SetActive(true);
  EXPECT_EQ(Num(wind->volume()), "0.6");
  // Both followers leave with no manager to unsubscribe from, which must not log anything.
  follow->set_enabled(false);
  wind->gameObject()->SetActive(false);
  EXPECT_EQ(Problems(), "");
}

TEST_F(AudioSourceScaleVolumeBySettingsTest, AManagerGoneFirstIsNotTouchedWhenTheFollowersLeave) {
  AudioManager* manager = MakeManager();
  auto* follow = Source("Hum")->gameObject()->AddComponent<AudioSourceScaleVolumeBySettings>();
  engine::AudioSource* wind = Source("Wind");
  wind->gameObject()->AddComponent<AudioLoopedStandaloneVolume>();
  // The manager goes while both followers are still subscribed, so their leaving below runs with a
  // manager that no longer exists.
  engine::DestroyImmediate(manager->gameObject());
  follow->set_enabled(false);
  wind->gameObject()->SetActive(false);
  EXPECT_EQ(Problems(), "");
}

}  // namespace

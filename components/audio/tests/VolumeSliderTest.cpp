// VolumeSlider: the slider shows the global volume and sets it, stops the echo between the two,
// keeps the global volume while muted and leaves both events when destroyed.
#include "components/audio/VolumeSlider.h"

#include <gtest/gtest.h>

#include "components/audio/tests/AudioTestSupport.h"
#include "engine/object/Destroy.h"
#include "engine/ui/Slider.h"

namespace {

using audio_testing::Num;

class VolumeSliderTest : public audio_testing::AudioTest {
 protected:
  // A slider (0 to 1) with a VolumeSlider on it, started.
  VolumeSlider* MakeSlider() {
    engine::GameObject* go = Make("Volume");
    slider = go->AddComponent<engine::Slider>();
    auto* volumeSlider = go->AddComponent<VolumeSlider>();
    Step();  // Start
    return volumeSlider;
  }
  engine::Slider* slider = nullptr;
};

TEST_F(VolumeSliderTest, TheSliderShowsAndSetsTheGlobalVolume) {
  AudioManager* manager = MakeManager();
  manager->ChangeVolume(0.6f);
  VolumeSlider* volumeSlider = MakeSlider();
  EXPECT_EQ(volumeSlider->Slider.get(), slider);
  EXPECT_EQ(Num(slider->value()), "0.6");
  Written();

  slider->set_value(0.3f);  // as a drag would
  EXPECT_EQ(Num(manager->CurrentVolumeScale()), "0.3");
  EXPECT_EQ(Num(effects->volume()), "0.3");
  EXPECT_EQ(Written(), "PPKey_Volume=0.3");

  manager->ChangeVolume(0.9f);  // the slider follows; its own change event echoes once
  EXPECT_EQ(Num(slider->value()), "0.9");
  EXPECT_EQ(Written(), "PPKey_Volume=0.9");
  EXPECT_EQ(Problems(), "");
}

TEST_F(VolumeSliderTest, WhileMutedTheSliderKeepsTheGlobalVolume) {
  AudioManager* manager = MakeManager();
  MakeSlider();
  manager->SetIsUnmuted(false);
  manager->ChangeVolume(0.8f);
  EXPECT_EQ(Num(slider->value()), "0.8");
  EXPECT_EQ(effects->volume(), 0.0f);
  slider->set_value(0.4f);
  EXPECT_EQ(Num(manager->CurrentVolumeScale()), "0.4");
  EXPECT_EQ(effects->volume(), 0.0f);
}

TEST_F(VolumeSliderTest, ADestroyedSliderComponentLeavesBothEvents) {
  AudioManager* manager = MakeManager();
  const int before = manager->OnCurrentVolumeChanged.GetListenerCount();
  VolumeSlider* volumeSlider = MakeSlider();
  EXPECT_EQ(manager->OnCurrentVolumeChanged.GetListenerCount(), before + 1);
  EXPECT_EQ(slider->onValueChanged.listenerCount(), 1);
  engine::DestroyImmediate(volumeSlider);
  EXPECT_EQ(manager->OnCurrentVolumeChanged.GetListenerCount(), before);
  EXPECT_EQ(slider->onValueChanged.listenerCount(), 0);
  slider->set_value(0.1f);
  EXPECT_EQ(Num(manager->CurrentVolumeScale()), "0.5");
}

TEST_F(VolumeSliderTest, WithoutManagerOrSliderNothingBreaks) {
  MakeSlider();
  slider->set_value(0.7f);
  EXPECT_EQ(Problems(), "");
  Make("Bare")->AddComponent<VolumeSlider>();
  Step();
  EXPECT_EQ(Problems(), "VolumeSlider - no Slider is set; the volume cannot be changed here\n");
}

}  // namespace

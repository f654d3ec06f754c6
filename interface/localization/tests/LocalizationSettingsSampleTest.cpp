// The settings sample scene over a preferences file: the first run taps the language button and
// the sound toggle, and the next launch comes back in French with sound off and nothing wrong.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/DataFile.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/RichText.h"

namespace {

class LocalizationSettingsSampleTest : public engine::testing::EngineTest {
 protected:
  // Loads the sample as scene_runner does (frames counted from 1) and runs `frames` frames.
  void Run(int frames, bool tap) {
    engine::SceneManager::SetBuildList({{"Settings",
                                         [] {
                                           engine::DataFile::LoadSceneFile(
                                               "scenes/samples/Settings.json",
                                               engine::SceneManager::GetActiveScene());
                                         },
                                         ""}});
    if (tap) {
      input().PressAt(5, {270, 480});  // the language button, lower-left quarter
      input().ReleaseAt(6);
      input().PressAt(10, {810, 480});  // the sound toggle, lower-right quarter
      input().ReleaseAt(11);
    }
    engine::SceneManager::LoadSceneImmediate(0);
    StepFrames(frames);
  }
  std::string Label(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go ? go->GetComponent<engine::RichText>()->text() : "?";
  }
};

TEST_F(LocalizationSettingsSampleTest, TappedChoicesAreKeptForTheNextLaunch) {
  Run(20, true);
  EXPECT_EQ(Problems(), "SaveLoadManager - no value for key \"language\"\n");
  EXPECT_EQ(engine::Prefs::GetString("language"), "fr");
  EXPECT_EQ(engine::Prefs::GetInt("PPKey_IsUnmuted", -1), 0);
  EXPECT_EQ(Label("Title"), "Réglages");
  EXPECT_EQ(Label("LanguageLabel"), "Langue : Français");
  EXPECT_EQ(Label("SoundLabel"), "Sound OFF");

  rt->QuitNow();  // the engine saves the preferences at quit
  Restart();
  log->Clear();
  Run(20, false);
  EXPECT_EQ(Problems(), "SaveLoadManager - loaded key-value pair [language]->[fr]\n");
  bool announced = false;
  for (const auto& e : log->entries())
    announced = announced || e.text == "Localization: Loaded language id \"fr\"";
  EXPECT_TRUE(announced);
  EXPECT_EQ(Label("Title"), "Réglages");
  EXPECT_EQ(Label("SoundLabel"), "Sound OFF");
}

}  // namespace

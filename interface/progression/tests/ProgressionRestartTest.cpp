// What the player keeps across a relaunch that skips the quit sequence: only what was flushed.
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/testing/EngineTest.h"
#include "interface/progression/CurrencyController.h"
#include "interface/progression/ExperienceLevelController.h"
#include "interface/progression/UpgradeController.h"
#include "interface/progression/tests/SkinTestScene.h"

namespace {

using skin_testing::SkinShop;

// Plays purchases, rewards and experience, restarts the runtime without a quit, builds the same
// scene again and compares what the controllers load from the preferences. The order is fixed:
// restart first, then rebuild, because the rebuild replaces the pointers to the old scene's
// objects. The two tests separate progress that is flushed as it happens from points that wait for
// the next save.
class ProgressionRestartTest : public engine::testing::EngineTest {
 protected:
  /// A scene with the currency (balance untouched), a "Speed" upgrade priced [0, 50, 120] and an
  /// experience controller with thresholds 100, 200.
  void BuildProgression() {
    auto* data = engine::CreateAsset<UpgradeDataManager>("Upgrades");
    auto* speed = engine::CreateAsset<UpgradeDataSOFloat>("Speed");
    speed->ID = "Speed";
    for (int price : {0, 50, 120}) {
      UpgradeDataFloat level;
      level.Price = price;
      speed->DataList.push_back(level);
    }
    data->UpgradeDataList.emplace_back(speed);
    engine::GameObject* go = Make("Progression");
    // Kept inactive while the components are added, so that they wake only at SetActive(true),
    // when their data assets are assigned.
    go->SetActive(false);
    upgrades = go->AddComponent<UpgradeController>();
    upgrades->Data = engine::Ref<UpgradeDataManager>(data);
    auto* thresholds = engine::CreateAsset<ExperienceLevelDataManagerSOList>("Thresholds");
    thresholds->ExperienceLevelThresholdsList = {100, 200};
    experience = go->AddComponent<ExperienceLevelController>();
    experience->DataManager = engine::Ref<ExperienceLevelDataManagerSOBase>(thresholds);
    go->SetActive(true);
  }

  /// The shop on the stored balance (the shop's fixture writes the balance: keep what is stored).
  SkinShop& OpenShop() {
    // Starts from a fresh fixture so that nothing held in memory by the earlier scene can pass for
    // stored data.
    shop = SkinShop();
    shop.coins = engine::Prefs::GetInt("PPKey_Currency", 0);
    shop.prices = {10, 100, 30, 40};
    shop.prepurchased = {0};
    shop.Build();
    Step();
    return shop;
  }

  SkinShop shop;
  UpgradeController* upgrades = nullptr;
  ExperienceLevelController* experience = nullptr;
};

TEST_F(ProgressionRestartTest, PurchasesGrantsAndLevelUpsSurviveARelaunchWithoutQuit) {
  engine::Prefs::SetInt("PPKey_Currency", 300);
  OpenShop();
  BuildProgression();
  Step();
  upgrades->Purchase("Speed");                     // 300 → 250
  shop.shop->ExternalAttemptToPurchaseAtIndex(1);  // 250 → 150, skin 1 selected
  shop.shop->ExternalPurchaseOverrideID("s3");     // a reward
  experience->AddExperience(130);                  // level 1 with 30

  Restart();
  OpenShop();
  BuildProgression();
  // 300 − 50 for the upgrade − 100 for skin 1 = 150.
  EXPECT_EQ(shop.currency->CurrentCurrency(), 150);
  EXPECT_EQ(upgrades->GetRuntimeDataByID("Speed")->CurrentIndex, 1);
  // One character per skin: the prepurchased one is p, the bought skin 1 and the rewarded s3 are
  // P, and the skin nobody acquired is a dash. The reward leaves the selection on skin 1.
  EXPECT_EQ(shop.Owned(), "pP-P");
  EXPECT_EQ(shop.shop->SelectedIndex, 1);
  // 130 points pass the threshold of 100 and carry 30 into level 1. No frame has run since the
  // rebuild, so the values are loaded on activation.
  EXPECT_EQ(experience->CurrentLevelIndex(), 1);
  EXPECT_EQ(experience->CurrentExperience(), 30);
  EXPECT_EQ(Problems(), "");
}

// 40 points stay below the first threshold of 100, so no level-up flushes them and only the pause
// can.
TEST_F(ProgressionRestartTest, PointsWithoutALevelUpSurviveOnceTheStoreIsSaved) {
  struct Case {
    const char* name;
    bool pause;
    int points;
  } cases[] = {{"saved at the pause", true, 40}, {"lost without any save", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // The empty store is saved as well; otherwise the 40 points kept by the first row would come
    // back in the second, which expects 0.
    engine::Prefs::DeleteAll();
    engine::Prefs::Save();
    BuildProgression();
    experience->AddExperience(40);
    if (c.pause) rt->SetPaused(true);
    Step();
    Restart();
    BuildProgression();
    EXPECT_EQ(experience->CurrentExperience(), c.points);
    EXPECT_EQ(experience->CurrentLevelIndex(), 0);
  }
}

}  // namespace

// The fever mode ended by a won or lost level of the gameplay manager.
#include "core/singletons/FeverManager.h"

#include <gtest/gtest.h>

#include "core/testing/GameSceneTest.h"

namespace {

// Plays a won and then a lost level in one loaded scene and checks that each ends a running fever
// at once, with no timeout later. `LoadWithFever` must run first, as it sets `fever` and the
// listener that fills `seen`.
class FeverManagerTest : public core_testing::GameSceneTest {
 protected:
  FeverManager* fever = nullptr;
  std::vector<std::pair<bool, bool>> seen;
  void LoadWithFever() {
    traceEvents = false;
    configure = [this] { fever = engine::GameObject::Create("Fever")->AddComponent<FeverManager>(); };
    Load();
    fever->OnIsInFeverChanged.AddListener([this](bool a, bool b) { seen.emplace_back(a, b); },
                                          ListenerKey::Function(+[](bool, bool) {}));
  }
};

struct EndCase {
  const char* name;
  bool win;
};

TEST_F(FeverManagerTest, WinOrLossStopsTheFeverEarly) {
  const EndCase cases[] = {{"won", true}, {"lost", false}};
  LoadWithFever();
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    manager->GoToSetup();
    fever->StartFever();
    if (c.win) {
      manager->GameWon();
    } else {
      manager->GameOver();
    }
    EXPECT_FALSE(fever->IsInFever);
    // Waits one second past the full duration, so a timeout still pending would add a third pair
    // to `seen`.
    StepSeconds(fever->FeverDuration + 1);
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, true}, {false, false}}));
    // Leaves the finished level so that the next case enters the set-up from the menu.
    manager->GoToMenu();
  }
}

}  // namespace

// The brush stack: its rows, pickup colours by place, one brush per pickup, the multiplier blocks
// and the shooting at the throwing end.
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "shipped/painting_runner/PelorinGenericStraightRunnerMovementController.h"
#include "shipped/painting_runner/PelorinPickup.h"
#include "shipped/painting_runner/tests/PaintingRunnerScene.h"

namespace painting_testing {
namespace {

// Drives the brush stack in the loaded scene: the tests grow it, recolour brushes and blocks or
// move the player's body near the part of the road under test, then step frames until an object is
// gone or a state is reached. Load() comes first, and a saved level must be written before it.
// Outcomes are read from the brush count, the colour kinds, the block-pass event and the SDK
// requests.
class PaintingRunnerStack : public PaintingRunnerScene {
 protected:
  // Adds brushes up to a total of `count`, the starting brush included, so Grow(3) on a fresh
  // level adds two. It never removes any, and the wait afterwards lets the new brushes reach their
  // places.
  void Grow(int count) {
    while (stack()->GetSegmentAmount() < count) stack()->AddSegment(nullptr, true);
    StepSeconds(0.6f);
  }
};

TEST_F(PaintingRunnerStack, RowsOfSevenAlongZ) {
  struct Case {
    int count;
    std::vector<std::pair<float, float>> lastRow;  // (x, z) of the last row's brushes
  };
  // Brushes stand 0.3 apart and each row is centred on x 0: seven span -0.9 to 0.9, two stand at
  // -0.15 and 0.15. The eighth opens a new row at z 0.3.
  const Case cases[] = {
      {7, {{-0.9f, 0}, {-0.6f, 0}, {-0.3f, 0}, {0, 0}, {0.3f, 0}, {0.6f, 0}, {0.9f, 0}}},
      {8, {{0, 0.3f}}},
      {9, {{-0.15f, 0.3f}, {0.15f, 0.3f}}},
  };
  for (const Case& c : cases) {
    // Reloading for each case brings the stack back to its starting brush.
    Load();
    Play();
    player()->_movementController->Stop();  // away from the lane's pickups
    Grow(c.count);
    ASSERT_EQ(stack()->GetSegmentAmount(), c.count);
    const auto& brushes = stack()->GetSegments();
    // For nine brushes with two in the last row this is 9 - 2 = 7, the first brush of the second
    // row.
    const std::size_t first = brushes.size() - c.lastRow.size();
    for (std::size_t i = 0; i < c.lastRow.size(); ++i) {
      engine::Vector3 p = brushes[first + i]->transform()->localPosition();
      EXPECT_NEAR(p.x, c.lastRow[i].first, 1e-4) << c.count << " brush " << first + i;
      EXPECT_NEAR(p.z, c.lastRow[i].second, 1e-4) << c.count << " brush " << first + i;
      EXPECT_EQ(brushes[first + i]->SegmentIndex, static_cast<int>(first + i));
    }
    // A new row must not shift the first one, which stays at z 0.
    if (c.count > 7) {
      EXPECT_NEAR(brushes[0]->transform()->localPosition().z, 0.0f, 1e-4);
    }
  }
}

TEST(PaintingRunnerPickupColour, FixedColourFromTheParentsZ) {
  const std::pair<float, int> cases[] = {{13.5f, 1}, {30.0f, 6}, {0.0f, 0}, {-2.0f, -1}};
  for (auto [z, index] : cases) EXPECT_EQ(PelorinPickup::FixedColorIndex(z, 12), index) << z;
  // An empty palette gives -1 even for a valid z.
  EXPECT_EQ(PelorinPickup::FixedColorIndex(5.0f, 0), -1);
}

TEST_F(PaintingRunnerStack, PickupAtNegativeZIsOneErrorAndEntryZero) {
  Load();
  Play();
  engine::GameObject* pickup = engine::Instantiate(engine::FindTemplate("painting_runner/Pickup"),
                                                   engine::Vector3(3, 0, -2), engine::Quaternion::identity());
  auto* p = pickup->GetComponentInChildren<PelorinPickup>();
  // No frame is stepped after Instantiate, so both the colour and the error must already be there
  // when it returns.
  EXPECT_EQ(p->ColorType, ColorTypeEnum::Blue);
  EXPECT_EQ(Problems(),
            "PelorinPickup - 'Pickup' stands at z -2; a fixed-colour pickup needs z >= 0, palette entry 0 is "
            "used\n");
}

TEST_F(PaintingRunnerStack, OnePickupAddsOneBrushWhenTwoBrushesTouchIt) {
  Load();
  Play();
  Grow(2);
  // A wide pickup straight ahead: both brushes enter it in the same physics step.
  engine::GameObject* pickup = engine::Instantiate(engine::FindTemplate("painting_runner/Pickup"),
                                                   engine::Vector3(0, 0, 9), engine::Quaternion::identity());
  pickup->transform()->set_localScale(engine::Vector3(4, 1, 1));
  // The reference follows the object that carries PelorinPickup, found through the children, and
  // turns false once that object is destroyed.
  engine::Ref<engine::GameObject> pickupRef(pickup->GetComponentInChildren<PelorinPickup>()->gameObject());
  ASSERT_TRUE(StepUntil([&] { return !pickupRef; }, 3));
  StepSeconds(0.5f);
  // Two brushes plus one; counting the pickup once per touching brush would give 4.
  EXPECT_EQ(stack()->GetSegmentAmount(), 3);
}

TEST_F(PaintingRunnerStack, BlocksTakeOneBrushOfTheirKindAndLeavingAnUnpaidBlockWins) {
  engine::Prefs::SetInt("PPKey_CurrentLevel", 5);
  Load();
  Play();
  ASSERT_FALSE(logic()->UseThrowingEnd);
  Grow(3);
  // The first two blocks take the two blue brushes, the green block finds no match and the red
  // brush is left over: two passes, then the win.
  const ColorTypeEnum kinds[] = {ColorTypeEnum::Red, ColorTypeEnum::Blue, ColorTypeEnum::Blue};
  for (int i = 0; i < 3; ++i) stack()->GetSegments()[static_cast<std::size_t>(i)]->ColorType = kinds[i];
  const ColorTypeEnum blocks[] = {ColorTypeEnum::Blue, ColorTypeEnum::Blue, ColorTypeEnum::Green};
  for (int i = 0; i < 3; ++i) area()->EndAreaBlocks[static_cast<std::size_t>(i)]->BlockColorType = blocks[i];
  int passes = 0;
  area()->OnMPPass.AddListener([&](int) { ++passes; });
  // Keep the player off the lane's obstacles and pickups: straight to the end area.
  player()->_rigidbody->set_position(engine::Vector3(-3, 0, 26));
  sdk().requests.clear();
  ASSERT_TRUE(StepUntil([&] { return StateName() == "GS LevelWon"; }));
  EXPECT_EQ(passes, 2);
  EXPECT_EQ(Kinds(), "Red");
  StepSeconds(2);
  // A win at an unpaid block asks for no ads, even after the two seconds in which an interstitial
  // would have come.
  EXPECT_EQ(sdk().RequestsText(), "");
}

TEST_F(PaintingRunnerStack, TheLastBrushPaysEveryBlockOfItsKind) {
  // Kept as the game has it: the continue rule puts the last brush back after each block.
  engine::Prefs::SetInt("PPKey_CurrentLevel", 5);
  Load();
  Play();
  stack()->GetSegments()[0]->ColorType = ColorTypeEnum::Blue;
  for (auto& b : area()->EndAreaBlocks) b->BlockColorType = ColorTypeEnum::Blue;
  int passes = 0;
  area()->OnMPPass.AddListener([&](int) { ++passes; });
  player()->_rigidbody->set_position(engine::Vector3(-3, 0, 26));
  ASSERT_TRUE(StepUntil([&] { return StateName() == "GS LevelWon"; }));
  // All three blocks are paid although the stack never held more than one brush.
  EXPECT_EQ(passes, 3);
  EXPECT_EQ(stack()->GetSegmentAmount(), 1);
  EXPECT_EQ(StateName(), "GS LevelWon");
}

TEST_F(PaintingRunnerStack, ShotEveryQuarterSecondAndAMissedRaySkipsABrush) {
  Load();
  Play();
  Grow(3);
  player()->_rigidbody->set_position(engine::Vector3(0, 0, 29.9f));
  ASSERT_TRUE(StepUntil(
      [&] { return player()->CurrentGameState() == PelorinPlayerMainController::GameStateType::ThrowEnd; },
      3));
  StepSeconds(1.1f);  // the camera settles
  // A press at the screen's top corner misses the panel: nothing is shot.
  input().Press(engine::Vector2(5, 1915));
  // Long enough for several shots at one per 0.25 s, so an unchanged count shows that a missed ray
  // costs no brush.
  StepSeconds(0.9f);
  EXPECT_EQ(stack()->GetSegmentAmount(), 3);
  // The finger is lifted for a frame so that the next press starts anew.
  input().Release();
  Step();
  std::vector<int> counts;
  input().Press(engine::Vector2(540, 960));
  for (int i = 0; i < 15; ++i) {
    Step();
    counts.push_back(stack()->GetSegmentAmount());
  }
  // One brush at the press, then one every 0.25 s (15 frames).
  EXPECT_EQ(counts.front(), 2);
  // The second shot must not fall within these 15 frames; the 8 frames after them leave it some
  // slack.
  EXPECT_EQ(counts.back(), 2);
  StepFrames(8);
  EXPECT_EQ(stack()->GetSegmentAmount(), 1);
  StepFrames(15);
  // At the throwing end the last brush is really spent; the rule that puts it back after an
  // obstacle or a block does not apply.
  EXPECT_EQ(stack()->GetSegmentAmount(), 0);
  // The win is expected by the frame after the stack has run empty.
  Step();
  EXPECT_EQ(StateName(), "GS LevelWon");
}

}  // namespace
}  // namespace painting_testing

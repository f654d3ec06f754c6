// The pictures: saved progress, the cycle through the pictures, a restart on the same
// preferences, the saved index past the list and keys shared by two pieces.
#include "engine/prefs/Prefs.h"
#include "shipped/painting_runner/tests/PaintingRunnerScene.h"

namespace painting_testing {
namespace {

class PaintingRunnerPictures : public PaintingRunnerScene {
 protected:
  /// One level's picture work: set-up, `hits` brush units, tear-down.
  int PlayLevel(int hits) {
    PelorinPaintingController* c = pictures();
    c->gameObject()->SetActive(true);
    c->Setup();
    const int shown = c->_lastPaintingIndex;
    for (int i = 0; i < hits; ++i) c->Paintings[static_cast<std::size_t>(shown)]->AddToPiece(1);
    c->Unsetup(false);
    return shown;
  }
};

TEST_F(PaintingRunnerPictures, CycleThroughThePicturesAndClearAfterTheLast) {
  Load();
  // Picture 0 needs 3 units, picture 1 needs 4; a finished picture stays one more level.
  struct Step {
    int hits;
    int shown;
  };
  const Step steps[] = {{2, 0}, {5, 0}, {0, 1}, {4, 1}, {0, 0}, {1, 0}};
  for (const Step& s : steps) EXPECT_EQ(PlayLevel(s.hits), s.shown);
  EXPECT_EQ(engine::Prefs::GetInt("PPKey_PaintingPieceAmount_Pelorin10", -1), -1);
  EXPECT_EQ(engine::Prefs::GetInt("PPKey_LastPaintingIndex_Pelorin", -1), 0);
}

TEST_F(PaintingRunnerPictures, ProgressSurvivesARestart) {
  Load();
  EXPECT_EQ(PlayLevel(3), 0);  // picture 0 complete
  const int before = engine::Prefs::GetInt("PPKey_PaintingPieceAmount_Pelorin01", 0);
  EXPECT_EQ(before, 2);
  engine::Prefs::Save();  // the store is flushed when the app pauses or quits
  Restart();
  Load();
  // Shown complete once more, then the next picture.
  EXPECT_EQ(PlayLevel(0), 0);
  EXPECT_EQ(PlayLevel(0), 1);
}

TEST_F(PaintingRunnerPictures, SavedIndexPastTheListIsClampedToTheLast) {
  engine::Prefs::SetInt("PPKey_LastPaintingIndex_Pelorin", 7);
  Load();
  EXPECT_EQ(PlayLevel(0), 1);
  EXPECT_EQ(Problems(),
            "PelorinPaintingController - the saved picture index 7 is past the 2 pictures; the last "
            "picture is used\n");
}

TEST_F(PaintingRunnerPictures, PieceKeysKeepTheirFormAndACollisionIsReportedOnce) {
  EXPECT_EQ(PelorinPainting::PieceKey(1, 12), "PPKey_PaintingPieceAmount_Pelorin112");
  EXPECT_EQ(PelorinPainting::PieceKey(11, 2), PelorinPainting::PieceKey(1, 12));
  Load();
  PelorinPaintingController* c = pictures();
  c->Paintings[0]->PaintingIndex = 1;
  c->Paintings[0]->PaintingPieces[0]->PieceIndex = 12;
  c->Paintings[1]->PaintingIndex = 11;
  c->gameObject()->SetActive(true);  // wakes: the check runs
  EXPECT_EQ(Problems(),
            "PelorinPaintingController - 'Pictures': picture 1 piece 12 and picture 11 piece 2 share "
            "the saved key \"PPKey_PaintingPieceAmount_Pelorin112\"\n");
}

TEST_F(PaintingRunnerPictures, PieceIndexOutsideItsListIsOneErrorAndTheDrawnPieceCounts) {
  Load();
  PelorinPainting* p = pictures()->Paintings[0].get();
  p->PaintingPieces[0]->PieceIndex = 9;
  p->PaintingPieces[1]->IsDone = true;
  EXPECT_EQ(p->GetRandomPiece(), p->PaintingPieces[0].get());
  EXPECT_EQ(Problems(),
            "PelorinPainting - 'Piece 0' has PieceIndex 9 outside the 2 pieces of 'Picture 0'; the drawn "
            "piece is used\n");
}

TEST_F(PaintingRunnerPictures, EmptyPictureListIsOneErrorAndNoPicture) {
  Load();
  pictures()->Paintings.clear();
  pictures()->Setup();
  pictures()->Unsetup(false);
  EXPECT_EQ(Problems(), "PelorinPaintingController - 'Pictures' has no pictures; none is shown\n");
}

}  // namespace
}  // namespace painting_testing

// The painting runner's pictures, their pieces and the saved progress.
#include "shipped/painting_runner/PelorinPaintingController.h"

#include <map>
#include <string>

#include "components/particles/ParticleSystemEmit.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "shipped/painting_runner/PelorinBrushSegment.h"

namespace {
void Show(engine::GameObject* go, bool value) {
  if (go) go->SetActive(value);
}
}  // namespace

// ---- controller ----

PelorinPainting* PelorinPaintingController::PaintingAt(int index) const {
  // An index outside the list and an empty slot both give null, so callers need just one test.
  if (index < 0 || index >= static_cast<int>(Paintings.size())) return nullptr;
  return Paintings[static_cast<std::size_t>(index)].get();
}

void PelorinPaintingController::Awake() {
  // The saved keys join picture and piece index without a separator, so e.g. picture 1 piece 12
  // and picture 11 piece 2 would share one saved amount.
  std::map<std::string, std::pair<int, int>> owners;
  // The map remembers the first picture and piece to claim each key.
  for (const auto& p : Paintings) {
    if (!p) continue;
    for (const auto& piece : p->PaintingPieces) {
      if (!piece) continue;
      const std::string key = PelorinPainting::PieceKey(p->PaintingIndex, piece->PieceIndex);
      // `emplace` leaves an existing entry alone, so later claimants are all reported against the
      // first owner. An equal pair of numbers is not treated as a collision.
      auto [it, fresh] = owners.emplace(key, std::make_pair(p->PaintingIndex, piece->PieceIndex));
      if (!fresh && it->second != std::make_pair(p->PaintingIndex, piece->PieceIndex))
        engine::Log::Error("PelorinPaintingController - '" + gameObject()->name() + "': picture " +
                               std::to_string(it->second.first) + " piece " +
                               std::to_string(it->second.second) + " and picture " +
                               std::to_string(p->PaintingIndex) + " piece " +
                               std::to_string(piece->PieceIndex) + " share the saved key \"" + key + "\"",
                           this);
    }
  }
}

void PelorinPaintingController::LoadState() {
  // With nothing saved yet, the first picture is current.
  _lastPaintingIndex = engine::Prefs::GetInt(PPKey_LastPaintingIndex, 0);
  const int count = static_cast<int>(Paintings.size());
  // A list that has become shorter can leave the saved index past its end: 7 with five pictures
  // becomes 4. The test for a non-empty list keeps `count - 1` from giving -1.
  if (count > 0 && _lastPaintingIndex >= count) {
    engine::Log::Warning("PelorinPaintingController - the saved picture index " +
                             std::to_string(_lastPaintingIndex) + " is past the " + std::to_string(count) +
                             " pictures; the last picture is used",
                         this);
    _lastPaintingIndex = count - 1;
  } else if (_lastPaintingIndex < 0) {
    engine::Log::Warning("PelorinPaintingController - the saved picture index " +
                             std::to_string(_lastPaintingIndex) + " is below 0; picture 0 is used",
                         this);
    _lastPaintingIndex = 0;
  }
}

void PelorinPaintingController::SaveState() {
  engine::Prefs::SetInt(PPKey_LastPaintingIndex, _lastPaintingIndex);
}

void PelorinPaintingController::Setup() {
  if (Paintings.empty()) {
    engine::Log::Error(
        "PelorinPaintingController - '" + gameObject()->name() + "' has no pictures; none is shown", this);
    return;
  }
  LoadState();
  // A finished picture is stepped past here, at the next set-up, rather than at the moment it is
  // completed, so it stays in view for the rest of its level. This has to come before
  // `SetupPainting`, which shows whatever the index then names.
  if (PelorinPainting* p = PaintingAt(_lastPaintingIndex))
    if (p->IsPaintingDone()) NextPainting();
  SetupPainting(_lastPaintingIndex);
}

void PelorinPaintingController::Unsetup(bool isQuittingGameplay) {
  if (Paintings.empty()) return;
  // Stores the index that `Setup` may have advanced. The piece amounts need no saving here, as
  // each brush contact has already written them.
  SaveState();
  UnsetupPainting(_lastPaintingIndex);
}

void PelorinPaintingController::NextPainting() {
  ++_lastPaintingIndex;
  if (_lastPaintingIndex >= static_cast<int>(Paintings.size())) {
    // After the last picture the cycle starts over: with three pictures, index 2 becomes 3, all
    // progress is wiped and index 0 follows. Without the wipe, picture 0 would come back already
    // filled.
    ClearSave();
    _lastPaintingIndex = 0;
  }
}

void PelorinPaintingController::SetupPainting(int index) {
  if (PelorinPainting* p = PaintingAt(index)) p->Setup();
}

void PelorinPaintingController::UnsetupPainting(int index) {
  if (PelorinPainting* p = PaintingAt(index)) p->Unsetup();
}

void PelorinPaintingController::ClearSave() {
  // The index in memory is left alone; `NextPainting` resets it itself.
  engine::Prefs::DeleteKey(PPKey_LastPaintingIndex);
  for (const auto& p : Paintings)
    if (p) p->ClearSave();
}

void PelorinPaintingController::SetIndexes() {
  for (std::size_t i = 0; i < Paintings.size(); ++i)
    if (PelorinPainting* p = Paintings[i].get()) {
      // These numbers are part of the saved keys. Renumbering after pictures or pieces were
      // reordered makes amounts saved earlier count for different pieces.
      p->PaintingIndex = static_cast<int>(i);
      p->SetIndexes();
    }
}

// ---- picture ----

std::string PelorinPainting::PieceKey(int paintingIndex, int pieceIndex) {
  // Loading, saving and clearing all build their key here, so they cannot drift apart. A change of
  // its form would leave amounts stored under the old form unread.
  return std::string(PPKey_PaintingPieceAmount) + std::to_string(paintingIndex) + std::to_string(pieceIndex);
}

bool PelorinPainting::IsPaintingDone() {
  // Empty slots are ignored, and a picture without pieces counts as done. The result is also
  // stored in the flag that gates `OnPaintingFinished`, so a call made while a piece is open arms
  // that event again.
  bool done = true;
  for (const auto& piece : PaintingPieces)
    if (piece && !piece->IsDone) done = false;
  _isPaitingDone = done;
  return done;
}

void PelorinPainting::Setup() {
  gameObject()->SetActive(true);
  Show(PaintingSprite.get(), true);
  // The amounts must be loaded before the pieces are set up, because each piece compares its
  // amount with `NeededAmount` to decide whether it is shown.
  LoadPieces();
  for (const auto& piece : PaintingPieces)
    if (piece) piece->Setup();
}

void PelorinPainting::Unsetup() {
  gameObject()->SetActive(false);
  Show(PaintingSprite.get(), false);
  for (const auto& piece : PaintingPieces)
    if (piece) piece->Unsetup();
}

void PelorinPainting::LoadPieces() {
  for (const auto& piece : PaintingPieces)
    if (piece) piece->set_CurrentAmount(engine::Prefs::GetInt(PieceKey(PaintingIndex, piece->PieceIndex), 0));
}

void PelorinPainting::SavePieces() {
  for (const auto& piece : PaintingPieces)
    if (piece) engine::Prefs::SetInt(PieceKey(PaintingIndex, piece->PieceIndex), piece->CurrentAmount());
}

std::vector<PelorinPaintingPiece*> PelorinPainting::FindNotDonePieces() {
  std::vector<PelorinPaintingPiece*> out;
  for (const auto& piece : PaintingPieces)
    if (piece && !piece->IsDone) out.push_back(piece.get());
  return out;
}

PelorinPaintingPiece* PelorinPainting::GetRandomPiece() {
  std::vector<PelorinPaintingPiece*> open = FindNotDonePieces();
  if (open.empty()) {
    // The event comes with the first contact after the last piece was filled, not with the contact
    // that fills it: with four pieces needing 1 each, the fifth contact raises it. The flag keeps
    // further contacts quiet.
    if (!_isPaitingDone) {
      _isPaitingDone = true;
      OnPaintingFinished.Invoke();
    }
    return nullptr;
  }
  // The upper bound is exclusive: three open pieces give slots 0 to 2.
  PelorinPaintingPiece* drawn =
      open[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(open.size())))];
  // The result is looked up by the piece's own number in the full list, not by its slot among the
  // open ones. If pieces 2 and 5 are open and slot 1 is drawn, entry 5 is returned. This relies on
  // the numbers matching the list positions, which `SetIndexes` establishes.
  const int index = drawn->PieceIndex;
  if (index < 0 || index >= static_cast<int>(PaintingPieces.size()) ||
      !PaintingPieces[static_cast<std::size_t>(index)]) {
    engine::Log::Error("PelorinPainting - '" + drawn->gameObject()->name() + "' has PieceIndex " +
                           std::to_string(index) + " outside the " + std::to_string(PaintingPieces.size()) +
                           " pieces of '" + gameObject()->name() + "'; the drawn piece is used",
                       drawn);
    return drawn;
  }
  return PaintingPieces[static_cast<std::size_t>(index)].get();
}

void PelorinPainting::AddToPiece(int amount) {
  if (PelorinPaintingPiece* piece = GetRandomPiece()) piece->AddToAmount(amount);
  // Written at each contact, so progress does not wait for the end of the level.
  SavePieces();
}

void PelorinPainting::ClearSave() {
  for (const auto& piece : PaintingPieces) {
    if (!piece) continue;
    engine::Prefs::DeleteKey(PieceKey(PaintingIndex, piece->PieceIndex));
    piece->set_CurrentAmount(0);
    // Must be cleared here, because a piece's `Setup` only ever raises the flag. A piece left done
    // would be passed over by `FindNotDonePieces` although its amount is 0 again. Its object stays
    // as it is until the next set-up.
    piece->IsDone = false;
  }
}

void PelorinPainting::SetIndexes() {
  for (std::size_t i = 0; i < PaintingPieces.size(); ++i)
    if (PaintingPieces[i]) PaintingPieces[i]->PieceIndex = static_cast<int>(i);
}

void PelorinPainting::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag("PlayerSegment")) return;
  // Counted before the brush is looked up, so a contact adds 1 even if its parent carries no brush
  // component. `WasHit` limits only the stroke animation and the destruction.
  AddToPiece(1);
  OnBrushHitPanel.Invoke(other->transform()->position());
  // The collider sits on a child of the brush, so the component is sought on the parent, and
  // destroying the parent removes the collider with it.
  engine::Transform* parent = other->transform()->parent();
  PelorinBrushSegment* brush = parent ? parent->GetComponent<PelorinBrushSegment>() : nullptr;
  if (!brush || brush->WasHit) return;
  brush->WasHit = true;
  // The callback runs later, when the brush may already be gone, hence a Ref that is tested
  // instead of a raw pointer.
  engine::Ref<engine::GameObject> toDestroy(parent->gameObject());
  brush->PlayStrokeAnimation(SplashEmit.get(), [toDestroy] {
    if (toDestroy) engine::Destroy(toDestroy.get());
  });
}

// ---- piece ----

void PelorinPaintingPiece::Setup() {
  // Restores the done state from the loaded amount. `OnPieceDone` is not raised, so listeners hear
  // of newly filled pieces only.
  if (_currentAmount >= NeededAmount) IsDone = true;
  gameObject()->SetActive(_currentAmount >= NeededAmount);
}

void PelorinPaintingPiece::Unsetup() { gameObject()->SetActive(false); }

void PelorinPaintingPiece::AddToAmount(int amount) {
  // Taken before the addition so that only the crossing is announced. With `NeededAmount` 3, going
  // from 2 to 3 shows the piece and raises the event; going on to 4 does neither. The amount is
  // not capped.
  const bool wasDone = _currentAmount >= NeededAmount;
  _currentAmount += amount;
  if (!wasDone && _currentAmount >= NeededAmount) {
    IsDone = true;
    gameObject()->SetActive(true);
    OnPieceDone.Invoke(PieceIndex);
  }
}

void PelorinPaintingPiece::ResetPiece() {
  // Touches only the values in memory; the saved amount and the object's visibility stay as they
  // are.
  _currentAmount = 0;
  IsDone = false;
}

ENGINE_REGISTER_TYPE(PelorinPaintingController) {
  using C = PelorinPaintingController;
  type.Base<GameplayBehaviourBase>();
  type.Field("Paintings", &C::Paintings);
  type.Method("ClearSave", &C::ClearSave);
  type.Method("SetIndexes", &C::SetIndexes);
}

ENGINE_REGISTER_TYPE(PelorinPainting) {
  using C = PelorinPainting;
  type.Base<engine::Behaviour>();
  type.Field("PaintingIndex", &C::PaintingIndex);
  type.Field("PaintingPieces", &C::PaintingPieces);
  type.Field("PaintingSprite", &C::PaintingSprite);
  type.Field("SplashEmit", &C::SplashEmit);
  type.Field("OnBrushHitPanel", &C::OnBrushHitPanel);
  type.Field("OnPaintingFinished", &C::OnPaintingFinished);
  type.Method("ClearSave", &C::ClearSave);
  type.Method("SetIndexes", &C::SetIndexes);
}

// `_currentAmount` is left out, as `LoadPieces` fills it from the preferences at each set-up.
ENGINE_REGISTER_TYPE(PelorinPaintingPiece) {
  using C = PelorinPaintingPiece;
  type.Base<engine::Behaviour>();
  type.Field("PieceIndex", &C::PieceIndex);
  type.Field("IsDone", &C::IsDone);
  type.Field("NeededAmount", &C::NeededAmount);
  type.Field("OnPieceDone", &C::OnPieceDone);
  type.Method("ResetPiece", &C::ResetPiece);
}

// The painting runner's pictures: the saved current picture, its pieces and their saved amounts,
// and the brush contacts that fill them.
#pragma once

#include <string>
#include <vector>

#include "core/events/OstrelEvents.h"
#include "core/gameplay/GameplayBehaviourBase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/WiredEvent.h"

class ParticleSystemEmit;
class PelorinPainting;
class PelorinPaintingPiece;

/// The pictures in order and the saved index of the current one.
class PelorinPaintingController : public GameplayBehaviourBase {
 public:
  /// Preference key of the current picture's index.
  static constexpr const char* PPKey_LastPaintingIndex = "PPKey_LastPaintingIndex_Pelorin";
  std::vector<engine::Ref<PelorinPainting>> Paintings;
  int _lastPaintingIndex = 0;

  /// Reports pieces of different pictures whose saved keys coincide.
  void Awake() override;
  void Setup() override;
  void Unsetup(bool isQuittingGameplay) override;
  void NextPainting();
  void SetupPainting(int index);
  void UnsetupPainting(int index);
  /// The saved index, clamped into the list.
  void LoadState();
  void SaveState();
  /// Deletes every saved key of the pictures and empties every piece.
  void ClearSave();
  /// Numbers the pictures and their pieces by list position (authoring tool).
  void SetIndexes();

 private:
  PelorinPainting* PaintingAt(int index) const;
};

/// One picture of pieces, the target of the shot brushes.
class PelorinPainting : public engine::Behaviour {
 public:
  /// Prefix of the pieces' preference keys; the picture and piece index follow with no separator.
  static constexpr const char* PPKey_PaintingPieceAmount = "PPKey_PaintingPieceAmount_Pelorin";
  int PaintingIndex = 0;
  std::vector<engine::Ref<PelorinPaintingPiece>> PaintingPieces;
  engine::Ref<engine::GameObject> PaintingSprite;
  engine::Ref<ParticleSystemEmit> SplashEmit;
  bool _isPaitingDone = false;
  /// The position of each brush contact.
  OstrelEventVector3 OnBrushHitPanel;
  /// Once, when a brush finds no unfinished piece.
  engine::WiredEvent<> OnPaintingFinished;

  /// The key of piece `pieceIndex` of picture `paintingIndex`.
  static std::string PieceKey(int paintingIndex, int pieceIndex);
  bool IsPaintingDone();
  void Setup();
  void Unsetup();
  void LoadPieces();
  void SavePieces();
  void AddToPiece(int amount);
  /// A random unfinished piece, or null (then `OnPaintingFinished` once).
  PelorinPaintingPiece* GetRandomPiece();
  std::vector<PelorinPaintingPiece*> FindNotDonePieces();
  void ClearSave();
  void SetIndexes();
  void OnTriggerEnter(engine::Collider* other) override;
};

/// One piece with its needed and current amounts; its object is shown only while it is done.
class PelorinPaintingPiece : public engine::Behaviour {
 public:
  int PieceIndex = 0;
  bool IsDone = false;
  int NeededAmount = 1;
  int _currentAmount = 0;
  /// `PieceIndex` when the piece becomes done.
  OstrelEventInt OnPieceDone;

  int CurrentAmount() const { return _currentAmount; }
  void set_CurrentAmount(int value) { _currentAmount = value; }
  void Setup();
  void Unsetup();
  void AddToAmount(int amount);
  void ResetPiece();
};

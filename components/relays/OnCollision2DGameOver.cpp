// The 2D game-over relay.
#include "components/relays/OnCollision2DGameOver.h"

#include "core/gameplay/GameplayManager.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Turns 2D contact into a lost level: collision starts and trigger entries both end in
// CallGameOver, which ignores what touched and tells the current GameplayManager.
void OnCollision2DGameOver::OnCollisionEnter2D(const engine::Collision2D&) { CallGameOver(); }

void OnCollision2DGameOver::OnTriggerEnter2D(engine::Collider2D*) { CallGameOver(); }

void OnCollision2DGameOver::CallGameOver() {
  // Looked up at each contact, so a manager that appears later is still found.
  engine::Ref<GameplayManager> manager = GameplayManager::Instance();
  if (!manager) {
    engine::Log::Warning("OnCollision2DGameOver - no GameplayManager in the scene; contact ignored", this);
    return;
  }
  manager->GameOver();
}

ENGINE_REGISTER_TYPE(OnCollision2DGameOver) { type.Base<engine::Behaviour>(); }

// A labelled particle preview that repeats one-shot systems on its own, and the empty marker of
// a preview scene.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Material;
class ParticleSystem;
class ParticleSystemRenderer;
class RichText;
class Transform;
}  // namespace engine

/// Shows one particle system with its name and plays non-looping systems again and again.
class ParticleSystemPreviewController : public engine::Behaviour {
 public:
  /// The previewed system.
  engine::Ref<engine::ParticleSystem> PS;
  /// Its renderer.
  engine::Ref<engine::ParticleSystemRenderer> PSRenderer;
  /// The label.
  engine::Ref<engine::RichText> Label;
  /// The label shows the system's object name when enabled.
  bool SetTextByParticleSystemObjectAtRuntime = true;
  bool _shouldAutoLoop = false;
  float _loopingTime = 0.0f;
  float _currentLoopingTime = 0.0f;
  bool _isStopped = false;
  /// Repeat interval as a multiple of the start lifetime.
  float AutoLoopingTimeDelayFactor = 1.5f;
  /// Enabled exactly when the system emits over distance.
  engine::Ref<engine::Behaviour> DistanceEmissionComponent;
  /// Not read.
  engine::Ref<engine::Transform> ParticleSystemRootTransform;
  /// The preview's canvas.
  engine::Ref<engine::GameObject> Canvas;

  /// Takes the first system, renderer and label on the object or below.
  void Reset();
  /// Labels and caches.
  void OnEnable() override;
  /// The auto repeat.
  void Update() override;

  /// Shows or hides the canvas.
  void SetCanvasEnabled(bool value);
  /// Takes the system and renderer again.
  void CacheParticleSystem();
  /// Caches the looping state, repeat time and distance-emission switch.
  void Cache();
  /// Gives the renderer materials it lacks.
  void SetMaterials(engine::Material* m, engine::Material* tm);
  /// Plays the system with its children, emission on.
  void Play();
  /// Stops and clears the system with its children, emission off.
  void Stop();
};

/// Marks the scene that hosts particle previews; it has no behaviour.
class ParticleSystemPreviewSceneManager : public engine::Behaviour {};

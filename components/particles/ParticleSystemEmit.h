// A burst effect that stays in the scene: a particle system fired on demand, directly or by a
// string ID through a program-wide registry of enabled emitters.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

/// Emits bursts on `PS`, optionally after moving `PSTransform`; registered under `ID` while enabled when
/// `AddToDictionary` is set, so that any code or designer event can fire it by ID.
class ParticleSystemEmit : public engine::Behaviour {
 public:
  /// The system that emits (the one on the same object when first placed); callers recolour it.
  engine::Ref<engine::ParticleSystem> PS;
  /// The object the positioned emits move (the own transform when first placed).
  engine::Ref<engine::Transform> PSTransform;
  /// Particles per emit when no count is given.
  int DefaultEmitCount = 20;
  /// The registry key.
  std::string ID = "EmitID";
  /// Whether the emitter registers itself while enabled.
  bool AddToDictionary = true;

  /// ID → enabled emitter, for the whole program (it outlives scenes and holds weak handles only).
  static std::unordered_map<std::string, engine::Ref<ParticleSystemEmit>> IDToEmitDict;

  /// Fills `PS` and `PSTransform` from the own object.
  void Reset();
  /// Registers under `ID` (when `AddToDictionary`); an ID held by another live emitter is refused with an
  /// error and the first emitter stays registered.
  void OnEnable() override;
  /// Removes the entry this emitter made (an entry held by another emitter stays).
  void OnDisable() override;

  /// Emits `DefaultEmitCount` particles where the system stands.
  void Emit();
  /// Emits `count` particles where the system stands (nothing for 0 or less).
  void Emit(int count);
  /// Moves `PSTransform` to the world position (it stays there), then emits `DefaultEmitCount`.
  void Emit(const engine::Vector3& position);
  /// Moves `PSTransform` to the world position, then turns it to the world rotation, then emits
  /// `DefaultEmitCount`.
  void Emit(const engine::Vector3& position, const engine::Quaternion& rotation);
  /// Moves `PSTransform` to the world position, then emits `count`.
  void Emit(int count, const engine::Vector3& position);
  /// Moves and turns `PSTransform`, then emits `count`.
  void Emit(int count, const engine::Vector3& position, const engine::Quaternion& rotation);

  /// The enabled emitter registered under `id`, or null (silent).
  static ParticleSystemEmit* Find(const std::string& id);
  /// The registered emitter's `Emit()`; an unknown ID logs "No ParticleSystemEmit with ID "<id>"" and emits
  /// nothing.
  static void Emit(const std::string& id);
  /// The registered emitter's `Emit(DefaultEmitCount, position)`; an unknown ID logs as above.
  static void Emit(const std::string& id, const engine::Vector3& position);
  /// The registered emitter's `Emit(DefaultEmitCount, position, rotation)`; an unknown ID logs as above.
  static void Emit(const std::string& id, const engine::Vector3& position,
                   const engine::Quaternion& rotation);
  /// Sets the start colour of the registered emitter's `PS` to the constant colour `c`; an unknown ID logs
  /// as above and changes nothing.
  static void ChangeStartColor(const std::string& id, engine::Color c);

 private:
  // The registered emitter for a class-wide call; logs the lookup failure.
  static ParticleSystemEmit* Lookup(const std::string& id);
  // The transform the positioned emits move: `PSTransform`, else the own transform (with a warning).
  engine::Transform* MovedTransform();

  // The key this emitter entered the registry under ("" while not registered): a later change of `ID`
  // still removes the right entry.
  std::string _registeredID;
  bool _isRegistered = false;
};

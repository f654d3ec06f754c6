// Shared fixture of the particle emitter tests: emitters whose particles show where a burst went off.
#pragma once

#include <string>

#include "components/particles/ParticleSystemEmit.h"
#include "engine/object/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/testing/EngineTest.h"

class EmitterTest : public engine::testing::EngineTest {
 protected:
  /// A particle system that fires only when told and puts every particle exactly where its object stands
  /// (world space, no shape).
  static engine::ParticleSystem* AddQuietSystem(engine::GameObject* go) {
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main().playOnAwake = false;
    ps->main().simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->emission().enabled = false;
    ps->shape().enabled = false;
    return ps;
  }
  /// An enabled emitter on a quiet system of its own object.
  ParticleSystemEmit* MakeEmitter(const std::string& name, const std::string& id,
                                  bool addToDictionary = true) {
    engine::GameObject* go = Make(name);
    go->SetActive(false);
    AddQuietSystem(go);
    auto* emitter = go->AddComponent<ParticleSystemEmit>();
    emitter->ID = id;
    emitter->AddToDictionary = addToDictionary;
    go->SetActive(true);
    return emitter;
  }
  /// Live particles of the emitter's system.
  static int Count(ParticleSystemEmit* e) { return e->PS->particleCount(); }
  /// Where the last emitted particle started.
  static engine::Vector3 LastParticle(ParticleSystemEmit* e) { return e->PS->particles().back().position; }
  /// Error texts logged so far, one per line.
  std::string Errors() const {
    std::string out;
    for (const std::string& t : log->Texts(engine::LogLevel::Error)) out += t + "\n";
    return out;
  }
};

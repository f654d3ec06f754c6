// The main program. Until the games are wired in it builds a small scene in code, steps it
// headless for a few seconds and prints the frame trace: a bouncing object driven by a routine.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"

namespace {

/// Moves its object up and down and reports every bounce.
class Bouncer : public engine::Behaviour {
 public:
  float speed = 2.0f;
  void Start() override {
    engine::Log::Info("Start at frame " + std::to_string(engine::Time::frameCount()));
    StartRoutine("Report", Report());
  }
  void Update() override {
    auto p = transform()->localPosition();
    p.y += speed * engine::Time::deltaTime();
    if (p.y > 1 || p.y < 0) {
      speed = -speed;
      engine::Log::Info("bounce at frame " + std::to_string(engine::Time::frameCount()));
    }
    transform()->set_localPosition(p);
  }
  engine::Routine Report() {
    for (;;) {
      co_await engine::WaitForSeconds(1.0f);
      char line[96];
      std::snprintf(line, sizeof line, "t=%.2f y=%.3f", engine::Time::time(), transform()->localPosition().y);
      engine::Log::Info(line);
    }
  }
};

}  // namespace

ENGINE_REGISTER_TYPE(Bouncer) {
  type.Base<engine::Behaviour>();
  type.Field("speed", &Bouncer::speed);
}

int main(int argc, char** argv) {
  float seconds = 3.0f;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--seconds" && i + 1 < argc) seconds = std::strtof(argv[++i], nullptr);
  }
  engine::Runtime runtime;
  engine::SceneManager::SetBuildList({{"Demo", [] { engine::GameObject::Create("Ball")->AddComponent<Bouncer>(); }, ""}});
  engine::SceneManager::LoadSceneImmediate(0);
  runtime.StepSeconds(seconds, 1.0f / 60.0f);
  std::printf("%d frames, %.2f s of game time\n", engine::Time::frameCount(), engine::Time::time());
  runtime.QuitNow();
  return 0;
}

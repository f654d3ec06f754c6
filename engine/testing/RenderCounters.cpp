// Rendering test helpers.
#include "engine/testing/RenderCounters.h"

#include "engine/render/ImagePrograms.h"
#include "engine/runtime/Time.h"

namespace engine::testing {

// Registers shaders whose program appends one record per run to a shared recording, and prints
// those records as text. Lines follow the order of the runs, with newlines between them and none
// at the end, so a recording without calls gives an empty string.
std::string ShaderRecording::Text() const {
  std::string out;
  for (const auto& c : calls) {
    if (!out.empty()) out += '\n';
    out += "frame " + std::to_string(c.frame) + " pass " + std::to_string(c.pass) + " " +
           std::to_string(c.width) + "x" + std::to_string(c.height) + " " + c.material + ": " + c.properties;
  }
  return out;
}

std::shared_ptr<ShaderRecording> RegisterRecordingShader(const std::string& name) {
  auto recording = std::make_shared<ShaderRecording>();
  // The registered program holds the recording weakly, so the registration does not keep it alive.
  // Once the caller drops it, runs still copy the picture but record nothing.
  std::weak_ptr<ShaderRecording> weak = recording;
  Shader::Register(name, [weak](const ImagePass& pass) {
    if (auto r = weak.lock()) {
      ShaderCall call;
      call.frame = Time::frameCount();
      call.pass = pass.pass;
      call.width = pass.width;
      call.height = pass.height;
      call.material = pass.material.name();
      call.properties = pass.material.properties().Describe();
      call.values = pass.material.properties();
      r->calls.push_back(std::move(call));
    }
    ImagePrograms::CopyMainTexture(pass);
  });
  return recording;
}

}  // namespace engine::testing

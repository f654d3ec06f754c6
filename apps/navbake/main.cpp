// navbake: bakes the geometry of a template resource into a navigation data file.
//
//   navbake TEMPLATE OUT [--content DIR]
//
// TEMPLATE is a resource path ("nav/NavSamplePlane"); the bake uses the settings of a NavMeshSurface on
// the template's root, or the defaults. Equal templates give equal bytes. Exit status 1 on failure.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/Content.h"
#include "engine/data/Resources.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMeshBlob.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string content;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--content" && i + 1 < args.size())
      content = args[++i];
    else
      positional.push_back(args[i]);
  }
  if (positional.size() != 2) {
    std::fprintf(stderr, "usage: navbake TEMPLATE OUT [--content DIR]\n");
    return 2;
  }
  engine::Runtime runtime;
  if (!content.empty()) engine::Content::SetRoot(content);
  engine::Ref<engine::GameObject> root = engine::Resources::Load<engine::GameObject>(positional[0]);
  if (!root) {
    std::fprintf(stderr, "navbake: no template '%s' under %s\n", positional[0].c_str(),
                 (engine::Content::root() / "resources").string().c_str());
    return 1;
  }
  engine::NavMeshBuildSettings settings;
  if (auto* surface = root->GetComponent<engine::NavMeshSurface>()) settings = surface->settings();
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!engine::NavMeshBuilder::Bake(engine::NavMeshBuilder::Collect(root.get(), true), settings, bytes,
                                    error)) {
    std::fprintf(stderr, "navbake: '%s' baked nothing: %s\n", positional[0].c_str(), error.c_str());
    return 1;
  }
  std::string why;
  if (!engine::CheckNavMeshBlob(bytes.data(), bytes.size(), why)) {
    std::fprintf(stderr, "navbake: the bake of '%s' fails its own check: %s\n", positional[0].c_str(),
                 why.c_str());
    return 1;
  }
  std::ofstream out(positional[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "navbake: cannot write '%s'\n", positional[1].c_str());
    return 1;
  }
  std::printf("navbake: %s -> %s (%zu bytes)\n", positional[0].c_str(), positional[1].c_str(), bytes.size());
  return 0;
}

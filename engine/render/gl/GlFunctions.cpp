// Looks the OpenGL entry points up through SDL.
#include "engine/render/gl/GlFunctions.h"

#include <SDL.h>

namespace engine::gl {

// Fills the pointers of `HC_GL_FUNCTIONS` in list order while a GL context is current, stopping at
// the first one SDL cannot find and leaving its driver name in `missing`.
bool LoadFunctions(std::string& missing) {
#define HC_GL_LOAD(name, glName)                                           \
  name = reinterpret_cast<decltype(name)>(SDL_GL_GetProcAddress(#glName)); \
  if (!name) {                                                             \
    missing = #glName;                                                     \
    return false;                                                          \
  }
  HC_GL_FUNCTIONS(HC_GL_LOAD)
#undef HC_GL_LOAD
  return true;
}

}  // namespace engine::gl

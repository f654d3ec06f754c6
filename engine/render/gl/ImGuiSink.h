// The engine's immediate-mode display drawn with Dear ImGui at the recorded rects.
#pragma once

#include <SDL.h>

#include "engine/ui/Gui.h"

namespace engine {

/// A `GuiSink` over Dear ImGui's SDL2 and OpenGL3 back ends. Its frame opens at the first `OnGUI`
/// and closes after the last; `Draw` puts what it recorded over the scene.
class ImGuiSink : public GuiSink {
 public:
  /// Starts ImGui on the window's current context (the DejaVu font from the content folder).
  ImGuiSink(SDL_Window* window, SDL_GLContext context);
  ~ImGuiSink() override;
  ImGuiSink(const ImGuiSink&) = delete;
  ImGuiSink& operator=(const ImGuiSink&) = delete;

  /// Passes an event to ImGui; true when ImGui wants the pointer for itself (over one of its buttons).
  bool Handle(const SDL_Event& event);
  /// Screen size in pixels the rects refer to, and the window's size in event points.
  void SetSizes(int renderWidth, int renderHeight, int windowWidth, int windowHeight);
  /// Draws the last closed frame into the bound framebuffer; nothing when no `OnGUI` ran.
  void Draw();

  void BeginFrame() override;
  void Label(const GuiItem& item) override;
  bool Button(const GuiItem& item) override;
  void EndFrame() override;

 private:
  void Place(const GuiItem& item, const char* kind);
  int renderWidth_ = 1, renderHeight_ = 1, windowWidth_ = 1, windowHeight_ = 1;
  bool open_ = false;
  bool ready_ = false;
  int counter_ = 0;
};

}  // namespace engine

// Dear ImGui frames for the engine's immediate-mode display.
#include "engine/render/gl/ImGuiSink.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <filesystem>
#include <string>

#include "engine/ui/Font.h"

namespace engine {

namespace {
// The font is baked once at this size and scaled per item.
constexpr float kBakedFontPixels = 32.0f;
}  // namespace

// Sets ImGui up in dependency order: the context first, since the style, fonts and both back ends
// live in it, and the font before any frame, since the glyph texture is built from the registered
// fonts. If the file is absent, ImGui uses its built-in font.
ImGuiSink::ImGuiSink(SDL_Window* window, SDL_GLContext context) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini beside the program
  const std::string font =
      (std::filesystem::path(Font::ContentDirectory()) / "fonts" / "DejaVuSans.ttf").string();
  if (std::filesystem::exists(font)) io.Fonts->AddFontFromFileTTF(font.c_str(), kBakedFontPixels);
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window, context);
  ImGui_ImplOpenGL3_Init("#version 330 core");
}

ImGuiSink::~ImGuiSink() {
  // A frame still open is closed first, and the back ends go before the context that holds their
  // state.
  if (open_) ImGui::EndFrame();
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool ImGuiSink::Handle(const SDL_Event& event) {
  ImGui_ImplSDL2_ProcessEvent(&event);
  const bool pointer = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                       event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL;
  // ImGui sees every event, but only pointer events can be reported as taken; keyboard events
  // return false. The capture flag reflects the latest ImGui frame.
  return pointer && ImGui::GetIO().WantCaptureMouse;
}

void ImGuiSink::SetSizes(int renderWidth, int renderHeight, int windowWidth, int windowHeight) {
  // Sizes are clamped to at least 1 because Place divides by the render size.
  renderWidth_ = renderWidth > 0 ? renderWidth : 1;
  renderHeight_ = renderHeight > 0 ? renderHeight : 1;
  windowWidth_ = windowWidth > 0 ? windowWidth : 1;
  windowHeight_ = windowHeight > 0 ? windowHeight : 1;
}

void ImGuiSink::BeginFrame() {
  if (open_) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  open_ = true;
  // Restarting the count gives the same items the same window ids each frame, which lets a button
  // match a press with its later release.
  counter_ = 0;
}

// Opens a borderless window over the item's rect and leaves it open; the caller adds its widget
// and must call End.
void ImGuiSink::Place(const GuiItem& item, const char* kind) {
  // Rects are render pixels from the top left; ImGui works in window points.
  const float sx = static_cast<float>(windowWidth_) / static_cast<float>(renderWidth_);
  const float sy = static_cast<float>(windowHeight_) / static_cast<float>(renderHeight_);
  // With a 1080-pixel render width and a 540-point window, sx is 0.5 and x 100 lands at 50.
  ImGui::SetNextWindowPos(ImVec2(item.rect.x * sx, item.rect.y * sy));
  ImGui::SetNextWindowSize(ImVec2(item.rect.width * sx, item.rect.height * sy));
  const std::string id = std::string("##") + kind + std::to_string(counter_++);
  ImGui::Begin(id.c_str(), nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                   ImGuiWindowFlags_NoNav);
  // Size 40 at sy 0.5 gives 20 / 32, a scale of 0.625.
  ImGui::SetWindowFontScale(static_cast<float>(item.style.fontSize) * sy / kBakedFontPixels);
}

void ImGuiSink::Label(const GuiItem& item) {
  if (!open_) BeginFrame();
  Place(item, "label");
  const Color c = item.style.textColor;
  // Passing the text through "%s" keeps percent signs in it from being read as format codes.
  ImGui::TextColored(ImVec4(c.r, c.g, c.b, c.a), "%s", item.text.c_str());
  ImGui::End();
}

bool ImGuiSink::Button(const GuiItem& item) {
  if (!open_) BeginFrame();
  Place(item, "button");
  const bool clicked = ImGui::Button(item.text.c_str(), ImGui::GetContentRegionAvail());
  ImGui::End();
  return clicked;
}

void ImGuiSink::EndFrame() {
  if (!open_) return;
  // Render also ends the ImGui frame. Its draw data lasts until the next NewFrame, so Draw belongs
  // between this call and the next BeginFrame.
  ImGui::Render();
  open_ = false;
  ready_ = true;
}

void ImGuiSink::Draw() {
  if (!ready_) return;
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  // Clearing the flag makes each closed frame draw once, so stale items don't reappear when no new
  // frame was recorded.
  ready_ = false;
}

}  // namespace engine

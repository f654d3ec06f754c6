// The main program's window options: the window's size, fixed frames and the screenshot.
#pragma once

#include <string>

namespace hc_main {

/// What the window does; defaults open the largest 9 : 16 window and play until it is closed.
struct ViewerOptions {
  /// Window size in pixels; 0 × 0 for the largest 9 : 16 window that fits the desktop.
  int width = 0;
  int height = 0;
  /// Frames to step at a fixed 1/60 s before quitting (0: follow the wall clock until the end).
  int frames = 0;
  /// PNG file the last frame is written to (with `frames`).
  std::string screenshot;
  /// Frame at which the window is resized to `resizeWidth` × `resizeHeight` (0: never).
  int resizeAt = 0;
  int resizeWidth = 0;
  int resizeHeight = 0;
};

/// How one command-line word was taken.
enum class ViewerOptionResult { NotMine, Taken, Error };

/// Takes the window option at `argv[i]` (and its value, advancing `i`); `Error` with `error` set.
ViewerOptionResult ParseViewerOption(int argc, const char* const* argv, int& i, ViewerOptions& out,
                                     std::string& error);

/// The usage lines of the window options.
std::string ViewerUsage();

}  // namespace hc_main

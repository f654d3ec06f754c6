// Parses the window options; sizes and counts are whole and in range.
#include "apps/main/ViewerOptions.h"

#include <cerrno>
#include <cstdlib>

namespace hc_main {

namespace {

// Whole decimal number in `low` to `high`. `strtol` by itself would skip a leading space and take
// a sign, so the first character is checked before it runs. `out` is written only on success, so a
// refused word leaves the default in place.
bool Whole(const std::string& text, long low, long high, int& out) {
  if (text.empty() || text[0] == '+' || text[0] == '-' || text[0] == ' ') return false;
  char* end = nullptr;
  // `strtol` sets errno on overflow but never clears it, so a stale value would refuse a good
  // number.
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  // `*end` must be the terminator: "60fps" stops at the f and is refused.
  if (errno != 0 || !end || *end != 0 || v < low || v > high) return false;
  out = static_cast<int>(v);
  return true;
}

// "WxH" with each side in 16…16384.
bool Size(const std::string& text, int& w, int& h) {
  // Splits at the first x: "1080x1920" gives 1080 and 1920, while "10x20x30" leaves "20x30", which
  // `Whole` refuses.
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  return Whole(text.substr(0, x), 16, 16384, w) && Whole(text.substr(x + 1), 16, 16384, h);
}

}  // namespace

// Leaves `i` on the last word taken, so the caller still steps past it; `NotMine` changes neither
// `i` nor `out`.
ViewerOptionResult ParseViewerOption(int argc, const char* const* argv, int& i, ViewerOptions& out,
                                     std::string& error) {
  const std::string a = argv[i];
  const bool hasValue = i + 1 < argc;
  auto fail = [&](const char* text) {
    error = text;
    return ViewerOptionResult::Error;
  };
  if (a == "--size") {
    // `hasValue` is tested first, so `++i` stays inside argv.
    if (!hasValue || !Size(argv[++i], out.width, out.height))
      return fail("--size needs WIDTHxHEIGHT in pixels, each from 16 to 16384");
    return ViewerOptionResult::Taken;
  }
  if (a == "--frames") {
    if (!hasValue || !Whole(argv[++i], 1, 100000000, out.frames))
      return fail("--frames needs a count of 1 or more");
    return ViewerOptionResult::Taken;
  }
  if (a == "--screenshot") {
    if (!hasValue || std::string(argv[i + 1]).empty()) return fail("--screenshot needs a file name");
    out.screenshot = argv[++i];
    return ViewerOptionResult::Taken;
  }
  if (a == "--resize-at") {
    // FRAME:WxH, for checking that the interface is laid out again.
    const std::string v = hasValue ? argv[++i] : "";
    const auto colon = v.find(':');
    // A missing value arrives here as an empty string, finds no colon and fails like a malformed
    // one.
    if (colon == std::string::npos || !Whole(v.substr(0, colon), 1, 100000000, out.resizeAt) ||
        !Size(v.substr(colon + 1), out.resizeWidth, out.resizeHeight))
      return fail("--resize-at needs FRAME:WIDTHxHEIGHT");
    return ViewerOptionResult::Taken;
  }
  return ViewerOptionResult::NotMine;
}

std::string ViewerUsage() {
  return "  --size WxH         window size in pixels (default: the largest 9:16 window that fits)\n"
         "  --frames N         step N fixed frames of 1/60 s, then quit\n"
         "  --screenshot FILE  with --frames, write the last frame to FILE as PNG\n"
         "  --autoplay [AIM]   the autopilot plays in the window; AIM is win (the default) or lose:\n"
         "                     into obstacles, past pickups, declining second chances\n"
         "  --headless         no window: the autopilot plays (to --autoplay's aim) and the results\n"
         "                     are printed\n";
}

}  // namespace hc_main

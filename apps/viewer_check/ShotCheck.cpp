// Coarse checks of the viewer's screenshots, for the viewer tests: sizes, 40 × 40 block means, colours
// near a point, non-empty regions, grey pictures. Exit 0 when the check holds, 1 when not, 2 on misuse.
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Loads a picture as RGBA bytes and applies the one check named by the first argument, turning the
// answer into the exit status. The first file is loaded before the check's name is looked at, so
// an unreadable file gives 1 even when the name is unknown. Pixel tests share one colour
// comparison, while comparing two pictures works on block means, which lets small local
// differences pass.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  // Rows follow each other from the top, four bytes a pixel: in a picture 100 wide, (3, 2) starts
  // at byte (2 * 100 + 3) * 4 = 812. Nothing is range-checked, so callers must keep x and y
  // inside.
  const unsigned char* At(int x, int y) const {
    return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
  }
};

bool Load(const char* path, Picture& p) {
  int n = 0;
  // The final 4 makes the library deliver RGBA whatever the file holds; n receives the file's own
  // channel count and is not used. The buffer belongs to the caller, hence the free after the
  // copy.
  unsigned char* data = stbi_load(path, &p.width, &p.height, &n, 4);
  if (!data) {
    std::fprintf(stderr, "shot_check: cannot read %s\n", path);
    return false;
  }
  p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
  stbi_image_free(data);
  return true;
}

// The largest difference of any channel's mean over any 40 × 40 block.
double BlockDifference(const Picture& a, const Picture& b) {
  double worst = 0;
  // Only whole blocks are compared: at a width of 100 they start at 0 and 40, and the last 20
  // columns are left out. A picture under 40 in either direction yields 0.
  for (int by = 0; by + 40 <= a.height; by += 40)
    for (int bx = 0; bx + 40 <= a.width; bx += 40)
      for (int c = 0; c < 3; ++c) {
        double sa = 0, sb = 0;
        for (int y = by; y < by + 40; ++y)
          for (int x = bx; x < bx + 40; ++x) {
            sa += a.At(x, y)[c];
            sb += b.At(x, y)[c];
          }
        // 1600 is the number of pixels in a block. One pixel off by 160 moves the mean by just
        // 0.1, and opposite changes within a block cancel out.
        worst = std::max(worst, std::fabs(sa - sb) / 1600.0);
      }
  return worst;
}

int Usage() {
  std::fputs(
      "usage: shot_check size FILE W H\n"
      "       shot_check same A B MAXDIFF        40x40 block means differ by at most MAXDIFF\n"
      "       shot_check differ A B MINDIFF      some block mean differs by more than MINDIFF\n"
      "       shot_check near FILE X Y R G B TOL RADIUS   a pixel within RADIUS of (X, Y) from the top left\n"
      "       shot_check count FILE X0 Y0 X1 Y1 R G B TOL MIN   at least MIN pixels of the colour in the "
      "box\n"
      "       shot_check grey FILE TOL           every pixel's channels within TOL of each other\n"
      "       shot_check centre FILE X0 Y0 X1 Y1 R G B TOL   prints the x centre of the colour's pixels\n",
      stderr);
  return 2;
}

// The tolerance is inclusive and applies to each channel separately; alpha is ignored.
bool Close(const unsigned char* p, int r, int g, int b, int tol) {
  return std::abs(p[0] - r) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - b) <= tol;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string what = argv[1];
  // Reads argv unchecked, so each branch tests argc first. Text that is not a number counts as 0.
  auto n = [&](int i) { return std::atoi(argv[i]); };
  Picture a;
  if (!Load(argv[2], a)) return 1;
  if (what == "size" && argc == 5) {
    const bool ok = a.width == n(3) && a.height == n(4);
    std::printf("%d x %d\n", a.width, a.height);
    return ok ? 0 : 1;
  }
  if ((what == "same" || what == "differ") && argc == 5) {
    Picture b;
    if (!Load(argv[3], b)) return 1;
    // BlockDifference takes its bounds from the first picture alone, so unequal sizes must be
    // settled before it is called.
    if (a.width != b.width || a.height != b.height) {
      std::printf("sizes differ\n");
      return what == "differ" ? 0 : 1;
    }
    const double d = BlockDifference(a, b);
    std::printf("largest block mean difference %.2f\n", d);
    // The limit itself belongs to "same": with a difference of exactly 2 and a limit of 2, "same"
    // holds and "differ" does not.
    return (what == "same" ? d <= std::atof(argv[4]) : d > std::atof(argv[4])) ? 0 : 1;
  }
  if (what == "near" && argc == 10) {
    const int cx = n(3), cy = n(4), radius = n(9);
    // The search area is a square clipped to the picture: X = 2 with radius 5 scans columns 0 to
    // 7.
    for (int y = std::max(0, cy - radius); y <= std::min(a.height - 1, cy + radius); ++y)
      for (int x = std::max(0, cx - radius); x <= std::min(a.width - 1, cx + radius); ++x)
        if (Close(a.At(x, y), n(5), n(6), n(7), n(8))) return 0;
    // The point may lie outside the picture, so it is clamped before its colour is read for the
    // message.
    const unsigned char* p = a.At(std::clamp(cx, 0, a.width - 1), std::clamp(cy, 0, a.height - 1));
    std::printf("no such colour near (%d, %d); it holds %d %d %d\n", cx, cy, p[0], p[1], p[2]);
    return 1;
  }
  if ((what == "count" && argc == 12) || (what == "centre" && argc == 11)) {
    long count = 0;
    double sumX = 0;
    // The box includes X0 and Y0 but excludes X1 and Y1, so 10 to 20 covers ten columns.
    for (int y = std::max(0, n(4)); y < std::min(a.height, n(6)); ++y)
      for (int x = std::max(0, n(3)); x < std::min(a.width, n(5)); ++x)
        if (Close(a.At(x, y), n(7), n(8), n(9), n(10))) {
          ++count;
          sumX += x;
        }
    if (what == "centre") {
      if (count == 0) return 1;
      // The mean is cut to a whole number: matches in columns 10 and 11 print 10. With no match
      // the status is 1 and nothing is printed, which also avoids dividing by zero.
      std::printf("%d\n", static_cast<int>(sumX / static_cast<double>(count)));
      return 0;
    }
    std::printf("%ld pixels of the colour\n", count);
    return count >= n(11) ? 0 : 1;
  }
  if (what == "grey" && argc == 4) {
    long bad = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        const unsigned char* p = a.At(x, y);
        // The spread between the highest and lowest channel bounds every pair at once: 100, 104,
        // 101 gives 4 and passes a tolerance of 4.
        const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
        if (hi - lo > n(3)) ++bad;
      }
    std::printf("%ld pixels not grey\n", bad);
    return bad == 0 ? 0 : 1;
  }
  // Reached by an unknown check name or by a known one with the wrong number of arguments.
  return Usage();
}

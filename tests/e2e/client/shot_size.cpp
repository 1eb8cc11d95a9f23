// How large a hunter sees what stands in the scope's middle: the box around every pixel that
// differs from the same view with nothing in it (the empty range, the reticle drawn alike).
//
//   client_shot_size SHOT.png EMPTY.png MIN_HEIGHT MIN_WIDTH
// Prints the box in pixels and exits 1 when it is shorter or narrower than asked.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace {

// A channel this far from the empty view is the thing itself, not the grass swaying or the
// clouds drifting between the two pictures.
constexpr int kDifference = 36;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s SHOT.png EMPTY.png MIN_HEIGHT MIN_WIDTH\n", argv[0]);
    return 2;
  }
  int w = 0, h = 0, n = 0, we = 0, he = 0;
  unsigned char* shot = stbi_load(argv[1], &w, &h, &n, 3);
  unsigned char* empty = stbi_load(argv[2], &we, &he, &n, 3);
  if (!shot || !empty || w != we || h != he) {
    std::printf("FAIL %s: cannot compare with %s\n", argv[1], argv[2]);
    return 1;
  }
  // The scope's middle, clear of the grass at the foot of the picture.
  int x0 = w * 35 / 100, x1 = w * 65 / 100, y0 = h * 40 / 100, y1 = h * 60 / 100;
  int left = w, right = -1, top = h, bottom = -1;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const unsigned char *a = shot + (long(y) * w + x) * 3, *b = empty + (long(y) * w + x) * 3;
      int d = std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
      if (d < kDifference) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  int height = bottom >= top ? bottom - top + 1 : 0, width = right >= left ? right - left + 1 : 0;
  int minHeight = std::atoi(argv[3]), minWidth = std::atoi(argv[4]);
  bool ok = height >= minHeight && width >= minWidth;
  std::printf("%s %s: %d x %d px (at least %d x %d)\n", ok ? "ok" : "FAIL", argv[1], width, height, minWidth,
              minHeight);
  stbi_image_free(shot);
  stbi_image_free(empty);
  return ok ? 0 : 1;
}

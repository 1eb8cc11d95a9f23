// Judges a screenshot the way a tester glancing at it would: not blank (many distinct colours
// over the whole picture) and with something drawn in each named region (text: a spread of dark
// and light pixels, not one flat colour).
//
//   client_shot_check FILE.png [x0 y0 x1 y1]...   regions as fractions of the width and height,
//                                                  from the top-left corner
// Prints one line per check and exits 1 when any fails.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace {

constexpr int kMinColours = 24;      // quantised to 5 bits a channel
constexpr double kMinContrast = 60;  // luminance between the darkest and lightest 0.5 %
constexpr double kMinInk = 0.004;    // share of pixels far from the region's main colour

double luminance(const unsigned char* p) { return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || (argc - 2) % 4 != 0) {
    std::fprintf(stderr, "usage: %s FILE.png [x0 y0 x1 y1]...\n", argv[0]);
    return 2;
  }
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(argv[1], &w, &h, &n, 3);
  if (!pixels) {
    std::printf("FAIL %s: cannot read (%s)\n", argv[1], stbi_failure_reason());
    return 1;
  }
  bool ok = true;
  std::set<int> colours;
  for (long i = 0; i < long(w) * h; ++i) {
    const unsigned char* p = pixels + i * 3;
    colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
  }
  bool varied = static_cast<int>(colours.size()) >= kMinColours;
  std::printf("%s %s: %d x %d, %zu distinct colours\n", varied ? "ok" : "FAIL", argv[1], w, h, colours.size());
  ok = ok && varied;

  for (int a = 2; a + 3 < argc; a += 4) {
    double f[4];
    for (int k = 0; k < 4; ++k) f[k] = std::atof(argv[a + k]);
    int x0 = int(f[0] * w), y0 = int(f[1] * h), x1 = int(f[2] * w), y1 = int(f[3] * h);
    std::vector<double> lum;
    std::vector<int> histogram(256, 0);
    for (int y = y0; y < y1 && y < h; ++y)
      for (int x = x0; x < x1 && x < w; ++x) {
        double l = luminance(pixels + (long(y) * w + x) * 3);
        lum.push_back(l);
        ++histogram[std::min(255, int(l))];
      }
    if (lum.empty()) {
      std::printf("FAIL region %g %g %g %g is empty\n", f[0], f[1], f[2], f[3]);
      ok = false;
      continue;
    }
    // The main colour is the most common luminance; ink is what lies far from it.
    int mode = 0;
    for (int i = 1; i < 256; ++i)
      if (histogram[i] > histogram[mode]) mode = i;
    size_t ink = 0;
    for (double l : lum)
      if (std::fabs(l - mode) > 60.0) ++ink;
    std::vector<int> cumulative(256, 0);
    int lo = 0, hi = 255, seen = 0;
    for (int i = 0; i < 256; ++i) {
      seen += histogram[i];
      if (seen <= int(lum.size() * 0.005)) lo = i;
    }
    seen = 0;
    for (int i = 255; i >= 0; --i) {
      seen += histogram[i];
      if (seen <= int(lum.size() * 0.005)) hi = i;
    }
    double share = double(ink) / lum.size();
    bool drawn = hi - lo >= kMinContrast && share >= kMinInk;
    std::printf("%s region %g %g %g %g: contrast %d, ink %.1f%%\n", drawn ? "ok" : "FAIL", f[0], f[1], f[2], f[3],
                hi - lo, share * 100.0);
    ok = ok && drawn;
  }
  stbi_image_free(pixels);
  return ok ? 0 : 1;
}

/*
 * Encodes pictures with palettePng, reads the bytes back with stb_image and compares the result
 * with the source pixels. A picture with exactly 256 colours must survive unchanged, while one
 * with more may drift from its source within set bounds. Decoding asks for four channels, so the
 * decoded side steps by four bytes even where the source has three.
 */
#include "palette_png.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

struct Decoded {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;  // RGBA
};

Decoded decode(const std::string& png) {
  Decoded d;
  int channels = 0;
  unsigned char* p = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()), int(png.size()),
                                           &d.width, &d.height, &channels, 4);
  // stb_image returns null when it can't read the data, and then pixels stays empty; free accepts
  // null, so both outcomes share one path.
  if (p) d.pixels.assign(p, p + size_t(d.width) * d.height * 4);
  std::free(p);
  return d;
}

// An RGBA picture whose colours are F(x, y).
template <typename F>
std::vector<unsigned char> picture(int size, F colour) {
  std::vector<unsigned char> pixels;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      for (unsigned char c : colour(x, y)) pixels.push_back(c);
  return pixels;
}

using Rgba = std::vector<unsigned char>;

TEST(PalettePng, UpTo256ColoursComeBackExactlyAlphaIncluded) {
  // 16 x 16 pixels, each its own colour; the right half see-through.
  const int size = 16;
  // The largest channel value is 15 * 16 = 240, so nothing wraps and the 256 pairs of x and y stay
  // distinct.
  auto pixels = picture(size, [](int x, int y) {
    return Rgba{static_cast<unsigned char>(x * 16), static_cast<unsigned char>(y * 16), 200,
                static_cast<unsigned char>(x < 8 ? 255 : 40)};
  });
  Decoded d = decode(palettePng(pixels, size, 4));
  ASSERT_EQ(d.width, size);
  ASSERT_EQ(d.height, size);
  EXPECT_EQ(d.pixels, pixels);
}

TEST(PalettePng, ManyColoursKeepTheirLookInAtMost256) {
  // A smooth spread of 2048 colours (like a dusk sky) beside a flat light half that outweighs
  // them all (the ring round a scope), no alpha channel.
  const int size = 64;
  auto pixels = picture(size, [](int x, int y) {
    if (x >= 32) return Rgba{250, 250, 250};
    // At x = 31, y = 63 this gives 248, 252 and 188, so the casts to a byte lose nothing.
    return Rgba{static_cast<unsigned char>(x * 8), static_cast<unsigned char>(y * 4),
                static_cast<unsigned char>((x + y) * 2)};
  });
  Decoded d = decode(palettePng(pixels, size, 3));
  ASSERT_EQ(d.width, size);
  std::set<unsigned> colours;
  int worst = 0, seeThrough = 0;
  for (size_t i = 0; i < size_t(size) * size; ++i) {
    // Packing red, green and blue into one integer lets the set count distinct colours; alpha is
    // checked separately.
    colours.insert(unsigned(d.pixels[i * 4]) << 16 | unsigned(d.pixels[i * 4 + 1]) << 8 | d.pixels[i * 4 + 2]);
    seeThrough += d.pixels[i * 4 + 3] != 255;
    // worst is the largest error in a single channel, not a distance over the three.
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(d.pixels[i * 4 + c]) - int(pixels[i * 3 + c])));
  }
  EXPECT_EQ(seeThrough, 0) << "an opaque picture stays opaque";
  EXPECT_LE(colours.size(), 256u);
  EXPECT_GT(colours.size(), 128u) << "the palette is used, not a few entries of it";
  EXPECT_LE(worst, 16) << "every pixel stays near its colour";
}

}  // namespace

// Makes the app icons from one square source image.
//
//   wildpath_icons SOURCE.png OUT_DIR SIZE...   writes OUT_DIR/icon-SIZE.png for each SIZE (pixels)
//
// Colours are resampled in sRGB space so that thin lines keep their weight at 48 px. Each icon is
// the smallest of its PNG encodings: true colour with each of the encoder's row filters, or
// indexed colour (flat artwork packs to a third); an opaque source gives icons without alpha.
// Exits 1 with
// one line naming the fault for an unreadable or non-square source, a bad size or a failed write.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "palette_png.h"

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "wildpath_icons: %s\n", message.c_str());
  return 1;
}

// A whole positive number of pixels no larger than the source, or 0.
int parseSize(std::string_view text, int largest) {
  int size = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  if (error != std::errc() || end != text.data() + text.size() || size < 1 || size > largest) return 0;
  return size;
}

// The icon as the smallest of its PNG encodings (filter -1: the true-colour encoder's own choice).
std::string smallestPng(const std::vector<unsigned char>& pixels, int size, int channels) {
  std::string best = palettePng(pixels, size, channels);
  for (int filter = -1; filter <= 4; ++filter) {
    stbi_write_force_png_filter = filter;
    std::string png;
    auto append = [](void* out, void* data, int length) {
      static_cast<std::string*>(out)->append(static_cast<const char*>(data), size_t(length));
    };
    if (stbi_write_png_to_func(append, &png, size, size, channels, pixels.data(), size * channels) &&
        (best.empty() || png.size() < best.size()))
      best = std::move(png);
  }
  return best;
}

bool writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s SOURCE.png OUT_DIR SIZE...\n", argv[0]);
    return 2;
  }
  const std::string source = argv[1];
  const std::filesystem::path outDir = argv[2];
  int width = 0, height = 0, channels = 0;
  if (stbi_info(source.c_str(), &width, &height, &channels)) channels = channels == 2 || channels == 4 ? 4 : 3;
  unsigned char* pixels = stbi_load(source.c_str(), &width, &height, &channels, channels);
  if (!pixels) return fail("cannot read " + source + " (" + stbi_failure_reason() + ")");
  if (width != height) {
    stbi_image_free(pixels);
    return fail(source + " is " + std::to_string(width) + " x " + std::to_string(height) + ", not square");
  }
  std::error_code ignored;  // a folder that cannot be made shows as the first write's failure
  std::filesystem::create_directories(outDir, ignored);
  const int alpha = channels == 4 ? 3 : STBIR_ALPHA_CHANNEL_NONE;
  int status = 0;
  for (int a = 3; a < argc && status == 0; ++a) {
    const int size = parseSize(argv[a], width);
    if (size == 0) {
      status = fail("size \"" + std::string(argv[a]) + "\" is not a whole number from 1 to " + std::to_string(width));
      break;
    }
    std::vector<unsigned char> icon(size_t(size) * size * channels);
    stbir_resize_uint8_srgb(pixels, width, height, 0, icon.data(), size, size, 0, channels, alpha, 0);
    const std::string out = (outDir / ("icon-" + std::to_string(size) + ".png")).string();
    const std::string png = smallestPng(icon, size, channels);
    if (png.empty() || !writeFile(out, png)) status = fail("cannot write " + out);
  }
  stbi_image_free(pixels);
  return status;
}

/*
 * Turns a square image into a PNG of palette indices by counting its distinct colours, cutting
 * them down to at most 256, mapping each pixel to a palette entry, and deflating the index rows
 * between hand-built PNG chunks. The colour count feeds the median cut, so common colours weigh
 * more both in where a box splits and in its mean. An image with 256 colours or fewer keeps them
 * exactly, because the cutting then ends with one colour in each box.
 */
#include "palette_png.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>

// stb_image_write's deflate (zlib format), compiled in stb_impl.cpp; the
// header does not declare it.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int data_len, int* out_len, int quality);

namespace {

using Colour = std::array<unsigned char, 4>;  // RGBA; an RGB image has alpha 255

struct Entry {
  Colour colour;
  long count;
};

// Median cut: the box with the widest channel is split at its pixels' median along that channel
// until there are as many boxes as palette entries; each entry is its box's mean colour.
std::vector<Colour> chooseColours(std::vector<Entry> entries, size_t wanted) {
  // A half-open range of entries. Splitting sorts only inside that range, so the other boxes stay
  // valid.
  struct Box {
    size_t begin, end;
  };
  auto at = [&](size_t i) { return entries.begin() + static_cast<std::ptrdiff_t>(i); };
  auto widest = [&](const Box& b) {
    int channel = 0, range = -1;
    for (int c = 0; c < 4; ++c) {
      auto [lo, hi] = std::minmax_element(at(b.begin), at(b.end),
                                          [c](const Entry& x, const Entry& y) { return x.colour[c] < y.colour[c]; });
      if (hi->colour[c] - lo->colour[c] > range) range = hi->colour[c] - lo->colour[c], channel = c;
    }
    return std::pair{channel, range};
  };
  std::vector<Box> boxes{{0, entries.size()}};
  while (boxes.size() < wanted) {
    size_t pick = boxes.size();
    int pickRange = 0, channel = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      // A box of one colour cannot be split.
      if (boxes[i].end - boxes[i].begin < 2) continue;
      auto [c, range] = widest(boxes[i]);
      if (range > pickRange) pick = i, pickRange = range, channel = c;
    }
    if (pick == boxes.size()) break;  // every box is one colour
    Box box = boxes[pick];
    auto first = at(box.begin), last = at(box.end);
    std::sort(first, last, [channel](const Entry& x, const Entry& y) { return x.colour[channel] < y.colour[channel]; });
    long total = 0, seen = 0;
    for (auto it = first; it != last; ++it) total += it->count;
    // The first half ends where half the pixels are counted; each half keeps one colour at least.
    size_t split = box.begin + 1;
    // Counts 5, 1, 1, 1 total 8: the first gives 5 * 2 >= 8, so the split falls after one colour.
    // With 1, 1, 6 the bound stops it after two, leaving the last colour for the second half.
    for (auto it = first; split < box.end - 1; ++it, ++split)
      if ((seen += it->count) * 2 >= total) break;
    boxes[pick] = {box.begin, split};
    boxes.push_back({split, box.end});
  }
  std::vector<Colour> palette;
  for (const Box& b : boxes) {
    double sum[4] = {0, 0, 0, 0};
    long count = 0;
    for (size_t i = b.begin; i < b.end; ++i) {
      for (int c = 0; c < 4; ++c) sum[c] += double(entries[i].colour[c]) * entries[i].count;
      count += entries[i].count;
    }
    Colour mean;
    // Weighted by pixels: value 10 on three pixels and 20 on one gives 50 / 4 = 12.5, rounded to
    // 13.
    for (int c = 0; c < 4; ++c) mean[c] = static_cast<unsigned char>(std::lround(sum[c] / count));
    palette.push_back(mean);
  }
  return palette;
}

// Smallest squared distance over all four channels, alpha included; a tie keeps the lower index.
int nearest(const std::vector<Colour>& palette, const Colour& colour) {
  int best = 0;
  long bestDistance = -1;
  for (size_t i = 0; i < palette.size(); ++i) {
    long d = 0;
    for (int c = 0; c < 4; ++c) d += long(palette[i][c] - colour[c]) * (palette[i][c] - colour[c]);
    if (bestDistance < 0 || d < bestDistance) best = int(i), bestDistance = d;
  }
  return best;
}

uint32_t crc32(const std::string& bytes) {
  uint32_t crc = 0xffffffffu;
  for (unsigned char b : bytes) {
    crc ^= b;
    // The subtraction makes a mask of all ones when the low bit is set and zero otherwise, so the
    // polynomial is applied without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void bigEndian(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((v >> shift) & 0xff));
}

// The length counts the body alone, while the checksum covers type and body. The type must have
// four characters.
void chunk(std::string& png, const char* type, const std::string& body) {
  bigEndian(png, uint32_t(body.size()));
  std::string typed = std::string(type, 4) + body;
  png += typed;
  bigEndian(png, crc32(typed));
}

}  // namespace

std::string palettePng(const std::vector<unsigned char>& pixels, int size, int channels) {
  const size_t count = size_t(size) * size;
  auto colourAt = [&](size_t i) {
    Colour c{0, 0, 0, 255};
    for (int k = 0; k < channels; ++k) c[k] = pixels[i * channels + k];
    return c;
  };
  std::map<Colour, long> histogram;
  for (size_t i = 0; i < count; ++i) ++histogram[colourAt(i)];
  std::vector<Entry> entries;
  entries.reserve(histogram.size());
  for (const auto& [colour, n] : histogram) entries.push_back({colour, n});
  const std::vector<Colour> palette = chooseColours(std::move(entries), 256);

  std::map<Colour, int> index;
  std::string rows;
  for (int y = 0; y < size; ++y) {
    rows.push_back(0);  // no row filter: palette indices do not predict
    for (int x = 0; x < size; ++x) {
      Colour c = colourAt(size_t(y) * size + x);
      // The palette is searched once for each distinct colour; later pixels reuse the stored
      // index.
      auto [it, added] = index.try_emplace(c, 0);
      if (added) it->second = nearest(palette, c);
      rows.push_back(char(it->second));
    }
  }
  int packedLength = 0;
  unsigned char* packed =
      stbi_zlib_compress(reinterpret_cast<unsigned char*>(rows.data()), int(rows.size()), &packedLength, 9);
  // The caller takes an empty string as no palette encoding and tries the others.
  if (!packed) return {};
  std::string header, plte, trns;
  bigEndian(header, uint32_t(size));
  bigEndian(header, uint32_t(size));
  header += std::string{8, 3, 0, 0, 0};  // 8 bits an index, indexed colour, no interlace
  bool seeThrough = false;
  for (const Colour& c : palette) {
    plte += std::string{char(c[0]), char(c[1]), char(c[2])};
    trns.push_back(char(c[3]));
    seeThrough = seeThrough || c[3] != 255;
  }
  std::string png = "\x89PNG\r\n\x1a\n";
  chunk(png, "IHDR", header);
  chunk(png, "PLTE", plte);
  // PNG requires tRNS after PLTE and before IDAT. Opaque colours average to alpha 255, so an RGB
  // image never gets this chunk.
  if (seeThrough) chunk(png, "tRNS", trns);
  chunk(png, "IDAT", std::string(reinterpret_cast<char*>(packed), packedLength));
  chunk(png, "IEND", "");
  std::free(packed);
  return png;
}

// An image as an indexed-colour PNG: at most 256 colours chosen by median cut, written with the
// stb encoder's deflate. Flat artwork such as an icon packs to a third of its true-colour PNG.
#pragma once

#include <string>
#include <vector>

/// The PNG bytes of SIZE x SIZE pixels with CHANNELS (3: RGB, 4: RGBA) a pixel, rows top first.
std::string palettePng(const std::vector<unsigned char>& pixels, int size, int channels);

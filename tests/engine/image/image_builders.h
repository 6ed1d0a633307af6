#pragma once

#include <cstdint>
#include <vector>

namespace torvane::test_images {

// GIF: the LZW stream of `indices` with the given minimum code size, split
// into sub-blocks of at most 255 bytes and ended by an empty one.
std::vector<uint8_t> GifData(const std::vector<uint8_t>& indices, int minimumCodeSize);
// Packs codes of the given widths least significant bit first.
std::vector<uint8_t> PackCodes(const std::vector<std::pair<uint32_t, int>>& codes);
// Wraps packed bytes into sub-blocks.
std::vector<uint8_t> SubBlocks(const std::vector<uint8_t>& bytes);

// PNG written by libpng: colour type, bit depth, interlace, optional palette
// (RGB triples) and tRNS entries; rows of packed samples as libpng takes them.
struct PngImage {
    uint32_t width = 0;
    uint32_t height = 0;
    int colourType = 0;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<uint8_t> palette;
    std::vector<uint8_t> transparency;
    std::vector<std::vector<uint8_t>> rows;
};
std::vector<uint8_t> WritePng(const PngImage& image);

// JPEG written by libjpeg from RGB rows (or grey rows when components is 1).
std::vector<uint8_t> WriteJpeg(uint32_t width, uint32_t height, int components,
                               const std::vector<uint8_t>& samples, int quality);

}  // namespace torvane::test_images

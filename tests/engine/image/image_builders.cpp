/*
 * Makes the image files that the decoder tests read. GIF pixels go through a small LZW encoder
 * here: GifData picks codes and their widths, PackCodes turns them into bytes and SubBlocks cuts
 * the bytes into GIF's length-prefixed blocks. PNG and JPEG files are written to memory by libpng
 * and libjpeg, so those decoders are tested against files from the usual libraries.
 */
#include "tests/engine/image/image_builders.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

namespace torvane::test_images {

std::vector<uint8_t> PackCodes(const std::vector<std::pair<uint32_t, int>>& codes) {
    std::vector<uint8_t> out;
    uint64_t buffer = 0;
    int bits = 0;
    for (auto [code, width] : codes) {
        // A code must fit its width, or its upper bits would mix with the next code. Codes 4, 1
        // and 7 at 3 bits each give 0x1CC, stored as 0xCC and then 0x01.
        buffer |= uint64_t{code} << bits;
        bits += width;
        while (bits >= 8) {
            out.push_back(static_cast<uint8_t>(buffer));
            buffer >>= 8;
            bits -= 8;
        }
    }
    // The last byte is filled up with zero bits.
    if (bits > 0) out.push_back(static_cast<uint8_t>(buffer));
    return out;
}

std::vector<uint8_t> SubBlocks(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> out;
    // 300 bytes become blocks of 255 and 45, then the empty one. Empty input gives the end block
    // alone.
    for (size_t i = 0; i < bytes.size(); i += 255) {
        size_t n = std::min<size_t>(255, bytes.size() - i);
        out.push_back(static_cast<uint8_t>(n));
        out.insert(out.end(), bytes.begin() + i, bytes.begin() + i + n);
    }
    out.push_back(0);
    return out;
}

std::vector<uint8_t> GifData(const std::vector<uint8_t>& indices, int minimumCodeSize) {
    // A plain LZW encoder: a clear code first and whenever the table is full.
    const uint32_t clear = 1u << minimumCodeSize, end = clear + 1;
    std::vector<std::pair<uint32_t, int>> codes;
    // Maps a known string, named by its code, and the index after it to the code of the longer
    // string. Indices must be below the clear code, since a single index serves as its own code.
    std::map<std::pair<uint32_t, uint8_t>, uint32_t> table;
    int width = minimumCodeSize + 1;
    uint32_t next = clear + 2;
    codes.push_back({clear, width});
    bool havePrefix = false;
    uint32_t prefix = 0;
    for (uint8_t index : indices) {
        if (!havePrefix) {
            prefix = index;
            havePrefix = true;
            continue;
        }
        auto it = table.find({prefix, index});
        // The longer string is known already, so nothing is written yet and the search goes on
        // from it.
        if (it != table.end()) {
            prefix = it->second;
            continue;
        }
        codes.push_back({prefix, width});
        if (next < 4096) {
            table[{prefix, index}] = next++;
            // The decoder makes each entry one code later than the encoder, so the width grows
            // only once the entry numbered 1 << width has been made. With 3-bit codes that is
            // entry 8, and the next code is the first with 4 bits.
            if (next > (1u << width) && width < 12) ++width;
        } else {
            // The clear code still has the old width, as the decoder shrinks its codes only after
            // reading it; hence the reset below.
            codes.push_back({clear, width});
            table.clear();
            width = minimumCodeSize + 1;
            next = clear + 2;
        }
        prefix = index;
    }
    if (havePrefix) codes.push_back({prefix, width});
    codes.push_back({end, width});
    // For the single index 0 and size 2 the codes are 4, 0 and 5, and the result is 02, 02 44 01,
    // 00: the size, one block of two bytes, and the end.
    std::vector<uint8_t> out{static_cast<uint8_t>(minimumCodeSize)};
    std::vector<uint8_t> blocks = SubBlocks(PackCodes(codes));
    out.insert(out.end(), blocks.begin(), blocks.end());
    return out;
}

namespace {

void PngWrite(png_structp png, png_bytep data, png_size_t length) {
    // The pointer is the vector that WritePng registered along with this function.
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void PngFlush(png_structp) {}

}  // namespace

std::vector<uint8_t> WritePng(const PngImage& image) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("png write failed");
    }
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_IHDR(png, info, image.width, image.height, image.bitDepth, image.colourType,
                 image.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // An incomplete triple at the end is left out.
    for (size_t i = 0; i + 2 < image.palette.size(); i += 3)
        palette.push_back({image.palette[i], image.palette[i + 1], image.palette[i + 2]});
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_color_16 grey{};
    if (!image.transparency.empty()) {
        if (image.colourType == PNG_COLOR_TYPE_PALETTE) {
            png_set_tRNS(png, info, image.transparency.data(), static_cast<int>(image.transparency.size()),
                         nullptr);
        } else {
            // For images without a palette, transparency names one grey level, not a list of
            // alphas, and only its first byte is used.
            grey.gray = image.transparency[0];
            png_set_tRNS(png, info, nullptr, 0, &grey);
        }
    }
    // Writes the header chunks as set so far, so the palette and transparency have to be set
    // before this call.
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (const auto& row : image.rows) rows.push_back(const_cast<png_bytep>(row.data()));
    // Takes one pointer per image row, so image.rows must hold height full rows. The call makes
    // all the interlace passes itself.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> WriteJpeg(uint32_t width, uint32_t height, int components,
                               const std::vector<uint8_t>& samples, int quality) {
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    // The error handler has to be in place before the compressor is created, because creation can
    // already report errors.
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one and grows it as needed. buffer and size are final
    // only after jpeg_finish_compress.
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = width;
    c.image_height = height;
    c.input_components = components;
    c.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    // The defaults depend on the input colour space, so that is set before them; the quality comes
    // after, or the defaults would replace it.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + size_t{c.next_scanline} * width * components);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&c);
    // The memory came from libjpeg's malloc and belongs to the caller, so it is freed here once
    // copied.
    std::free(buffer);
    return out;
}

}  // namespace torvane::test_images

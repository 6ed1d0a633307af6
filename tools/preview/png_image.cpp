/*
 * Converts between packed 0xAARRGGBB pixels and PNG files through libpng. Writing encodes into a
 * string first and then saves that string, while reading decodes straight from the file into RGBA
 * bytes and packs them afterwards. libpng reports errors by jumping back to the setjmp point, so
 * in both directions that branch frees the libpng structures and returns false. What has to
 * survive such a jump is created before setjmp.
 */
#include "tools/preview/png_image.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace vendrask::preview {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Larger images are not ours; refusing them keeps a stray file from
// allocating without bound.
constexpr uint32_t MaxSide = 4096;

}  // namespace

bool EncodePng(const Image& image, std::string* bytes, std::string* error) {
    // The pixel count has to match exactly, because the loops below index by width and height
    // without further checks.
    if (image.width == 0 || image.height == 0 || image.pixels.size() != size_t{image.width} * image.height) {
        *error = "no image to write";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        *error = "out of memory";
        return false;
    }
    bytes->clear();
    // Created before setjmp and only its contents change afterwards.
    std::vector<uint8_t> row(size_t{image.width} * 4);
    // setjmp returns 0 when first called; a nonzero value means a libpng call further down failed
    // and jumped back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        *error = "cannot encode the image";
        return false;
    }
    // libpng delivers its output in pieces of varying size, and the callback appends each to the
    // string passed as its I/O pointer.
    png_set_write_fn(
        png, bytes,
        [](png_structp p, png_bytep data, png_size_t size) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), size);
        },
        nullptr);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (uint32_t y = 0; y < image.height; ++y) {
        for (uint32_t x = 0; x < image.width; ++x) {
            // PNG wants the bytes in the order red, green, blue, alpha, so 0x80112233 is written
            // as 11 22 33 80. Shifting gives that order whatever the machine's byte order.
            const uint32_t p = image.pixels[size_t{y} * image.width + x];
            row[x * 4 + 0] = static_cast<uint8_t>(p >> 16);
            row[x * 4 + 1] = static_cast<uint8_t>(p >> 8);
            row[x * 4 + 2] = static_cast<uint8_t>(p);
            row[x * 4 + 3] = static_cast<uint8_t>(p >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool WritePng(const std::string& path, const Image& image, std::string* error) {
    std::string bytes;
    // Encoding comes before fopen, so an image that cannot be encoded does not truncate an
    // existing file.
    if (!EncodePng(image, &bytes, error)) return false;
    FilePtr file(std::fopen(path.c_str(), "wb"));
    // The explicit flush brings out late write errors, since FileCloser drops the result of
    // fclose.
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
        std::fflush(file.get()) != 0) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, Image* image, std::string* error) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        *error = "cannot open " + path;
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        *error = "out of memory";
        return false;
    }
    // Everything that changes after setjmp lives on the heap: a longjmp may
    // leave changed locals indeterminate.
    struct State {
        // Four bytes for each pixel, without padding between rows.
        std::vector<uint8_t> rgba;
        // Pointers into rgba, one for each row; resizing rgba after they are set would leave them
        // dangling.
        std::vector<png_bytep> rows;
        Image result;
    };
    // The pointer is const and set before setjmp, so it keeps its value after a jump, and the
    // vectors behind it are freed on return.
    const auto state = std::make_unique<State>();
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        *error = "not a readable PNG: " + path;
        return false;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    Image& result = state->result;
    result.width = png_get_image_width(png, info);
    result.height = png_get_image_height(png, info);
    // Checked before the buffers are sized from the file's own numbers. At the limit, 4096 x 4096
    // x 4 bytes make 64 MiB.
    if (result.width == 0 || result.height == 0 || result.width > MaxSide || result.height > MaxSide) {
        png_destroy_read_struct(&png, &info, nullptr);
        *error = "image size out of range: " + path;
        return false;
    }
    // These transforms bring each kind of PNG to 8-bit RGBA: palettes and low bit depths are
    // expanded, 16-bit channels cut to 8, gray spread over three channels, and opaque alpha added
    // where there is none. The row size of width * 4 depends on all of them.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Has to follow the transforms and come before the rows are read, since it puts the requested
    // conversions into effect.
    png_read_update_info(png, info);
    state->rgba.resize(size_t{result.width} * result.height * 4);
    state->rows.resize(result.height);
    for (uint32_t y = 0; y < result.height; ++y) state->rows[y] = &state->rgba[size_t{y} * result.width * 4];
    png_read_image(png, state->rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    // libpng is finished by now, so nothing from here on can jump back to the setjmp point.
    result.pixels.resize(size_t{result.width} * result.height);
    for (uint32_t y = 0; y < result.height; ++y) {
        for (uint32_t x = 0; x < result.width; ++x) {
            // The reverse of the packing in EncodePng: bytes 11 22 33 80 become 0x80112233.
            const uint8_t* p = state->rows[y] + size_t{x} * 4;
            result.pixels[size_t{y} * result.width + x] =
                uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
        }
    }
    *image = std::move(result);
    return true;
}

}  // namespace vendrask::preview

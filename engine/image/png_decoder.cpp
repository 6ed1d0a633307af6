#include "engine/image/png_decoder.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace torvane {

// libpng errors long-jump to the return point each calling function sets, so
// those functions hold nothing that needs destroying across the calls.
struct PngReader::State {
    png_structp png = nullptr;
    png_infop info = nullptr;
    SharedBuffer bytes;
    uint32_t offset = 0;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int interlace = 0;
    bool headerRead = false;
    std::vector<uint8_t> rows;  // whole image, for interlaced images in the converted form
};

namespace {

void ReadBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* s = static_cast<PngReader::State*>(png_get_io_ptr(png));
    uint32_t left = s->bytes.size() - s->offset;
    // Reading past the end is an error rather than a short copy that leaves
    // the rest of the library's buffer unwritten.
    if (length > left) png_error(png, "read past the end of the file");
    std::memcpy(out, s->bytes.data() + s->offset, length);
    s->offset += static_cast<uint32_t>(length);
}

[[noreturn]] void OnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

}  // namespace

PngReader::PngReader() : state_(std::make_unique<State>()) {}

PngReader::~PngReader() {
    if (state_->png) png_destroy_read_struct(&state_->png, state_->info ? &state_->info : nullptr, nullptr);
}

bool PngReader::ReadHeader(const SharedBuffer& bytes, uint32_t& width, uint32_t& height) {
    State* s = state_.get();
    if (s->png) return false;  // one file per decoder
    s->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!s->png) return false;
    s->info = png_create_info_struct(s->png);
    if (!s->info) {
        png_destroy_read_struct(&s->png, nullptr, nullptr);
        return false;
    }
    s->bytes = bytes;
    s->offset = 0;
    png_set_read_fn(s->png, s, ReadBytes);
    if (setjmp(png_jmpbuf(s->png))) return false;
    png_read_info(s->png, s->info);
    png_get_IHDR(s->png, s->info, &s->width, &s->height, &s->bitDepth, &s->colourType, &s->interlace, nullptr,
                 nullptr);
    width = s->width;
    height = s->height;
    s->headerRead = true;
    return true;
}

bool PngReader::Decode(uint8_t* bits, int32_t pitch, bool direct,
                       void (*convert)(const uint8_t* bgra, uint8_t* out, uint32_t width)) {
    State* s = state_.get();
    if (!s->headerRead || !bits) return false;
    s->headerRead = false;  // one decode per header
    png_structp png = s->png;
    png_infop info = s->info;
    // Row pointers and buffers are set up before the return point: nothing of
    // them is left to destroy after a jump.
    std::vector<png_bytep> rowPointers(s->height);
    const bool interlaced = s->interlace != PNG_INTERLACE_NONE;
    if (!direct) {
        size_t rowBytes = size_t{s->width} * 4;
        s->rows.assign(interlaced ? rowBytes * s->height : rowBytes, 0);
        for (png_uint_32 i = 0; i < s->height; ++i)
            rowPointers[i] = s->rows.data() + (interlaced ? rowBytes * i : 0);
    } else {
        for (png_uint_32 i = 0; i < s->height; ++i) rowPointers[i] = bits + static_cast<ptrdiff_t>(i) * pitch;
    }
    if (setjmp(png_jmpbuf(png))) return false;

    if (s->bitDepth == 16) png_set_strip_16(png);
    if (s->bitDepth < 8) png_set_packing(png);
    if (s->colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (s->colourType == PNG_COLOR_TYPE_GRAY && s->bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (s->colourType & PNG_COLOR_MASK_COLOR) png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    if (s->colourType == PNG_COLOR_TYPE_GRAY || s->colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Interlaced images need every pass over every row.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Every row must now be width pixels of 4 bytes, or the rows would overrun.
    if (png_get_rowbytes(png, info) != size_t{s->width} * 4) return false;

    if (direct || interlaced) {
        png_read_image(png, rowPointers.data());
    }
    if (!direct) {
        uint8_t* out = bits;
        for (png_uint_32 i = 0; i < s->height; ++i, out += pitch) {
            if (!interlaced) png_read_row(png, rowPointers[i], nullptr);
            convert(rowPointers[i], out, s->width);
        }
    }
    return true;
}

}  // namespace torvane

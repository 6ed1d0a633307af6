/*
 * Decodes a JPEG held in memory, one row at a time, through libjpeg. ReadHeader sets up the error
 * handlers and the memory source, and Decode then pulls rows through one scratch row and a
 * conversion callback into the caller's memory. Both share the State, which the source callbacks
 * reach through client_data. A reader serves one file and one decode, in that order.
 */
#include "engine/image/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace torvane {

// Library errors long-jump back to the call that set the return point, so
// the functions that call libjpeg hold nothing that needs destroying.
struct JpegReader::State {
    jpeg_decompress_struct decompressor{};
    struct Errors {
        // Must stay the first member: ErrorExit casts libjpeg's pointer to the manager back to the
        // whole Errors.
        jpeg_error_mgr manager;
        jmp_buf returnPoint;
    } errors{};
    jpeg_source_mgr source{};
    SharedBuffer bytes;
    // Tells the destructor whether there is a libjpeg object to destroy.
    bool created = false;
    bool headerRead = false;
    bool wholeFileGiven = false;
};

namespace {

// Stands in after the whole file: libjpeg then sees the end of the image
// instead of the file once more.
const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

JpegReader::State* StateOf(j_decompress_ptr d) {
    return static_cast<JpegReader::State*>(d->client_data);
}

void InitSource(j_decompress_ptr d) {
    // An empty buffer makes libjpeg call FillInput for its first byte.
    d->src->next_input_byte = nullptr;
    d->src->bytes_in_buffer = 0;
}

boolean FillInput(j_decompress_ptr d) {
    JpegReader::State* s = StateOf(d);
    // FALSE suspends libjpeg, so jpeg_read_header does not return JPEG_HEADER_OK and ReadHeader
    // fails.
    if (s->bytes.size() == 0) return FALSE;
    if (!s->wholeFileGiven) {
        s->wholeFileGiven = true;
        d->src->next_input_byte = s->bytes.data();
        d->src->bytes_in_buffer = s->bytes.size();
    } else {
        d->src->next_input_byte = kEndOfImage;
        d->src->bytes_in_buffer = sizeof(kEndOfImage);
    }
    return TRUE;
}

void SkipInput(j_decompress_ptr d, long count) {
    if (count > 0 && static_cast<unsigned long>(count) <= d->src->bytes_in_buffer) {
        d->src->next_input_byte += count;
        d->src->bytes_in_buffer -= static_cast<size_t>(count);
    }
}

void TermSource(j_decompress_ptr) {}

[[noreturn]] void ErrorExit(j_common_ptr c) {
    auto* errors = reinterpret_cast<JpegReader::State::Errors*>(c->err);
    std::longjmp(errors->returnPoint, 1);
}

void OutputMessage(j_common_ptr) {}

}  // namespace

JpegReader::JpegReader() : state_(std::make_unique<State>()) {}

JpegReader::~JpegReader() {
    if (state_->created) jpeg_destroy_decompress(&state_->decompressor);
}

bool JpegReader::ReadHeader(const SharedBuffer& bytes, uint32_t& width, uint32_t& height) {
    State* s = state_.get();
    if (s->created) return false;  // one file per decoder
    s->bytes = bytes;
    // The error manager and the return point must be in place before the decompressor is created,
    // since creation can already report an error.
    s->decompressor.err = jpeg_std_error(&s->errors.manager);
    s->errors.manager.error_exit = ErrorExit;
    s->errors.manager.output_message = OutputMessage;
    if (setjmp(s->errors.returnPoint)) return false;
    jpeg_CreateDecompress(&s->decompressor, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
    s->created = true;
    s->decompressor.client_data = s;
    s->source.init_source = InitSource;
    s->source.fill_input_buffer = FillInput;
    s->source.skip_input_data = SkipInput;
    s->source.resync_to_restart = jpeg_resync_to_restart;
    s->source.term_source = TermSource;
    s->decompressor.src = &s->source;
    if (jpeg_read_header(&s->decompressor, TRUE) != JPEG_HEADER_OK) return false;
    width = s->decompressor.image_width;
    height = s->decompressor.image_height;
    s->headerRead = true;
    return true;
}

bool JpegReader::Decode(uint8_t* bits, int32_t pitch,
                        void (*convert)(const uint8_t* rgb, uint8_t* out, uint32_t width)) {
    State* s = state_.get();
    if (!s->headerRead || !bits) return false;
    s->headerRead = false;  // one decode per header
    j_decompress_ptr d = &s->decompressor;
    // The return point set by ReadHeader died when that function returned, so this call needs its
    // own before it enters libjpeg again.
    if (setjmp(s->errors.returnPoint)) return false;
    d->out_color_space = JCS_RGB;
    d->dct_method = JDCT_FLOAT;
    d->do_fancy_upsampling = TRUE;
    d->dither_mode = JDITHER_FS;
    jpeg_start_decompress(d);
    // The scratch row and convert both count on 3 bytes a pixel, and the caller sized its rows by
    // the width from ReadHeader.
    if (d->output_components != 3 || d->output_width != d->image_width) {
        jpeg_abort_decompress(d);
        return false;
    }
    // The row belongs to libjpeg's image pool, which finishing, aborting or destroying the
    // decompressor releases, so an error jump does not leak it.
    JSAMPARRAY row =
        (*d->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(d), JPOOL_IMAGE, d->output_width * 3, 1);
    uint8_t* out = bits;
    while (d->output_scanline < d->output_height) {
        if (jpeg_read_scanlines(d, row, 1) != 1) {
            jpeg_abort_decompress(d);
            return false;
        }
        convert(row[0], out, d->output_width);
        out += pitch;
    }
    jpeg_finish_decompress(d);
    return true;
}

}  // namespace torvane

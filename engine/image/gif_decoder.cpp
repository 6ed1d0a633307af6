/*
 * Decodes the first image of a GIF held in memory into texels of the given Form. ReadHeader walks
 * the blocks up to that image, notes the colour table, transparent index and size, and leaves
 * position_ at the image data. Decode then builds a palette and expands the LZW codes that
 * ReadCode takes from the sub-blocks. ReadHeader must succeed first, and because decoding moves
 * position_ on, it has to run again before another Decode.
 */
#include "engine/image/gif_decoder.h"

#include <cstring>
#include <memory>

namespace torvane {

namespace {

constexpr uint32_t kTableSize = 4096;
constexpr uint32_t kMaxCodeWidth = 12;
constexpr uint32_t kMasks[14] = {0x0,  0x1,  0x3,   0x7,   0xF,   0x1F,  0x3F,
                                 0x7F, 0xFF, 0x1FF, 0x3FF, 0x7FF, 0xFFF, 0x1FFF};

uint32_t Read16(const uint8_t* p) {
    return p[0] | uint32_t{p[1]} << 8;
}

}  // namespace

template <class Form>
bool GifDecoder<Form>::ReadHeader(const SharedBuffer& bytes, uint32_t& width, uint32_t& height) {
    bytes_ = bytes;
    // Stays false on each early return, so Decode refuses a header that was only partly read.
    headerRead_ = false;
    const uint8_t* b = bytes_.data();
    const uint32_t size = bytes_.size();
    if (!b || size < 13) return false;
    if (std::memcmp(b, "GIF87a", 6) != 0 && std::memcmp(b, "GIF89a", 6) != 0) return false;
    uint32_t pos = 13;
    // 0 means no table, as offset 0 holds the signature; a transparent_ of 256 matches no palette
    // index.
    colourTable_ = 0;
    colours_ = 256;
    transparent_ = 256;
    if (b[10] & 0x80) {
        // The low three bits 0 to 7 stand for 2 to 256 colours: 1 gives 1 << 2 = 4 colours in 12
        // bytes.
        uint32_t entries = 1u << ((b[10] & 7) + 1);
        if (size - pos < entries * 3) return false;
        colourTable_ = pos;
        colours_ = entries;
        pos += entries * 3;
    }
    for (;;) {
        if (pos >= size) return false;
        if (b[pos] == 0x2C) break;
        if (b[pos] != 0x21 || size - pos < 2) return false;
        uint8_t label = b[pos + 1];
        pos += 2;
        if (label == 0xF9) {
            if (pos >= size || b[pos] != 4 || size - pos < 5) return false;
            if (b[pos + 1] & 1) transparent_ = b[pos + 4];
        }
        // Sub-blocks up to the empty one.
        for (;;) {
            if (pos >= size) return false;
            uint32_t length = b[pos];
            pos += 1 + length;
            if (length == 0) break;
        }
    }
    if (size - pos < 10) return false;
    width_ = Read16(b + pos + 5);
    height_ = Read16(b + pos + 7);
    uint8_t packed = b[pos + 9];
    pos += 10;
    if (packed & 0x80) {
        uint32_t entries = 1u << ((packed & 7) + 1);
        if (size - pos < entries * 3) return false;
        colourTable_ = pos;
        colours_ = entries;
        pos += entries * 3;
    }
    position_ = pos;
    width = width_;
    height = height_;
    headerRead_ = true;
    return true;
}

// Codes are packed from the low bits up and may straddle bytes and sub-blocks, as leftover bits
// stay in bitBuffer_. With width 3, the byte 0x8C gives 4, then 1, and its last two bits join the
// next byte.
template <class Form>
bool GifDecoder<Form>::ReadCode(uint32_t width, uint32_t& code) {
    const uint8_t* b = bytes_.data();
    const uint32_t size = bytes_.size();
    while (bitCount_ < width) {
        if (position_ >= blockEnd_) {
            if (position_ >= size) return false;
            uint32_t length = b[position_++];
            if (length == 0) return false;
            // A sub-block cut short by the end of the file ends there.
            blockEnd_ = size - position_ < length ? size : position_ + length;
            if (position_ >= blockEnd_) return false;
        }
        bitBuffer_ |= uint32_t{b[position_++]} << bitCount_;
        bitCount_ += 8;
    }
    code = bitBuffer_ & kMasks[width];
    bitBuffer_ >>= width;
    bitCount_ -= width;
    return true;
}

template <class Form>
bool GifDecoder<Form>::Decode(uint8_t* bits, int32_t pitch, uint8_t* colourKey) {
    using Texel = typename Form::Texel;
    if (!headerRead_ || !bits) return false;
    const uint8_t* b = bytes_.data();

    // A file without any colour table comes out opaque black.
    Texel palette[256];
    for (uint32_t i = 0; i < 256; ++i) {
        bool inTable = colourTable_ != 0 && i < colours_;
        const uint8_t* rgb = inTable ? b + colourTable_ + i * 3 : nullptr;
        uint32_t r = inTable ? rgb[0] : 0, g = inTable ? rgb[1] : 0, bl = inTable ? rgb[2] : 0;
        bool clear = i == transparent_ && i < colours_;
        palette[i] = Form::Make(r, g, bl, clear ? 0 : 255);
        // The caller's colourKey is left as it was when no colour is transparent.
        if (clear && colourKey) {
            colourKey[0] = static_cast<uint8_t>(r);
            colourKey[1] = static_cast<uint8_t>(g);
            colourKey[2] = static_cast<uint8_t>(bl);
            colourKey[3] = 255;
        }
    }
    // colours_ is a power of two, so masking keeps an index inside the table: with 4 colours, 6
    // becomes 6 & 3 = 2.
    const uint32_t colourMask = colours_ - 1;

    if (position_ >= bytes_.size()) return true;
    const uint32_t minimumSize = b[position_++];
    // An already finished block makes the first ReadCode fetch a sub-block length.
    blockEnd_ = position_;
    bitBuffer_ = bitCount_ = 0;
    // Code sizes beyond 11 leave no room in the tables for a single entry.
    if (minimumSize >= kMaxCodeWidth) return false;

    // A minimum size of 2 makes 4 the clear code, 5 the end code and 6 the first table entry, with
    // codes 3 bits wide.
    const uint32_t clearCode = 1u << minimumSize;
    const uint32_t endCode = clearCode + 1;
    uint32_t nextFree = clearCode + 2;
    uint32_t codeWidth = minimumSize + 1;
    uint32_t limit = 1u << codeWidth;

    auto prefix = std::make_unique<uint16_t[]>(kTableSize);
    auto suffix = std::make_unique<uint8_t[]>(kTableSize);
    // One place more than the table, for the pixel pushed after the longest chain the loop below
    // allows.
    auto stack = std::make_unique<uint8_t[]>(kTableSize + 1);

    uint32_t x = 0, y = 0;
    uint8_t* row = bits;
    auto put = [&](uint8_t index) {
        PutTexel<Form>(row, x, palette[index]);
        if (++x == width_) {
            x = 0;
            ++y;
            row += pitch;
        }
    };

    bool havePrevious = false;
    uint32_t previous = 0;
    uint8_t firstChar = 0;
    uint32_t code;
    while (y < height_ && width_ != 0 && ReadCode(codeWidth, code)) {
        if (code == clearCode) {
            codeWidth = minimumSize + 1;
            limit = 1u << codeWidth;
            nextFree = clearCode + 2;
            havePrevious = false;
            continue;
        }
        if (code == endCode) break;
        // The first code after a clear has no predecessor, so it gives one pixel and adds no
        // entry.
        if (!havePrevious) {
            firstChar = static_cast<uint8_t>(code & colourMask);
            put(firstChar);
            previous = code;
            havePrevious = true;
            continue;
        }
        const uint32_t incoming = code;
        uint32_t depth = 0;
        // The code may name the very entry this step is about to add: the previous string followed
        // by its own first pixel. With minimum size 2, the codes 4, 1, 6 arrive here with nextFree
        // at 6, and 6 gives the pixels 1, 1.
        if (code >= nextFree) {
            stack[depth++] = firstChar;
            code = previous;
        }
        // Only entries the table holds are unwound (codes from clearCode + 2 up
        // to the next free one); any smaller code is a pixel value.
        while (code >= clearCode + 2 && code < nextFree && depth < kTableSize) {
            // The bound on depth ends the walk even where damaged data has linked a chain into a
            // loop.
            stack[depth++] = suffix[code];
            code = prefix[code];
        }
        firstChar = static_cast<uint8_t>(code & colourMask);
        stack[depth++] = firstChar;
        while (depth > 0 && y < height_) put(stack[--depth]);

        if (nextFree < limit) {
            prefix[nextFree] = static_cast<uint16_t>(previous);
            suffix[nextFree] = firstChar;
            ++nextFree;
            // With minimum size 2, adding entries 6 and 7 brings nextFree to 8, and codes grow
            // from 3 to 4 bits. At 12 bits limit stays at 4096, so a full table is kept unchanged
            // until a clear code.
            if (nextFree == limit && codeWidth < kMaxCodeWidth) {
                ++codeWidth;
                limit <<= 1;
            }
        }
        previous = incoming;
    }
    // Data that ends early also answers true, and texels not reached keep what bits held before.
    return true;
}

// The member templates are defined in this file, so each form in use needs its instantiation here.
template class GifDecoder<PixelForm16>;
template class GifDecoder<PixelForm32>;

}  // namespace torvane

/*
 * Assembles TGA files from an 18-byte header and pixels in file order, then compares what
 * DecodeWith returns with the image, top row first. Covered are raw and run-length data, both row
 * orders, 24 and 32 bits, and files the decoder must turn down. Several tests patch bytes at fixed
 * offsets, which holds only while the header has no image ID after it.
 */
#include <gtest/gtest.h>

#include "tests/engine/image/decoder_test_support.h"

namespace torvane::test_images {
namespace {

// Type 2 is uncompressed true colour and 10 its run-length form. Descriptor bit 0x20 means the top
// row comes first. The ID bytes are filler that moves the pixels to offset 18 + idLength.
std::vector<uint8_t> TgaHeader(uint8_t type, uint16_t width, uint16_t height, uint8_t bits,
                               uint8_t descriptor, uint8_t idLength = 0) {
    std::vector<uint8_t> h(18, 0);
    h[0] = idLength;
    h[2] = type;
    h[12] = static_cast<uint8_t>(width);
    h[13] = static_cast<uint8_t>(width >> 8);
    h[14] = static_cast<uint8_t>(height);
    h[15] = static_cast<uint8_t>(height >> 8);
    h[16] = bits;
    h[17] = descriptor;
    for (int i = 0; i < idLength; ++i) h.push_back('i');
    return h;
}

// TGA stores blue first: 0x80102030 becomes 30 20 10, then 80 at 32 bits. At 24 bits the alpha is
// dropped.
void AppendPixel(std::vector<uint8_t>& b, uint32_t argb, int bits) {
    b.insert(b.end(),
             {static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb >> 16)});
    if (bits == 32) b.push_back(static_cast<uint8_t>(argb >> 24));
}

// Three rows of two pixels, top row first.
const std::vector<uint32_t> kImage = {0x80102030u, 0xFF405060u, 0x00708090u,
                                      0xFFA0B0C0u, 0x7FD0E0F0u, 0xFF010203u};

TEST(TgaDecoder, UncompressedRowsInBothOrdersAndForms) {
    const struct {
        int bits;
        uint8_t descriptor;
        uint8_t idLength;
    } cases[] = {{32, 0x28, 0}, {32, 0x08, 0}, {24, 0x20, 3}, {24, 0x00, 0}};
    for (const auto& c : cases) {
        bool topDown = c.descriptor & 0x20;
        std::vector<uint8_t> file =
            TgaHeader(2, 2, 3, static_cast<uint8_t>(c.bits), c.descriptor, c.idLength);
        for (int row = 0; row < 3; ++row) {
            // A bottom-up file begins with the image's last row, so file row 0 takes row 2 of
            // kImage.
            int source = topDown ? row : 2 - row;
            for (int x = 0; x < 2; ++x) AppendPixel(file, kImage[source * 2 + x], c.bits);
        }
        std::vector<uint32_t> expected = kImage;
        // Without stored alpha a pixel must come back opaque: 0x00708090 as 0xFF708090.
        if (c.bits == 24)
            for (uint32_t& p : expected) p |= 0xFF000000u;
        for (bool sixteen : {false, true}) {
            Decoded d = DecodeWith(file, sixteen);
            ASSERT_TRUE(d.ok) << c.bits << " " << int{c.descriptor};
            EXPECT_EQ(d.pixels, sixteen ? To16(expected) : expected) << c.bits << " " << int{c.descriptor};
            EXPECT_TRUE(d.rowSpareIntact);
        }
    }
}

TEST(TgaDecoder, RunLengthPacketsRunAcrossRows) {
    std::vector<uint8_t> file = TgaHeader(10, 3, 2, 32, 0x08);  // bottom-up
    AppendPixel(file, 0xFF111111u, 32);
    // The packet byte belongs before the pixel already appended at offset 18. Its top bit marks a
    // run and the low seven bits hold the count less one: 0x83 is 3 + 1 = 4 pixels, which fill the
    // bottom row of three and start the next.
    file.insert(file.begin() + 18, 0x83);  // run of 4
    file.push_back(0x01);                  // two raw pixels
    AppendPixel(file, 0xFF222222u, 32);
    AppendPixel(file, 0xFF333333u, 32);
    Decoded d = DecodeWith(file, false);
    ASSERT_TRUE(d.ok);
    // Bottom row first in the file: 1 1 1, then 1 2 3 above it.
    EXPECT_EQ(d.pixels, (std::vector<uint32_t>{0xFF111111u, 0xFF222222u, 0xFF333333u, 0xFF111111u,
                                               0xFF111111u, 0xFF111111u}));

    // Packets longer than what is left of the image stop at its end.
    std::vector<uint8_t> run = TgaHeader(10, 2, 1, 32, 0x28);
    run.push_back(0x00);
    AppendPixel(run, 0xFF111111u, 32);
    // A run of three where one pixel is left.
    run.push_back(0x82);
    AppendPixel(run, 0xFF222222u, 32);
    std::vector<uint8_t> raw = TgaHeader(10, 2, 1, 32, 0x28);
    // Three raw pixels for an image of two.
    raw.push_back(0x02);
    for (uint32_t pixel : {0xFF111111u, 0xFF222222u, 0xFF333333u}) AppendPixel(raw, pixel, 32);
    for (const auto& over : {run, raw}) {
        d = DecodeWith(over, false);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.pixels, (std::vector<uint32_t>{0xFF111111u, 0xFF222222u}));
    }
}

TEST(TgaDecoder, RefusesWhatItCannotRead) {
    std::vector<uint8_t> good = TgaHeader(2, 1, 2, 24, 0x20);
    AppendPixel(good, 0xFF123456u, 24);
    AppendPixel(good, 0xFF654321u, 24);
    std::vector<uint8_t> goodRle = TgaHeader(10, 2, 1, 24, 0x20);
    goodRle.push_back(0x81);
    AppendPixel(goodRle, 0xFF123456u, 24);
    auto cut = [](std::vector<uint8_t> b, size_t n) {
        b.resize(b.size() - n);
        return b;
    };
    // The six pixel bytes stay and are enough for each type and depth used below, so the refusal
    // is not for want of data.
    auto retyped = [&](uint8_t type, uint8_t bits) {
        std::vector<uint8_t> b = good;
        b[2] = type;
        b[16] = bits;
        return b;
    };
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        // Apart from the file shorter than a header, the header step succeeds in every case;
        // unsupported kinds and missing data are refused in Decode.
        bool header, ok;
    } cases[] = {
        {"last pixel ends at the end of the file", good, true, true},
        {"last run ends at the end of the file", goodRle, true, true},
        {"one byte short", cut(good, 1), true, false},
        {"run without its pixel", cut(goodRle, 3), true, false},
        {"packet header missing", cut(goodRle, 4), true, false},
        {"raw packet cut short",
         [&] {
             auto b = goodRle;
             // Turns the run into a raw packet of two pixels, which needs six bytes where three
             // follow.
             b[18] = 0x01;
             return b;
         }(),
         true, false},
        {"shorter than the header", std::vector<uint8_t>(good.begin(), good.begin() + 17), false, false},
        {"colour-mapped", retyped(1, 24), true, false},
        {"grey", retyped(3, 8), true, false},
        {"16 bits a pixel", retyped(2, 16), true, false},
        {"image ID past the end",
         [&] {
             auto b = good;
             // Pixels would start at 18 + 200 = 218, in a file of 24 bytes.
             b[0] = 200;
             return b;
         }(),
         true, false},
    };
    for (const auto& c : cases) {
        Decoded d = DecodeWith(c.file, false);
        EXPECT_EQ(d.header, c.header) << c.name;
        EXPECT_EQ(d.ok, c.ok) << c.name;
        // Holds for refused files too: a failed decode must not have written past a row.
        EXPECT_TRUE(d.rowSpareIntact) << c.name;
    }
}

}  // namespace
}  // namespace torvane::test_images

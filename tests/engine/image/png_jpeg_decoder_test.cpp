/*
 * Checks the PNG and JPEG decoders in their 32-bit and 16-bit forms, and the choice of decoder
 * from a file's first bytes. Files are written by libpng and libjpeg, decoded through DecodeWith,
 * and compared with pixels worked out by hand or from the same samples; To16 derives the 16-bit
 * expectation from the 32-bit one. Broken files are made by cutting or changing a good one at
 * offsets that follow from the file format. For each of them the tests state whether the header
 * step or the pixel step has to stop.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>

#include "engine/image/gif_decoder.h"
#include "engine/image/jpeg_decoder.h"
#include "engine/image/png_decoder.h"
#include "engine/image/tga_decoder.h"
#include "tests/engine/image/decoder_test_support.h"

namespace torvane::test_images {
namespace {

// Every PNG form becomes B, G, R, A; alpha 0xFF where the image has none.
TEST(PngDecoder, EveryColourTypeInBothForms) {
    // The packed rows hold the first pixel in the highest bits. 0b00010000 at 2 bits is entries 0,
    // 1, 0; tRNS gives entry 0 alpha 0x80, and entry 1, having none, is opaque. Small greys are
    // stretched to the full range: 3 of 15 becomes 0x33. Of 16-bit samples the high byte is left,
    // so 0x1234 becomes 0x12. The tRNS value of the grey image makes level 7 fully transparent and
    // leaves 8 opaque.
    const struct {
        const char* name;
        PngImage image;
        std::vector<uint32_t> expected;
    } cases[] = {
        {"rgba",
         {2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {}, {}, {{1, 2, 3, 4, 250, 240, 230, 255}}},
         {0x04010203u, 0xFFFAF0E6u}},
        {"rgb",
         {2, 1, PNG_COLOR_TYPE_RGB, 8, false, {}, {}, {{1, 2, 3, 250, 240, 230}}},
         {0xFF010203u, 0xFFFAF0E6u}},
        {"rgb 16",
         {1, 1, PNG_COLOR_TYPE_RGB, 16, false, {}, {}, {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}}},
         {0xFF12569Au}},
        {"palette with tRNS",
         {3, 1, PNG_COLOR_TYPE_PALETTE, 2, false, {10, 20, 30, 40, 50, 60}, {0x80}, {{0b00010000}}},
         {0x800A141Eu, 0xFF28323Cu, 0x800A141Eu}},
        {"grey 1",
         {4, 1, PNG_COLOR_TYPE_GRAY, 1, false, {}, {}, {{0b10100000}}},
         {0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu, 0xFF000000u}},
        {"grey 4", {2, 1, PNG_COLOR_TYPE_GRAY, 4, false, {}, {}, {{0x3C}}}, {0xFF333333u, 0xFFCCCCCCu}},
        {"grey 8 with tRNS",
         {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {}, {7}, {{7, 8}}},
         {0x00070707u, 0xFF080808u}},
        {"grey alpha", {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {}, {}, {{0x40, 0x90}}}, {0x90404040u}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> file = WritePng(c.image);
        for (bool sixteen : {false, true}) {
            Decoded d = DecodeWith(file, sixteen);
            ASSERT_TRUE(d.ok) << c.name;
            EXPECT_EQ(d.pixels, sixteen ? To16(c.expected) : c.expected)
                << c.name << (sixteen ? " 16" : " 32");
            EXPECT_TRUE(d.rowSpareIntact) << c.name;
        }
    }
}

TEST(PngDecoder, InterlacedImagesDecodeInBothForms) {
    // Interlacing works on tiles of 8 x 8. At 9 x 7 the image is wider than a tile and less high,
    // so the passes end in incomplete tiles.
    PngImage image{9, 7, PNG_COLOR_TYPE_RGB_ALPHA, 8, true, {}, {}, {}};
    std::vector<uint32_t> expected;
    for (uint32_t y = 0; y < image.height; ++y) {
        std::vector<uint8_t> row;
        for (uint32_t x = 0; x < image.width; ++x) {
            // Nothing overflows: the largest values are 224, 216 and 48, and alpha stays at 241 or
            // more. The steps of 28 and 36 exceed 16, so red and green tell the pixels apart even
            // when cut to 4 bits, and a misplaced pixel shows.
            uint8_t r = static_cast<uint8_t>(x * 28), g = static_cast<uint8_t>(y * 36),
                    b = static_cast<uint8_t>(x * y), a = static_cast<uint8_t>(255 - x - y);
            row.insert(row.end(), {r, g, b, a});
            expected.push_back(uint32_t{a} << 24 | r << 16 | g << 8 | b);
        }
        image.rows.push_back(row);
    }
    std::vector<uint8_t> file = WritePng(image);
    for (bool sixteen : {false, true}) {
        Decoded d = DecodeWith(file, sixteen);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.pixels, sixteen ? To16(expected) : expected);
    }
}

TEST(PngDecoder, BrokenFilesFailCleanly) {
    PngImage image{4,
                   4,
                   PNG_COLOR_TYPE_RGB,
                   8,
                   false,
                   {},
                   {},
                   std::vector<std::vector<uint8_t>>(4, std::vector<uint8_t>(12, 9))};
    std::vector<uint8_t> good = WritePng(image);
    auto cut = [&](size_t keep) { return std::vector<uint8_t>(good.begin(), good.begin() + keep); };
    auto flipped = [&](size_t at) {
        std::vector<uint8_t> b = good;
        b[at] ^= 0xFF;
        return b;
    };
    // A PNG starts with 8 signature bytes, and its header chunk has 8 bytes of length and type, 13
    // of data from byte 16 and a checksum at byte 29. Keeping 20 bytes thus ends in the header
    // data, and changing byte 29 hits its checksum. The end chunk takes the last 12 bytes, so the
    // byte 16 from the end is the first of the image data's checksum, and cutting 20 also removes
    // the last 4 data bytes.
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        bool header;
    } cases[] = {
        {"cut inside the header chunk", cut(20), false},
        {"cut inside the image data", cut(good.size() - 20), true},
        {"damaged header checksum", flipped(29), false},
        {"damaged image data", flipped(good.size() - 16), true},
        {"not a signature", flipped(0), false},
    };
    for (const auto& c : cases) {
        for (bool sixteen : {false, true}) {
            Decoded d = DecodeWith(c.file, sixteen);
            EXPECT_EQ(d.header, c.header) << c.name;
            // When the header fails, DecodeWith returns early and ok keeps its initial false.
            EXPECT_FALSE(d.ok) << c.name;
        }
    }
}

TEST(JpegDecoder, DecodesOpaqueRgbInBothForms) {
    // 32 x 8: left half pure red, right half pure blue.
    std::vector<uint8_t> samples;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x)
            samples.insert(samples.end(), {uint8_t(x < 16 ? 255 : 0), 0, uint8_t(x < 16 ? 0 : 255)});
    // JPEG loses detail even at quality 100, so the pixels are compared within a tolerance rather
    // than exactly.
    std::vector<uint8_t> file = WriteJpeg(32, 8, 3, samples, 100);
    Decoded d32 = DecodeWith(file, false);
    ASSERT_TRUE(d32.ok);
    ASSERT_EQ(d32.width, 32u);
    ASSERT_EQ(d32.height, 8u);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x) {
            uint32_t p = d32.pixels[y * 32 + x];
            EXPECT_EQ(p >> 24, 0xFFu);
            // Colour is subsampled: the edge between the halves blurs.
            if (x >= 12 && x < 20) continue;
            int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
            EXPECT_NEAR(r, x < 16 ? 255 : 0, 12) << x << "," << y;
            EXPECT_NEAR(g, 0, 12);
            EXPECT_NEAR(b, x < 16 ? 0 : 255, 12);
        }
    Decoded d16 = DecodeWith(file, true);
    ASSERT_TRUE(d16.ok);
    // Four bits per channel hide the small errors: red from 240 up reads as F, and the others read
    // as 0 below 16. Pixels 0 and 31 are the ends of the first row, far from the blurred edge.
    EXPECT_EQ(d16.pixels[0], 0xFF00u);  // opaque pure red
    EXPECT_EQ(d16.pixels[31], 0xF00Fu);

    std::vector<uint8_t> grey(4 * 4, 0x80);
    Decoded g = DecodeWith(WriteJpeg(4, 4, 1, grey, 100), false);
    ASSERT_TRUE(g.ok);
    // One channel of the pixel at 1, 1 stands for the flat grey picture.
    EXPECT_NEAR(static_cast<int>(g.pixels[5] & 0xFF), 0x80, 2);
    EXPECT_EQ(g.pixels[5] >> 24, 0xFFu);
}

TEST(JpegDecoder, BrokenFilesFailOrEndInsteadOfEndingTheProcess) {
    std::vector<uint8_t> samples(32 * 32 * 3);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<uint8_t>(i * 13);
    std::vector<uint8_t> good = WriteJpeg(32, 32, 3, samples, 90);
    // The start-of-scan marker: what follows is entropy-coded data.
    size_t scan = 0;
    // The search starts after the two bytes of the start marker. Inside entropy-coded data an 0xFF
    // is followed by a zero or a restart marker, so it cannot be mistaken for this one.
    for (size_t i = 2; i + 1 < good.size(); ++i)
        if (good[i] == 0xFF && good[i + 1] == 0xDA) scan = i;
    ASSERT_GT(scan, 0u);
    std::vector<uint8_t> badTables = good;
    // The class byte comes after the two marker bytes and the two length bytes, hence i + 4. The
    // Huffman tables stand before the scan, so the damage already stops ReadHeader.
    for (size_t i = 2; i + 1 < good.size(); ++i)
        if (good[i] == 0xFF && good[i + 1] == 0xC4)
            badTables[i + 4] = 0x7F;  // an impossible Huffman table class
    // With three components the scan header is 14 bytes long including its marker, so keeping 40
    // bytes from there leaves 26 bytes of image data. That is enough for both steps to succeed,
    // while a file without the scan fails in the header.
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        bool header, ok;
    } cases[] = {
        {"just the start marker", {0xFF, 0xD8}, false, false},
        {"cut before the scan", std::vector<uint8_t>(good.begin(), good.begin() + scan), false, false},
        // libjpeg is handed an end marker after the data: the image ends grey.
        {"cut inside the scan", std::vector<uint8_t>(good.begin(), good.begin() + scan + 40), true, true},
        {"damaged tables", badTables, false, false},
    };
    for (const auto& c : cases) {
        for (bool sixteen : {false, true}) {
            Decoded d = DecodeWith(c.file, sixteen);
            EXPECT_EQ(d.header, c.header) << c.name;
            EXPECT_EQ(d.ok, c.ok) << c.name;
        }
    }
}

TEST(ImageDecoder, FirstBytesChooseTheDecoder) {
    enum Kind { None, Gif, Jpeg, Png, Tga };
    // Two bytes are enough for GIF, and PNG is known by its second and third byte, whatever the
    // first is. Anything else that is not empty goes to TGA, even a lone G or 0xFF; with no bytes
    // there is no decoder.
    const struct {
        std::vector<uint8_t> bytes;
        Kind kind;
    } cases[] = {
        {{}, None},
        {{'G', 'I', 'F'}, Gif},
        {{'G', 'I'}, Gif},
        {{'G'}, Tga},
        {{0xFF, 0xD8, 0xFF}, Jpeg},
        {{0xFF}, Tga},
        {{0x89, 'P', 'N', 'G'}, Png},
        {{0, 'P', 'N'}, Png},
        {{0, 'P'}, Tga},
        {{'B', 'M', 0, 0}, Tga},
    };
    for (bool sixteen : {false, true}) {
        for (const auto& c : cases) {
            SharedPtr<ImageDecoder> d = ImageDecoder::Create(test::BufferOf(c.bytes), sixteen);
            // For empty input d holds null, and a dynamic_cast of null gives null, so kind stays
            // None.
            Kind kind = None;
            // Only the classes of the requested depth are tried, so the kind and the pixel form
            // are checked together.
            if (sixteen) {
                if (dynamic_cast<GifDecoder16*>(d.get())) kind = Gif;
                if (dynamic_cast<JpegDecoder16*>(d.get())) kind = Jpeg;
                if (dynamic_cast<PngDecoder16*>(d.get())) kind = Png;
                if (dynamic_cast<TgaDecoder16*>(d.get())) kind = Tga;
            } else {
                if (dynamic_cast<GifDecoder32*>(d.get())) kind = Gif;
                if (dynamic_cast<JpegDecoder32*>(d.get())) kind = Jpeg;
                if (dynamic_cast<PngDecoder32*>(d.get())) kind = Png;
                if (dynamic_cast<TgaDecoder32*>(d.get())) kind = Tga;
            }
            EXPECT_EQ(kind, c.kind) << c.bytes.size() << " bytes, " << (sixteen ? 16 : 32);
        }
    }
}

}  // namespace
}  // namespace torvane::test_images

/*
 * Builds small GIF files byte by byte and checks what the decoder makes of them: pixels in both
 * forms, the colour key, and refusal of broken headers. A test fills in a Gif, Bytes() serialises
 * it, and DecodeWith runs the header and pixel steps, while Expected turns the same indices into
 * the colours to compare with. HeaderRefusals stops after the header step. GifData supplies
 * regular code streams; the hostile ones are packed code by code, so that they can break the
 * coding's rules.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/image/gif_decoder.h"
#include "tests/engine/image/decoder_test_support.h"

namespace torvane::test_images {
namespace {

// A GIF file assembled part by part.
struct Gif {
    uint16_t width = 0, height = 0;
    std::vector<uint8_t> globalTable;  // RGB triples; size a power of two from 2
    std::vector<uint8_t> localTable;
    std::vector<std::vector<uint8_t>> extensions;  // whole blocks, 0x21 first
    std::vector<uint8_t> data;                     // code size byte and sub-blocks
    bool interlaced = false;
    // Tests put a second frame in front of the 0x3B, or clear this so that the file ends early.
    std::vector<uint8_t> trailer{0x3B};

    // The format stores a table of 2^(n+1) colours as n. For 12 bytes, 6 < 12 steps bits to 1 and
    // 12 < 12 stops there; 768 bytes give 7, the most that the three-bit field holds.
    static uint8_t SizeBits(size_t bytes) {
        uint8_t bits = 0;
        while ((2u << bits) * 3 < bytes) ++bits;
        return bits;
    }

    // Writes the parts in file order without checking them, so a test can put broken blocks in.
    // HeaderRefusals cuts at fixed offsets and depends on this layout: 13 bytes up to the global
    // table, then the table, the extensions and a 10-byte image descriptor.
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> b{'G', 'I', 'F', '8', '9', 'a'};
        b.insert(b.end(), {static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8),
                           static_cast<uint8_t>(height), static_cast<uint8_t>(height >> 8)});
        b.push_back(globalTable.empty() ? 0 : static_cast<uint8_t>(0x80 | SizeBits(globalTable.size())));
        b.insert(b.end(), {0, 0});
        b.insert(b.end(), globalTable.begin(), globalTable.end());
        for (const auto& e : extensions) b.insert(b.end(), e.begin(), e.end());
        b.insert(b.end(), {0x2C, 0, 0, 0, 0, static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8),
                           static_cast<uint8_t>(height), static_cast<uint8_t>(height >> 8)});
        uint8_t packed = interlaced ? 0x40 : 0;
        if (!localTable.empty()) packed |= 0x80 | SizeBits(localTable.size());
        b.push_back(packed);
        b.insert(b.end(), localTable.begin(), localTable.end());
        b.insert(b.end(), data.begin(), data.end());
        b.insert(b.end(), trailer.begin(), trailer.end());
        return b;
    }
};

// A block size of 4 covers the flags, two delay bytes and the index. A larger one adds as many
// zero bytes, so the block still matches its declared length and only the size itself is unusual.
std::vector<uint8_t> GraphicControl(bool transparent, uint8_t index, uint8_t blockSize = 4) {
    std::vector<uint8_t> e{0x21, 0xF9, blockSize, static_cast<uint8_t>(transparent ? 1 : 0), 0, 0, index};
    for (int i = 4; i < blockSize; ++i) e.push_back(0);
    e.push_back(0);
    return e;
}

// The same colours as file bytes and as opaque pixels, entry for entry; the two must change
// together.
const std::vector<uint8_t> kFourColours = {255, 0, 0, 0, 255, 0, 0, 0, 255, 16, 32, 48};
const uint32_t kFourArgb[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF102030u};

std::vector<uint32_t> Expected(const std::vector<uint8_t>& indices, const uint32_t* palette) {
    std::vector<uint32_t> out;
    for (uint8_t i : indices) out.push_back(palette[i]);
    return out;
}

TEST(GifDecoder, DecodesInBothFormsWithTransparency) {
    std::vector<uint8_t> indices = {0, 1, 2, 3, 3, 3, 3, 3, 2, 1, 0, 0, 1, 1, 2};
    Gif gif;
    gif.width = 5;
    gif.height = 3;
    gif.globalTable = kFourColours;
    gif.extensions = {GraphicControl(true, 1)};
    gif.data = GifData(indices, 2);
    // The transparent entry loses only its alpha and keeps its green: 0x0000FF00, or 0x00F0 in the
    // 16-bit form.
    uint32_t palette[4] = {kFourArgb[0], kFourArgb[1] & 0x00FFFFFF, kFourArgb[2], kFourArgb[3]};
    for (bool sixteen : {false, true}) {
        Decoded d = DecodeWith(gif.Bytes(), sixteen);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.width, 5u);
        EXPECT_EQ(d.height, 3u);
        std::vector<uint32_t> expected = Expected(indices, palette);
        EXPECT_EQ(d.pixels, sixteen ? To16(expected) : expected);
        EXPECT_TRUE(d.rowSpareIntact);
        EXPECT_EQ(std::vector<uint8_t>(d.colourKey, d.colourKey + 4), (std::vector<uint8_t>{0, 255, 0, 255}));
    }
    // Without the transparent flag, or with an index past the table, all is opaque.
    for (const auto& control : {GraphicControl(false, 1), GraphicControl(true, 9)}) {
        gif.extensions = {control};
        Decoded d = DecodeWith(gif.Bytes(), false);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.pixels, Expected(indices, kFourArgb));
        EXPECT_EQ(std::vector<uint8_t>(d.colourKey, d.colourKey + 4), std::vector<uint8_t>(4, 0)) << "no key";
    }
}

TEST(GifDecoder, LongImageGrowsCodesToTwelveBitsAndClears) {
    // Random indices fill the table several times over.
    std::mt19937 random(7);
    std::vector<uint8_t> palette(256 * 3);
    uint32_t argb[256];
    // Red equals the index, so no two entries are alike and a single wrong index shows in the
    // comparison.
    for (int i = 0; i < 256; ++i) {
        palette[i * 3] = static_cast<uint8_t>(i);
        palette[i * 3 + 1] = static_cast<uint8_t>(255 - i);
        palette[i * 3 + 2] = static_cast<uint8_t>(i * 7);
        argb[i] = 0xFF000000u | i << 16 | (255 - i) << 8 | static_cast<uint8_t>(i * 7);
    }
    std::vector<uint8_t> indices(300 * 100);
    for (auto& i : indices) i = static_cast<uint8_t>(random() % 256);
    // Runs give long strings too.
    for (size_t i = 5000; i < 9000; ++i) indices[i] = 42;
    Gif gif;
    gif.width = 300;
    gif.height = 100;
    gif.globalTable = palette;
    gif.data = GifData(indices, 8);
    Decoded d = DecodeWith(gif.Bytes(), false);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.pixels, Expected(indices, argb));
}

TEST(GifDecoder, FirstImageOnlyRowsInStreamOrderLocalTableWins) {
    std::vector<uint8_t> indices = {0, 1, 2, 3, 0, 1};
    Gif gif;
    gif.width = 2;
    gif.height = 3;
    // Two dark greys that match none of the expected colours, so a pixel taken from this table
    // would show.
    gif.globalTable = {9, 9, 9, 8, 8, 8};
    gif.localTable = kFourColours;
    // Interlacing would store the three rows in the order 0, 2, 1. They hold {0,1}, {2,3} and
    // {0,1}, so a decoder that reordered them would swap the last two and fail below.
    gif.interlaced = true;
    gif.data = GifData(indices, 2);
    // A second frame follows the first.
    std::vector<uint8_t> second{0x2C, 0, 0, 0, 0, 2, 0, 3, 0, 0};
    std::vector<uint8_t> secondData = GifData({3, 3, 3, 3, 3, 3}, 2);
    // Both inserts go to the front, so the data goes in before the descriptor that must precede
    // it.
    gif.trailer.insert(gif.trailer.begin(), secondData.begin(), secondData.end());
    gif.trailer.insert(gif.trailer.begin(), second.begin(), second.end());
    Decoded d = DecodeWith(gif.Bytes(), false);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.pixels, Expected(indices, kFourArgb));
}

TEST(GifDecoder, FileWithoutColourTableIsOpaqueBlack) {
    Gif gif;
    gif.width = 3;
    gif.height = 1;
    gif.data = GifData({0, 7, 200}, 8);
    for (bool sixteen : {false, true}) {
        Decoded d = DecodeWith(gif.Bytes(), sixteen);
        ASSERT_TRUE(d.ok);
        uint32_t black = sixteen ? 0xF000u : 0xFF000000u;
        EXPECT_EQ(d.pixels, std::vector<uint32_t>(3, black));
    }
}

TEST(GifDecoder, HeaderRefusals) {
    Gif good;
    good.width = 1;
    good.height = 1;
    good.globalTable = kFourColours;
    good.data = GifData({0}, 2);
    // The colour table takes bytes 13 to 24 and the image descriptor 25 to 34; the cuts at 20, 30
    // and 34 below fall inside them.
    std::vector<uint8_t> base = good.Bytes();
    // Changes a copy, so no case sees another's change.
    auto with = [&](auto change) {
        Gif g = good;
        change(g);
        return g.Bytes();
    };
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        bool header;
    } cases[] = {
        {"good", base, true},
        {"GIF88a",
         [&] {
             auto b = base;
             b[4] = '8';
             return b;
         }(),
         false},
        {"control block of 5", with([](Gif& g) { g.extensions = {GraphicControl(true, 0, 5)}; }), false},
        {"other extension skipped", with([](Gif& g) {
             g.extensions = {{0x21, 0xFE, 3, 'a', 'b', 'c', 0}};
         }),
         true},
        {"stray block", with([](Gif& g) { g.extensions = {{0x3B}}; }), false},
        {"cut inside the colour table", std::vector<uint8_t>(base.begin(), base.begin() + 20), false},
        {"cut before the descriptor ends", std::vector<uint8_t>(base.begin(), base.begin() + 30), false},
        {"cut before the descriptor's last byte", std::vector<uint8_t>(base.begin(), base.begin() + 34), false},
        {"cut inside the control block",
         [&] {
             // The extension starts at byte 25, so 29 bytes end just after its flags.
             auto b = with([](Gif& g) { g.extensions = {GraphicControl(true, 0)}; });
             b.resize(29);  // its size and flags only
             return b;
         }(),
         false},
        {"cut inside an extension", with([](Gif& g) {
             // The sub-block claims 200 bytes, but only 11 follow: the 1 and the ten bytes of the
             // image descriptor.
             g.extensions = {{0x21, 0xFE, 200, 1}};
             g.data.clear();
             g.trailer.clear();
         }),
         false},
    };
    for (const auto& c : cases) {
        SharedBuffer bytes = test::BufferOf(c.file);
        // Made directly rather than through ImageDecoder::Create, so that a refusal is this
        // decoder's own.
        GifDecoder32 decoder;
        uint32_t w, h;
        EXPECT_EQ(decoder.ReadHeader(bytes, w, h), c.header) << c.name;
    }
}

TEST(GifDecoder, HostileCodeStreamsStayInsideTheirTables) {
    // Hand-written codes: (code, width) with minimum code size 2 unless said.
    using Codes = std::vector<std::pair<uint32_t, int>>;
    const struct {
        const char* name;
        int minimumCodeSize;
        // With minimum size 2, codes 0 to 3 are colours, 4 clears the table and 5 ends the stream,
        // at three bits each to begin with. In the first case 1 gives one pixel, and the unwritten
        // 7 gives the previous string {1} plus its first index, so three pixels in all.
        Codes codes;
        std::vector<uint8_t> expected;  // indices; shorter than the image leaves zeros
        bool ok;
    } cases[] = {
        // A table code no entry was written for is taken as the previous
        // string plus its first character.
        {"code far beyond the table", 2, {{4, 3}, {1, 3}, {7, 3}, {5, 3}}, {1, 1, 1}, true},
        {"no clear code first", 2, {{2, 3}, {3, 3}, {5, 3}}, {2, 3}, true},
        // Codes between the last colour and the clear code are pixels; they
        // name no table entry.
        {"code past a small colour table", 3, {{8, 4}, {6, 4}, {6, 4}, {9, 4}}, {2, 2}, true},
        {"code size too large", 12, {{0, 12}}, {}, false},
        {"data ends early", 2, {{4, 3}, {1, 3}}, {1}, true},
        // Entry 7 is made from the code 7 read before it: it names itself. Its
        // string stops at the table's size, and the image at its end.
        {"an entry that names itself", 2, {{0, 3}, {7, 3}, {6, 3}, {7, 4}}, {0, 0, 0, 0, 0, 3, 0, 0}, true},
    };
    for (const auto& c : cases) {
        Gif gif;
        gif.width = 8;
        gif.height = 1;
        gif.globalTable = kFourColours;
        gif.data = {static_cast<uint8_t>(c.minimumCodeSize)};
        std::vector<uint8_t> blocks = SubBlocks(PackCodes(c.codes));
        gif.data.insert(gif.data.end(), blocks.begin(), blocks.end());
        Decoded d = DecodeWith(gif.Bytes(), false);
        // The code size lies behind the header, so even the oversized one must pass this step and
        // fail in Decode.
        ASSERT_TRUE(d.header) << c.name;
        EXPECT_EQ(d.ok, c.ok) << c.name;
        EXPECT_TRUE(d.rowSpareIntact) << c.name;
        if (!c.ok) continue;
        std::vector<uint32_t> expected = Expected(c.expected, kFourArgb);
        // DecodeWith zeroes the rows beforehand, so pixels that no code reached read as 0, unlike
        // the table's colours, which are all opaque.
        expected.resize(8, 0);
        EXPECT_EQ(d.pixels, expected) << c.name;
    }

    // A sub-block cut short by the end of the file ends the data there.
    Gif cut;
    cut.width = 3;
    cut.height = 1;
    cut.globalTable = kFourColours;
    // The sub-block claims 200 bytes, but the two three-bit codes fill just one: 4 | 1 << 3 =
    // 0x0C.
    cut.data = {2, 200};
    for (uint8_t byte : PackCodes({{4, 3}, {1, 3}})) cut.data.push_back(byte);
    // Otherwise the 0x3B would count as another byte of the sub-block.
    cut.trailer.clear();
    Decoded d = DecodeWith(cut.Bytes(), false);
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.pixels, (std::vector<uint32_t>{kFourArgb[1], 0, 0}));
}

}  // namespace
}  // namespace torvane::test_images

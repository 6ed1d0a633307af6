/*
 * Draws text with a vector font on a real device and checks it from two sides: the pixels read
 * back from the frame, and the font's own glyph cache and atlas pages. The fixture opens a window,
 * a device and a frame before each test and reads the font bytes; each test then loads its own
 * font from them. Frame flushes and reads the pixels, and LitBox reduces them to the smallest box
 * around what was drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/font/vector_font.h"
#include "engine/video/texture.h"
#include "engine/video/video_device.h"
#include "tests/support/byte_buffers.h"
#include "tests/support/graphics_support.h"

namespace torvane {
namespace {

constexpr int Width = 160;
constexpr int Height = 64;
constexpr uint32_t Red = 0xFF0000FFu;  // bytes R, G, B, A
constexpr uint32_t Blue = 0xFFFF0000u;
constexpr uint32_t White = 0xFFFFFFFFu;

// Starts inside out, so the first lit pixel sets all four sides through min and max. A box that
// met no pixel keeps right at -1, below left at 160, which is how Empty tells.
struct Box {
    int left = Width, top = Height, right = -1, bottom = -1;  // inclusive
    bool Empty() const { return right < left; }
};

class VectorFontDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(device_.Create(window_.get(), Width, Height, true));
        ASSERT_TRUE(device_.BeginFrame(true));
        bytes_ = test::BufferOfFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        ASSERT_FALSE(bytes_.empty());
    }

    std::vector<uint32_t> Frame() {
        device_.Flush();
        return test_support::ReadBackBuffer(*device_.GetDevice());
    }

    // The box of pixels with any colour, and whether every one of them has
    // only the channels in mask.
    static Box LitBox(const std::vector<uint32_t>& pixels, uint32_t mask = 0xFFFFFF, bool* pure = nullptr) {
        Box box;
        // A picture with nothing lit leaves this true, so a caller has to check Empty before it
        // trusts the answer.
        if (pure) *pure = true;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                // The top byte is masked off, so alpha alone does not make a pixel count as lit.
                uint32_t rgb = pixels[y * Width + x] & 0xFFFFFF;
                if (rgb == 0) continue;
                if (pure && (rgb & ~mask) != 0) *pure = false;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
        return box;
    }

    // Members are destroyed in reverse order, so the device goes before the window it was created
    // on.
    test_support::SdlWindow window_{Width, Height};
    VideoDevice device_;
    SharedBuffer bytes_;
};

TEST_F(VectorFontDrawing, DrawnTextCoversItsMeasuredBox) {
    VectorFont font;
    ASSERT_TRUE(font.Load(bytes_, 12, Red));
    TextSize size;
    font.Measure(size, u"Hello, gy");
    ASSERT_TRUE(font.DrawDefault(Fixed(10), Fixed(5), u"Hello, gy", Fixed(1)));
    bool pure = false;
    // The font colour keeps red in its lowest byte, but the pixels read back have it in bits 16 to
    // 23, hence this mask.
    Box box = LitBox(Frame(), 0xFF0000, &pure);
    ASSERT_FALSE(box.Empty());
    EXPECT_TRUE(pure) << "only red was drawn";
    EXPECT_GE(box.left, 10);
    EXPECT_LE(box.left, 12);
    EXPECT_GE(box.top, 5);
    // right is the last lit column, so it must stay below 10 + width. The slack of 3 pixels allows
    // for empty space beside the last glyph.
    EXPECT_LT(box.right, 10 + static_cast<int>(size.width));
    EXPECT_GE(box.right, 10 + static_cast<int>(size.width) - 3);
    EXPECT_LT(box.bottom, 5 + static_cast<int>(size.height));
    // "g" and "y" reach below the baseline, one ascender under the top.
    EXPECT_GT(box.bottom, 5 + static_cast<int>(font.GetAscender() >> 6));
}

TEST_F(VectorFontDrawing, KerningNarrowsAVInDrawingOnly) {
    VectorFont font;
    ASSERT_TRUE(font.Load(bytes_, 24, White));
    TextSize a;
    // Measure leaves kerning out, so this width is the whole advance of A.
    font.Measure(a, u"A");
    ASSERT_TRUE(font.DrawDefault(Fixed(0), Fixed(0), u"AV", Fixed(1)));
    Box kerned = LitBox(Frame());
    ASSERT_TRUE(device_.EndFrame());
    // The second drawing gets a frame of its own, because LitBox takes in every lit pixel.
    ASSERT_TRUE(device_.BeginFrame(true));
    // The same glyphs, the V set at A's whole advance with no pair between.
    ASSERT_TRUE(font.DrawDefault(Fixed(0), Fixed(0), u"A", Fixed(1)));
    ASSERT_TRUE(font.DrawDefault(Fixed(static_cast<int32_t>(a.width)), Fixed(0), u"V", Fixed(1)));
    Box apart = LitBox(Frame());
    EXPECT_LT(kerned.right, apart.right);
    EXPECT_EQ(kerned.left, apart.left);
}

TEST_F(VectorFontDrawing, EachColourGetsItsOwnCacheEntries) {
    VectorFont font;
    ASSERT_TRUE(font.Load(bytes_, 12, Red));
    // The second a is found in the cache, so four letters make three entries.
    ASSERT_TRUE(font.Draw(Fixed(0), Fixed(0), u"abca", Red, Fixed(1)));
    EXPECT_EQ(font.GetGlyphCache().Count(), 3u);
    ASSERT_TRUE(font.Draw(Fixed(0), Fixed(20), u"abc", Blue, Fixed(1)));
    EXPECT_EQ(font.GetGlyphCache().Count(), 6u);
    // The default colour is the red given to Load, so these three letters are cached already and
    // the count stays at 6.
    ASSERT_TRUE(font.DrawDefault(Fixed(0), Fixed(40), u"cab", Fixed(1)));
    EXPECT_EQ(font.GetGlyphCache().Count(), 6u);
    for (const auto& node : font.GetGlyphCache()) {
        EXPECT_TRUE(node.key.colour == Red || node.key.colour == Blue);
        // Colour separates the entries, not the pages: red and blue glyphs share one page.
        EXPECT_EQ(node.value.page.get(), font.GetPage().get());
    }
}

TEST_F(VectorFontDrawing, GlyphsFillRowsWithoutOverlapAndStayInThePage) {
    VectorFont font;
    ASSERT_TRUE(font.Load(bytes_, 16, White));
    ASSERT_EQ(font.GetPageSide(), 128u);
    ASSERT_TRUE(font.DrawDefault(Fixed(0), Fixed(0), u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", Fixed(1)));
    EXPECT_GT(font.GetCursor().GetRowTop(), 0u) << "the glyphs need more than one row";
    std::vector<const GlyphEntry*> glyphs;
    // These point into the cache itself; nothing is drawn between here and their last use, so no
    // entry is added meanwhile.
    for (const auto& node : font.GetGlyphCache()) glyphs.push_back(&node.value);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphEntry& g = *glyphs[i];
        EXPECT_LE(g.right, 128u);
        EXPECT_LE(g.bottom, 128u);
        for (size_t j = i + 1; j < glyphs.size(); ++j) {
            const GlyphEntry& h = *glyphs[j];
            // Right and bottom are exclusive: boxes from 0 to 10 and from 10 to 20 only touch and
            // count as apart. Glyphs on different pages may have the same coordinates.
            bool apart = g.right <= h.left || h.right <= g.left || g.bottom <= h.top || h.bottom <= g.top;
            EXPECT_TRUE(apart || g.page.get() != h.page.get());
        }
    }
}

TEST_F(VectorFontDrawing, FullPagesMoveOnToANewOne) {
    VectorFont font;
    ASSERT_TRUE(font.Load(bytes_, 20, White));
    std::u16string text;
    // 350 characters, 0x21 to 0x17E, far more than one page of side 128 holds at this size. The
    // exclamation mark comes first, so its entry names the first page.
    for (char16_t c = u'!'; c < 0x17F; ++c) text += c;
    ASSERT_TRUE(font.DrawDefault(Fixed(0), Fixed(0), text.c_str(), Fixed(1)));
    // A bare pointer that owns nothing: the test relies on the cache entry to keep the page alive.
    const Texture* first = font.GetGlyphCache().Find(GlyphKey{u'!', White}).GetValue().page.get();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, font.GetPage().get());
    // The first page lives on for the glyphs on it.
    EXPECT_EQ(first->Width(), 128u);
}

TEST_F(VectorFontDrawing, GlyphLargerThanAPageIsSkipped) {
    // At 96 dpi, 250 points is an em of 333 pixels and 600 points one of 800. The page side stays
    // at 256 for both, so a W cannot fit.
    for (int32_t points : {250, 600}) {
        VectorFont font;
        ASSERT_TRUE(font.Load(bytes_, points, White));
        ASSERT_EQ(font.GetPageSide(), 256u);
        EXPECT_TRUE(font.DrawDefault(Fixed(0), Fixed(0), u"W.", Fixed(1))) << points;
        // The skipped glyph is still cached, with no page but with its advance, so the text after
        // it can move on. The full stop is small enough to get a page even at 600 points.
        const GlyphEntry& w = font.GetGlyphCache().Find(GlyphKey{u'W', White}).GetValue();
        EXPECT_TRUE(w.page.empty()) << points;
        EXPECT_GT(w.advance, 0) << points;
        EXPECT_FALSE(font.GetGlyphCache().Find(GlyphKey{u'.', White}).GetValue().page.empty()) << points;
    }
}

}  // namespace
}  // namespace torvane

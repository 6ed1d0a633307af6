/*
 * Checks loading and measuring without drawing a pixel: how a point size becomes an em, a line
 * height and a page side, how text is measured, and what state a failed or repeated Load leaves
 * behind. The tests read the installed DejaVu Sans, and the exact line heights hold for that font.
 * FontBytes supplies its bytes, and MeasureOf turns the output argument of Measure into a return
 * value.
 */
#include "engine/font/vector_font.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "tests/support/byte_buffers.h"

namespace torvane {
namespace {

const char* const DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

SharedBuffer FontBytes() {
    SharedBuffer bytes = test::BufferOfFile(DejaVuSans);
    // ASSERT works only in functions returning void. With EXPECT the message is recorded and the
    // caller goes on with an empty buffer.
    EXPECT_FALSE(bytes.empty()) << DejaVuSans << " is missing (scripts/setup installs fonts-dejavu-core)";
    return bytes;
}

TextSize MeasureOf(VectorFont& font, const char16_t* text) {
    TextSize size;
    font.Measure(size, text);
    return size;
}

TEST(VectorFont, PointSizeIsSetIn26Dot6At96Dpi) {
    VectorFont font;
    ASSERT_TRUE(font.Load(FontBytes(), 12, 0xFF0000FFu));
    // 12 points at 96 dpi is a 16-pixel em.
    EXPECT_EQ(font.GetSizeMetrics()->x_ppem, 16);
    EXPECT_EQ(font.GetSizeMetrics()->y_ppem, 16);
    EXPECT_EQ(font.GetColour(), 0xFF0000FFu);
}

TEST(VectorFont, PageSideFollowsTheLineHeight) {
    // Divided by 64, the line heights are 12, 31, 33 and 62 pixels: 31 still gets a side of 128,
    // while 33 gets 256.
    struct Case {
        int32_t points;
        int64_t lineHeight;  // 26.6, as DejaVu Sans gives it
        uint32_t side;
    } cases[] = {{8, 768, 128}, {20, 1984, 128}, {21, 2112, 256}, {40, 3968, 256}};
    SharedBuffer bytes = FontBytes();
    for (const Case& c : cases) {
        VectorFont font;
        ASSERT_TRUE(font.Load(bytes, c.points, 0));
        EXPECT_EQ(font.GetLineHeight(), c.lineHeight) << c.points;
        EXPECT_EQ(font.GetPageSide(), c.side) << c.points;
    }
}

TEST(VectorFont, MeasuresTheWidestLineAndEveryLine) {
    VectorFont font;
    ASSERT_TRUE(font.Load(FontBytes(), 12, 0));
    uint32_t line = static_cast<uint32_t>(font.GetLineHeight() >> 6);
    TextSize bb = MeasureOf(font, u"bb");
    TextSize twoLines = MeasureOf(font, u"a\nbb");
    EXPECT_GT(bb.width, MeasureOf(font, u"a").width);
    EXPECT_EQ(twoLines.width, bb.width);
    // The lines are added up in 26.6 units and cut to whole pixels once, so no fraction is lost
    // per line.
    EXPECT_EQ(twoLines.height, static_cast<uint32_t>((2 * font.GetLineHeight()) >> 6));
    EXPECT_EQ(bb.height, line);
    EXPECT_EQ(MeasureOf(font, u"").width, 0u);
    EXPECT_EQ(MeasureOf(font, u"").height, line);
    // A line feed separates lines rather than ending them: two of them make three lines, and empty
    // text is still one line high.
    EXPECT_EQ(MeasureOf(font, u"\n\n").height, static_cast<uint32_t>((3 * font.GetLineHeight()) >> 6));
}

TEST(VectorFont, MeasureIgnoresKerning) {
    VectorFont font;
    ASSERT_TRUE(font.Load(FontBytes(), 12, 0));
    EXPECT_EQ(MeasureOf(font, u"AV").width, MeasureOf(font, u"A").width + MeasureOf(font, u"V").width);
}

TEST(VectorFont, UnreadableFontsFailToLoad) {
    SharedBuffer good = FontBytes();
    std::string whole(reinterpret_cast<const char*>(good.data()), good.size());
    // The last two cases are cut from the real font: 12 bytes are the TrueType header alone, and
    // 200 leave room for only 11 whole table records of 16 bytes.
    const std::string cases[] = {std::string(), std::string("not a font at all"), std::string(4096, '\0'),
                                 whole.substr(0, 12), whole.substr(0, 200)};
    for (const std::string& bytes : cases) {
        VectorFont font;
        EXPECT_FALSE(font.Load(test::BufferOf(bytes), 12, 0)) << bytes.size();
        EXPECT_FALSE(font.IsLoaded());
        // Without a face the height is 0 too, unlike empty text in a loaded font, which is one
        // line high.
        TextSize size = MeasureOf(font, u"abc");
        EXPECT_EQ(size.width, 0u);
        EXPECT_EQ(size.height, 0u);
        EXPECT_FALSE(font.Draw(Fixed(), Fixed(), u"abc", 0, Fixed(1)));
    }
}

TEST(VectorFont, ReloadReplacesTheFace) {
    SharedBuffer bytes = FontBytes();
    VectorFont font;
    ASSERT_TRUE(font.Load(bytes, 12, 0));
    // One reference is held here and one by the font.
    EXPECT_EQ(bytes.count(), 2u);
    EXPECT_FALSE(font.Load(test::BufferOf("junk"), 12, 0));
    // The old face was unloaded first and its bytes let go.
    EXPECT_FALSE(font.IsLoaded());
    EXPECT_EQ(bytes.count(), 1u);
    ASSERT_TRUE(font.Load(bytes, 40, 0));
    EXPECT_EQ(font.GetPageSide(), 256u);
}

}  // namespace
}  // namespace torvane

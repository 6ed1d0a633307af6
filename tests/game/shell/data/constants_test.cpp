/*
 * Tests how Constants fills its fields from an XML file, loose or in a mounted archive, and when
 * it publishes itself through Instance. The constructor does the reading, so each case puts its
 * file into a fresh ShellDataFolder before building a Constants. ParseIntField, which converts one
 * integer element, is tested directly.
 */
#include "game/shell/data/constants.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/shell/shell_data_folder.h"
#include "tests/support/xml_text.h"

namespace vendrask {
namespace {

using testing::ShellDataFolder;
using torvane::Fixed;
using torvane::WString;

// The text goes into the XML as it is, so it must not hold markup. The Constants is a temporary
// that lives just until the width has been copied out.
int32_t ParsedWidth(const std::string& text) {
    ShellDataFolder data;
    data.Write("constants.xml", "<Constants><ScreenWidth>" + text + "</ScreenWidth></Constants>");
    return Constants(WString("constants.xml")).ScreenWidth;
}

// The root's name and the order of elements do not matter, but case does: the later screenwidth of
// 1 leaves ScreenWidth at 800.
TEST(Constants, ReadsEachFieldByItsElementName) {
    ShellDataFolder data;
    data.Write("constants.xml",
               "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Root>\n"
               "<MenuTheme>music/menu.ogg</MenuTheme>\n"
               "<ScreenHeight>600</ScreenHeight>\n"
               "<Unknown>5</Unknown>\n"
               "<ScreenWidth>-800</ScreenWidth>\n"
               "<MusicShuffleTime>0.1</MusicShuffleTime>\n"
               "<BulletsYmax>-2.5</BulletsYmax>\n"
               "<CursorKoefMax>3</CursorKoefMax><CursorKoefMax>4</CursorKoefMax>\n"
               "<screenwidth>1</screenwidth>\n"
               "<GameTheme02> two.ogg </GameTheme02>\n"
               "</Root>");
    Constants constants(WString("constants.xml"));
    ASSERT_EQ(Constants::Instance(), &constants);
    EXPECT_EQ(constants.ScreenWidth, 800);
    EXPECT_EQ(constants.ScreenHeight, 600);
    // 0.1 * 65536 = 6553.6, cut to 6553. On the next line -2.5 * 65536 is exactly -163840.
    EXPECT_EQ(constants.MusicShuffleTime, Fixed::FromRaw(6553));
    EXPECT_EQ(constants.BulletsYmax, Fixed::FromRaw(-163840));
    EXPECT_EQ(constants.CursorKoefMax, Fixed(4));  // the later value
    EXPECT_EQ(constants.CursorKoefMin, Fixed());   // missing: zero
    EXPECT_EQ(constants.MenuTheme, WString("music/menu.ogg"));
    EXPECT_EQ(constants.GameTheme02, WString(" two.ogg "));
    EXPECT_EQ(constants.BossTheme, WString());
}

// Reading stops at the first character that cannot belong to the number, and text without a number
// gives 0. The magnitude of -2147483648 does not fit in int32_t, so it ends at 2147483647.
TEST(Constants, ScreenSizesReadAsTheirMagnitude) {
    const struct {
        const char* text;
        int32_t width;
    } cases[] = {
        {"-800", 800}, {"1024px", 1024}, {"wide", 0}, {"", 0}, {"-2147483648", 2147483647},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParsedWidth(c.text), c.width) << c.text;
    }
}

TEST(Constants, PublishedOnlyWhenTheFileParses) {
    const struct {
        const char* what;
        const char* bytes;  // null: no file
    } cases[] = {
        {"missing", nullptr}, {"empty", ""}, {"not XML", "just text"}, {"cut off", "<C><ScreenWidth>8"}};
    for (const auto& c : cases) {
        ShellDataFolder data;
        if (c.bytes) data.Write("constants.xml", c.bytes);
        Constants constants(WString("constants.xml"));
        EXPECT_EQ(Constants::Instance(), nullptr) << c.what;
    }
    {
        ShellDataFolder data;
        // A root without fields still parses, so the object is published. Leaving this block
        // destroys it, which must clear Instance again.
        data.Write("constants.xml", "<C/>");
        Constants constants(WString("constants.xml"));
        EXPECT_EQ(Constants::Instance(), &constants);
    }
    EXPECT_EQ(Constants::Instance(), nullptr);
}

TEST(Constants, ArchiveCopyWinsOverTheFolder) {
    ShellDataFolder data;
    data.Write("constants.xml", "<C><ScreenWidth>640</ScreenWidth></C>");
    data.MountPak("config.pak", {{"constants.xml", "<C><ScreenWidth>800</ScreenWidth></C>"}});
    EXPECT_EQ(Constants(WString("constants.xml")).ScreenWidth, 800);
}

TEST(ParseIntField, ReadsTheTextsNumberAndAlwaysSucceeds) {
    const struct {
        const char* xml;
        int32_t value;
    } cases[] = {{"<a>42</a>", 42}, {"<a>-7x</a>", -7}, {"<a>x</a>", 0}, {"<a/>", 0}};
    for (const auto& c : cases) {
        auto document = test_support::ParseXml(c.xml);
        ASSERT_NE(document->GetRoot(), nullptr) << c.xml;
        // Starts at 99 so that a result of 0 shows the field was written and not left alone.
        int32_t field = 99;
        EXPECT_TRUE(ParseIntField(*document->GetRoot(), field));
        EXPECT_EQ(field, c.value) << c.xml;
    }
}

}  // namespace
}  // namespace vendrask

/*
 * Runs tables of samples through the UTF-8 and UTF-16 conversions and the alphanumeric test. The
 * conversion table is read in both directions, so each row also proves that undecodable bytes come
 * back unchanged.
 */
#include "platform/os_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlatformText, Utf8AndUtf16RoundTrip) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // An undecodable byte b becomes the lone surrogate 0xDC00 + b, so 0xFF gives 0xDCFF. The
    // literals are split before "b" because it would otherwise be read as another hex digit.
    const Case cases[] = {
        {"", u""},
        {"data/level.scene", u"data/level.scene"},
        {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
        {"\xD0\x96", u"\u0416"},
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
        // Bytes that are no UTF-8 survive as escapes.
        {"a\xFF"
         "b",
         u"a\xDCFF"
         "b"},
        {"\xC3", u"\xDCC3"},
        {"\xE2\x82", u"\xDCE2\xDC82"},
        {"\xC0\xAF", u"\xDCC0\xDCAF"},            // overlong
        {"\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},  // an encoded surrogate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(platform::Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
    // A lone surrogate that stands for no byte becomes the replacement character.
    EXPECT_EQ(platform::Utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
}

TEST(PlatformText, LettersAndDigitsOfEveryScriptAreAlphanumeric) {
    struct Case {
        char16_t unit;
        bool expected;
    };
    // 0xD83D is half of a surrogate pair and no letter by itself.
    const Case cases[] = {
        {u'a', true},  {u'Z', true},  {u'7', true},  {u'\u00E9', true},  {u'\u0416', true},
        {u'_', false}, {u' ', false}, {u'-', false}, {u'\xD83D', false}, {u'\x1b', false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::IsCharAlphaNumeric(c.unit), c.expected) << int(c.unit);
}

}  // namespace

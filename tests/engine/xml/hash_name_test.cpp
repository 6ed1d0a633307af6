#include "engine/xml/hash_name.h"

#include <gtest/gtest.h>

#include "engine/core/wstring.h"

namespace torvane {
namespace {

// The table and the steps against the published values of the hash (row 3
// gives the well-known keys of an archive's two tables).
TEST(HashName, MatchesThePublishedHash) {
    EXPECT_EQ(HashName(WString(u"(hash table)"), 3), 0xC3AF3770u);
    EXPECT_EQ(HashName(WString(u"(block table)"), 3), 0xEC83B3A3u);
    EXPECT_EQ(HashName(WString(u"")), 0x7FED7FEDu);
}

TEST(HashName, IgnoresTheCaseOfAToZOnly) {
    EXPECT_EQ(HashName(WString(u"abc")), HashName(WString(u"ABC")));
    EXPECT_EQ(HashName(WString(u"Xpos")), HashName(WString(u"XPOS")));
    EXPECT_NE(HashName(WString(u"\u00e9")), HashName(WString(u"\u00c9")));
    EXPECT_NE(HashName(WString(u"[")), HashName(WString(u"{")));
}

// Units above 0xFF are hashed as their two bytes, so they stay inside the
// table's row and still tell names apart.
TEST(HashName, UnitsAboveTheRowStayInsideTheTable) {
    const char16_t wide[] = {0x0101, 0x20AC, 0xFFFF, 0xD800};
    for (char16_t unit : wide) {
        const char16_t name[] = {u'a', unit};
        const char16_t bytes[] = {u'a', static_cast<char16_t>(unit >> 8), static_cast<char16_t>(unit & 0xFF)};
        EXPECT_EQ(HashName(name, 2), HashName(bytes, 3)) << int{unit};
        EXPECT_NE(HashName(name, 2), HashName(name, 1)) << int{unit};
    }
    const char16_t a[] = {0x0141}, b[] = {0x0241};
    EXPECT_NE(HashName(a, 1), HashName(b, 1));
    // A row past the table's five wraps instead of reading beyond it.
    EXPECT_EQ(HashName(WString(u"abc"), 5), HashName(WString(u"abc"), 0));
}

}  // namespace
}  // namespace torvane

/*
 * Exercises a string of 16-bit units that keeps up to seven units inside the object and moves
 * longer text to the heap. The tests pin down the exact capacities reached by growth, the
 * ordering, and calls whose source is the string's own text. ExpectText is the common check: it
 * compares the text and also the size, the capacity and the terminator. The last test makes
 * allocations fail and checks what is left of the string.
 */
#include "engine/core/wstring.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "tests/engine/core/failing_allocation.h"

namespace torvane {
namespace {

// Passes the size explicitly, so the copy does not depend on the terminator, which ExpectText
// checks separately.
std::u16string Text(const WString& s) {
    return std::u16string(s.data(), s.size());
}

// Size, capacity and the terminator agree with the text.
void ExpectText(const WString& s, const std::u16string& text) {
    EXPECT_EQ(Text(s), text);
    EXPECT_EQ(s.size(), text.size());
    EXPECT_GE(s.capacity(), s.size());
    EXPECT_EQ(s.data()[s.size()], 0);
}

TEST(WString, HoldsTheSpecifiedLayout) {
    // Seven units and a terminator take 16 bytes, which leaves 8 for everything else.
    EXPECT_EQ(sizeof(WString), 24u);
    WString s;
    ExpectText(s, u"");
    EXPECT_EQ(s.capacity(), 7u);
}

TEST(WString, SevenUnitsStayInlineAndCapacityNeverShrinks) {
    WString s(u"abcdefg");
    EXPECT_EQ(s.capacity(), 7u);
    // The inline array lies inside the object itself.
    EXPECT_EQ(static_cast<const void*>(s.data()), static_cast<const void*>(&s));
    s.Assign(u"abcdefgh", 8);
    EXPECT_EQ(s.capacity(), 15u);
    EXPECT_NE(static_cast<const void*>(s.data()), static_cast<const void*>(&s));
    s.Assign(u"ab", 2);
    EXPECT_EQ(s.capacity(), 15u);
    ExpectText(s, u"ab");
    s.Assign(u"", 0);
    EXPECT_EQ(s.capacity(), 15u);
}

TEST(WString, AppendingOneUnitAtATimeGrowsByTheRule) {
    WString s;
    std::vector<uint32_t> capacities{s.capacity()};
    for (int i = 0; i < 600; ++i) {
        s.Append(1, u'x');
        if (s.capacity() != capacities.back()) capacities.push_back(s.capacity());
    }
    // Each figure is the larger of the needed size with its low three bits set and one and a half
    // times the old capacity. From 15, the request 16 gives 23, which beats 22; from 23, the
    // request 24 gives 31, which loses to 34.
    EXPECT_EQ(capacities, (std::vector<uint32_t>{7, 15, 23, 34, 51, 76, 114, 171, 256, 384, 576, 864}));
    ExpectText(s, std::u16string(600, u'x'));
}

TEST(WString, OverwritingGrowthTakesTheRequestWithLowBitsSet) {
    struct Case {
        uint32_t from;  // capacity before
        uint32_t request;
        uint32_t expected;
    };
    const Case cases[] = {
        {7, 8, 15}, {7, 16, 23}, {7, 100, 103}, {15, 16, 23}, {103, 104, 154}, {15, 15, 15},
    };
    for (const Case& c : cases) {
        WString s;
        s.Assign(c.from, u'a');
        // The starting sizes already have their low three bits set, so the first fill lands
        // exactly on the capacity wanted. From 103, a request of 104 would give 111, but half as
        // much again is 154.
        ASSERT_EQ(s.capacity(), c.from == 7 ? 7u : (c.from | 7));
        s.Assign(c.request, u'b');
        EXPECT_EQ(s.capacity(), c.expected) << c.from << " -> " << c.request;
        ExpectText(s, std::u16string(c.request, u'b'));
    }
}

TEST(WString, ComparesByLengthFirstThenByUnit) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int sign;
    };
    const Case cases[] = {
        {u"B", u"AA", -1}, {u"AB", u"AA", 1}, {u"AA", u"AA", 0},    {u"aa", u"AA", 1},
        {u"", u"", 0},     {u"", u"a", -1},   {u"\xFFFF", u"a", 1}, {u"abcdefghij", u"abcdefghik", -1},
    };
    for (const Case& c : cases) {
        WString a(c.a);
        WString b(c.b);
        // Reduces a result to -1, 0 or 1, since the size of the difference does not matter in this
        // table.
        auto sign = [](int32_t v) { return (v > 0) - (v < 0); };
        EXPECT_EQ(sign(a.Compare(b)), c.sign) << Text(a).size();
        EXPECT_EQ(sign(a.Compare(c.b)), c.sign);
        EXPECT_EQ(a == b, c.sign == 0);
        EXPECT_EQ(a == c.b, c.sign == 0);
        EXPECT_EQ(a < b, c.sign < 0);
    }
    // A difference in length is the difference of the sizes.
    EXPECT_EQ(WString(u"abcde").Compare(u"ab"), 3);
    EXPECT_EQ(WString(u"ab").Compare(WString(u"abcde")), -3);
    // Units compare unsigned: 0x8000 is above 0x7FFF.
    EXPECT_EQ(WString(u"\x8000").Compare(u"\x7FFF"), 1);
}

TEST(WString, AppendsItselfAndPartsOfItself) {
    WString s(u"abcdefg");
    // Fourteen units no longer fit inline, so the source is the inline array that the string is
    // just leaving.
    s.Append(s);
    ExpectText(s, u"abcdefgabcdefg");
    s.Append(s);  // from the heap array, which moves while growing
    ExpectText(s, u"abcdefgabcdefgabcdefgabcdefg");

    WString t(u"abcdefg");
    // The result has ten units, so the array is replaced while the argument still points into the
    // old one.
    t.Append(t.data() + 4, 3);  // a pointer into its own text
    ExpectText(t, u"abcdefgefg");
    WString u(u"abcdefg");
    u.Append(u.data() + 5, WString::ToEnd);  // the count is cut to the end of the own text
    ExpectText(u, u"abcdefgfg");
    WString v(u"abc");
    // The string s now has 28 units, so from position 25 only three are left and the count of 100
    // is cut to them.
    v.Append(s, 25, 100);
    ExpectText(v, u"abcefg");
}

TEST(WString, AssignsAndErasesRanges) {
    struct Case {
        const char* what;
        WString result;
        const char16_t* expected;
    };
    WString self(u"abcdefg");
    // Source and target overlap: the wanted units have to move to the front before the string is
    // cut to three.
    self.Assign(self, 2, 3);
    WString from_self_to_end(u"abcdefghijk");
    from_self_to_end.Assign(from_self_to_end, 8);
    WString erase_to_end(u"abcdefg");
    erase_to_end.Erase(2, WString::ToEnd);
    WString erase_at_end(u"abcdefg");
    erase_at_end.Erase(7, 5);
    WString erase_middle(u"abcdefghijk");
    erase_middle.Erase(1, 8);
    WString other;
    other.Assign(WString(u"0123456789"), 3, 4);
    WString filled;
    filled.Assign(3, u'z').Append(2, u'y').Append(u"xw", 2);
    WString sub(WString(u"abcdefghij"), 6);
    // Where char is signed, 0xE9 is negative and plain widening would give 0xFFE9. The bytes must
    // be taken as unsigned to give 0x00E9.
    WString narrow("A\xE9\x80\xFF");
    const Case cases[] = {
        {"assign from itself", self, u"cde"},
        {"assign from itself to its end", from_self_to_end, u"ijk"},
        {"erase to the end", erase_to_end, u"ab"},
        {"erase at the end", erase_at_end, u"abcdefg"},
        {"erase from the middle", erase_middle, u"ajk"},
        {"assign a range of another", other, u"3456"},
        {"chained fill and append", filled, u"zzzyyxw"},
        {"substring constructor", sub, u"ghij"},
        {"narrow bytes widen to the same unit", narrow, u"A\u00E9\u0080\u00FF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectText(c.result, c.expected);
    }
}

TEST(WString, CopiesMovesAndConcatenates) {
    WString long_text(u"a text of more than seven units");
    WString copy(long_text);
    ExpectText(copy, u"a text of more than seven units");
    EXPECT_NE(copy.data(), long_text.data());
    const WString& same = copy;
    // Assigns the string to itself under another name. Its heap array must not be freed or
    // overwritten before it has been read.
    copy = same;
    ExpectText(copy, u"a text of more than seven units");

    WString moved(std::move(copy));
    ExpectText(moved, u"a text of more than seven units");
    WString target(u"short");
    target = std::move(moved);
    ExpectText(target, u"a text of more than seven units");

    ExpectText(WString(u"ab") + WString(u"cdefgh"), u"abcdefgh");
    ExpectText(WString(u"ab") + u"cd", u"abcd");
    ExpectText(WString("narrow"), u"narrow");
}

TEST(WString, FailedAllocationLeavesAStringThatCanBeDestroyedAndReused) {
    if (!testing::FailingAllocation::Available()) GTEST_SKIP() << "no allocation hook in this build";
    WString s(u"a text long enough for the heap");
    bool threw = false;
    {
        testing::FailingAllocation fail;
        try {
            s.Assign(100, u'x');  // frees the old array, then fails to get the new one
        } catch (const std::bad_alloc&) {
            threw = true;
        }
    }
    ASSERT_TRUE(threw);
    ExpectText(s, u"");
    // Twelve units do not fit inline, so this needs a fresh heap array and shows that the failure
    // left a consistent size and capacity behind.
    s.Assign(u"usable again", 12);
    ExpectText(s, u"usable again");
    s.Assign(40, u'y');
    ExpectText(s, std::u16string(40, u'y'));

    // An append that cannot grow keeps the old text.
    WString t(u"kept text");
    threw = false;
    {
        testing::FailingAllocation fail;
        try {
            // Needs 109 units in all. Unlike an overwrite, an append still needs the old text, so
            // the new array must be obtained before the old one is given up.
            t.Append(100, u'x');
        } catch (const std::bad_alloc&) {
            threw = true;
        }
    }
    ASSERT_TRUE(threw);
    ExpectText(t, u"kept text");
}

}  // namespace
}  // namespace torvane

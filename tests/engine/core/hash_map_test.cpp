#include "engine/core/hash_map.h"

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/shared_buffer.h"
#include "engine/core/wstring.h"

namespace torvane {
namespace {

std::string Narrow(const WString& s) {
    std::string out;
    for (uint32_t i = 0; i < s.size(); ++i) out += static_cast<char>(s[i]);
    return out;
}

template <class Map>
std::vector<std::string> StringKeys(const Map& map) {
    std::vector<std::string> keys;
    for (auto it = map.Begin(); !it.IsEnd(); it.Next()) keys.push_back(Narrow(it.GetKey()));
    return keys;
}

// Integer keys whose bucket is simply the key divided by 4.
using IntMap = PointerHashMap<int, uint32_t>;

std::vector<uint32_t> IntKeys(const IntMap& map) {
    std::vector<uint32_t> keys;
    for (const auto& node : map) keys.push_back(node.key);
    return keys;
}

TEST(HashMap, ThresholdAtConstructionIsTruncatedBucketsTimesLoadFactor) {
    const struct {
        uint32_t buckets;
        uint32_t threshold;
    } cases[] = {{100, 72}, {10, 7}, {20, 14}, {127, 91}, {500, 360}, {1, 0}};
    for (const auto& c : cases) {
        IntMap map(c.buckets);
        EXPECT_EQ(map.BucketCount(), c.buckets);
        EXPECT_EQ(map.Threshold(), c.threshold) << c.buckets;
    }
}

TEST(HashMap, GrowsWhenANewKeyArrivesAtTheThreshold) {
    IntMap map(100);
    for (uint32_t i = 0; i < 72; ++i) ASSERT_TRUE(map.Insert(i * 4, i));
    EXPECT_EQ(map.BucketCount(), 100u);
    // An existing key at the threshold does not grow the map.
    EXPECT_FALSE(map.Insert(0, 99));
    EXPECT_EQ(map.BucketCount(), 100u);

    const struct {
        uint32_t buckets;
        uint32_t threshold;
    } steps[] = {{139, 100}, {193, 138}, {268, 191}, {372, 265}, {517, 368}};
    uint32_t next = 72;
    for (const auto& step : steps) {
        for (; map.Count() < map.Threshold(); ++next) ASSERT_TRUE(map.Insert(next * 4, next));
        ASSERT_TRUE(map.Insert(next * 4, next));
        ++next;
        EXPECT_EQ(map.BucketCount(), step.buckets);
        EXPECT_EQ(map.Threshold(), step.threshold);
    }
    for (uint32_t i = 0; i < next; ++i) {
        auto it = map.Find(i * 4);
        ASSERT_FALSE(it.IsEnd()) << i;
        EXPECT_EQ(it.GetValue(), i);
    }
    EXPECT_EQ(map.Count(), next);
}

TEST(HashMap, InsertOfAPresentKeyKeepsTheOldValue) {
    StringHashMap<int> map(10);
    EXPECT_TRUE(map.Insert(WString(u"speed"), 1));
    EXPECT_FALSE(map.Insert(WString(u"speed"), 2));
    EXPECT_EQ(map.Count(), 1u);
    EXPECT_EQ(map.Find(WString(u"speed")).GetValue(), 1);
    // Keys compare exactly, with case.
    EXPECT_FALSE(map.Contains(WString(u"Speed")));
}

TEST(HashMap, IndexOperatorInsertsAZeroValueForAnAbsentKey) {
    StringHashMap<int> map(10);
    EXPECT_EQ(map[WString(u"hits")], 0);
    EXPECT_EQ(map.Count(), 1u);
    map[WString(u"hits")] += 5;
    EXPECT_EQ(map[WString(u"hits")], 5);
    EXPECT_EQ(map.Count(), 1u);
}

TEST(HashMap, EraseUnlinksFromTheMiddleOfAChain) {
    // Keys 4, 44 and 84 share bucket 1 of 10.
    IntMap map(10);
    for (uint32_t key : {4u, 44u, 84u}) map.Insert(key, key);
    EXPECT_TRUE(map.Erase(44));
    EXPECT_FALSE(map.Erase(44));
    EXPECT_EQ(map.Count(), 2u);
    EXPECT_EQ(IntKeys(map), (std::vector<uint32_t>{84, 4}));
}

TEST(HashMap, StringKeysHashByTimes131PlusUnit) {
    StringHashMap<int> map(100);
    EXPECT_EQ(map.BucketOf(WString(u"abc")), 54u);
    // Past 32 bits the hash wraps.
    EXPECT_EQ(map.BucketOf(WString(u"loading.pak")), 20u);
    EXPECT_EQ(map.BucketOf(WString(u"Creature_Fast_Flyer")), 97u);
}

// Buckets in index order, the newest key first within a bucket; growth visits
// the old buckets in order and puts each node at the head of its new bucket.
TEST(HashMap, IterationOrderFollowsBucketsAndGrowth) {
    StringHashMap<int> map(10);
    for (const char16_t* key : {u"config.pak", u"loading.pak", u"resources.pak", u"a", u"k", u"u"}) {
        map.Insert(WString(key), 0);
    }
    EXPECT_EQ(StringKeys(map),
              (std::vector<std::string>{"loading.pak", "resources.pak", "config.pak", "u", "k", "a"}));

    map.Insert(WString(u"extra.pak"), 0);
    EXPECT_EQ(map.BucketCount(), 10u);
    map.Insert(WString(u"b"), 0);
    EXPECT_EQ(map.BucketCount(), 14u);
    EXPECT_EQ(map.Threshold(), 9u);
    EXPECT_EQ(StringKeys(map), (std::vector<std::string>{"b", "config.pak", "u", "loading.pak", "k",
                                                         "extra.pak", "a", "resources.pak"}));
}

// A one-bucket map regrows to one bucket on every insertion, which turns its
// chain over each time.
TEST(HashMap, OneBucketMapReversesItsChainOnEachGrowth) {
    IntMap map(1);
    for (uint32_t key : {4u, 8u, 12u, 16u}) map.Insert(key, 0);
    EXPECT_EQ(map.BucketCount(), 1u);
    EXPECT_EQ(IntKeys(map), (std::vector<uint32_t>{16, 8, 4, 12}));
}

TEST(HashMap, ReserveMakesRoomWithoutGrowth) {
    PointerHashMap<SharedBuffer, uint32_t> map(1);
    map.Reserve(10);
    EXPECT_EQ(map.BucketCount(), 15u);
    EXPECT_EQ(map.Threshold(), 11u);
    for (uint32_t i = 0; i < 10; ++i) map.Insert(0x9E3779B9u * i, SharedBuffer());
    EXPECT_EQ(map.BucketCount(), 15u);
    // Reserving less than is there changes nothing.
    map.Reserve(3);
    EXPECT_EQ(map.BucketCount(), 15u);
    EXPECT_EQ(map.Threshold(), 11u);
}

// A count read from a damaged file must not wrap into a small table.
TEST(HashMap, ReserveBeyondAnyTableIsAnAllocationFailure) {
    IntMap map(1);
    map.Insert(4, 1);
    EXPECT_THROW(map.Reserve(0xFFFFFFFFu), std::bad_alloc);
    EXPECT_EQ(map.BucketCount(), 1u);
    EXPECT_EQ(map.Find(4).GetValue(), 1u);
}

TEST(HashMap, ClearThenInsertReusesPooledNodes) {
    StringHashMap<int> map(20);
    for (int i = 0; i < 40; ++i) map.Insert(WString(std::to_string(i).c_str()), i);
    uint32_t blocks = map.Pool().BlockCount();
    map.Clear();
    EXPECT_EQ(map.Count(), 0u);
    EXPECT_TRUE(map.Begin().IsEnd());
    for (int i = 0; i < 40; ++i) map.Insert(WString(std::to_string(i + 100).c_str()), i);
    EXPECT_EQ(map.Pool().BlockCount(), blocks);
}

// Pointer keys keep their full width: two pointers that differ only above
// bit 31 are different keys.
TEST(HashMap, PointerKeysArePointerWide) {
    if (sizeof(void*) < 8) GTEST_SKIP();
    PointerHashMap<int> map(10);
    auto* low = reinterpret_cast<const void*>(uintptr_t{0x1000});
    auto* high = reinterpret_cast<const void*>((uintptr_t{1} << 40) | 0x1000);
    map.Insert(low, 1);
    map.Insert(high, 2);
    EXPECT_EQ(map.Find(low).GetValue(), 1);
    EXPECT_EQ(map.Find(high).GetValue(), 2);
}

// Values with owners are destroyed with their nodes.
TEST(HashMap, OwnsItsKeysAndValues) {
    SharedBuffer buffer;
    buffer.Reset(new uint8_t[4], 4);
    {
        StringHashMap<SharedBuffer> map(10);
        map.Insert(WString(u"a long key on the heap"), buffer);
        map.Insert(WString(u"another long key"), buffer);
        EXPECT_EQ(buffer.count(), 3u);
        map.Erase(WString(u"another long key"));
        EXPECT_EQ(buffer.count(), 2u);
    }
    EXPECT_EQ(buffer.count(), 1u);
}

// A compound key with its own hasher, as a glyph cache keys a character and
// a colour: keys equal only when every field is.
struct CharColour {
    char16_t unit;
    uint8_t rgba[4];
    bool operator==(const CharColour& o) const {
        return unit == o.unit && rgba[0] == o.rgba[0] && rgba[1] == o.rgba[1] && rgba[2] == o.rgba[2] &&
               rgba[3] == o.rgba[3];
    }
};
struct ByUnit {
    uint32_t operator()(const CharColour& key) const { return key.unit; }
};

TEST(HashMap, TakesACompoundKeyWithItsOwnHasher) {
    HashMap<CharColour, SharedBuffer, ByUnit> map(127);
    const CharColour white{u'A', {255, 255, 255, 255}}, red{u'A', {255, 0, 0, 255}};
    EXPECT_EQ(map.BucketOf(white), 65u);
    EXPECT_TRUE(map.Insert(white, SharedBuffer()));
    EXPECT_TRUE(map.Insert(red, SharedBuffer()));
    EXPECT_FALSE(map.Insert(CharColour{u'A', {255, 0, 0, 255}}, SharedBuffer()));
    EXPECT_EQ(map.Count(), 2u);
    EXPECT_TRUE(map.Erase(white));
    EXPECT_TRUE(map.Contains(red));
}

}  // namespace
}  // namespace torvane

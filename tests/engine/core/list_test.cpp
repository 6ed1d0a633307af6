/*
 * Exercises a doubly linked list whose nodes come from a pool of blocks. Positions returned by one
 * call are passed to the next, so the tests check both the order of the items and that a position
 * stays usable while its neighbours change. Items copies a list into a vector for comparison, and
 * the count is checked beside it because the two could drift apart.
 */
#include "engine/core/list.h"

#include <vector>

#include <gtest/gtest.h>

namespace torvane {
namespace {

template <class T>
std::vector<T> Items(const List<T>& list) {
    std::vector<T> out;
    for (const T& value : list) out.push_back(value);
    return out;
}

TEST(List, InsertBeforeLinksInPlace) {
    List<int> list;
    EXPECT_TRUE(list.Begin() == list.End());
    list.InsertBefore(list.End(), 1);
    auto three = list.InsertBefore(list.End(), 3);
    list.InsertBefore(three, 2);
    list.InsertBefore(list.Begin(), 0);
    EXPECT_EQ(Items(list), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list.Count(), 4u);
    EXPECT_EQ(list.Back(), 3);
    // Backwards from the end reaches the front.
    auto p = list.End();
    --p;
    --p;
    EXPECT_EQ(*p, 2);
}

TEST(List, RemoveUnlinksEveryEqualValue) {
    const struct {
        std::vector<int> before;
        int value;
        uint32_t removed;
        std::vector<int> after;
    } cases[] = {
        {{7, 1, 7, 2, 7}, 7, 3, {1, 2}},
        {{}, 7, 0, {}},
        {{1, 2}, 7, 0, {1, 2}},
        {{7, 7}, 7, 2, {}},
    };
    for (const auto& c : cases) {
        List<int> list;
        for (int v : c.before) list.PushBack(v);
        EXPECT_EQ(list.Remove(c.value), c.removed);
        EXPECT_EQ(Items(list), c.after);
        EXPECT_EQ(list.Count(), c.after.size());
    }
}

TEST(List, RemoveOfAValueHeldByTheListItself) {
    List<int> list;
    for (int v : {5, 5, 6}) list.PushBack(v);
    // The argument comes from the first node to be removed. Remove must go on comparing with 5
    // after that node is gone, or the second 5 would stay behind.
    EXPECT_EQ(list.Remove(list.Front()), 2u);
    EXPECT_EQ(Items(list), (std::vector<int>{6}));
}

TEST(List, EraseDuringIterationContinuesFromTheFollowingNode) {
    List<int> list;
    for (int v = 0; v < 10; ++v) list.PushBack(v);
    for (auto p = list.Begin(); p != list.End();) {
        if (*p % 3 == 0) {
            // The erased position is dead, so the loop goes on from the one returned. Erasing 9,
            // the last item, has to return End, which stops the loop.
            p = list.Erase(p);
        } else {
            ++p;
        }
    }
    EXPECT_EQ(Items(list), (std::vector<int>{1, 2, 4, 5, 7, 8}));
    EXPECT_EQ(list.Count(), 6u);
}

TEST(List, ClearReturnsNodesToThePool) {
    List<int*> list;
    for (int i = 0; i < 40; ++i) list.PushBack(nullptr);
    EXPECT_EQ(list.Pool().BlockCount(), 2u);
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_TRUE(list.Begin() == list.End());
    // Forty nodes needed two blocks, so with equal blocks one holds fewer than 40 and two fewer
    // than 80. Without reuse, these 64 on top of the cleared 40 would need a third.
    for (int i = 0; i < 64; ++i) list.PushBack(nullptr);
    EXPECT_EQ(list.Pool().BlockCount(), 2u);
}

struct Record {
    int id;
    double weight[3];
    bool operator==(const Record& other) const { return id == other.id; }
};

TEST(List, HoldsRecordsLargerThanAPointer) {
    List<Record> list;
    for (int i = 0; i < 50; ++i) list.PushBack(Record{i, {i * 1.0, 0, 0}});
    int expected = 0;
    for (const Record& r : list) {
        EXPECT_EQ(r.id, expected);
        EXPECT_EQ(r.weight[0], expected * 1.0);
        ++expected;
    }
    EXPECT_EQ(expected, 50);
}

}  // namespace
}  // namespace torvane

#include "engine/core/block_pool.h"

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(BlockPool, NodeSizeIsRaisedToEightAndRoundedToFour) {
    const struct {
        uint32_t requested;
        uint32_t node_size;
    } cases[] = {{1, 8}, {5, 8}, {8, 8}, {9, 12}, {12, 12}, {13, 16}, {24, 24}};
    for (const auto& c : cases) {
        EXPECT_EQ(BlockPool(c.requested, 32).NodeSize(), c.node_size) << c.requested;
    }
}

// Every node of a block is handed out, each at its own node-size step, before
// a second block is taken.
TEST(BlockPool, HandsOutPerBlockNodesFromEachBlock) {
    for (uint32_t size : {5u, 12u, 24u}) {
        BlockPool pool(size, 32);
        std::vector<unsigned char*> nodes;
        for (int i = 0; i < 32; ++i) nodes.push_back(static_cast<unsigned char*>(pool.Alloc()));
        EXPECT_EQ(pool.BlockCount(), 1u);
        for (int i = 1; i < 32; ++i) EXPECT_EQ(nodes[i] - nodes[i - 1], pool.NodeSize()) << size;
        // Fill every node completely: neighbours and the free list must not care.
        for (auto* n : nodes) std::memset(n, 0xAB, pool.NodeSize());
        pool.Alloc();
        EXPECT_EQ(pool.BlockCount(), 2u);
    }
}

TEST(BlockPool, FreedNodesAreReusedNewestFirstBeforeANewBlock) {
    BlockPool pool(5, 32);
    std::vector<void*> nodes;
    for (int i = 0; i < 32; ++i) nodes.push_back(pool.Alloc());
    pool.Free(nodes[3]);
    pool.Free(nodes[17]);
    EXPECT_EQ(pool.Alloc(), nodes[17]);
    EXPECT_EQ(pool.Alloc(), nodes[3]);
    EXPECT_EQ(pool.BlockCount(), 1u);
}

// A freed node whose neighbours are later freed and reused keeps the rest of
// the block's unused area intact.
TEST(BlockPool, FreeInTheMiddleOfACarvedBlockKeepsTheRest) {
    BlockPool pool(8, 4);
    void* a = pool.Alloc();
    pool.Free(a);
    std::set<void*> seen;
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(seen.insert(pool.Alloc()).second);
    EXPECT_EQ(pool.BlockCount(), 1u);
    pool.Alloc();
    EXPECT_EQ(pool.BlockCount(), 2u);
}

TEST(BlockPool, ReleaseAllDropsEveryBlockAndStartsAgain) {
    BlockPool pool(16, 2);
    for (int i = 0; i < 5; ++i) pool.Alloc();
    EXPECT_EQ(pool.BlockCount(), 3u);
    pool.ReleaseAll();
    EXPECT_EQ(pool.BlockCount(), 0u);
    EXPECT_NE(pool.Alloc(), nullptr);
    EXPECT_EQ(pool.BlockCount(), 1u);
}

}  // namespace
}  // namespace torvane

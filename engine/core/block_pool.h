#pragma once

#include <cstddef>
#include <cstdint>

namespace torvane {

// Fixed-size node allocator: nodes are carved from heap blocks of `per block`
// nodes and freed nodes are reused before a new block is taken. Nodes go back
// to the heap only all at once (ReleaseAll or destruction).
class BlockPool {
public:
    BlockPool(uint32_t node_size, uint32_t per_block);
    ~BlockPool() { ReleaseAll(); }
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* Alloc();
    void Free(void* node);
    void ReleaseAll();

    uint32_t NodeSize() const { return node_size_; }
    uint32_t PerBlock() const { return per_block_; }
    // Number of blocks taken from the heap so far.
    uint32_t BlockCount() const;

    // Blocks start with a header (next block, block size) padded so that the
    // node area is aligned for any node type.
    static constexpr size_t HeaderSize = alignof(std::max_align_t);

private:
    struct BlockHeader {
        BlockHeader* next;
        uint32_t size;
    };
    static_assert(sizeof(BlockHeader) <= HeaderSize);

    BlockHeader* blocks_ = nullptr;
    uint32_t per_block_;
    uint32_t node_size_;
    unsigned char* free_ = nullptr;
};

}  // namespace torvane

#pragma once

#include <cstddef>

namespace torvane {

// The heap memory of one parsed document: blocks that are taken as the tree
// grows and given back only all at once, so a tree of any size costs a few
// allocations and no destructor walk.
class XmlBlocks {
public:
    XmlBlocks() = default;
    ~XmlBlocks() { Release(); }
    XmlBlocks(const XmlBlocks&) = delete;
    XmlBlocks& operator=(const XmlBlocks&) = delete;

    // A new block of at least `bytes` bytes, aligned for any object, valid
    // until Release. Block sizes grow with what was taken so far, so small
    // documents take little and large ones few blocks.
    std::byte* Take(size_t bytes, size_t& taken);
    void Release();

private:
    struct Block {
        Block* next;
    };
    // The block header keeps the memory after it aligned for any object.
    static constexpr size_t HeaderSize = alignof(std::max_align_t);
    static_assert(sizeof(Block) <= HeaderSize);

    Block* blocks_ = nullptr;
    size_t total_ = 0;
};

}  // namespace torvane

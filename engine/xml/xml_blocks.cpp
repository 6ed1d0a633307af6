#include "engine/xml/xml_blocks.h"

#include <algorithm>
#include <new>

namespace torvane {

namespace {

// Blocks stay below the size from which the C library maps fresh pages for
// each allocation, so repeated parses reuse warm memory.
constexpr size_t FirstBlock = 1024;
constexpr size_t LargestBlock = 64 * 1024;

}  // namespace

std::byte* XmlBlocks::Take(size_t bytes, size_t& taken) {
    taken = std::max(bytes, std::clamp(total_, FirstBlock, LargestBlock));
    auto* block = static_cast<Block*>(::operator new(HeaderSize + taken));
    block->next = blocks_;
    blocks_ = block;
    total_ += taken;
    return reinterpret_cast<std::byte*>(block) + HeaderSize;
}

void XmlBlocks::Release() {
    while (blocks_ != nullptr) {
        Block* next = blocks_->next;
        ::operator delete(blocks_);
        blocks_ = next;
    }
    total_ = 0;
}

}  // namespace torvane

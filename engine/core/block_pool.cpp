#include "engine/core/block_pool.h"

#include <cstring>
#include <new>

namespace torvane {

// A free chunk begins with the address of the next chunk. A chunk longer than
// one node (only the unused rest of a block) marks that address with the low
// bit and keeps its size in bytes right after it; a chunk of one node needs
// no size, so nodes as small as 8 bytes can be free chunks on 64-bit builds.
// Chunks are read and written with memcpy because nodes of sizes that are not
// a multiple of 8 leave chunk addresses aligned to 4 only.
namespace {

constexpr uintptr_t LongChunk = 1;

uintptr_t LoadWord(const unsigned char* chunk) {
    uintptr_t word;
    std::memcpy(&word, chunk, sizeof(word));
    return word;
}

void StoreChunk(unsigned char* chunk, unsigned char* next, uint32_t size, uint32_t node_size) {
    uintptr_t word = reinterpret_cast<uintptr_t>(next);
    if (size > node_size) {
        word |= LongChunk;
        std::memcpy(chunk + sizeof(word), &size, sizeof(size));
    }
    std::memcpy(chunk, &word, sizeof(word));
}

}  // namespace

BlockPool::BlockPool(uint32_t node_size, uint32_t per_block) : per_block_(per_block == 0 ? 1 : per_block) {
    if (node_size < 8) node_size = 8;
    node_size_ = (node_size + 3) & ~3u;
}

void* BlockPool::Alloc() {
    if (free_ == nullptr) {
        size_t area = size_t{per_block_} * node_size_;
        if (area > 0xFFFFFFFFu - HeaderSize) throw std::bad_alloc();
        auto* block = static_cast<BlockHeader*>(::operator new(HeaderSize + area));
        block->next = blocks_;
        block->size = static_cast<uint32_t>(HeaderSize + area);
        blocks_ = block;
        free_ = reinterpret_cast<unsigned char*>(block) + HeaderSize;
        StoreChunk(free_, nullptr, static_cast<uint32_t>(area), node_size_);
    }
    unsigned char* node = free_;
    uintptr_t word = LoadWord(node);
    auto* next = reinterpret_cast<unsigned char*>(word & ~LongChunk);
    uint32_t size = node_size_;
    if (word & LongChunk) std::memcpy(&size, node + sizeof(word), sizeof(size));
    if (size <= node_size_) {
        free_ = next;
    } else {
        free_ = node + node_size_;
        StoreChunk(free_, next, size - node_size_, node_size_);
    }
    return node;
}

void BlockPool::Free(void* node) {
    auto* chunk = static_cast<unsigned char*>(node);
    StoreChunk(chunk, free_, node_size_, node_size_);
    free_ = chunk;
}

void BlockPool::ReleaseAll() {
    while (blocks_ != nullptr) {
        BlockHeader* next = blocks_->next;
        ::operator delete(blocks_);
        blocks_ = next;
    }
    free_ = nullptr;
}

uint32_t BlockPool::BlockCount() const {
    uint32_t n = 0;
    for (const BlockHeader* b = blocks_; b != nullptr; b = b->next) ++n;
    return n;
}

}  // namespace torvane

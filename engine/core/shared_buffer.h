#pragma once

#include <cstdint>
#include <memory>

namespace torvane {

// A reference-counted block of heap bytes; every holder of the block shares
// one count word, and the last one frees bytes and count together.
class SharedBuffer {
public:
    SharedBuffer() = default;
    SharedBuffer(const SharedBuffer& other) { Assign(other); }
    SharedBuffer(SharedBuffer&& other) noexcept;
    SharedBuffer& operator=(const SharedBuffer& other) {
        Assign(other);
        return *this;
    }
    SharedBuffer& operator=(SharedBuffer&& other) noexcept;
    ~SharedBuffer() { Release(); }

    // Takes ownership of a block allocated with new uint8_t[]; nothing happens
    // when it is the block already held.
    void Reset(uint8_t* data, uint32_t size);
    void Reset(std::unique_ptr<uint8_t[]> data, uint32_t size) { Reset(data.release(), size); }
    void Assign(const SharedBuffer& other);
    void Release();

    uint8_t* data() const { return data_; }
    uint32_t size() const { return size_; }
    bool empty() const { return data_ == nullptr; }
    // Number of holders of the block; 0 when empty.
    uint32_t count() const { return count_ ? *count_ : 0; }

private:
    uint8_t* data_ = nullptr;
    uint32_t size_ = 0;
    uint32_t* count_ = nullptr;
};

}  // namespace torvane

/*
 * Shares one heap block among several holders through a separately allocated count. Reset starts a
 * count at 1, Assign joins another holder's block and raises its count, and moves hand over the
 * pointers with the count unchanged. Every way of letting go runs through Release.
 */
#include "engine/core/shared_buffer.h"

#include <utility>

namespace torvane {

SharedBuffer::SharedBuffer(SharedBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      count_(std::exchange(other.count_, nullptr)) {}

SharedBuffer& SharedBuffer::operator=(SharedBuffer&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        count_ = std::exchange(other.count_, nullptr);
    }
    return *this;
}

void SharedBuffer::Reset(uint8_t* data, uint32_t size) {
    if (data == data_) return;
    // The block is owned from here on, so a failing count allocation frees it
    // rather than leaving it to no one.
    std::unique_ptr<uint8_t[]> block(data);
    std::unique_ptr<uint32_t> count(block ? new uint32_t(1) : nullptr);
    // The new count already exists here, so an allocation that throws leaves the current block
    // held. A null block ends as an empty buffer.
    Release();
    if (block) {
        data_ = block.release();
        size_ = size;
        count_ = count.release();
    }
}

void SharedBuffer::Assign(const SharedBuffer& other) {
    // Releasing first could free the very block about to be shared.
    if (other.data_ == data_) return;
    Release();
    data_ = other.data_;
    size_ = other.size_;
    count_ = other.count_;
    if (count_) ++*count_;
}

void SharedBuffer::Release() {
    if (count_ && --*count_ == 0) {
        delete[] data_;
        delete count_;
    }
    data_ = nullptr;
    size_ = 0;
    count_ = nullptr;
}

}  // namespace torvane

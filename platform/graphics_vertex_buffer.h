#pragma once

#include <cstdint>
#include <memory>

#include "platform/result_codes.h"

namespace platform::gfx {

class Device;

// A block of vertex records in memory, read by the device's draw calls.
class VertexBuffer {
public:
    ~VertexBuffer();
    VertexBuffer(const VertexBuffer&) = delete;
    VertexBuffer& operator=(const VertexBuffer&) = delete;

    // size 0 locks from offset to the end.
    Result Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags);
    Result Unlock();

    uint32_t length() const { return length_; }
    const uint8_t* bytes() const { return bytes_.get(); }

private:
    friend class Device;
    VertexBuffer(Device* device, uint32_t length, std::unique_ptr<uint8_t[]> bytes)
        : device_(device), length_(length), bytes_(std::move(bytes)) {}

    Device* device_;  // null once the device is gone
    uint32_t length_;
    std::unique_ptr<uint8_t[]> bytes_;
    bool locked_ = false;
};

}  // namespace platform::gfx

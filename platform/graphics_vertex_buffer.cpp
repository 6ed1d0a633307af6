/*
 * Lends out the buffer's bytes under one lock at a time, and unhooks the buffer from its device on
 * destruction.
 */
#include "platform/graphics_vertex_buffer.h"

#include "platform/graphics_device.h"
#include "platform/graphics_test_hooks.h"

namespace platform::gfx {

VertexBuffer::~VertexBuffer() {
    if (!device_) return;
    device_->vertexBuffers_.erase(this);
    if (device_->stream_ == this) device_->stream_ = nullptr;
}

Result VertexBuffer::Lock(uint32_t offset, uint32_t size, void** data, uint32_t /*flags*/) {
    if (!data || locked_) return kErrorInvalidCall;
    if (Result r = TestHooks::Get().FailureOf(Call::LockVertexBuffer)) return r;
    // Subtracting avoids the wrap that offset + size could suffer: with length_ 96 and offset 64,
    // size may be at most 32.
    if (offset > length_ || size > length_ - offset) return kErrorInvalidCall;
    *data = bytes_.get() + offset;
    locked_ = true;
    return kOk;
}

Result VertexBuffer::Unlock() {
    if (!locked_) return kErrorInvalidCall;
    locked_ = false;
    return kOk;
}

}  // namespace platform::gfx

/*
 * Serves the caller's memory as one window; null data reads as empty whatever the size.
 */
#include "engine/xml/memory_stream.h"

namespace torvane {

MemoryStream::MemoryStream(const uint8_t* data, uint32_t size) {
    begin_ = data;
    cursor_ = data;
    end_ = data == nullptr ? data : data + size;
}

bool MemoryStream::Refill() {
    state_ = EndOfInput;
    return false;
}

}  // namespace torvane

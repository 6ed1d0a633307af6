/*
 * Handles reads and skips that cross the window's end, looping because a successful refill may
 * still leave the window empty, until the state leaves Good.
 */
#include "engine/xml/byte_stream.h"

namespace torvane {

int ByteStream::ReadByteSlow() {
    while (state_ == Good) {
        if (cursor_ != end_) return *cursor_++;
        if (!Refill()) break;
    }
    return -1;
}

uint32_t ByteStream::Skip(uint32_t n) {
    while (n > 0 && state_ == Good) {
        if (cursor_ == end_ && !Refill()) break;
        uint32_t available = static_cast<uint32_t>(end_ - cursor_);
        uint32_t step = n < available ? n : available;
        cursor_ += step;
        n -= step;
    }
    return n;
}

}  // namespace torvane

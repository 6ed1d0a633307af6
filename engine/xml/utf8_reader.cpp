#include "engine/xml/utf8_reader.h"

namespace torvane {

// Continuation bytes are not tested and overlong forms are accepted; four-byte
// and stray continuation lead bytes fail.
Utf8Reader& Utf8Reader::DecodeSequence(int lead, char16_t& unit) {
    int second = stream_->ReadByte();
    state_ = stream_->State();
    if (state_ != ByteStream::Good) return *this;
    if ((lead & 0xE0) == 0xC0) {
        unit = static_cast<char16_t>(((lead & 0x1F) << 6) | (second & 0x3F));
        return *this;
    }
    if ((lead & 0xF0) == 0xE0) {
        int third = stream_->ReadByte();
        state_ = stream_->State();
        if (state_ != ByteStream::Good) return *this;
        unit = static_cast<char16_t>(((lead & 0x0F) << 12) | ((second & 0x3F) << 6) | (third & 0x3F));
        return *this;
    }
    state_ = ByteStream::InvalidUtf8;
    return *this;
}

}  // namespace torvane

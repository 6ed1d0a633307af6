#pragma once

#include <cstdint>
#include <memory>

#include "engine/xml/byte_stream.h"

namespace torvane {

// Decodes UTF-8 (sequences of up to three bytes) into UTF-16 code units, one
// at a time, with one unit of look-ahead. Its state follows the stream's
// after every byte read and is ByteStream::InvalidUtf8 when a lead byte is not
// one it can decode; once not good it reads nothing more.
class Utf8Reader {
public:
    // Reads `stream` without owning it.
    explicit Utf8Reader(ByteStream& stream) : stream_(&stream) {}
    // Reads a stream it owns.
    explicit Utf8Reader(std::unique_ptr<ByteStream> stream)
        : stream_(stream.get()), owned_stream_(std::move(stream)) {}
    virtual ~Utf8Reader() = default;
    Utf8Reader(const Utf8Reader&) = delete;
    Utf8Reader& operator=(const Utf8Reader&) = delete;

    // The pending unit when there is one (clearing it), else the next one.
    Utf8Reader& ReadChar(char16_t& unit) {
        if (pending_ != 0) {
            unit = pending_;
            pending_ = 0;
            return *this;
        }
        return Decode(unit);
    }

    // The pending unit, or the next one, which becomes pending. A 0 unit
    // cannot be pending: it is dropped once peeked.
    Utf8Reader& PeekChar(char16_t& unit) {
        if (pending_ != 0) {
            unit = pending_;
            return *this;
        }
        Decode(unit);
        if (state_ == ByteStream::Good) pending_ = unit;
        return *this;
    }

    // The bytes that follow in the stream's window, for a caller that takes a
    // run of ASCII bytes at once: a byte below 0x80 is its own unit, so
    // SkipAscii(n) over n such bytes reads the same units as n ReadChar calls.
    // Empty while a unit is pending or the reader is not good.
    const uint8_t* AsciiBegin() const { return pending_ == 0 && IsGood() ? stream_->Cursor() : nullptr; }
    const uint8_t* AsciiEnd() const { return pending_ == 0 && IsGood() ? stream_->End() : nullptr; }
    void SkipAscii(uint32_t n) { stream_->Advance(n); }

    uint32_t State() const { return state_; }
    bool IsGood() const { return state_ == ByteStream::Good; }
    explicit operator bool() const { return IsGood(); }

private:
    Utf8Reader& Decode(char16_t& unit) {
        if (state_ != ByteStream::Good) return *this;
        int lead = stream_->ReadByte();
        // A byte read means the stream is still good, like the reader.
        if (lead < 0) {
            state_ = stream_->State();
            return *this;
        }
        if (lead < 0x80) {
            unit = static_cast<char16_t>(lead);
            return *this;
        }
        return DecodeSequence(lead, unit);
    }
    Utf8Reader& DecodeSequence(int lead, char16_t& unit);

    uint32_t state_ = ByteStream::Good;
    ByteStream* stream_;
    std::unique_ptr<ByteStream> owned_stream_;
    char16_t pending_ = 0;
};

}  // namespace torvane

#pragma once

#include <cstdint>

namespace torvane {

// A source of bytes read through a window [begin, end) with a cursor; a
// derived stream refills the window when the cursor reaches its end.
class ByteStream {
public:
    // State bits; only Good reads.
    static constexpr uint32_t Good = 1;
    static constexpr uint32_t EndOfInput = 2;
    static constexpr uint32_t InvalidUtf8 = 4;

    virtual ~ByteStream() = default;

    // Advances the cursor by up to n bytes, refilling at the end of the
    // window; returns how many bytes remained unskipped.
    virtual uint32_t Skip(uint32_t n);
    // Makes more bytes available; false (state EndOfInput) when none come.
    virtual bool Refill() = 0;

    // The byte under the cursor, or -1 at the end of input or once the
    // stream is no longer good.
    int ReadByte() {
        if (state_ == Good && cursor_ != end_) return *cursor_++;
        return ReadByteSlow();
    }

    uint32_t State() const { return state_; }

    // The bytes of the window not yet read, for readers that take a run of
    // bytes at once; Advance(n) then reads n of them (n at most what is left).
    const uint8_t* Cursor() const { return cursor_; }
    const uint8_t* End() const { return end_; }
    void Advance(uint32_t n) { cursor_ += n; }

protected:
    ByteStream() = default;
    ByteStream(const ByteStream&) = delete;
    ByteStream& operator=(const ByteStream&) = delete;

    uint32_t state_ = Good;
    const uint8_t* begin_ = nullptr;
    const uint8_t* cursor_ = nullptr;
    const uint8_t* end_ = nullptr;

private:
    int ReadByteSlow();
};

}  // namespace torvane

#pragma once

#include <cstdint>

// The fixed records of a ".pak" file, all little-endian 32-bit words: the
// 16-byte header at offset 0 and the 20-byte directory records after it.
namespace torvane {

inline constexpr uint32_t kPakMagic = 0xF1C22EA4;
inline constexpr uint32_t kPakHeaderSize = 16;
inline constexpr uint32_t kPakRecordSize = 20;
inline constexpr uint32_t kPakCompressedFlag = 1;

struct PakHeader {
    uint32_t magic = kPakMagic;
    uint32_t count = 0;
    uint32_t directory_size = 0;
    uint32_t flags = 0;

    static PakHeader Decode(const uint8_t* bytes);
    void Encode(uint8_t* bytes) const;
    bool compressed() const { return (flags & kPakCompressedFlag) != 0; }
};

struct PakRecord {
    uint32_t name_length = 0;
    uint32_t data_offset = 0;
    uint32_t stored_size = 0;
    uint32_t unpacked_size = 0;
    uint32_t reserved = 0;

    static PakRecord Decode(const uint8_t* bytes);
    void Encode(uint8_t* bytes) const;
};

// The most bytes that `stored` bytes of a deflate stream can inflate to: one
// 258-byte match per two bits, plus what the inflater may still hold from the
// piece before (a partly copied match and a few buffered input bytes).
uint64_t MaxInflatedSize(uint32_t stored);

}  // namespace torvane

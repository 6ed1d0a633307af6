/*
 * Converts archive headers and records to and from bytes, one word at a time through Get and Put,
 * and bounds how far stored bytes can inflate.
 */
#include "engine/files/pak_format.h"

namespace torvane {
namespace {

// Assembled byte by byte, so the host's byte order and alignment do not matter: A4 2E C2 F1 gives
// 0xF1C22EA4.
uint32_t Get(const uint8_t* bytes, int index) {
    const uint8_t* p = bytes + 4 * index;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void Put(uint8_t* bytes, int index, uint32_t value) {
    uint8_t* p = bytes + 4 * index;
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

PakHeader PakHeader::Decode(const uint8_t* bytes) {
    return {Get(bytes, 0), Get(bytes, 1), Get(bytes, 2), Get(bytes, 3)};
}

void PakHeader::Encode(uint8_t* bytes) const {
    Put(bytes, 0, magic);
    Put(bytes, 1, count);
    Put(bytes, 2, directory_size);
    Put(bytes, 3, flags);
}

PakRecord PakRecord::Decode(const uint8_t* bytes) {
    return {Get(bytes, 0), Get(bytes, 1), Get(bytes, 2), Get(bytes, 3), Get(bytes, 4)};
}

void PakRecord::Encode(uint8_t* bytes) const {
    Put(bytes, 0, name_length);
    Put(bytes, 1, data_offset);
    Put(bytes, 2, stored_size);
    Put(bytes, 3, unpacked_size);
    Put(bytes, 4, reserved);
}

// Worked out in 64 bits, as the product can pass 32: 100 stored bytes allow (100 + 16) * 1032 =
// 119712.
uint64_t MaxInflatedSize(uint32_t stored) {
    constexpr uint64_t kBytesPerInputByte = 4 * 258;
    constexpr uint64_t kCarriedInput = 16;
    return (uint64_t(stored) + kCarriedInput) * kBytesPerInputByte;
}

}  // namespace torvane

/*
 * Puts test bytes into SharedBuffer objects and writes numbers into fixed-size little-endian
 * records. The vector and file versions end in the string view one, which makes the copy the
 * buffer takes over.
 */
#include "tests/support/byte_buffers.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace torvane::test {

SharedBuffer BufferOf(std::string_view bytes) {
    SharedBuffer buffer;
    // Empty input returns a default buffer with no allocation.
    if (bytes.empty()) return buffer;
    auto data = std::make_unique<uint8_t[]>(bytes.size());
    std::memcpy(data.get(), bytes.data(), bytes.size());
    buffer.Reset(std::move(data), static_cast<uint32_t>(bytes.size()));
    return buffer;
}

SharedBuffer BufferOf(const std::vector<uint8_t>& bytes) {
    return BufferOf(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

SharedBuffer BufferOfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return SharedBuffer();
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return BufferOf(bytes);
}

RecordBuilder& RecordBuilder::U32(size_t offset, uint32_t value) {
    // Records never grow: at() throws when a field passes the end. 0x01020304 is stored as 04 03
    // 02 01.
    for (int i = 0; i < 4; ++i) bytes_.at(offset + i) = static_cast<uint8_t>(value >> (8 * i));
    return *this;
}

RecordBuilder& RecordBuilder::F32(size_t offset, float value) {
    uint32_t bits;
    // Copies the bit pattern, not the numeric value: 1.0f becomes 0x3F800000.
    std::memcpy(&bits, &value, sizeof bits);
    return U32(offset, bits);
}

}  // namespace torvane::test

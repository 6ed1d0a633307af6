#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/shared_buffer.h"

namespace torvane::test {

// Bytes as the engine receives a file: in a SharedBuffer of their own.
SharedBuffer BufferOf(std::string_view bytes);
SharedBuffer BufferOf(const std::vector<uint8_t>& bytes);
// A whole file, or an empty buffer when it cannot be read.
SharedBuffer BufferOfFile(const std::string& path);

// A little-endian binary record built field by field.
class RecordBuilder {
public:
    explicit RecordBuilder(size_t size) : bytes_(size, 0) {}
    RecordBuilder& U32(size_t offset, uint32_t value);
    RecordBuilder& I32(size_t offset, int32_t value) { return U32(offset, static_cast<uint32_t>(value)); }
    RecordBuilder& F32(size_t offset, float value);
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    SharedBuffer Buffer() const { return BufferOf(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace torvane::test

#pragma once

#include <cstdint>

#include "engine/xml/byte_stream.h"

namespace torvane {

// A byte stream over bytes in memory that it does not own; nothing refills it.
class MemoryStream : public ByteStream {
public:
    MemoryStream(const uint8_t* data, uint32_t size);

    bool Refill() override;
};

}  // namespace torvane

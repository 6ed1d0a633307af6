#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/files/pak_format.h"
#include "tools/pak/pak_writer.h"

namespace torvane::testing {

using PakEntries = std::vector<std::pair<std::string, std::string>>;

inline std::vector<uint8_t> BuildPak(const PakEntries& entries, bool compress) {
    vendrask::pak::PakWriter writer;
    for (const auto& [name, contents] : entries) writer.Add(name, contents);
    std::vector<uint8_t> archive;
    std::string error;
    EXPECT_TRUE(writer.Build(compress, &archive, &error)) << error;
    return archive;
}

inline void PutWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

inline uint32_t GetWord(const std::vector<uint8_t>& bytes, size_t offset) {
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 | uint32_t(bytes[offset + 2]) << 16 |
           uint32_t(bytes[offset + 3]) << 24;
}

// Offsets of the header's words and of record i's words.
inline constexpr size_t kCountAt = 4, kDirectorySizeAt = 8, kFlagsAt = 12;
inline size_t RecordAt(size_t index, size_t word) {
    return kPakHeaderSize + index * kPakRecordSize + 4 * word;
}
inline constexpr size_t kNameLength = 0, kDataOffset = 1, kStoredSize = 2, kUnpackedSize = 3;

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Bytes that compress well and refer back into earlier entries, or none of it.
inline std::string Binary(size_t size, uint32_t seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes[i] = static_cast<char>(seed >> 24);
    }
    return bytes;
}

// A whole archive damaged as a disk or a copy damages one: cut short (which
// loses the end of the last entry), with one bit flipped in the magic (so
// that no reading can take it), or with a clear bit of the first name's
// length set (so that the names run into the data).
enum class PakDamage { kCutShort, kBitFlipped, kNameLengthFlipped };
inline constexpr PakDamage kPakDamages[] = {PakDamage::kCutShort, PakDamage::kBitFlipped,
                                            PakDamage::kNameLengthFlipped};
inline const char* DamageName(PakDamage damage) {
    switch (damage) {
        case PakDamage::kCutShort:
            return "cut short";
        case PakDamage::kBitFlipped:
            return "bit flipped";
        case PakDamage::kNameLengthFlipped:
            return "name length's bit flipped";
    }
    return "";
}
inline void WriteDamagedPak(const std::string& path, const PakEntries& entries, PakDamage damage) {
    std::vector<uint8_t> archive = BuildPak(entries, true);
    if (damage == PakDamage::kCutShort) {
        archive.resize(archive.size() / 2);
    } else if (damage == PakDamage::kBitFlipped) {
        archive[0] ^= 0x10;
    } else {
        uint8_t& length = archive[RecordAt(0, kNameLength)];
        length |= static_cast<uint8_t>(~length & (length + 1));
    }
    WriteBytes(path, archive);
}

}  // namespace torvane::testing

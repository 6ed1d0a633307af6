#include "engine/xml/hash_name.h"

#include <array>

namespace torvane {

namespace {

constexpr uint32_t RowCount = 5;

// The 1280-word table, five rows of 256, from the seed 0x00100001; each word
// takes two steps of the generator, high half first.
constexpr std::array<uint32_t, RowCount * 256> MakeTable() {
    std::array<uint32_t, RowCount * 256> table{};
    uint32_t seed = 0x00100001;
    for (uint32_t i = 0; i < 256; ++i) {
        for (uint32_t row = 0; row < RowCount; ++row) {
            seed = (seed * 125 + 3) % 0x2AAAAB;
            uint32_t high = (seed & 0xFFFF) << 16;
            seed = (seed * 125 + 3) % 0x2AAAAB;
            table[row * 256 + i] = high | (seed & 0xFFFF);
        }
    }
    return table;
}

constexpr std::array<uint32_t, RowCount* 256> Table = MakeTable();

}  // namespace

// A row past the table wraps round, so no row reads outside it.
NameHasher::NameHasher(uint32_t row) : row_(Table.data() + (row % RowCount) * 256) {}

uint32_t HashName(const char16_t* units, uint32_t count, uint32_t row) {
    NameHasher hasher(row);
    for (uint32_t i = 0; i < count; ++i) hasher.Add(units[i]);
    return hasher.Result();
}

uint32_t HashName(const WString& name, uint32_t row) {
    return HashName(name.data(), name.size(), row);
}

}  // namespace torvane

/*
 * Checks how UTF-8 bytes become 16-bit units and in which state reading stops, then how the memory
 * stream underneath skips and ends. Each reader test lays a Utf8Reader over a MemoryStream; the
 * result of a read tells whether a unit arrived, and the state tells why none did.
 */
#include "engine/xml/utf8_reader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/xml/memory_stream.h"

namespace torvane {
namespace {

struct Decoded {
    std::u16string units;
    uint32_t state;
};

// Collects units until the first failed read, then takes the state that read left. Running out
// inside a sequence ends as EndOfInput, just like a clean end, so only the units tell the two
// apart.
Decoded DecodeAll(const std::string& bytes) {
    MemoryStream stream(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    Utf8Reader reader(stream);
    Decoded out;
    char16_t unit;
    while (reader.ReadChar(unit).IsGood()) out.units.push_back(unit);
    out.state = reader.State();
    return out;
}

// The payload bits are joined without further checks: C1 81 gives 1 * 64 + 1 = 0x41, "A", and C3
// 29 gives 3 * 64 + 0x29 = 0xE9.
TEST(Utf8Reader, DecodesOneToThreeByteSequences) {
    const struct {
        std::string bytes;
        std::u16string units;
        uint32_t state;
    } cases[] = {
        {"Az", u"Az", ByteStream::EndOfInput},
        {"\xC3\xA9", u"\u00e9", ByteStream::EndOfInput},
        {"\xE2\x82\xAC", u"\u20ac", ByteStream::EndOfInput},
        // Overlong forms and untested continuation bits are accepted.
        {"\xC1\x81", u"A", ByteStream::EndOfInput},
        {"\xC3\x29", u"\u00e9", ByteStream::EndOfInput},
        // Four-byte sequences and stray continuation bytes are invalid.
        {"a\xF0\x9F\x98\x80", u"a", ByteStream::InvalidUtf8},
        {"\x80\x80", u"", ByteStream::InvalidUtf8},
        // A sequence cut off by the end of input.
        {"a\xE2\x82", u"a", ByteStream::EndOfInput},
        {"\xC3", u"", ByteStream::EndOfInput},
    };
    for (const auto& c : cases) {
        Decoded d = DecodeAll(c.bytes);
        EXPECT_EQ(d.units, c.units) << c.bytes;
        EXPECT_EQ(d.state, c.state) << c.bytes;
    }
}

// Peeking twice gives the same unit, and the read after it takes that unit instead of decoding
// another.
TEST(Utf8Reader, PeekKeepsTheUnitPendingForTheNextRead) {
    std::string bytes = "x\xE2\x82\xAC";
    MemoryStream stream(reinterpret_cast<const uint8_t*>(bytes.data()), 4);
    Utf8Reader reader(stream);
    char16_t unit = 0;
    EXPECT_TRUE(reader.PeekChar(unit).IsGood());
    EXPECT_EQ(unit, u'x');
    EXPECT_TRUE(reader.PeekChar(unit).IsGood());
    EXPECT_EQ(unit, u'x');
    EXPECT_TRUE(reader.ReadChar(unit).IsGood());
    EXPECT_EQ(unit, u'x');
    EXPECT_TRUE(reader.ReadChar(unit).IsGood());
    EXPECT_EQ(unit, 0x20AC);
    EXPECT_FALSE(reader.ReadChar(unit).IsGood());
}

// A peeked 0 does not stay pending, unlike other units, so the next read goes on to "b".
TEST(Utf8Reader, APeekedZeroUnitIsDropped) {
    const char bytes[] = {'a', 0, 'b'};
    MemoryStream stream(reinterpret_cast<const uint8_t*>(bytes), 3);
    Utf8Reader reader(stream);
    char16_t unit;
    reader.ReadChar(unit);
    EXPECT_TRUE(reader.PeekChar(unit).IsGood());
    EXPECT_EQ(unit, 0);
    EXPECT_TRUE(reader.ReadChar(unit).IsGood());
    EXPECT_EQ(unit, u'b');
}

// Once a read has failed nothing more is read.
TEST(Utf8Reader, StaysFailedAfterInvalidInput) {
    // Written as two literals because a, b and c would otherwise be read as more digits of the hex
    // escape.
    std::string bytes =
        "\xFF"
        "abc";
    MemoryStream stream(reinterpret_cast<const uint8_t*>(bytes.data()), 4);
    Utf8Reader reader(stream);
    char16_t unit;
    EXPECT_EQ(reader.ReadChar(unit).State(), ByteStream::InvalidUtf8);
    EXPECT_EQ(reader.ReadChar(unit).State(), ByteStream::InvalidUtf8);
}

// After skipping 2 and reading 1 of the 5 bytes, 2 remain, so skipping 10 leaves 8 undone and ends
// the input.
TEST(MemoryStream, SkipReportsWhatRemainedUnskipped) {
    const uint8_t bytes[] = {1, 2, 3, 4, 5};
    MemoryStream stream(bytes, 5);
    EXPECT_EQ(stream.Skip(2), 0u);
    EXPECT_EQ(stream.ReadByte(), 3);
    EXPECT_EQ(stream.Skip(10), 8u);
    EXPECT_EQ(stream.State(), ByteStream::EndOfInput);
    EXPECT_EQ(stream.ReadByte(), -1);
}

TEST(MemoryStream, EmptyStreamEndsAtOnce) {
    MemoryStream stream(nullptr, 0);
    EXPECT_EQ(stream.ReadByte(), -1);
    EXPECT_EQ(stream.State(), ByteStream::EndOfInput);
}

}  // namespace
}  // namespace torvane

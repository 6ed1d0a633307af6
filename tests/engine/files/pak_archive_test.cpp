/*
 * Checks PakArchive against archives built in memory: the tests lay out bytes, write them to a
 * temporary file and load it through the fixture. Good archives must give back their contents,
 * plain and compressed alike; damaged ones must make Load return false. The damage is done by
 * overwriting 32-bit words of the header or of an entry's record, found through the offsets of the
 * pak fixture. A compressed archive holds one stream running through its entries, which is why
 * several cases look at what one entry does to the next.
 */
#include "engine/files/pak_archive.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/files/pak_fixture.h"
#include "tests/engine/files/temp_folder.h"
#include "tools/pak/pak_writer.h"

namespace torvane {
namespace {

using testing::Binary;
using testing::BuildPak;
using testing::GetWord;
using testing::PakEntries;
using testing::PutWord;
using testing::RecordAt;

// Takes the length from the buffer, so zero bytes inside an entry are compared too.
std::string Contents(const SharedBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.data()), buffer.size());
}

// The name passes through c_str(), so it would end at its first zero character.
WString Name(const std::string& name) {
    return WString(name.c_str());
}

// The leading :: is needed: inside torvane, plain testing:: names the project's own test helpers,
// not GoogleTest.
class PakArchiveTest : public ::testing::Test {
protected:
    // Loads the given archive bytes from a file of the test's folder.
    std::unique_ptr<PakArchive> Load(const std::vector<uint8_t>& bytes, bool* loaded) {
        // The path is the same on every call, so a test that loads several archives reuses one
        // file name.
        std::string path = folder_.Path("archive.pak");
        testing::WriteBytes(path, bytes);
        auto archive = std::make_unique<PakArchive>(Name(path));
        *loaded = archive->Load();
        // The archive is returned even when loading failed, so that a test can look at which
        // entries it kept.
        return archive;
    }

    // GoogleTest builds a new fixture for each test, so tests do not share this folder object.
    testing::TempFolder folder_;
};

TEST_F(PakArchiveTest, PlainAndCompressedArchivesRoundTrip) {
    std::string all_bytes;
    // Covers all 256 byte values, including zero, which must not end an entry early.
    for (int i = 0; i < 256; ++i) all_bytes += static_cast<char>(i);
    std::string text;
    // The lines repeat every 17, which gives 22232 bytes that compress very well.
    for (int i = 0; i < 3000; ++i) text += "line " + std::to_string(i % 17) + "\n";
    const PakEntries entries = {
        {"config/constants.xml", "<Constants Width=\"800\"/>"},
        {"empty", ""},
        {"level/binary", all_bytes + Binary(20000, 7)},  // stored larger than the 4096-byte scratch
        {"level/text", text},
        {"level/text_again", text},  // compresses to references back into the entry before
        {"empty_too", ""},
        {"z_last", "end"},
    };
    for (bool compress : {false, true}) {
        bool loaded = false;
        auto archive = Load(BuildPak(entries, compress), &loaded);
        ASSERT_TRUE(loaded) << compress;
        for (const auto& [name, contents] : entries) {
            EXPECT_TRUE(archive->Exists(Name(name))) << name;
            SharedBuffer read = archive->Read(Name(name));
            // Here empty() does not mean size 0: the entries without contents must still hold a
            // block, which tells them from a missing name, whose Read gives an empty holder.
            EXPECT_FALSE(read.empty()) << name;
            EXPECT_EQ(Contents(read), contents) << name << (compress ? " compressed" : " plain");
        }
    }
}

TEST_F(PakArchiveTest, FirstOfTwoEqualKeysWins) {
    for (bool compress : {false, true}) {
        bool loaded = false;
        auto archive =
            Load(BuildPak({{"Menu/Button", "first"}, {"menu/button", "second"}, {"other", "x"}}, compress),
                 &loaded);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(Contents(archive->Read(Name("Menu/Button"))), "first");
        // The second entry cannot be reached even by its exact spelling, since keys that differ
        // only in case are equal.
        EXPECT_EQ(Contents(archive->Read(Name("menu/button"))), "first");
        EXPECT_EQ(Contents(archive->Read(Name("other"))), "x");  // the stream went on past the dropped entry
    }
}

TEST_F(PakArchiveTest, LookupsIgnoreCaseButNotSeparators) {
    bool loaded = false;
    auto archive = Load(BuildPak({{"menu/animation/button_highlight", "anim"}}, true), &loaded);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(archive->Exists(Name("MENU/ANIMATION/BUTTON_HIGHLIGHT")));
    // A backslash is not taken for a slash, so this is another name.
    EXPECT_FALSE(archive->Exists(Name("menu\\animation\\button_highlight")));
    // The front part of an entry's path is not an entry itself.
    EXPECT_FALSE(archive->Exists(Name("menu/animation")));
    EXPECT_TRUE(archive->Read(Name("missing")).empty());
}

TEST_F(PakArchiveTest, ReadSharesTheEntryAndForgetLeavesHoldersTheirBytes) {
    bool loaded = false;
    auto archive = Load(BuildPak({{"a", "alpha"}, {"b", "beta"}}, false), &loaded);
    ASSERT_TRUE(loaded);
    SharedBuffer first = archive->Read(Name("a"));
    SharedBuffer second = archive->Read(Name("A"));
    EXPECT_EQ(first.data(), second.data());
    EXPECT_EQ(first.count(), 3u);  // the archive and two readers
    EXPECT_TRUE(archive->Forget(Name("a")));
    EXPECT_FALSE(archive->Exists(Name("a")));
    // The second call finds nothing and must not release anything: the count below falls by one,
    // from 3 to 2.
    EXPECT_FALSE(archive->Forget(Name("a")));
    EXPECT_EQ(first.count(), 2u);
    // Destroying the archive must not free the bytes, which the two readers still own.
    archive.reset();
    EXPECT_EQ(Contents(first), "alpha");
}

TEST_F(PakArchiveTest, MissingFileDoesNotLoad) {
    // Constructing the archive with a path to no file is allowed; the failure comes from Load.
    PakArchive archive(folder_.Wide("missing.pak"));
    EXPECT_FALSE(archive.Load());
}

// Every archive below starts from a good one and breaks one thing.
TEST_F(PakArchiveTest, MalformedArchivesDoNotLoad) {
    using testing::kCountAt;
    using testing::kDataOffset;
    using testing::kDirectorySizeAt;
    using testing::kNameLength;
    using testing::kStoredSize;
    using testing::kUnpackedSize;
    using Bytes = std::vector<uint8_t>;
    // Two records at 20 bytes each need 40, so a directory size of 39 is one short. A count of
    // 0x0CCCCCCD such records comes to 2^32 + 4 bytes, which would wrap to 4 in 32 bits and look
    // small enough.
    const PakEntries entries = {{"a", "alpha alpha alpha"}, {"b", "beta beta beta beta"}};
    // Each case names the format of the good archive it starts from, since some damage shows only
    // in one of them, and edits the finished bytes in place.
    struct Case {
        const char* what;
        bool compress;
        std::function<void(Bytes&)> damage;
    } cases[] = {
        {"shorter than the header", false, [](Bytes& b) { b.resize(15); }},
        {"another magic", false, [](Bytes& b) { b[0] ^= 1; }},
        {"directory size 0", false, [](Bytes& b) { PutWord(b, kDirectorySizeAt, 0); }},
        {"directory smaller than its records", false, [](Bytes& b) { PutWord(b, kDirectorySizeAt, 39); }},
        {"records whose size wraps 32 bits", false, [](Bytes& b) { PutWord(b, kCountAt, 0x0CCCCCCD); }},
        {"directory past the end", false, [](Bytes& b) { PutWord(b, kDirectorySizeAt, 0xFFFFFFF0); }},
        {"no entries", false, [](Bytes& b) { PutWord(b, kCountAt, 0); }},
        {"only empty names", false,
         [](Bytes& b) { PutWord(b, RecordAt(0, kNameLength), 0), PutWord(b, RecordAt(1, kNameLength), 0); }},
        {"names past the end", false, [](Bytes& b) { PutWord(b, RecordAt(1, kNameLength), 0xFFFFFFF0); }},
        {"a name running into the data", false,
         [](Bytes& b) { PutWord(b, RecordAt(1, kNameLength), GetWord(b, RecordAt(1, kNameLength)) + 1); }},
        {"a compressed archive's name running into the data", true,
         [](Bytes& b) { PutWord(b, RecordAt(0, kNameLength), GetWord(b, RecordAt(0, kNameLength)) ^ 4); }},
        {"data past the end", false,
         [](Bytes& b) { PutWord(b, RecordAt(1, kDataOffset), uint32_t(b.size()) - 1); }},
        {"data whose end wraps 32 bits", false,
         [](Bytes& b) {
             // 0xFFFFFFF0 + 0x20 wraps to 0x10, which would seem to lie inside the file. Both
             // sizes are set alike so that the rule that plain sizes must match is not what
             // rejects the entry.
             PutWord(b, RecordAt(1, kDataOffset), 0xFFFFFFF0);
             PutWord(b, RecordAt(1, kStoredSize), 0x20), PutWord(b, RecordAt(1, kUnpackedSize), 0x20);
         }},
        {"cut inside the data", false, [](Bytes& b) { b.pop_back(); }},
        {"plain stored larger than unpacked", false,
         [](Bytes& b) { PutWord(b, RecordAt(0, kUnpackedSize), 3); }},
        {"plain stored smaller than unpacked", false,
         [](Bytes& b) { PutWord(b, RecordAt(0, kStoredSize), 3); }},
        {"plain entries overlapping beyond the file's size", false,
         [](Bytes& b) {
             // Both entries take all the data, which is more than the rest of the file.
             const uint32_t data_at = GetWord(b, RecordAt(0, kDataOffset));
             // Each entry alone fits in the file; only their sum is too large. With data_at 50 the
             // file has 150 bytes and each entry claims 100, so together they claim 200.
             b.resize(3 * data_at);
             for (size_t i : {0, 1}) {
                 PutWord(b, RecordAt(i, kDataOffset), data_at);
                 PutWord(b, RecordAt(i, kStoredSize), uint32_t(b.size()) - data_at),
                     PutWord(b, RecordAt(i, kUnpackedSize), uint32_t(b.size()) - data_at);
             }
         }},
        {"compressed unpacked size no stream could give", true,
         [](Bytes& b) { PutWord(b, RecordAt(0, kUnpackedSize), 0xFFFFFFFF); }},
        {"compressed entry shorter than its unpacked size", true,
         [](Bytes& b) {
             // The entry unpacks to 17 bytes, and its record now asks for 18.
             PutWord(b, RecordAt(0, kUnpackedSize), GetWord(b, RecordAt(0, kUnpackedSize)) + 1);
         }},
        {"compressed entry longer than its unpacked size", true,
         [](Bytes& b) {
             // The record now asks for 16 of the 17 bytes, so one is left over in the stream
             // before the next entry.
             PutWord(b, RecordAt(0, kUnpackedSize), GetWord(b, RecordAt(0, kUnpackedSize)) - 1);
         }},
        // No entry follows whose bytes the rest would spoil.
        {"last compressed entry longer than its unpacked size", true,
         [](Bytes& b) {
             // This entry unpacks to 19 bytes and its record now says 18. The surplus byte has to
             // be noticed at the end of the stream itself.
             PutWord(b, RecordAt(1, kUnpackedSize), GetWord(b, RecordAt(1, kUnpackedSize)) - 1);
         }},
        {"inflate error", true, [](Bytes& b) { b[GetWord(b, RecordAt(0, kDataOffset)) + 2] ^= 0xFF; }},
        {"compressed flag on plain data", false, [](Bytes& b) { PutWord(b, testing::kFlagsAt, 1); }},
    };
    for (const Case& c : cases) {
        // Built afresh for each case, so damage does not add up.
        Bytes bytes = BuildPak(entries, c.compress);
        c.damage(bytes);
        // Starts as true, so the check passes only if Load really reports failure.
        bool loaded = true;
        Load(bytes, &loaded);
        EXPECT_FALSE(loaded) << c.what;
    }
}

// Each entry is compressed here as a complete zlib stream of its own instead of a part of one
// shared stream. The first one unpacks, the second does not, and Load returns false while the
// first stays readable.
TEST_F(PakArchiveTest, SeparateStreamsFailFromTheSecondEntryKeepingTheFirst) {
    std::vector<vendrask::pak::StoredEntry> stored;
    for (const char* name : {"first", "second"}) {
        std::string contents = std::string(name) + " entry's contents";
        // compressBound gives the largest size compress can need for this input, so the call
        // cannot run out of room.
        std::vector<uint8_t> piece(compressBound(uLong(contents.size())));
        // Goes in as the room available and comes back as the bytes written, to which the piece is
        // then cut.
        uLongf size = uLongf(piece.size());
        ASSERT_EQ(compress(piece.data(), &size, reinterpret_cast<const Bytef*>(contents.data()),
                           uLong(contents.size())),
                  Z_OK);
        piece.resize(size);
        // The size recorded beside the packed bytes is the unpacked one.
        stored.push_back({name, piece, uint32_t(contents.size())});
    }
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(vendrask::pak::PakWriter::LayOut(stored, kPakCompressedFlag, &bytes, &error));
    bool loaded = true;
    auto archive = Load(bytes, &loaded);
    EXPECT_FALSE(loaded);
    // A failed Load does not clear the entries read before the failure.
    EXPECT_EQ(Contents(archive->Read(Name("first"))), "first entry's contents");
    EXPECT_FALSE(archive->Exists(Name("second")));
}

}  // namespace
}  // namespace torvane

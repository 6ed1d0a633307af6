/*
 * Runs the archive tool in-process through RunPakTool, catching its exit status and both output
 * streams, and compares what it creates and extracts with the files on disk and with what
 * PakArchive reads. The failure tests expect a non-zero status and exactly one line on the error
 * stream. Extraction is also given names and symbolic links that point out of the target folder;
 * those entries must be refused without writing anything there.
 */
#include "tools/pak/pak_tool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/files/pak_archive.h"
#include "tests/engine/files/pak_fixture.h"
#include "tests/engine/files/temp_folder.h"
#include "tools/pak/entry_path.h"

namespace torvane {
namespace {

namespace fs = std::filesystem;
using testing::BuildPak;

struct ToolResult {
    int status;
    std::string out, err;
};

// Rewinds first because the tool's writing left the position at the end, and closes the stream,
// which removes a tmpfile. The character stays an int until compared, so a 0xFF byte is not taken
// for EOF.
std::string ReadAll(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

ToolResult RunTool(const std::vector<std::string>& args) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    int status = vendrask::pak::RunPakTool(args, out, err);
    return {status, ReadAll(out), ReadAll(err)};
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first newline must also be the last character. The empty() test is needed: for an empty text
// size() - 1 wraps to npos, which is what find returns, and the comparison would hold.
bool IsOneLine(const std::string& text) {
    return !text.empty() && text.find('\n') == text.size() - 1;
}

TEST(PakEntryName, RefusesNamesThatCouldLeaveTheTargetFolder) {
    for (const char* good : {"a", "level/level.scene", "a..b", ".hidden", "menu/..x"}) {
        std::string reason;
        EXPECT_TRUE(vendrask::pak::CheckEntryName(good, &reason)) << good << ": " << reason;
    }
    // The last name is given with its length, or it would end at the zero byte and become the
    // valid "a".
    for (const std::string& bad :
         std::vector<std::string>{"", "/etc/passwd", "\\x", "C:x", "..", "../x", "a/../../x", "a/..",
                                  "a\\..\\b", "a//b", "a/", "./a", std::string("a\0b", 3)}) {
        std::string reason;
        EXPECT_FALSE(vendrask::pak::CheckEntryName(bad, &reason)) << bad;
        EXPECT_FALSE(reason.empty());
    }
}

TEST(PakTool, CreateListAndExtractRoundTripThroughPakArchive) {
    testing::TempFolder folder;
    // The names are not in byte order, so the order of the listing comes from the tool. A.txt and
    // a.txt must be two files, so the temporary folder has to be on a case-sensitive file system.
    const std::vector<std::pair<std::string, std::string>> files = {{"b.txt", "bee"},
                                                                    {"a/z.bin", std::string("\0\1\2\xFF", 4)},
                                                                    {"a/empty", ""},
                                                                    {"A.txt", "upper"},
                                                                    {"a.txt", "lower"}};
    for (const auto& [name, contents] : files) folder.Write("in/" + name, contents);

    for (bool compress : {false, true}) {
        std::string archive = folder.Path(compress ? "c.pak" : "p.pak");
        std::vector<std::string> create = {"create", archive, folder.Path("in")};
        if (compress) create.insert(create.begin() + 1, "--compress");
        ToolResult created = RunTool(create);
        ASSERT_EQ(created.status, 0) << created.err;

        ToolResult listed = RunTool({"list", archive});
        ASSERT_EQ(listed.status, 0) << listed.err;
        std::vector<std::string> names;
        // A listed line is the name, a tab and the sizes; the name is cut at the first tab, and
        // the loop steps to the character after the newline.
        for (size_t at = 0; at < listed.out.size(); at = listed.out.find('\n', at) + 1)
            names.push_back(listed.out.substr(at, listed.out.find('\t', at) - at));
        EXPECT_EQ(names,
                  (std::vector<std::string>{"A.txt", "a.txt", "a/empty", "a/z.bin", "b.txt"}));  // byte order
        if (!compress) {
            // Plain data is stored as it is, so both sizes are 4; compressed sizes depend on the
            // compressor and aren't compared.
            EXPECT_NE(listed.out.find("a/z.bin\t4\t4\n"), std::string::npos) << listed.out;
        }

        PakArchive pak(WString(archive.c_str()));
        ASSERT_TRUE(pak.Load());
        std::string out = folder.Path(compress ? "out_c" : "out_p");
        ToolResult extracted = RunTool({"extract", archive, out});
        ASSERT_EQ(extracted.status, 0) << extracted.err;
        for (const auto& [name, contents] : files) {
            EXPECT_EQ(Slurp(fs::path(out) / name), contents) << name;
            // The archive ignores case, and 'A' sorts before 'a', so looking up a.txt finds the
            // contents of A.txt. Extraction goes by the exact names and gives both.
            SharedBuffer read = pak.Read(WString(name.c_str()));
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(read.data()), read.size()),
                      name == "a.txt" ? "upper" : contents);  // one key for both: the first wins
        }
    }
}

TEST(PakTool, FailuresExitNonZeroWithOneLine) {
    testing::TempFolder folder;
    folder.Write("not_an_archive", "plain text, no magic");
    fs::create_directories(folder.path() / "empty_folder");
    std::vector<uint8_t> damaged = BuildPak({{"good", "fine fine fine"}, {"bad", "broken broken"}}, true);
    // Changes only the first data byte of entry 1, so the header and records stay valid and the
    // error can name the entry.
    damaged[testing::GetWord(damaged, testing::RecordAt(1, testing::kDataOffset))] ^= 0x55;
    testing::WriteBytes(folder.Path("damaged.pak"), damaged);
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"list", folder.Path("missing.pak")}, "cannot open"},
        {{"list", folder.Path("not_an_archive")}, "is not an archive"},
        {{"extract", folder.Path("damaged.pak"), folder.Path("out")}, "entry \"bad\" is damaged"},
        {{"create", folder.Path("x.pak"), folder.Path("empty_folder")}, "no files"},
        {{"create", folder.Path("x.pak"), folder.Path("missing_folder")}, "is not a folder"},
        {{"unknown"}, "usage"},
        {{"create", "--compress", "only.pak"}, "usage"},
    };
    for (const Case& c : cases) {
        ToolResult result = RunTool(c.args);
        EXPECT_NE(result.status, 0) << c.args[0];
        EXPECT_TRUE(IsOneLine(result.err)) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}

TEST(PakTool, ExtractRefusesHostileNamesAndWritesNothingForThem) {
    testing::TempFolder folder;
    for (const char* hostile : {"../escape", "/tmp/vendrask_absolute_escape", "sub/../../escape"}) {
        std::string archive = folder.Path("hostile.pak");
        testing::WriteBytes(archive, BuildPak({{"fine", "ok"}, {hostile, "evil"}}, false));
        // With out/inner as the target, "../escape" and "sub/../../escape" would both land in
        // out/escape, still inside the temporary folder that gets removed.
        ToolResult result = RunTool({"extract", archive, folder.Path("out/inner")});
        EXPECT_EQ(result.status, 1) << hostile;
        EXPECT_TRUE(IsOneLine(result.err));
        EXPECT_NE(result.err.find("refusing entry"), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(folder.path() / "out/escape"));
        EXPECT_FALSE(fs::exists(folder.path() / "escape"));
        EXPECT_FALSE(fs::exists("/tmp/vendrask_absolute_escape"));
    }
}

TEST(PakTool, ExtractDoesNotFollowSymbolicLinksOutOfTheFolder) {
    testing::TempFolder folder;
    fs::create_directories(folder.path() / "outside");
    fs::create_directories(folder.path() / "out");
    // link tests a symbolic link as a parent folder, file_link one as the file itself. The target
    // of file_link doesn't exist, so following it would create outside/target, which the final
    // check would find.
    fs::create_directory_symlink(folder.path() / "outside", folder.path() / "out/link");
    fs::create_symlink(folder.path() / "outside/target", folder.path() / "out/file_link");
    for (const char* name : {"link/x", "file_link"}) {
        std::string archive = folder.Path("links.pak");
        testing::WriteBytes(archive, BuildPak({{name, "evil"}}, false));
        ToolResult result = RunTool({"extract", archive, folder.Path("out")});
        EXPECT_EQ(result.status, 1) << name;
        EXPECT_TRUE(IsOneLine(result.err)) << result.err;
    }
    EXPECT_TRUE(fs::is_empty(folder.path() / "outside"));
}

}  // namespace
}  // namespace torvane

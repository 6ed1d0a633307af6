/*
 * Checks what saving does to a player file that cannot be read: its bytes must survive under
 * another name, one line on stderr must say so, and a new file must take the old name. The tests
 * put raw bytes into a ShellDataFolder, drive Load and Save, and read the folder back. Two of them
 * run over settings, profiles and highscores alike, through the shared PlayerFile interface.
 */
#include "game/shell/data/player_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/shell/data/highscores.h"
#include "game/shell/data/profiles.h"
#include "game/shell/data/settings.h"
#include "tests/game/shell/shell_data_folder.h"

namespace vendrask {
namespace {

using testing::ShellDataFolder;
using torvane::WString;

// The three player files, each made as the game makes it.
struct Kind {
    const char* file;
    // A plain function pointer is enough because the lambdas below capture nothing; the caller
    // owns what it gets.
    std::unique_ptr<PlayerFile> (*make)();
};
const Kind kKinds[] = {
    {"settings.xml", [] { return std::unique_ptr<PlayerFile>(new Settings(u"settings.xml")); }},
    {"profiles.xml", [] { return std::unique_ptr<PlayerFile>(new Profiles(u"profiles.xml")); }},
    {"highscores.xml", [] { return std::unique_ptr<PlayerFile>(new Highscores(u"highscores.xml")); }},
};

// Nested(2) gives "<a><a></a></a>". The tags balance, so only the depth can make such a text
// unreadable.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
}

TEST(PlayerFile, FirstSaveMovesAnUnreadableFileAsideAndSaysSo) {
    const struct {
        const char* what;
        // The literal in the first row is split before the B because a hex escape takes in every
        // hex digit that follows it: \x80B would be one number.
        std::string bytes;
    } damages[] = {
        {"four-byte character",
         "<P Active=\"0\"><Profile><Name>A\xF0\x9F\x98\x80"
         "B</Name>"
         "<Score>500</Score></Profile></P>"},
        {"cut short", "<H><Item><Name>Ann</Name><Score>900</Sco"},
        {"nested too deep", Nested(300)},
    };
    for (const Kind& kind : kKinds) {
        for (const auto& damage : damages) {
            SCOPED_TRACE(std::string(kind.file) + ", " + damage.what);
            // Declared before the player file and so destroyed after it; a save made on
            // destruction still finds the folder.
            ShellDataFolder data;
            data.Write(kind.file, damage.bytes);
            std::unique_ptr<PlayerFile> file = kind.make();
            EXPECT_FALSE(file->Load());
            ::testing::internal::CaptureStderr();
            EXPECT_TRUE(file->Save());
            const std::string said = ::testing::internal::GetCapturedStderr();
            const std::string path = data.Root() + kind.file;
            EXPECT_EQ(said, path + " could not be read; it is kept as " + path + ".unreadable\n");
            EXPECT_EQ(data.Read(std::string(kind.file) + ".unreadable"), damage.bytes);
            // rfind with position 0 can match only at the start, so this is a "starts with" check.
            EXPECT_EQ(data.Read(kind.file).rfind("<?xml", 0), 0u) << data.Read(kind.file);
            // The file there is now the game's own.
            EXPECT_TRUE(file->Save());
            // Settings saves itself when destroyed, so the object has to go before the last look
            // at the folder. No further save may move the game's own file aside as a second copy.
            file.reset();
            EXPECT_EQ(data.Read(std::string(kind.file) + ".unreadable"), damage.bytes);
            EXPECT_EQ(data.Read(std::string(kind.file) + ".unreadable.1"), "<missing>");
        }
    }
}

TEST(PlayerFile, NamesTakenByEarlierCopiesAreKept) {
    ShellDataFolder data;
    data.Write("profiles.xml", "<P><Profile>");
    data.Write("profiles.xml.unreadable", "first");
    data.Write("profiles.xml.unreadable.1", "second");
    // Load is not called here: Save has to find out by itself that the file on disk is unreadable.
    Profiles profiles(u"profiles.xml");
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(profiles.Save());
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(data.Read("profiles.xml.unreadable"), "first");
    EXPECT_EQ(data.Read("profiles.xml.unreadable.1"), "second");
    // The plain suffix and .1 are taken, so the copy gets the next free number.
    EXPECT_EQ(data.Read("profiles.xml.unreadable.2"), "<P><Profile>");
}

TEST(PlayerFile, MissingEmptyAndReadableFilesAreSimplyReplaced) {
    for (const Kind& kind : kKinds) {
        // A null pointer stands for no file at all. "<X/>" is well formed though its root name is
        // foreign, so it counts as readable.
        for (const char* bytes : {static_cast<const char*>(nullptr), "", "<X/>"}) {
            SCOPED_TRACE(std::string(kind.file) + ", " + (bytes ? bytes : "missing"));
            ShellDataFolder data;
            if (bytes) data.Write(kind.file, bytes);
            std::unique_ptr<PlayerFile> file = kind.make();
            file->Load();
            ::testing::internal::CaptureStderr();
            EXPECT_TRUE(file->Save());
            EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
            EXPECT_EQ(data.Read(std::string(kind.file) + ".unreadable"), "<missing>");
            EXPECT_EQ(data.Read(kind.file).rfind("<?xml", 0), 0u);
        }
    }
}

TEST(PlayerFile, AFileThatCannotBeWrittenKeepsTheUnreadableOneInPlace) {
    ShellDataFolder data;
    data.Write("settings.xml", "old");
    // A folder under the temporary name keeps the new text from being written.
    std::filesystem::create_directory(data.Root() + "settings.xml.tmp");
    Settings settings(u"settings.xml");
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(data.Read("settings.xml"), "old");
    EXPECT_EQ(data.Read("settings.xml.unreadable"), "<missing>");
    // With the folder gone the same object can save, and only now is the old file moved aside.
    std::filesystem::remove(data.Root() + "settings.xml.tmp");
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(settings.Save());
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(data.Read("settings.xml.unreadable"), "old");
}

}  // namespace
}  // namespace vendrask

/*
 * Checks the writer that builds a player file in memory and then puts it on disk in one step.
 * Write, Format, WriteText and WriteTextElement add to a buffer that Bytes shows, so formatting is
 * tested without a disk. Commit goes through a file with ".tmp" added to its name, and the failure
 * tests block or starve that file to show that the old one stays. The last test covers PathInRoot,
 * which gives the full path for a file name.
 */
#include "game/shell/data/player_file_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <clocale>
#include <csignal>
#include <filesystem>
#include <string>

#include "tests/game/shell/shell_data_folder.h"
#include "tests/support/run_in_child.h"
#include "tests/support/xml_text.h"

namespace vendrask {
namespace {

using testing::ShellDataFolder;
using testing::Wide;
using torvane::WString;

TEST(PlayerFileWriter, WritesLineBreaksAsCrLf) {
    PlayerFileWriter writer;
    writer.Write("<a>\n\n");
    // Format turns line feeds into CR LF just as Write does; the tab passes unchanged.
    writer.Format("\t<n>%d</n>\n", -3);
    EXPECT_EQ(writer.Bytes(), "<a>\r\n\r\n\t<n>-3</n>\r\n");
}

TEST(PlayerFileWriter, NumbersKeepTheirDecimalPointInAnyLocale) {
    // A locale that writes a decimal comma, where the system has one.
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale call may overwrite the string it returned earlier.
    const std::string saved = before ? before : "C";
    // If the system lacks this locale, setlocale returns null and changes nothing, so the test
    // still runs under the old one.
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    PlayerFileWriter writer;
    // -2.25 is exact in binary and lies halfway between two results; rounding to even gives -2.2,
    // not -2.3.
    writer.Format("%.3f %.1f", 0.5, -2.25);
    // Put back before the check, because the locale belongs to the whole process and later tests
    // share it.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(writer.Bytes(), "0.500 -2.2") << (comma ? "with a decimal comma" : "no other locale here");
}

TEST(PlayerFileWriter, TextGoesOutAsUtf8ThatReadsBackTheSame) {
    const struct {
        const char* what;
        WString text;
        // The lone surrogate D83D splits into the bits 1101, 100000 and 111101, which gives the
        // three bytes ED A0 BD.
        std::string bytes;
    } cases[] = {
        {"plain", WString("Player_1"), "Player_1"},
        {"accented and cyrillic", Wide("Zo\xC3\xAB \xD0\x96"), "Zo\xC3\xAB \xD0\x96"},
        {"beyond two bytes", Wide("\xE2\x82\xAC"), "\xE2\x82\xAC"},
        {"markup", WString("a<b>&c"), "a&lt;b&gt;&amp;c"},
        // Standard XML readers refuse "]]>" in text.
        {"end of a character data section", WString("x]]>y"), "x]]&gt;y"},
        {"line feed", WString("a\nb"), "a\r\nb"},
        // Each unit on its own: the reader takes no four-byte sequences.
        {"lone surrogate", WString(u"\xD83D"), "\xED\xA0\xBD"},
        {"zero unit ends it", WString(u"ab").Append(1, 0).Append(1, u'c'), "ab"},
    };
    for (const auto& c : cases) {
        PlayerFileWriter writer;
        writer.WriteText(c.text);
        EXPECT_EQ(writer.Bytes(), c.bytes) << c.what;
    }
}

TEST(PlayerFileWriter, MarkupInTextReadsBackAsTheSameText) {
    // The last text already looks like an entity. Its ampersand must be escaped too, or it would
    // read back as ">".
    for (const WString& text : {WString("a<b>&c"), WString("x]]>y"), WString("&gt;")}) {
        PlayerFileWriter writer;
        writer.WriteTextElement(0, "Name", text);
        const auto document = test_support::ParseXml(writer.Bytes());
        ASSERT_NE(document->GetRoot(), nullptr) << writer.Bytes();
        EXPECT_EQ(document->GetRoot()->GetText(), text) << writer.Bytes();
    }
}

TEST(PlayerFileWriter, CommitReplacesTheFileWhole) {
    ShellDataFolder data;
    // Longer than the new text, so a file overwritten in place without being cut would show its
    // old tail.
    data.Write("player.xml", "old and longer than the new text");
    PlayerFileWriter writer;
    writer.Write("new\n");
    EXPECT_TRUE(writer.Commit(Wide(data.Root() + "player.xml")));
    EXPECT_EQ(data.Read("player.xml"), "new\r\n");
    EXPECT_EQ(data.Read("player.xml.tmp"), "<missing>");
}

TEST(PlayerFileWriter, FailedCommitLeavesTheOldFile) {
    ShellDataFolder data;
    PlayerFileWriter writer;
    writer.Write("new\n");
    // A folder where the temporary file would go.
    data.Write("player.xml", "old");
    std::filesystem::create_directory(data.Root() + "player.xml.tmp");
    EXPECT_FALSE(writer.Commit(Wide(data.Root() + "player.xml")));
    EXPECT_EQ(data.Read("player.xml"), "old");
    // A folder that does not exist.
    EXPECT_FALSE(writer.Commit(Wide(data.Root() + "missing/player.xml")));
    // An empty path is refused as well; PathInRoot gives one when no data folder is set up.
    EXPECT_FALSE(writer.Commit(WString()));
}

TEST(PlayerFileWriter, WriteCutShortLeavesTheOldFileAndNoTemporary) {
    ShellDataFolder data;
    data.Write("player.xml", "old");
    const std::string path = data.Root() + "player.xml";
    // The disk refuses everything past the tenth byte, like a full disk.
    const int code = test_support::RunInChild([&] {
        // Passing the limit raises SIGXFSZ, which ends the process by default. Once it is ignored,
        // the write fails with an error that Commit can see.
        std::signal(SIGXFSZ, SIG_IGN);
        // Lowering the hard limit cannot be undone without privileges, hence the child process.
        // The text takes 33 bytes with its CR LF, so it does not fit into ten.
        const rlimit limit{10, 10};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
        PlayerFileWriter writer;
        writer.Write("a text well over ten bytes long\n");
        // 0 means that Commit refused as it should, 1 that it claimed success, and 2 that the
        // limit could not be set.
        return writer.Commit(Wide(path)) ? 1 : 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(data.Read("player.xml"), "old");
    EXPECT_EQ(data.Read("player.xml.tmp"), "<missing>");
}

TEST(PlayerFileWriter, PathsStartAtTheLoadersRoot) {
    // Asked before the folder exists: with no root there is no path to give.
    EXPECT_EQ(PlayerFileWriter::PathInRoot(WString("settings.xml")), WString());
    ShellDataFolder data;
    EXPECT_EQ(PlayerFileWriter::PathInRoot(WString("settings.xml")), Wide(data.Root() + "settings.xml"));
}

}  // namespace
}  // namespace vendrask

/*
 * Checks the game settings: their defaults, their exact text in the file, and how forgiving the
 * reader is. Values are public fields that the tests set directly; Load overwrites them from the
 * file and Save writes them out. Destroying a Settings object saves it too, so a file can appear
 * without any call to Save. Reading may be served by a mounted archive, but writing goes to the
 * folder.
 */
#include "game/shell/data/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/game/shell/shell_data_folder.h"

namespace vendrask {
namespace {

using testing::Crlf;
using testing::ShellDataFolder;
using torvane::Fixed;
using torvane::WString;

// Builds the whole expected file, with the values in the order they are written. The blank lines
// belong to the format, since the comparison is byte for byte.
std::string SettingsFile(const char* music, const char* sound, const char* mouse, const char* full,
                         const char* cursor, const char* tutorial) {
    return Crlf(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n\n<Settings>\n\n") +
                "\t<VolumeMusic>" + music + "</VolumeMusic>\n" + "\t<VolumeSound>" + sound +
                "</VolumeSound>\n" + "\t<MouseSensivity>" + mouse + "</MouseSensivity>\n" + "\t<FullScreen>" +
                full + "</FullScreen>\n" + "\t<AdvancedCursor>" + cursor + "</AdvancedCursor>\n" +
                "\t<ShowTutorial>" + tutorial + "</ShowTutorial>\n\n" + "</Settings>\n");
}

TEST(Settings, WithoutAFileTheDefaultsAreWrittenOnExit) {
    ShellDataFolder data;
    {
        Settings settings(WString("settings.xml"));
        EXPECT_EQ(Settings::Instance(), &settings);
        // A failed load is no obstacle: the fields keep their defaults, and the destructor writes
        // those.
        EXPECT_FALSE(settings.Load());
        EXPECT_EQ(settings.VolumeMusic, Fixed());
        EXPECT_FALSE(settings.FullScreen);
    }
    EXPECT_EQ(Settings::Instance(), nullptr);
    // Save was never called; this file comes from the end of the scope above.
    EXPECT_EQ(data.Read("settings.xml"), SettingsFile("0.000", "0.000", "0.000", "false", "false", "false"));
}

TEST(Settings, SavesEveryValueInItsFormat) {
    ShellDataFolder data;
    Settings settings(WString("settings.xml"));
    settings.VolumeMusic = Fixed(1);
    // 32768 / 65536 is 0.5, which three decimals hold exactly.
    settings.VolumeSound = Fixed::FromRaw(32768);
    // 21869 / 65536 = 0.33369, which is written as 0.334.
    settings.MouseSensivity = Fixed::FromRaw(21869);
    settings.FullScreen = true;
    settings.ShowTutorial = true;
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(data.Read("settings.xml"), SettingsFile("1.000", "0.500", "0.334", "true", "false", "true"));
    // Three decimals are all that come back.
    settings.MouseSensivity = Fixed();
    EXPECT_TRUE(settings.Load());
    // 0.334 * 65536 = 21889.02, so the value returns as 21889 and not as the 21869 that was saved.
    EXPECT_EQ(settings.MouseSensivity, Fixed::FromRaw(21889));
    EXPECT_EQ(settings.VolumeSound, Fixed::FromRaw(32768));
}

TEST(Settings, FlagsAreTrueForThreeSpellingsOnly) {
    const struct {
        const char* text;
        bool value;
    } cases[] = {{"true", true}, {"TRUE", true}, {"True", true}, {"tRUE", false},
                 {"yes", false}, {"1", false},   {"", false},    {" true", false}};
    for (const auto& c : cases) {
        ShellDataFolder data;
        data.Write("settings.xml", std::string("<S><AdvancedCursor>") + c.text + "</AdvancedCursor></S>");
        Settings settings(WString("settings.xml"));
        // Starts as the opposite of the expected value, so an element that was skipped would fail
        // the check. Even an empty element sets the flag to false.
        settings.AdvancedCursor = !c.value;
        EXPECT_TRUE(settings.Load());
        EXPECT_EQ(settings.AdvancedCursor, c.value) << c.text;
    }
}

TEST(Settings, LoadOverwritesOnlyWhatTheFileNames) {
    ShellDataFolder data;
    data.Write("settings.xml",
               "<Whatever><VolumeSound>0.25</VolumeSound><volumemusic>1</volumemusic>"
               "<VolumeSound>0.5x</VolumeSound><Extra>1</Extra></Whatever>");
    Settings settings(WString("settings.xml"));
    // A mark the file cannot produce by accident: the lower-case element holds 1, which would be
    // 65536 raw.
    settings.VolumeMusic = Fixed::FromRaw(7);
    settings.ShowTutorial = true;
    EXPECT_TRUE(settings.Load());
    EXPECT_EQ(settings.VolumeSound, Fixed::FromRaw(32768));  // the later one, its numeric prefix
    EXPECT_EQ(settings.VolumeMusic, Fixed::FromRaw(7));      // names compare with case
    // The file has no ShowTutorial element, so the value set before the load stays.
    EXPECT_TRUE(settings.ShowTutorial);
}

TEST(Settings, UnreadableFileChangesNothing) {
    // The second text gives a complete volume before it breaks off, so values must not be taken
    // over until the whole file has parsed. In the third, the byte FF can never occur in UTF-8.
    for (const char* bytes : {"", "<S><VolumeMusic>1</VolumeMusic>", "\xFF<S/>"}) {
        ShellDataFolder data;
        data.Write("settings.xml", bytes);
        Settings settings(WString("settings.xml"));
        settings.VolumeMusic = Fixed::FromRaw(5);
        EXPECT_FALSE(settings.Load()) << bytes;
        EXPECT_EQ(settings.VolumeMusic, Fixed::FromRaw(5));
    }
}

TEST(Settings, ArchiveCopyIsReadButTheFolderIsWritten) {
    ShellDataFolder data;
    data.Write("settings.xml", "<S><VolumeMusic>0.5</VolumeMusic></S>");
    data.MountPak("config.pak", {{"settings.xml", "<S><VolumeMusic>1</VolumeMusic></S>"}});
    Settings settings(WString("settings.xml"));
    EXPECT_TRUE(settings.Load());
    EXPECT_EQ(settings.VolumeMusic, Fixed(1));
    settings.VolumeMusic = Fixed();
    EXPECT_TRUE(settings.Save());
    // The archive still wins, so the 0 just saved does not come back: Load gives 1 again while the
    // folder holds 0.000.
    EXPECT_TRUE(settings.Load());
    EXPECT_EQ(settings.VolumeMusic, Fixed(1));
    EXPECT_NE(data.Read("settings.xml").find("<VolumeMusic>0.000</VolumeMusic>"), std::string::npos);
}

TEST(Settings, FailedSaveKeepsTheOldFile) {
    ShellDataFolder data;
    data.Write("settings.xml", "old");
    // Takes the name of the temporary file, so the new text has nowhere to go.
    std::filesystem::create_directory(data.Root() + "settings.xml.tmp");
    Settings settings(WString("settings.xml"));
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(data.Read("settings.xml"), "old");
}

}  // namespace
}  // namespace vendrask

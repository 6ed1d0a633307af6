/*
 * Checks what mounting the data archive returns and how many packs the loader holds afterwards,
 * for a missing, sound, damaged and wrongly typed archive. Each case builds its own data folder,
 * and the pack count starts from 0 again with it, even after the first block ended with 1.
 */
#include "game/shell/data/data_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/engine/files/pak_fixture.h"
#include "tests/game/shell/shell_data_folder.h"

namespace vendrask {
namespace {

using testing::ShellDataFolder;
using torvane::testing::PakDamage;

TEST(MountDataArchive, FailsOnlyForAnArchiveThatIsThereAndDoesNotLoad) {
    const torvane::testing::PakEntries entries = {{"a.xml", "<A/>"}, {"b.xml", "<B/>"}};
    {
        ShellDataFolder data;
        EXPECT_TRUE(MountDataArchive(u"game.pak"));  // missing: the data may be loose files
        EXPECT_EQ(torvane::Loader::Instance()->GetPackCount(), 0u);
        torvane::testing::WriteBytes(data.Root() + "game.pak", torvane::testing::BuildPak(entries, true));
        EXPECT_TRUE(MountDataArchive(u"game.pak"));
        EXPECT_TRUE(MountDataArchive(u"game.pak"));  // mounted already
        // Three calls succeeded but only one added a pack: the first found no file, and the last
        // found the archive mounted.
        EXPECT_EQ(torvane::Loader::Instance()->GetPackCount(), 1u);
    }
    for (PakDamage damage : torvane::testing::kPakDamages) {
        ShellDataFolder data;
        torvane::testing::WriteDamagedPak(data.Root() + "game.pak", entries, damage);
        EXPECT_FALSE(MountDataArchive(u"game.pak")) << torvane::testing::DamageName(damage);
        // A failed mount must not leave a partly read pack registered, whichever way the file is
        // damaged.
        EXPECT_EQ(torvane::Loader::Instance()->GetPackCount(), 0u);
    }
    {
        // A folder in the archive's place is no archive, nor is it missing.
        ShellDataFolder data;
        std::filesystem::create_directory(data.Root() + "game.pak");
        EXPECT_FALSE(MountDataArchive(u"game.pak"));
        EXPECT_EQ(torvane::Loader::Instance()->GetPackCount(), 0u);
    }
}

}  // namespace
}  // namespace vendrask

/*
 * Checks the list of player profiles: creating, deleting and choosing them, and carrying them to
 * and from the XML file. The list holds at most six profiles and one active index, which is -1
 * when none is chosen. Callers change a profile by taking a copy with GetProfile, editing it and
 * handing it back with SetProfile. The file tests either write XML by hand and load it, or save
 * and compare the exact bytes.
 */
#include "game/shell/data/profiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/shell/shell_data_folder.h"

namespace vendrask {
namespace {

using testing::Crlf;
using testing::ShellDataFolder;
using testing::Wide;
using torvane::Fixed;
using torvane::WString;

// Narrow strings let a whole list be compared with plain literals, and a failed check prints them
// readably.
std::vector<std::string> Names(const Profiles& profiles) {
    std::vector<std::string> names;
    for (int i = 0; i < profiles.GetCount(); ++i)
        names.push_back(testing::Narrow(profiles.GetProfile(i).Name));
    return names;
}

// The state of a profile nobody has played. GetProfile also returns it for an index outside the
// list, so a Life of -1 does not prove that a profile exists.
void ExpectNew(const Profile& profile) {
    EXPECT_EQ(profile.Life, -1);
    EXPECT_EQ(profile.Score, 0);
    EXPECT_EQ(profile.Level, 0);
    EXPECT_EQ(profile.Name, WString());
    EXPECT_EQ(profile.Weapon, WString());
    EXPECT_EQ(profile.Bullet, WString());
    EXPECT_EQ(profile.WeaponTime, Fixed());
    EXPECT_EQ(profile.SuperBomb, 0);
}

TEST(Profiles, CreatesUpToSixAndThenRefuses) {
    Profiles profiles(WString("profiles.xml"));
    // The constructor alone makes the object reachable through Instance.
    EXPECT_EQ(Profiles::Instance(), &profiles);
    EXPECT_EQ(profiles.GetActive(), -1);
    for (int i = 0; i < 6; ++i) {
        // Create adds an underscore to the name, so "" becomes "_" and "p" becomes "p_". Five
        // profiles share the name "p_" here: Create does not turn duplicates down.
        EXPECT_TRUE(profiles.Create(WString(i == 0 ? "" : "p")));
        // A new profile becomes the active one at once.
        EXPECT_EQ(profiles.GetActive(), i);
    }
    // Moved off the last profile, so that the refused Create below would show if it touched the
    // active index.
    profiles.SetActive(2);
    EXPECT_FALSE(profiles.Create(WString("seventh")));
    EXPECT_EQ(profiles.GetCount(), Profiles::GetMaxCount());
    EXPECT_EQ(profiles.GetActive(), 2);
    EXPECT_EQ(profiles.GetProfile(0).Name, WString("_"));
    EXPECT_EQ(profiles.GetProfile(5).Name, WString("p_"));
    // Only the name sets a created profile apart from an untouched one, so it is blanked in a copy
    // before the comparison.
    ExpectNew([&] {
        Profile fresh = profiles.GetProfile(1);
        fresh.Name = WString();
        return fresh;
    }());
}

TEST(Profiles, DeletingTheActiveOneMakesTheOneBeforeItActive) {
    const struct {
        int count;
        int active;  // as the file may give it
        bool deleted;
        // Deleting index 2 of three leaves 1 active. Deleting index 0 has nothing before it, so
        // the index stays 0 and now means the old second profile. The only profile left cannot be
        // deleted, and an index outside the list deletes nothing and stays as it was.
        int activeAfter;
        std::vector<std::string> names;
    } cases[] = {
        {1, 0, false, 0, {"a_"}},
        {3, 1, true, 0, {"a_", "c_"}},
        {3, 0, true, 0, {"b_", "c_"}},
        {3, 2, true, 1, {"a_", "b_"}},
        {3, -1, false, -1, {"a_", "b_", "c_"}},
        {3, 5, false, 5, {"a_", "b_", "c_"}},
    };
    for (const auto& c : cases) {
        ShellDataFolder data;
        // The index goes in through the file because SetActive ignores values outside the list,
        // while Load takes -1 or 5 as they stand.
        std::string file = "<Profiles Active=\"" + std::to_string(c.active) + "\">";
        for (int i = 0; i < c.count; ++i)
            file += std::string("<Profile><Name>") + char('a' + i) + "_</Name></Profile>";
        data.Write("profiles.xml", file + "</Profiles>");
        Profiles profiles(WString("profiles.xml"));
        ASSERT_TRUE(profiles.Load());
        EXPECT_EQ(profiles.DeleteActive(), c.deleted) << c.count << " " << c.active;
        EXPECT_EQ(profiles.GetActive(), c.activeAfter) << c.count << " " << c.active;
        EXPECT_EQ(Names(profiles), c.names) << c.count << " " << c.active;
    }
}

TEST(Profiles, IndexesOutsideTheListChangeNothing) {
    Profiles profiles(WString("profiles.xml"));
    profiles.Create(WString("a"));
    Profile changed = profiles.GetProfile(0);
    changed.Score = 50;
    // With one profile in the list these are just below it, just past its end, and past the
    // highest possible index.
    for (int index : {-1, 1, 6}) {
        ExpectNew(profiles.GetProfile(index));
        profiles.SetActive(index);
        EXPECT_EQ(profiles.GetActive(), 0);
        profiles.SetProfile(changed, index);
    }
    // The edit was made on a copy, and the calls with bad indexes dropped it, so the stored score
    // is still 0.
    EXPECT_EQ(profiles.GetProfile(0).Score, 0);
    profiles.SetProfile(changed, 0);
    EXPECT_EQ(profiles.GetProfile(0).Score, 50);
}

TEST(Profiles, NamesCompareExactly) {
    Profiles profiles(WString("profiles.xml"));
    profiles.Create(WString("Ann"));
    // The stored name has the underscore that Create added, so a caller has to ask with it: "Ann"
    // alone is not found.
    EXPECT_TRUE(profiles.NameExists(WString("Ann_")));
    EXPECT_FALSE(profiles.NameExists(WString("ann_")));
    EXPECT_FALSE(profiles.NameExists(WString("Ann")));
}

TEST(Profiles, SavesEveryFieldInItsFormat) {
    ShellDataFolder data;
    Profiles profiles(WString("profiles.xml"));
    profiles.Create(WString("Ann"));
    Profile profile = profiles.GetProfile(0);
    profile.Life = 3;
    profile.Score = 1200;
    profile.Level = 4;
    profile.Weapon = WString("auto");
    // Raw values count 65536ths: 98304 / 65536 = 1.5.
    profile.WeaponTime = Fixed::FromRaw(98304);  // 1.5
    profile.WeaponTimeTotal = Fixed(10);
    profile.Bullet = WString("rocket");
    // The file keeps one decimal, rounded: 6553 / 65536 = 0.09999 is written as 0.1, and -13107 /
    // 65536 = -0.19999 below as -0.2.
    profile.BulletTime = Fixed::FromRaw(6553);  // 0.0999...
    profile.BulletTimeTotal = Fixed::FromRaw(-13107);
    profile.SuperBomb = 2;
    profiles.SetProfile(profile, 0);
    // The second profile keeps its starting values, which shows how they are written. It also
    // becomes active, hence Active="1" in the file.
    profiles.Create(WString());
    EXPECT_TRUE(profiles.Save());
    EXPECT_EQ(data.Read("profiles.xml"),
              Crlf("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n\n"
                   "<Profiles Active=\"1\">\n"
                   "\t<Profile>\n\t\t<Life>3</Life>\n\t\t<Score>1200</Score>\n\t\t<Level>4</Level>\n"
                   "\t\t<Name>Ann_</Name>\n\t\t<Weapon>auto</Weapon>\n\t\t<WeaponTime>1.5</WeaponTime>\n"
                   "\t\t<WeaponTimeTotal>10.0</WeaponTimeTotal>\n\t\t<Bullet>rocket</Bullet>\n"
                   "\t\t<BulletTime>0.1</BulletTime>\n\t\t<BulletTimeTotal>-0.2</BulletTimeTotal>\n"
                   "\t\t<SuperBomb>2</SuperBomb>\n\t</Profile>\n"
                   "\t<Profile>\n\t\t<Life>-1</Life>\n\t\t<Score>0</Score>\n\t\t<Level>0</Level>\n"
                   "\t\t<Name>_</Name>\n\t\t<Weapon></Weapon>\n\t\t<WeaponTime>0.0</WeaponTime>\n"
                   "\t\t<WeaponTimeTotal>0.0</WeaponTimeTotal>\n\t\t<Bullet></Bullet>\n"
                   "\t\t<BulletTime>0.0</BulletTime>\n\t\t<BulletTimeTotal>0.0</BulletTimeTotal>\n"
                   "\t\t<SuperBomb>0</SuperBomb>\n\t</Profile>\n"
                   "</Profiles>\n"));
}

TEST(Profiles, WhatIsSavedReadsBack) {
    ShellDataFolder data;
    Profile saved;
    {
        // The inner scope ends this object before the next one is made, so two never compete for
        // Instance.
        Profiles profiles(WString("profiles.xml"));
        // Mixes two-byte characters with markup, so both the encoding and the escaping have to
        // survive the round trip.
        profiles.Create(Wide("Zo\xC3\xAB \xD0\x96 <&>"));
        saved = profiles.GetProfile(0);
        saved.Life = 2;
        saved.Weapon = WString("semi");
        saved.WeaponTime = Fixed(3);
        // -1.5 fits into one decimal, so it comes back exactly; a finer value would return
        // rounded.
        saved.BulletTimeTotal = Fixed::FromRaw(-98304);
        saved.SuperBomb = -4;
        profiles.SetProfile(saved, 0);
        profiles.Create(WString("b"));
        // Create left index 1 active. Going back to 0 gives a value that differs both from that
        // and from the -1 of a file without the attribute.
        profiles.SetActive(0);
        ASSERT_TRUE(profiles.Save());
    }
    Profiles profiles(WString("profiles.xml"));
    ASSERT_TRUE(profiles.Load());
    ASSERT_EQ(profiles.GetCount(), 2);
    EXPECT_EQ(profiles.GetActive(), 0);
    const Profile read = profiles.GetProfile(0);
    EXPECT_EQ(read.Name, saved.Name);
    EXPECT_EQ(read.Life, 2);
    EXPECT_EQ(read.Weapon, WString("semi"));
    EXPECT_EQ(read.WeaponTime, Fixed(3));
    EXPECT_EQ(read.BulletTimeTotal, Fixed::FromRaw(-98304));
    EXPECT_EQ(read.SuperBomb, -4);
}

TEST(Profiles, ReadsAtMostSixProfiles) {
    ShellDataFolder data;
    std::string file = "<P>";
    // Eight numbered profiles, two more than fit. The lower-case score would turn every result
    // into 99 if names were matched without case; Odd and Other must be skipped.
    for (int i = 0; i < 8; ++i) {
        file += "<Profile><Score>" + std::to_string(i) +
                "</Score><score>99</score><Odd>1</Odd></Profile><Other/>";
    }
    data.Write("profiles.xml", file + "</P>");
    Profiles profiles(WString("profiles.xml"));
    EXPECT_TRUE(profiles.Load());
    ASSERT_EQ(profiles.GetCount(), 6);
    EXPECT_EQ(profiles.GetActive(), -1);  // no Active attribute
    for (int i = 0; i < 6; ++i) {
        // Scores 0 to 5 show that the first six are kept in file order and the rest dropped
        // without failing the load.
        EXPECT_EQ(profiles.GetProfile(i).Score, i);
        // A field the profile element does not name keeps its starting value.
        EXPECT_EQ(profiles.GetProfile(i).Life, -1);
    }
}

TEST(Profiles, UnreadableFileLeavesNoProfiles) {
    // The last text is cut short after a valid Active attribute and an opened profile; neither may
    // remain after the failed load.
    for (const char* bytes : {(const char*)nullptr, "", "<P Active='0'><Profile>"}) {
        ShellDataFolder data;
        if (bytes) data.Write("profiles.xml", bytes);
        Profiles profiles(WString("profiles.xml"));
        EXPECT_FALSE(profiles.Load());
        EXPECT_EQ(profiles.GetCount(), 0);
        EXPECT_EQ(profiles.GetActive(), -1);
    }
}

TEST(Profiles, ArchiveCopyWinsOverTheFolder) {
    ShellDataFolder data;
    data.Write("profiles.xml", "<P><Profile><Name>disk</Name></Profile></P>");
    // The same file name now exists in the archive and in the folder, and the names tell which one
    // was read.
    data.MountPak("config.pak", {{"profiles.xml", "<P><Profile><Name>pak</Name></Profile></P>"}});
    Profiles profiles(WString("profiles.xml"));
    EXPECT_TRUE(profiles.Load());
    EXPECT_EQ(Names(profiles), std::vector<std::string>{"pak"});
}

}  // namespace
}  // namespace vendrask

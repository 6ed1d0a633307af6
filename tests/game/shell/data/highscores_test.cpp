/*
 * Tests the highscore table and the rank list, both read from XML. The table holds at most 100
 * entries, highest score first: Load fills and sorts it, Qualifies tells whether a score would get
 * in, and Add inserts, sorts and writes the file without a separate Save. The fixture writes a
 * file and loads it, so a test starts from known rows. Ranks needs no load call, as its
 * constructor reads the file and publishes the object when that works.
 */
#include "game/shell/data/highscores.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "game/shell/data/ranks.h"
#include "tests/game/shell/shell_data_folder.h"

namespace vendrask {
namespace {

using testing::Crlf;
using testing::Narrow;
using testing::ShellDataFolder;
using testing::Wide;
using torvane::WString;

// Name and date are not escaped here, so a caller that wants an ampersand passes it as an entity.
std::string Item(const std::string& name, int score, const std::string& date = "01/02/03") {
    return "<Item><Name>" + name + "</Name><Score>" + std::to_string(score) + "</Score><Date>" + date +
           "</Date></Item>";
}

std::vector<std::string> Table(const Highscores& highscores) {
    std::vector<std::string> rows;
    for (int i = 0; i < highscores.GetCount(); ++i) {
        const HighscoreItem item = highscores.GetItem(i);
        rows.push_back(Narrow(item.Name) + ":" + std::to_string(item.Score));
    }
    return rows;
}

class HighscoresTest : public ::testing::Test {
protected:
    // Replaces the previous table, so a reference from an earlier call is dead after this one.
    Highscores& Load(const std::string& items) {
        data_.Write("highscores.xml", "<Highscores>" + items + "</Highscores>");
        highscores_ = std::make_unique<Highscores>(WString("highscores.xml"));
        EXPECT_TRUE(highscores_->Load());
        return *highscores_;
    }
    // n entries scored lowest, lowest + 1, ...
    Highscores& LoadCount(int n, int lowest) {
        std::string items;
        // Written lowest first, against the table's order: LoadCount(100, 500) runs from p0 with
        // 500 to p99 with 599, and p0 ends in last place.
        for (int i = 0; i < n; ++i) items += Item("p" + std::to_string(i), lowest + i);
        return Load(items);
    }

    ShellDataFolder data_;
    std::unique_ptr<Highscores> highscores_;
};

// With 100 entries from 500 up, a score must beat 500; equalling it is not enough. With 99 there
// is room, so even 0 gets in, and an empty table takes -5.
TEST_F(HighscoresTest, QualifiesWithRoomOrAboveTheLowest) {
    const struct {
        int count;
        int score;
        bool qualifies;
    } cases[] = {{100, 500, false}, {100, 501, true}, {100, 0, false}, {99, 0, true}, {0, -5, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(LoadCount(c.count, 500).Qualifies(c.score), c.qualifies) << c.count << " " << c.score;
    }
}

TEST_F(HighscoresTest, AddingToAFullTableDropsTheLowestAndSaves) {
    Highscores& highscores = LoadCount(100, 500);
    HighscoreItem item;
    item.Name = WString("new");
    item.Score = 550;
    highscores.Add(item);
    ASSERT_EQ(highscores.GetCount(), 100);
    EXPECT_EQ(highscores.GetItem(99).Score, 501);
    const std::string file = data_.Read("highscores.xml");
    EXPECT_NE(file.find("<Name>new</Name>"), std::string::npos);
    EXPECT_EQ(file.find("<Score>500</Score>"), std::string::npos);

    item.Score = 501;  // not above the lowest: nothing happens, nothing is written
    // A marker in place of the saved table: it survives only if Add does not save.
    data_.Write("highscores.xml", "untouched");
    highscores.Add(item);
    EXPECT_EQ(highscores.GetCount(), 100);
    EXPECT_EQ(data_.Read("highscores.xml"), "untouched");
}

// The cut goes by file order and comes before the sort, so the 101st item is lost although its
// score beats every entry kept, and 100 ends on top.
TEST_F(HighscoresTest, KeepsTheFirstHundredOfTheFileThenSorts) {
    std::string items;
    for (int i = 1; i <= 101; ++i) items += Item("p", i);
    Highscores& highscores = Load(items + "<Other>" + Item("q", 1000) + "</Other>");
    ASSERT_EQ(highscores.GetCount(), 100);
    EXPECT_EQ(highscores.GetItem(0).Score, 100);
    EXPECT_EQ(highscores.GetItem(99).Score, 1);
}

TEST_F(HighscoresTest, SortsHighestFirstAndSwapsEqualScores) {
    EXPECT_EQ(Table(Load(Item("A", 10) + Item("B", 10))), (std::vector<std::string>{"B:10", "A:10"}));
    EXPECT_EQ(Table(Load(Item("a", 5) + Item("b", 30) + Item("c", -2) + Item("d", 12))),
              (std::vector<std::string>{"b:30", "d:12", "a:5", "c:-2"}));
}

// One pass swaps two equal scores, which is why A, B loads as B, A. Add's second pass undoes the
// swap of its first, so B and A keep their places and the new C stands behind them.
TEST_F(HighscoresTest, AddingSortsTwiceSoEqualScoresEndInTheOrderOfTwoPasses) {
    Highscores& highscores = Load(Item("A", 5) + Item("B", 5));
    ASSERT_EQ(Table(highscores), (std::vector<std::string>{"B:5", "A:5"}));
    HighscoreItem item;
    item.Name = WString("C");
    item.Score = 5;
    highscores.Add(item);
    EXPECT_EQ(Table(highscores), (std::vector<std::string>{"B:5", "A:5", "C:5"}));
    const std::string file = data_.Read("highscores.xml");
    const size_t b = file.find("<Name>B</Name>");
    const size_t a = file.find("<Name>A</Name>");
    const size_t c = file.find("<Name>C</Name>");
    ASSERT_NE(c, std::string::npos) << file;
    // c was found and npos is the largest size_t, so this order also proves that the other two
    // names are in the file.
    EXPECT_TRUE(b < a && a < c) << file;
}

TEST_F(HighscoresTest, SavesInItsFormatAndReadsBack) {
    Highscores& highscores =
        Load(Item("Zo\xC3\xAB &amp; \xD0\x96", 700, "a date of any length") + Item("b", 900, ""));
    EXPECT_TRUE(highscores.Save());
    // Loading turned the entity into a plain ampersand, so Save must escape it again. Lines end in
    // CR LF, and an empty date stays empty instead of becoming today's.
    EXPECT_EQ(data_.Read("highscores.xml"),
              Crlf("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n\n<Highscores>\n"
                   "\t<Item>\n\t\t<Name>b</Name>\n\t\t<Score>900</Score>\n\t\t<Date></Date>\n\t</Item>\n"
                   "\t<Item>\n\t\t<Name>Zo\xC3\xAB &amp; \xD0\x96</Name>\n\t\t<Score>700</Score>\n"
                   "\t\t<Date>a date of any length</Date>\n\t</Item>\n"
                   "</Highscores>\n"));
    Highscores again(WString("highscores.xml"));
    EXPECT_TRUE(again.Load());
    EXPECT_EQ(again.GetItem(1).Name, Wide("Zo\xC3\xAB & \xD0\x96"));
    EXPECT_EQ(again.GetItem(1).Date, WString("a date of any length"));
}

TEST_F(HighscoresTest, NewItemsCarryTodaysDate) {
    const std::string today = Narrow(HighscoreItem::Today());
    EXPECT_TRUE(std::regex_match(today, std::regex("[01][0-9]/[0-3][0-9]/[0-9][0-9]"))) << today;
    Highscores& highscores = Load("<Item><Score>5</Score></Item>");
    EXPECT_EQ(Narrow(highscores.GetItem(0).Date), today);
    EXPECT_EQ(highscores.GetItem(0).Name, WString());
    // One index on either side of the single row: both give a default item with score 0.
    for (int index : {-1, 1}) {
        const HighscoreItem item = highscores.GetItem(index);
        EXPECT_EQ(item.Score, 0);
        EXPECT_EQ(Narrow(item.Date), today);
    }
}

TEST_F(HighscoresTest, UnreadableFileLeavesTheTableEmpty) {
    // Two cases, not three: the adjacent literals join into one text whose elements are never
    // closed. Nothing of it may reach the table.
    for (const char* bytes : {"",
                              "<H>"
                              "<Item>"}) {
        data_.Write("highscores.xml", bytes);
        Highscores highscores(WString("highscores.xml"));
        EXPECT_FALSE(highscores.Load());
        EXPECT_EQ(highscores.GetCount(), 0);
    }
}

TEST_F(HighscoresTest, ArchiveCopyWinsOverTheFolder) {
    data_.MountPak("config.pak", {{"highscores.xml", "<H>" + Item("pak", 3) + "</H>"}});
    EXPECT_EQ(Table(Load(Item("disk", 4))), std::vector<std::string>{"pak:3"});
}

// Attribute names match in any case. A rank begins at its own score, so 999 is still Rookie and
// 1000 is Pilot. The last rank has no upper end, and a score below the first gives empty strings.
TEST(Ranks, ScoreEarnsTheLastRankItReaches) {
    ShellDataFolder data;
    data.Write("ranks.xml",
               "<Ranks><Rank Name='Rookie' Score='0' ImageBig='big0' ImageSmall='small0'/>"
               "<Rank name='Pilot' SCORE='1000' imagebig='big1' ImageSMALL='small1'/>"
               "<Rank Name='Ace' Score='5000' ImageBig='big2' ImageSmall='small2'/></Ranks>");
    Ranks ranks(WString("ranks.xml"));
    EXPECT_EQ(Ranks::Instance(), &ranks);
    const struct {
        int score;
        const char *name, *big, *small;
    } cases[] = {{0, "Rookie", "big0", "small0"},
                 {999, "Rookie", "big0", "small0"},
                 {1000, "Pilot", "big1", "small1"},
                 {7000, "Ace", "big2", "small2"},
                 {-1, "", "", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(ranks.GetName(c.score), WString(c.name)) << c.score;
        EXPECT_EQ(ranks.GetImageBig(c.score), WString(c.big)) << c.score;
        EXPECT_EQ(ranks.GetImageSmall(c.score), WString(c.small)) << c.score;
    }
}

// Each round leaves one attribute out of the third rank. The two ranks before it stay, while d is
// not added: 1000 earns b although d asks for only 300.
TEST(Ranks, RankWithoutAnAttributeEndsTheReading) {
    for (const char* missing : {"Name", "Score", "ImageBig", "ImageSmall"}) {
        std::string third;
        for (const char* attribute : {"Name", "Score", "ImageBig", "ImageSmall"}) {
            if (std::string(attribute) != missing) third += std::string(" ") + attribute + "='9'";
        }
        ShellDataFolder data;
        data.Write("ranks.xml",
                   "<R><Rank Name='a' Score='100' ImageBig='b' ImageSmall='s'/><Other/>"
                   "<Rank Name='b' Score='200' ImageBig='b' ImageSmall='s'/><Rank" +
                       third + "/><Rank Name='d' Score='300' ImageBig='b' ImageSmall='s'/></R>");
        Ranks ranks(WString("ranks.xml"));
        EXPECT_EQ(ranks.GetRanks().size(), 2u) << missing;
        EXPECT_EQ(ranks.GetName(50), WString()) << missing;
        EXPECT_EQ(ranks.GetName(1000), WString("b")) << missing;
    }
}

TEST(Ranks, UnreadableFileLeavesThemUnpublished) {
    // The cast gives the braced list a single element type; a bare nullptr beside string literals
    // would not compile. Null means that no file is written.
    for (const char* bytes : {(const char*)nullptr, "", "<R><Rank Name='a'"}) {
        ShellDataFolder data;
        if (bytes) data.Write("ranks.xml", bytes);
        Ranks ranks(WString("ranks.xml"));
        EXPECT_EQ(Ranks::Instance(), nullptr);
        EXPECT_EQ(ranks.GetName(100), WString());
    }
}

}  // namespace
}  // namespace vendrask

/*
 * Shows score tables of different lengths through the highscore screen's five row nodes. The
 * constructor lays out the menu scene and the ranks, MakeTable writes and loads a table, and a
 * HighscoreState built after that fills the rows. Scrolling changes which entries the rows show,
 * not the nodes, so the tests read the places back from the row texts.
 */
#include "game/shell/screens/highscore_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/shell/screens/front_end_fixture.h"

namespace vendrask {
namespace {

using torvane::Fixed;

class HighscoreStateTest : public testing::FrontEndTest {
protected:
    HighscoreStateTest() {
        std::string nodes;
        for (const char* name : {"close", "personal", "online", "slider_up", "slider_down"})
            nodes += std::string("<Node Name=\"highscore_") + name + "\"/>";
        nodes += "<Node Name=\"highscore_slider_anchor\"><Node Name=\"highscore_slider\"/></Node>";
        for (int i = 0; i < HighscoreState::kRows; ++i) {
            // The children have the same names in every row, so a lookup has to start from the
            // row's own node; a search from the root could not tell the rows apart.
            nodes += "<Node Name=\"highscore_" + std::to_string(i) + "\"><Node Name=\"line\">";
            for (const char* child : {"number", "rank", "name", "score_date"})
                nodes += TextNode(std::string("highscore_") + child);
            nodes += "<Node Name=\"highscore_picture\"/></Node></Node>";
        }
        MakeMenu(nodes);
        data_.Write("ranks.xml",
                    "<Ranks><Rank Name='Rookie' Score='0' ImageBig='b0' ImageSmall='s0'/>"
                    "<Rank Name='Ace' Score='5000' ImageBig='b1' ImageSmall='s1'/></Ranks>");
        // The file has to be written before this; unlike the highscores, no Load call follows.
        ranks_ = std::make_unique<Ranks>(u"ranks.xml");
    }
    // Scores count down from `count`, named after their place.
    void MakeTable(int count) {
        std::string items;
        for (int i = 0; i < count; ++i) {
            // The scores fall in steps of 100 to a last score of 100, so the table is already in
            // order: with 60 entries, place 1 has 6000 and place 60 has 100.
            items += "<Item><Name>p" + std::to_string(i + 1) + "</Name><Score>" +
                     std::to_string((count - i) * 100) + "</Score><Date>12/21/26</Date></Item>";
        }
        data_.Write("highscores.xml", "<Highscores>" + items + "</Highscores>");
        highscores_ = std::make_unique<Highscores>(u"highscores.xml");
        highscores_->Load();
    }
    // The places the visible rows show, "-" for a hidden row.
    std::vector<std::string> Places() const {
        std::vector<std::string> places;
        for (int i = 0; i < HighscoreState::kRows; ++i) {
            torvane::Node* row = Find(("highscore_" + std::to_string(i)).c_str());
            places.push_back(row->IsVisible() ? Text(row->FindByName(u"highscore_number", true)) : "-");
        }
        return places;
    }
    using Rows = std::vector<std::string>;
};

// Five entries just fill the rows, so there is still nothing to scroll to. The cases share one
// scene, so rows hidden for the empty table must be made visible again for the longer ones.
TEST_F(HighscoreStateTest, ShortTablesShowTheirRowsAndNeverScroll) {
    const struct {
        int count;
        Rows places;
    } cases[] = {
        {0, {"-", "-", "-", "-", "-"}},
        {3, {"1", "2", "3", "-", "-"}},
        {5, {"1", "2", "3", "4", "5"}},
    };
    for (const auto& c : cases) {
        MakeTable(c.count);
        HighscoreState screen(&owner_);
        EXPECT_EQ(Places(), c.places) << c.count;
        screen.OnPress(screen.GetButton(HighscoreState::kSliderDown));
        EXPECT_EQ(Places(), c.places) << c.count;
    }
}

// The slider runs from 1 at the top to 0 at the bottom. A hundred entries on five rows leave 95 as
// the furthest offset, so value 0 shows places 96 to 100. One press down moves the first row from
// place 1 to place 10.
TEST_F(HighscoreStateTest, SliderScrollsAHundredEntries) {
    MakeTable(100);
    HighscoreState screen(&owner_);
    EXPECT_EQ(Places(), (Rows{"1", "2", "3", "4", "5"}));
    screen.OnPress(screen.GetButton(HighscoreState::kSliderDown));
    EXPECT_EQ(Places(), (Rows{"10", "11", "12", "13", "14"}));
    screen.OnPress(screen.GetButton(HighscoreState::kSliderUp));
    EXPECT_EQ(Places(), (Rows{"1", "2", "3", "4", "5"}));
    // Past the top the slider stays where it is.
    screen.OnPress(screen.GetButton(HighscoreState::kSliderUp));
    EXPECT_EQ(screen.GetSlider()->GetValue(), Fixed(1));
    screen.GetSlider()->SetValue(Fixed());
    // Passing the slider itself to OnPress makes the screen take up the value just set.
    screen.OnPress(screen.GetSlider());
    EXPECT_EQ(Places(), (Rows{"96", "97", "98", "99", "100"}));
}

TEST_F(HighscoreStateTest, RowShowsNameScoreDateAndRank) {
    MakeTable(60);
    HighscoreState screen(&owner_);
    torvane::Node* row = Find("highscore_0");
    EXPECT_EQ(Text(row->FindByName(u"highscore_name", true)), "p1");
    EXPECT_EQ(Text(row->FindByName(u"highscore_score_date", true)), "6000  (12/21/26)");
    EXPECT_EQ(Text(row->FindByName(u"highscore_rank", true)), "Ace");
    // Row 4 is place 5 with 5600 points, still above the 5000 an Ace needs. At the bottom the same
    // row holds place 60 with 100 points, which makes a Rookie.
    EXPECT_EQ(Text(Find("highscore_4")->FindByName(u"highscore_rank", true)), "Ace");
    screen.GetSlider()->SetValue(Fixed());
    screen.OnPress(screen.GetSlider());
    EXPECT_EQ(Text(Find("highscore_4")->FindByName(u"highscore_rank", true)), "Rookie");
}

TEST_F(HighscoreStateTest, PersonalAndOnlineLeaveTheTableAndEscapeCloses) {
    MakeTable(100);
    HighscoreState screen(&owner_);
    // The table is scrolled first, so that a button that filled it again from the top would be
    // noticed.
    screen.OnPress(screen.GetButton(HighscoreState::kSliderDown));
    for (int button : {HighscoreState::kPersonal, HighscoreState::kOnline}) {
        screen.OnPress(screen.GetButton(button));
        EXPECT_EQ(Places(), (Rows{"10", "11", "12", "13", "14"}));
        EXPECT_EQ(screen.GetNext(), GameInterface::kHighscoreScreen);
    }
    Send(KeyDown(27));
    EXPECT_EQ(screen.GetNext(), GameInterface::kMainMenuScreen);
}

}  // namespace
}  // namespace vendrask

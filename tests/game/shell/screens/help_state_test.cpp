/*
 * Pages through the help screen built on a small menu scene. HelpState finds its pages by number
 * when it is constructed, shows one at a time and advances that page's animation in Update, so the
 * tests hide the pages beforehand and then read node visibility and position.
 */
#include "game/shell/screens/help_state.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/shell/screens/front_end_fixture.h"

namespace vendrask {
namespace {

using testing::LinearAnimation;
using torvane::Fixed;

class HelpStateTest : public testing::FrontEndTest {
protected:
    HelpStateTest() {
        // Page 3 stands beyond a gap in the numbering.
        MakeMenu(
            "<Node Name=\"help_next\"/><Node Name=\"help_prev\"/><Node Name=\"help_close\"/>"
            "<Node Name=\"pages\"><Node Name=\"help_page_0\"/><Node Name=\"help_page_1\"/>"
            "<Node Name=\"help_page_2\"/><Node Name=\"help_page_4\"/></Node>");
        // One second moves page 1 from 0 to 10, so its position tells how long the animation has
        // run.
        data_.Write("menu/animation/help_page_1.anim", LinearAnimation("Xpos", 0, 10, 1));
    }
    // The visible pages, by number.
    std::string Visible() const {
        std::string pages;
        for (int i = 0; i <= 4; ++i) {
            torvane::Node* page = Find(("help_page_" + std::to_string(i)).c_str());
            if (page && page->IsVisible()) pages += std::to_string(i);
        }
        return pages;
    }
    void Hide(int page) const {
        Find(("help_page_" + std::to_string(page)).c_str())
            ->SetBool(torvane::Key(torvane::SceneKey::Visibility), false);
    }
};

TEST_F(HelpStateTest, PagesUpToTheFirstGapAreVisitedOneAtATime) {
    // Nodes start visible, so they are hidden first; what is seen later was shown by the screen
    // itself.
    for (int page : {0, 1, 2, 4}) Hide(page);
    HelpState screen(&owner_);
    EXPECT_EQ(screen.GetPageCount(), 3);
    EXPECT_EQ(Visible(), "0");
    screen.OnPress(screen.GetButton(HelpState::kPrev));
    EXPECT_EQ(Visible(), "0");
    // The third press stays on 2: counting stopped at the missing page 3, so page 4 is never
    // reached.
    const char* expected[] = {"1", "2", "2"};
    for (const char* visible : expected) {
        screen.OnPress(screen.GetButton(HelpState::kNext));
        EXPECT_EQ(Visible(), std::string(visible));
    }
}

TEST_F(HelpStateTest, PageAnimationRunsOnlyWhileItsPageShows) {
    for (int page : {0, 1, 2, 4}) Hide(page);
    HelpState screen(&owner_);
    torvane::Node* page1 = Find("help_page_1");
    screen.Update(Fixed(0.5));
    EXPECT_EQ(page1->GetX(), Fixed());
    screen.SetPage(1);
    screen.Update(Fixed(0.25));
    EXPECT_EQ(page1->GetX(), Fixed(2.5));
    // Setting the same page again starts its animation over: the next half second gives 5, not
    // 7.5. After SetPage(-1) the last quarter second no longer moves it.
    screen.SetPage(1);
    screen.Update(Fixed(0.5));
    screen.SetPage(-1);
    screen.Update(Fixed(0.25));
    EXPECT_EQ(page1->GetX(), Fixed(5.0));
}

TEST_F(HelpStateTest, LeavingHidesThePageAndTheNextVisitStartsOnTheFirst) {
    for (int page : {0, 1, 2, 4}) Hide(page);
    {
        HelpState screen(&owner_);
        screen.SetPage(2);
        EXPECT_EQ(Visible(), "2");
        Send(KeyDown(27));
        EXPECT_EQ(screen.GetNext(), GameInterface::kMainMenuScreen);
    }
    // Escape only names the next screen; the page is hidden by the destructor at the end of the
    // block above.
    EXPECT_EQ(Visible(), "");
    HelpState again(&owner_);
    EXPECT_EQ(again.GetPage(), 0);
    EXPECT_EQ(Visible(), "0");
}

TEST_F(HelpStateTest, SceneWithoutPagesShowsNothing) {
    MakeMenu("<Node Name=\"help_next\"/>");
    HelpState screen(&owner_);
    // With a page count of zero, the button must not step to a page that does not exist.
    screen.OnPress(screen.GetButton(HelpState::kNext));
    screen.Update(Fixed(1));
    EXPECT_EQ(screen.GetPageCount(), 0);
}

}  // namespace
}  // namespace vendrask

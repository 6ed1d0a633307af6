/*
 * Checks the tutorial and splash screens through the state they leave behind: the cameras listed
 * in the view manager, the saved settings and the screen each state names next. The tutorial tests
 * build a TutorialState directly, while the splash queue test lets the owner create states,
 * because moving from one splash to the next needs its ChangeState and Update. Input arrives
 * through Send, and GetNext is read afterwards to see what it decided.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/screens/splash_state.h"
#include "game/shell/screens/tutorial_state.h"
#include "tests/game/shell/screens/front_end_fixture.h"

namespace vendrask {
namespace {

using testing::LinearAnimation;
using torvane::Fixed;

class TutorialSplashTest : public testing::FrontEndTest {
protected:
    // The files must be in place before a test constructs a state. Each splash scene holds a node
    // named after its own file, which is how a test recognises the scene that was loaded.
    TutorialSplashTest() {
        data_.Write("tutorial/tutorial.scene",
                    "<Scene><Camera Name=\"camera\"/><Node Name=\"button_ok\"/><Node "
                    "Name=\"options_show\"/></Scene>");
        for (const char* part : {"01", "02", "03"}) {
            data_.Write(std::string("tutorial/tutorial_") + part + ".scene",
                        "<Scene><Camera Name=\"camera\"/><Node Name=\"picture\"/></Scene>");
            data_.Write(std::string("tutorial/animation/tutorial_") + part + ".anim",
                        LinearAnimation("Xpos", 0, 10, 1, "picture"));
        }
        MakeSettings("<ShowTutorial>true</ShowTutorial>");
        for (const char* name : {"splash/first.scene", "splash/splash_end.scene"}) {
            data_.Write(name,
                        std::string("<Scene><Camera Name=\"camera\"/><Node Name=\"") + name + "\"/></Scene>");
        }
    }
    // Copies the cameras in list order, so that tests can compare order as well as membership.
    std::vector<torvane::Camera*> Listed() const {
        std::vector<torvane::Camera*> cameras;
        for (torvane::Camera* camera : views_.GetCameras()) cameras.push_back(camera);
        return cameras;
    }
    // The next field is the screen that follows this splash, not the splash itself.
    void Queue(int next, const char16_t* scene) {
        SplashRequest request;
        request.next = next;
        request.scene = scene;
        owner_.GetSplashQueue().PushBack(request);
    }
    // The cast is unchecked, so call this only while the owner's current state is a splash.
    SplashState* Splash() { return static_cast<SplashState*>(owner_.GetState()); }
    static torvane::EventPtr Click(uint32_t code) {
        return torvane::EventPtr(
            new torvane::InputEvent(torvane::kEventDown, Fixed(), Fixed(), code, u"", false));
    }
};

TEST_F(TutorialSplashTest, TutorialDrawsItsControlsOverItsScenesAndTakesThemAway) {
    {
        TutorialState tutorial(&owner_);
        // The controls' camera, number 0, comes last in the list and so is drawn over the three
        // scenes.
        EXPECT_EQ(Listed(),
                  (std::vector<torvane::Camera*>{tutorial.GetSceneCamera(1), tutorial.GetSceneCamera(2),
                                                 tutorial.GetSceneCamera(3), tutorial.GetSceneCamera(0)}));
        EXPECT_FALSE(views_.IsTransitionDone());
        // Keys do nothing here.
        Send(KeyDown(27));
        EXPECT_EQ(tutorial.GetNext(), GameInterface::kTutorialScreen);
    }
    // The inner scope has destroyed the tutorial, which must have taken all four cameras off the
    // list.
    EXPECT_TRUE(Listed().empty());
}

TEST_F(TutorialSplashTest, OkKeepsOrTurnsOffTheTutorialAsTheSwitchSays) {
    for (bool checked : {false, true}) {
        // Fresh settings for each round, since the press on OK saves a changed ShowTutorial.
        MakeSettings("<ShowTutorial>true</ShowTutorial>");
        TutorialState tutorial(&owner_);
        if (checked) tutorial.OnPress(tutorial.GetSwitch());
        EXPECT_EQ(tutorial.GetSwitch()->IsChecked(), checked);
        tutorial.OnPress(tutorial.GetOkButton());
        // A checked switch means "do not show again", so the setting is the opposite of the
        // switch.
        EXPECT_EQ(settings_->ShowTutorial, !checked);
        EXPECT_NE(ReadData("settings.xml").find(checked ? "<ShowTutorial>false" : "<ShowTutorial>true"),
                  std::string::npos);
        EXPECT_EQ(tutorial.GetNext(), GameInterface::kGameScreen);
        // Quitting overrides the game screen already chosen, and clearing the flag keeps it out of
        // the next round.
        owner_.SetQuit(true);
        EXPECT_EQ(tutorial.GetNext(), GameInterface::kExitScreen);
        owner_.SetQuit(false);
    }
}

TEST_F(TutorialSplashTest, WithoutItsOkButtonEscapeLeadsToTheGame) {
    // Replaces the constructor's scene with one that lacks button_ok; the switch is still there
    // and its choice must be saved by Escape.
    data_.Write("tutorial/tutorial.scene",
                "<Scene><Camera Name=\"camera\"/><Node Name=\"options_show\"/></Scene>");
    TutorialState tutorial(&owner_);
    Send(KeyDown('A'));
    EXPECT_EQ(tutorial.GetNext(), GameInterface::kTutorialScreen);
    tutorial.OnPress(tutorial.GetSwitch());
    Send(KeyDown(27));
    EXPECT_EQ(tutorial.GetNext(), GameInterface::kGameScreen);
    EXPECT_FALSE(settings_->ShowTutorial);
    EXPECT_NE(ReadData("settings.xml").find("<ShowTutorial>false"), std::string::npos);
}

TEST_F(TutorialSplashTest, TutorialScenesPlayTogether) {
    TutorialState tutorial(&owner_);
    tutorial.Update(Fixed(0.5));
    for (int i = 1; i <= 3; ++i) {
        torvane::Node* picture = tutorial.GetSceneCamera(i)->GetScene()->FindByName(u"picture", true);
        // Each picture moves 10 units in one second, so one update of 0.5 s puts all three at 5.
        EXPECT_EQ(picture->GetX(), Fixed(5)) << i;
    }
}

TEST_F(TutorialSplashTest, SplashesFollowTheQueueUntilLeftClicks) {
    Queue(GameInterface::kSplashScreen, u"splash/first.scene");
    Queue(GameInterface::kMainMenuScreen, u"splash/splash_end.scene");
    owner_.ChangeState(GameInterface::kSplashScreen);
    SplashState* first = Splash();
    EXPECT_NE(first->GetRoot()->FindByName(u"splash/first.scene", true), nullptr);
    EXPECT_EQ(Listed(), std::vector<torvane::Camera*>{first->GetCamera()});
    // Entering the first splash took its request off the queue, leaving one of two.
    EXPECT_EQ(owner_.GetSplashQueue().Count(), 1u);
    // Keys, the right button and a release leave it standing.
    for (torvane::EventPtr event :
         {KeyDown(27), Click(2),
          torvane::EventPtr(new torvane::InputEvent(torvane::kEventUp, Fixed(), Fixed(), 1, u"", false))}) {
        Send(event);
        EXPECT_EQ(first->GetNext(), GameInterface::kSplashScreen);
        EXPECT_FALSE(first->GetRecreate());
    }
    Send(Click(1));
    // The click only marks the state; the owner's update replaces it. The id stays kSplashScreen,
    // so the first splash has to be rebuilt, and its pointer must not be used after this.
    owner_.Update(Fixed(0.1));
    SplashState* second = Splash();
    EXPECT_NE(second->GetRoot()->FindByName(u"splash/splash_end.scene", true), nullptr);
    EXPECT_EQ(Listed(), std::vector<torvane::Camera*>{second->GetCamera()});
    EXPECT_TRUE(owner_.GetSplashQueue().IsEmpty());
    EXPECT_EQ(second->GetNext(), GameInterface::kSplashScreen);
    Send(Click(1));
    EXPECT_EQ(second->GetNext(), GameInterface::kMainMenuScreen);
    // A later key takes the click back.
    Send(KeyDown('A'));
    EXPECT_EQ(second->GetNext(), GameInterface::kSplashScreen);
    // Quit wins even though the key has just put the splash back to staying.
    owner_.SetQuit(true);
    EXPECT_EQ(second->GetNext(), GameInterface::kExitScreen);
}

TEST_F(TutorialSplashTest, SplashWithoutARequestGoesToTheMainMenu) {
    SplashState splash(&owner_);
    EXPECT_EQ(splash.GetNext(), GameInterface::kMainMenuScreen);
}

}  // namespace
}  // namespace vendrask

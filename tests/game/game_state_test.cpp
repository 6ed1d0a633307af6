/*
 * Runs the game screen inside a screen machine and checks which screen follows a level that is
 * won, lost, restarted, paused, quit or unreadable. A test points the level sequence at a level,
 * enters the game screen, pushes the level into a state and asks GetNext for the outcome. Asking
 * is more than a query: for a finished level it also files the highscore and queues the splashes,
 * so death, restart and quit are settled beforehand. Profiles, sequence and heroes are shared by
 * the cases of one test, and the loops reset what their expectations depend on.
 */
#include "game/game_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/play/heroes/heroes.h"
#include "game/play/hud/game_menu.h"
#include "game/play/level/level.h"
#include "game/play/objects/damage_message.h"
#include "platform/os_test_hooks.h"
#include "tests/game/shell/screens/screen_fixture.h"
#include "tests/game/shell/shell_data_folder.h"
#include "tests/game/shell/widgets/widget_fixture.h"

namespace vendrask {
namespace {

using testing::TestScreens;
using torvane::Fixed;

// The game screen on the fixture's sequence (three hill levels, one by the
// lake, each without objects on scenery that reads but shows nothing), with heroes of
// ten lives lent by the screen machine.
class GameStateTest : public testing::ScreenTest {
protected:
    // The data files are written before anything opens them, and the profile exists before
    // RestoreProgress gives the heroes their starting values from it. The heroes are handed over
    // together with a deleter, so whoever holds the HeroesPtr destroys them.
    GameStateTest() {
        data_.Write("heroes.xml", "<Heroes Life=\"10\"/>");
        data_.Write("none.xml", "<Environment DayTime=\"1000\" NightTime=\"1000\" TransitionTime=\"1\"/>");
        for (const char* level : {"h1.xml", "h2.xml", "h3.xml", "l1.xml"})
            data_.Write(level, "<Level Environment=\"none.xml\" InitialTime=\"Day\"/>");
        AddProfile("Ann", 0);
        GameState::Register();
        screens_ = std::make_unique<TestScreens>(GameInterface::kExitScreen);
        auto heroes = std::make_unique<Heroes>(u"heroes.xml");
        heroes->RestoreProgress();
        screens_->SetHeroes(GameInterface::HeroesPtr(heroes.release(), [](Heroes* h) { delete h; }));
    }
    // Takes the screen machine down while the base fixture's sound, profiles and sequence still
    // exist for a screen that touches them on its way out.
    ~GameStateTest() override { screens_.reset(); }

    // Levels count from zero, so 1 opens h2.xml. The sequence is set first because entering the
    // screen builds whatever level is current then. The unchecked cast holds only while the state
    // just entered is the game screen.
    GameState* Open(int level) {
        sequence_->SetCurrent(level);
        screens_->ChangeState(GameInterface::kGameScreen);
        return static_cast<GameState*>(screens_->GetState());
    }
    Heroes* GetHeroes() { return screens_->GetHeroes(); }
    // The heroes are put into play before the blow, and 1000 is far more than their ten lives. A
    // failed assertion leaves only this helper, not the test that called it.
    void Kill() {
        GetHeroes()->ChangeState(Heroes::PlayState);
        DamageMessage damage(1000);
        GetHeroes()->OnDamage(&damage);
        ASSERT_FALSE(GetHeroes()->IsAlive());
    }
    // Flattens each queued request to the screen that follows and the scene shown, so order and
    // content compare in one step.
    std::vector<std::string> Splashes() {
        std::vector<std::string> queued;
        for (const SplashRequest& request : screens_->GetSplashQueue())
            queued.push_back(std::to_string(request.next) + " " + testing::Narrow(request.scene));
        return queued;
    }

    std::unique_ptr<TestScreens> screens_;
};

TEST_F(GameStateTest, BuildsTheCurrentLevelWithTheRunsHeroes) {
    GameState* game = Open(1);
    ASSERT_NE(game->GetLevel(), nullptr);
    EXPECT_EQ(game->GetLevel()->GetHeroes(), GetHeroes());
    EXPECT_EQ(game->GetLevel()->GetGameInfo(), game->GetGameInfo());
    EXPECT_EQ(game->GetLevel()->GetGameMenu(), game->GetGameMenu());
    EXPECT_NE(views_.GetTransition(), nullptr);
    // An unfinished level names its own screen, which means stay here.
    EXPECT_EQ(game->GetNext(), GameInterface::kGameScreen);
}

// How a finished level decides what follows. The profile stands at the
// level played with a score of 100; the heroes end it with 350.
TEST_F(GameStateTest, FinishedLevelKeepsTheBooksAndNamesTheNextScreen) {
    struct Case {
        const char* name;
        int level;
        bool dies;
        bool restart;
        // 3 is the game screen, 8 the splash screen and 1 the main menu, as the constants in the
        // volume test below confirm for the same outcomes.
        int next;
        // Holds exactly where the game screen follows itself: a new level or a restart needs a
        // rebuild, while a change to another screen does not.
        bool rebuilt;
        size_t highscores;
        int profileLevel;
        int profileScore;  // 350 stored, 100 untouched, 0 started over
        int sequenceAfter;
        std::vector<std::string> splashes;
    };
    // Level 2 is the last on the hill, so winning it goes through that location's splash instead
    // of straight on. Level 3 ends the game: its first splash leads to another splash (8), the
    // second to the main menu (1), and the profile starts over while the sequence stays at 3. A
    // restart leaves the profile alone, yet a death or a win of the last level still enters the
    // 350 in the highscores.
    const Case cases[] = {
        {"next level, same location", 0, false, false, 3, true, 0, 1, 350, 1, {}},
        {"next location", 2, false, false, 8, false, 0, 3, 350, 3, {"2 splash/hill.scene"}},
        {"last level won",
         3,
         false,
         false,
         8,
         false,
         1,
         0,
         0,
         3,
         {"8 splash/lake.scene", "1 splash/splash_end.scene"}},
        {"died", 1, true, false, 1, false, 1, 1, 100, 1, {}},
        {"died, restart", 1, true, true, 3, true, 1, 1, 100, 1, {}},
        {"won, restart", 1, false, true, 3, true, 0, 1, 100, 1, {}},
        {"last level won, restart", 3, false, true, 3, true, 1, 3, 100, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile profile;
        profile.Name = testing::Wide("Ann");
        profile.Level = c.level;
        profile.Score = 100;
        profile.Life = 4;
        profiles_->SetProfile(profile, 0);
        // A new table for each case, so that the count and entry 0 below can only come from this
        // level.
        highscores_ = std::make_unique<Highscores>(u"empty_highscores.xml");
        screens_->GetSplashQueue().Clear();
        // Must follow SetProfile: the heroes take the 100 from the profile, and 250 more make the
        // 350 expected below. It also revives heroes that the case before left dead.
        GetHeroes()->RestoreProgress();
        GetHeroes()->AddScore(250);
        GameState* game = Open(c.level);
        if (c.dies) Kill();
        game->GetLevel()->SetRestartRequested(c.restart);
        game->GetLevel()->ChangeState(Level::FinishedState);
        // Asked once per case, because the asking itself does the bookkeeping checked below.
        EXPECT_EQ(game->GetNext(), c.next);
        EXPECT_EQ(game->GetRecreate(), c.rebuilt);
        // Fatal on a mismatch, since entry 0 is read next and has to exist.
        ASSERT_EQ(static_cast<size_t>(highscores_->GetCount()), c.highscores);
        if (c.highscores) {
            EXPECT_EQ(testing::Narrow(highscores_->GetItem(0).Name), "Ann");
            EXPECT_EQ(highscores_->GetItem(0).Score, 350);
        }
        const Profile after = profiles_->GetProfile(0);
        EXPECT_EQ(after.Level, c.profileLevel);
        EXPECT_EQ(after.Score, c.profileScore);
        // The profile went in with Life 4, so -1 shows that it was replaced and not just set back
        // to level 0. The name has to survive that.
        if (c.profileScore == 0) {
            EXPECT_EQ(after.Life, -1) << "a fresh profile";
        }
        EXPECT_EQ(testing::Narrow(after.Name), "Ann");
        EXPECT_EQ(sequence_->GetCurrent(), c.sequenceAfter);
        EXPECT_EQ(Splashes(), c.splashes);
        // Leaving the game screen makes the next Open a real change of screen, so the next case
        // gets a level of its own.
        screens_->ChangeState(GameInterface::kExitScreen);
    }
}

// The end panel silences the effects while its statistics count; whichever
// screen follows the level, the effects sound again at the settings' volume.
TEST_F(GameStateTest, LeavingTheLevelRestoresTheEffectsVolume) {
    settings_->VolumeSound = Fixed(0.5);
    struct Case {
        const char* name;
        int level;
        bool dies;
        int next;
    };
    const Case cases[] = {
        {"next level", 0, false, GameInterface::kGameScreen},
        {"died: the main menu", 1, true, GameInterface::kMainMenuScreen},
        {"last level won: the splashes", 3, false, GameInterface::kSplashScreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetHeroes()->RestoreProgress();
        GameState* game = Open(c.level);
        ASSERT_EQ(sound_->GetEffectsVolume(), Fixed(0.5));
        if (c.dies) Kill();
        // Stands in for the end panel, which the test skips by going straight to FinishedState.
        // Zero differs from the setting of 0.5, so the last check cannot pass by accident.
        sound_->SetEffectsVolume(Fixed());
        game->GetLevel()->ChangeState(Level::FinishedState);
        const int next = game->GetNext();
        ASSERT_EQ(next, c.next);
        // The volume is checked only after the change, as GetNext merely names the screen and the
        // level is left here.
        screens_->ChangeState(next);
        EXPECT_EQ(sound_->GetEffectsVolume(), Fixed(0.5));
        screens_->ChangeState(GameInterface::kExitScreen);
    }
}

TEST_F(GameStateTest, WinningALevelStoresTheHeroesProgress) {
    GetHeroes()->AddScore(420);
    GameState* game = Open(0);
    game->GetLevel()->ChangeState(Level::FinishedState);
    EXPECT_EQ(game->GetNext(), GameInterface::kGameScreen);
    // A second Profiles object reads the file again, which proves that the progress reached the
    // disk and not only the profiles in memory. Winning level 0 stores 1, the level to play next.
    Profiles reread(u"profiles.xml");
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetProfile(0).Level, 1);
    EXPECT_EQ(reread.GetProfile(0).Score, 420);
    EXPECT_EQ(reread.GetProfile(0).Life, 10);
}

// Whatever the level would come to, a file that cannot be read or loads
// only in part, or whose scenery file cannot be read, changes no books: the
// player hears of it, named, and is back on the map.
TEST_F(GameStateTest, AnUnreadableLevelIsReportedAndLeadsBackToTheMap) {
    struct Case {
        const char* level;
        const char* scenery;  // written as gone.xml; null: none, "/": a folder
        const char16_t* box;
    };
    // The box names the file at fault: h2.xml when the level's own content fails, gone.xml when
    // the level reads but its scenery does not. An unknown element such as Nope is enough to make
    // a level count as partly loaded.
    const Case cases[] = {
        {"<Level Environment=\"none.xml\"/>", nullptr, u"Can not read h2.xml."},
        {"<Level Environment=\"none.xml\" InitialTime=\"Day\"><Nope/></Level>", nullptr,
         u"Can not read h2.xml."},
        {"<Level Environment=\"gone.xml\" InitialTime=\"Day\"/>", nullptr, u"Can not read gone.xml."},
        {"<Level Environment=\"gone.xml\" InitialTime=\"Day\"/>", "<Environment DayTime=\"1\"",
         u"Can not read gone.xml."},
        {"<Level Environment=\"gone.xml\" InitialTime=\"Night\"/>", "", u"Can not read gone.xml."},
        {"<Level Environment=\"gone.xml\" InitialTime=\"Day\"/>", "/", u"Can not read gone.xml."},
        {"<Level Environment=\"\" InitialTime=\"Day\"/>", nullptr, u"Can not read h2.xml."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level + std::string(" ") + (c.scenery ? c.scenery : "no scenery file"));
        std::vector<std::u16string> boxes;
        // The observer writes to a vector local to this pass, so it is taken off again right after
        // Open, before the vector goes.
        platform::test_hooks::SetMessageBoxObserver(
            [&](const std::u16string& caption, const std::u16string& text, platform::BoxIcon icon) {
                EXPECT_EQ(caption, u"Vendrask");
                EXPECT_EQ(icon, platform::BoxIcon::kError);
                boxes.push_back(text);
            });
        // Clears whatever the case before left under this name, file or folder, and does nothing
        // when there is none.
        std::filesystem::remove_all(data_.Path() / "gone.xml");
        if (c.scenery != nullptr && std::string(c.scenery) == "/") {
            // A folder gives a name that exists but cannot be read as a file.
            std::filesystem::create_directory(data_.Path() / "gone.xml");
        } else if (c.scenery != nullptr) {
            data_.Write("gone.xml", c.scenery);
        }
        data_.Write("h2.xml", c.level);
        GetHeroes()->AddScore(250);
        GameState* game = Open(1);
        platform::test_hooks::SetMessageBoxObserver({});
        EXPECT_EQ(boxes, std::vector<std::u16string>{c.box});
        // Asks again after each of three updates, since the way back to the map must be a lasting
        // answer and not one that the running level replaces.
        for (int i = 0; i < 3; ++i) {
            game->Update(Fixed(0.5));
            EXPECT_EQ(game->GetNext(), GameInterface::kMapScreen);
        }
        EXPECT_FALSE(game->GetLevel()->IsWon());
        EXPECT_FALSE(game->GetRecreate());
        EXPECT_EQ(profiles_->GetProfile(0).Level, 0);
        EXPECT_EQ(sequence_->GetCurrent(), 1);
        EXPECT_EQ(highscores_->GetCount(), 0);
        EXPECT_EQ(Splashes(), std::vector<std::string>{});
        game->SetRecreate(true);  // the next case builds its own
    }
}

// A level without a file name has nothing to name in the message but its
// place in the sequence.
TEST_F(GameStateTest, ALevelWithoutAFileNameIsToldByItsPlace) {
    std::vector<std::u16string> boxes;
    platform::test_hooks::SetMessageBoxObserver(
        [&](const std::u16string&, const std::u16string& text, platform::BoxIcon) { boxes.push_back(text); });
    data_.Write("level_sequence.xml",
                "<Sequence><Location Anim='hill_loc' Splash='splash/hill.scene'>"
                "<Level Name='h1.xml' MapType='hill'/><Level Name='' MapType='hill'/></Location></Sequence>");
    // Built anew after the file is rewritten, so that its second entry is the one without a name.
    // Index 1 is told to the player as level 2, counted from one.
    sequence_ = std::make_unique<LevelSequence>(u"level_sequence.xml");
    GameState* game = Open(1);
    platform::test_hooks::SetMessageBoxObserver({});
    EXPECT_EQ(boxes, std::vector<std::u16string>{u"Can not read level 2."});
    game->Update(Fixed(0.5));
    EXPECT_EQ(game->GetNext(), GameInterface::kMapScreen);
}

// Level 3 won would bring a highscore and two splashes. Quit is set only after the level has
// finished, so the empty books also show that nothing is filed before GetNext is asked.
TEST_F(GameStateTest, QuitComesBeforeEveryEndOfLevelRule) {
    GameState* game = Open(3);
    game->GetLevel()->ChangeState(Level::FinishedState);
    screens_->SetQuit(true);
    EXPECT_EQ(game->GetNext(), GameInterface::kExitScreen);
    EXPECT_EQ(highscores_->GetCount(), 0);
    EXPECT_EQ(Splashes(), std::vector<std::string>{});
}

TEST_F(GameStateTest, EscapeTogglesThePauseMenuOnlyDuringIntroAndPlay) {
    GameState* game = Open(1);
    GameMenu* menu = game->GetGameMenu();
    dispatcher_.Dispatch(Down(27));
    EXPECT_FALSE(menu->IsShown()) << "the level waits for its transition";
    for (int state : {Level::IntroState, Level::PlayState}) {
        game->GetLevel()->ChangeState(state);
        dispatcher_.Dispatch(Down(27));
        EXPECT_TRUE(menu->IsShown());
        dispatcher_.Dispatch(Down(27));
        // The second Escape only starts the closing, and the menu counts as shown until its
        // animation is over. The limit of 40 updates, ten seconds of game time, keeps a menu that
        // never closes from hanging the test.
        for (int i = 0; i < 40 && menu->IsShown(); ++i) game->Update(Fixed(0.25));
        EXPECT_FALSE(menu->IsShown());
    }
    game->GetLevel()->ChangeState(Level::EndPanelState);
    dispatcher_.Dispatch(Down(27));
    EXPECT_FALSE(menu->IsShown());
}

TEST_F(GameStateTest, LevelStandsStillWhileThePauseMenuShows) {
    // Written before Open, because the level needs the file to have an intro at all. The intro's
    // time then serves as the level's clock: 0.25 after one update, still 0.25 through pause and
    // closing, 0.5 after the first update with the menu gone.
    data_.Write("level/animation/intro.anim", testing::LinearAnimation("Xpos", 0, 10, 4));
    GameState* game = Open(1);
    game->GetLevel()->ChangeState(Level::IntroState);
    torvane::Animation* intro = game->GetLevel()->GetIntro();
    ASSERT_NE(intro, nullptr);
    game->Update(Fixed(0.25));
    ASSERT_EQ(intro->GetTime(), Fixed(0.25));
    GameMenu* menu = game->GetGameMenu();
    dispatcher_.Dispatch(Down(27));
    ASSERT_TRUE(menu->IsShown());
    game->Update(Fixed(0.25));
    EXPECT_EQ(intro->GetTime(), Fixed(0.25));
    // Closing runs the menu's animation back; the level waits until it is over.
    dispatcher_.Dispatch(Down(27));
    int frames = 0;
    for (; frames < 40 && menu->IsShown(); ++frames) game->Update(Fixed(0.25));
    ASSERT_FALSE(menu->IsShown());
    // Without at least one update spent on closing, the check that the intro stood still meanwhile
    // would prove nothing.
    EXPECT_GT(frames, 0);
    EXPECT_EQ(intro->GetTime(), Fixed(0.25));
    game->Update(Fixed(0.25));
    EXPECT_EQ(intro->GetTime(), Fixed(0.5));
}

TEST_F(GameStateTest, ReturnToMenuWaitsForThePauseMenuToClose) {
    GameState* game = Open(1);
    game->GetLevel()->ChangeState(Level::PlayState);
    GameMenu* menu = game->GetGameMenu();
    dispatcher_.Dispatch(Down(27));
    ASSERT_TRUE(menu->IsShown());
    // Presses the button through its handler, without pointer input. The wish is noted at once,
    // but GetNext keeps naming the game screen until the menu has gone.
    menu->OnPress(menu->GetReturnToMenu());
    ASSERT_TRUE(menu->ReturnToMenuRequested());
    for (int i = 0; i < 40 && menu->IsShown(); ++i) {
        EXPECT_EQ(game->GetNext(), GameInterface::kGameScreen);
        game->Update(Fixed(0.25));
    }
    ASSERT_FALSE(menu->IsShown());
    EXPECT_EQ(game->GetNext(), GameInterface::kMainMenuScreen);
    // Leaving by the menu stores nothing: level 1 was being played, and the profile still stands
    // at 0.
    EXPECT_EQ(profiles_->GetProfile(0).Level, 0);
}

}  // namespace
}  // namespace vendrask

/*
 * Plays levels to their end and checks the panel that then takes over as the level's state. The
 * helpers end play by broadcasting removals, after which an update enters the panel; further
 * updates start it, play its animation in, count its lines one after another and, after a press,
 * close it until the level is finished. The tests read the results from the level's scene nodes
 * and from the panel's mode. Time moves only through the updates the tests make, so the expected
 * texts depend on their exact number and length. Ranks, profiles and sounds are not handed to the
 * level but must exist before it is made.
 */
#include "game/play/level/level_end_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/input_event.h"
#include "framework/scene/camera.h"
#include "framework/sound/sound_manager.h"
#include "game/play/heroes/heroes.h"
#include "game/play/level/environment.h"
#include "game/play/objects/damage_message.h"
#include "game/play/objects/monster_removed_message.h"
#include "game/shell/data/profiles.h"
#include "game/shell/data/ranks.h"
#include "game/shell/widgets/button.h"
#include "tests/game/play/heroes_data.h"
#include "tests/game/play/level_fixture.h"
#include "tests/game/play/probe_object.h"

namespace vendrask {
namespace {

using testing::ProbeObject;
using torvane::Fixed;

class LevelEndPanelTest : public testing::LevelFixture {
protected:
    // Sets the item time, in seconds, over which a line counts up. At 0.5 s an update a line takes
    // four steps, which the expected texts rely on.
    LevelEndPanelTest() { UseConstants("2.0"); }

    // A level in play that counts `monsters`, then the removals given,
    // which end play won when no monster is left.
    std::unique_ptr<Level> PlayTo(int monsters, int killed, int hits, int misses) {
        // One probe stands for all the monsters through its count. The removals must add up to it
        // for play to end: 30 monsters with 24 killed give 24 flagged removals and 6 unflagged
        // ones. killed must not exceed monsters. The bullets' removals change the hit percentage,
        // not the number left, and still count after the last monster because play ends only in
        // the update that follows.
        auto level = MakeLevel();
        auto* counted = new ProbeObject();
        counted->count = monsters;
        level->AddObject(counted);
        PlayOn(*level);
        auto remove = [&](bool flag, int kind, int times) {
            for (int i = 0; i < times; ++i) {
                MonsterRemovedMessage removed(flag, kind);
                level->Broadcast(&removed);
            }
        };
        remove(true, MonsterRemovedMessage::KindMonster, killed);
        remove(false, MonsterRemovedMessage::KindMonster, monsters - killed);
        remove(true, MonsterRemovedMessage::KindHeroBullet, hits);
        remove(false, MonsterRemovedMessage::KindHeroBullet, misses);
        level->Update(Fixed(0.1));
        EXPECT_EQ(level->GetState()->GetId(), Level::EndPanelState);
        return level;
    }

    // The cast is valid only while the level is in EndPanelState, which PlayTo and the tests check
    // first.
    static LevelEndPanel* Panel(Level& level) { return static_cast<LevelEndPanel*>(level.GetState()); }

    // From the panel's first frame until it counts.
    static void Appear(Level& level) {
        // Expects a won level fresh from PlayTo. The two updates cannot be merged: the first only
        // starts the panel, the second plays its one second of animation. No line has begun to
        // count afterwards.
        level.Update(Fixed(0.1));  // the heroes' finish has played: the panel starts
        level.Update(Fixed(1));    // its animation plays in
        EXPECT_EQ(Panel(level)->GetMode(), LevelEndPanel::Counting);
    }
};

TEST_F(LevelEndPanelTest, EachLineCountsUpInTurn) {
    auto level = PlayTo(30, 24, 0, 0);
    EXPECT_TRUE(level->IsWon());
    for (const char16_t* node : {u"monsters_destroyed_count", u"bonuses_collected_count",
                                 u"hit_percentage_count", u"total_score_count"}) {
        EXPECT_FALSE(Visible(*level, node));
    }
    Appear(*level);
    // Both counts take the item time: 2 s.
    std::vector<std::string> monsters;
    // Destroyed and total rise together and are truncated: after a quarter of the 2 s, 24 gives 6
    // and 30 gives 7.5, shown as 7. Both arrive in the fourth step.
    for (int i = 0; i < 4; ++i) {
        level->Update(Fixed(0.5));
        monsters.push_back(Text(*level, u"monsters_destroyed_count"));
    }
    EXPECT_EQ(monsters, (std::vector<std::string>{"6  ( 7 )", "12  ( 15 )", "18  ( 22 )", "24  ( 30 )"}));
    EXPECT_EQ(Text(*level, u"monsters_destroyed_count_shadow"), "24  ( 30 )");
    EXPECT_FALSE(Visible(*level, u"bonuses_collected_count"));
    // Lines with nothing to count show in one frame each.
    level->Update(Fixed(0.5));
    EXPECT_EQ(Text(*level, u"bonuses_collected_count"), "0  ( 0 )");
    EXPECT_FALSE(Visible(*level, u"hit_percentage_count"));
    level->Update(Fixed(0.5));
    EXPECT_EQ(Text(*level, u"hit_percentage_count"), "0%") << "no bullet fired";
    level->Update(Fixed(0.5));
    EXPECT_EQ(Text(*level, u"total_score_count"), "0");
    EXPECT_TRUE(Visible(*level, u"total_score_count_shadow"));
}

TEST_F(LevelEndPanelTest, TheHitPercentageIsTruncatedTwice) {
    struct Case {
        int hits, misses;
        const char* shown;
    };
    // The ratio is first cut to 16 fraction bits, then the percentage to a whole number. 7 of 10
    // is 45875 raw, times 100 gives 69.99 and shows 69%; 99 of 100 shows 98% in the same way. 3 of
    // 4 is exact in binary and stays at 75%.
    const Case cases[] = {{7, 3, "69%"}, {2, 1, "66%"}, {3, 1, "75%"}, {99, 1, "98%"}, {5, 0, "100%"}};
    for (const Case& c : cases) {
        auto level = PlayTo(0, 0, c.hits, c.misses);
        Appear(*level);
        // More updates than the lines before and the percentage itself need; a line that is done
        // keeps its text.
        for (int i = 0; i < 10; ++i) level->Update(Fixed(0.5));
        EXPECT_EQ(Text(*level, u"hit_percentage_count"), c.shown) << c.hits << " of " << c.hits + c.misses;
    }
}

TEST_F(LevelEndPanelTest, TheRankNameIsSplitAtItsFirstBlank) {
    struct Case {
        const char* name;
        const char* first;
        const char* second;
    };
    // Only the first blank splits, so later ones stay in the second text, and a leading blank
    // leaves the first text empty. A name without a blank does not write the second text at all:
    // the node keeps the "scene" it already had.
    const Case cases[] = {
        {"Sky Marshal", "Sky", "Marshal"},
        {"Rookie", "Rookie", "scene"},
        {"Wing Commander Prime", "Wing", "Commander Prime"},
        {" Lead", "", "Lead"},
    };
    for (const Case& c : cases) {
        data_.Write("ranks.xml", std::string("<Ranks><Rank Name='") + c.name +
                                     "' Score='0' ImageBig='big' ImageSmall='small'/></Ranks>");
        // Has to exist before PlayTo, since the texts are already set when the panel is entered:
        // they are checked without a further update. Declared before the level, it also outlives
        // it.
        Ranks ranks(u"ranks.xml");
        auto level = PlayTo(0, 0, 0, 0);
        EXPECT_EQ(Text(*level, u"rank_text_5"), c.first) << c.name;
        EXPECT_EQ(Text(*level, u"rank_text_5_shadow"), c.first) << c.name;
        EXPECT_EQ(Text(*level, u"rank_text_6"), c.second) << c.name;
        // The stored score and this one earn the same rank.
        EXPECT_TRUE(Visible(*level, u"rank_text_3")) << c.name;
        EXPECT_TRUE(Visible(*level, u"rank_text_4")) << c.name;
        EXPECT_FALSE(Visible(*level, u"rank_text_1")) << c.name;
        EXPECT_FALSE(Visible(*level, u"rank_text_2")) << c.name;
    }
}

TEST_F(LevelEndPanelTest, ARankOtherThanTheStoredOneShowsTheFirstTwoTexts) {
    data_.Write("ranks.xml",
                "<Ranks><Rank Name='Rookie' Score='0' ImageBig='big0' ImageSmall='s0'/>"
                "<Rank Name='Pilot' Score='500' ImageBig='big1' ImageSmall='s1'/></Ranks>");
    Ranks ranks(u"ranks.xml");
    Profiles profiles(u"no_profiles.xml");
    ASSERT_TRUE(profiles.Create(u"Ann"));
    Profile stored = profiles.GetProfile(profiles.GetActive());
    // stored is a copy, so the score counts only once SetProfile has written it back. 1000 is
    // above Pilot's 500, while this run's 0 earns Rookie; the two ranks therefore differ.
    stored.Score = 1000;
    profiles.SetProfile(stored, profiles.GetActive());
    auto level = PlayTo(0, 0, 0, 0);  // this run's score is 0
    EXPECT_TRUE(Visible(*level, u"rank_text_1"));
    EXPECT_TRUE(Visible(*level, u"rank_text_2"));
    EXPECT_FALSE(Visible(*level, u"rank_text_3"));
    EXPECT_FALSE(Visible(*level, u"rank_text_4"));
    EXPECT_EQ(Text(*level, u"rank_text_5"), "Rookie");
    EXPECT_EQ(Text(*level, u"rank_picture", u"Source"), "big0") << "the picture of the new rank";
}

TEST_F(LevelEndPanelTest, AWonPanelOffersContinueAndRestart) {
    auto level = PlayTo(0, 0, 0, 0);
    LevelEndPanel* panel = Panel(*level);
    ASSERT_NE(panel->GetContinueButton(), nullptr);
    ASSERT_NE(panel->GetRestartButton(), nullptr);
    EXPECT_EQ(panel->GetMainMenuButton(), nullptr);
    // A won panel sits on the scene's end_good nodes; the end_bad ones belong to a lost panel.
    EXPECT_EQ(panel->GetContinueButton()->GetNode(),
              level->GetRoot()->FindByName(u"end_good_continue", true));
    EXPECT_EQ(panel->GetRestartButton()->GetNode(), level->GetRoot()->FindByName(u"end_good_restart", true));
}

// Pressed while the panel still opens, a button closes it from where it is.
TEST_F(LevelEndPanelTest, APressClosesThePanelAndFinishesTheLevel) {
    struct Case {
        const char* what;
        bool restart_button;
        bool restart;
    };
    for (const Case& c : {Case{"continue", false, false}, Case{"restart", true, true}}) {
        auto level = PlayTo(0, 0, 0, 0);
        // Starts from the opposite of the expected value, so the later check proves that the press
        // set the request and that it was not merely left over.
        level->SetRestartRequested(!c.restart);
        level->Update(Fixed(0.1));   // started
        level->Update(Fixed(0.25));  // the panel is a quarter in
        LevelEndPanel* panel = Panel(*level);
        panel->OnPress(c.restart_button ? panel->GetRestartButton() : panel->GetContinueButton());
        EXPECT_EQ(panel->GetMode(), LevelEndPanel::Closing) << c.what;
        EXPECT_EQ(level->IsRestartRequested(), c.restart) << c.what;
        // Closing runs back from where the opening had got to: 0.25 s in, so 0.25 s out. After 0.2
        // s the level is still unfinished, after 0.3 s it is finished.
        level->Update(Fixed(0.2));
        EXPECT_FALSE(level->IsFinished()) << c.what;
        level->Update(Fixed(0.1));
        EXPECT_TRUE(level->IsFinished()) << c.what;
        level->Update(Fixed(1));
        EXPECT_TRUE(level->IsFinished()) << c.what;
    }
}

// A level scene without the button that leads on: Escape closes the panel
// as that button would, even while it still appears; with the button there
// Escape does nothing.
TEST_F(LevelEndPanelTest, WithoutItsWayOnEscapeClosesThePanel) {
    // without names the scene node that is left out; an empty string leaves the scene complete.
    // Only the button that leads on matters: continue when won, main menu when lost. A missing
    // restart button does not bring Escape into play.
    struct Case {
        const char* without;
        bool won;
        bool closes;
    };
    const Case cases[] = {
        {"end_good_continue", true, true}, {"end_good_restart", true, false},
        {"", true, false},                 {"end_bad_main_menu", false, true},
        {"end_bad_restart", false, false}, {"", false, false},
    };
    testing::WriteHeroesData(data_);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.won ? "won" : "lost") + " without " + c.without);
        // Must be written before the level is made, which reads its scene from this data.
        WriteLevelScene(c.without);
        // The transition a lost panel started before.
        for (int i = 0; i < 1000 && !data_.Views().IsTransitionDone(); ++i)
            data_.Views().UpdateTransition(Fixed(0.1));
        Heroes heroes(u"heroes.xml");
        auto level = MakePlayingLevel(&heroes);
        if (c.won) {
            MonsterRemovedMessage gone(true, MonsterRemovedMessage::KindMonster);
            level->Broadcast(&gone);
        } else {
            DamageMessage fatal(100);
            ASSERT_TRUE(heroes.OnDamage(&fatal));
        }
        level->Update(Fixed(0.1));
        ASSERT_EQ(level->GetState()->GetId(), Level::EndPanelState);
        ASSERT_EQ(level->IsWon(), c.won);
        // Set beforehand so that both outcomes show: closing by Escape has to clear the request,
        // while an Escape that does nothing has to leave it standing.
        level->SetRestartRequested(true);
        // The release of an Escape pressed while the level still played.
        Release(27);
        EXPECT_NE(Panel(*level)->GetMode(), LevelEndPanel::Closing) << "a release is no press";
        Press(27);
        EXPECT_EQ(Panel(*level)->GetMode() == LevelEndPanel::Closing, c.closes);
        for (int i = 0; i < 10; ++i) level->Update(Fixed(0.5));
        EXPECT_EQ(level->IsFinished(), c.closes);
        EXPECT_EQ(level->IsRestartRequested(), !c.closes) << "the way on, not a restart";
    }
}

TEST_F(LevelEndPanelTest, TheLinesCountInSilence) {
    torvane::SoundManager sounds{Fixed()};
    // A volume that is neither zero nor full tells an untouched setting from a silenced one. It
    // still holds halfway through the opening and drops to zero only once the panel counts.
    sounds.SetEffectsVolume(Fixed(0.75));
    auto level = PlayTo(0, 0, 0, 0);
    level->Update(Fixed(0.1));  // started
    level->Update(Fixed(0.5));  // half in
    EXPECT_EQ(sounds.GetEffectsVolume(), Fixed(0.75));
    level->Update(Fixed(0.5));
    ASSERT_EQ(Panel(*level)->GetMode(), LevelEndPanel::Counting);
    EXPECT_EQ(sounds.GetEffectsVolume(), Fixed());
}

// Scenery that failed to load has no camera to map the pointer through; the
// level's own camera keeps the buttons within reach.
TEST_F(LevelEndPanelTest, ThePointerFallsBackToTheLevelsCamera) {
    struct Case {
        const char* what;
        const char* file;
        const char* bytes;
        bool scenery;
    };
    // The order matters: the broken files stay in the shared data for the cases after them, so the
    // case with intact scenery has to come first. A null file means that nothing is overwritten.
    const Case cases[] = {
        {"scenery with a camera", nullptr, nullptr, true},
        {"a scene without one", "env.scene", "<Scene><Node Name='sky'/></Scene>", false},
        {"scenery that cannot be read", "env.xml", "no markup", false},
    };
    for (const Case& c : cases) {
        if (c.file != nullptr) data_.Write(c.file, c.bytes);
        auto level = PlayTo(0, 0, 0, 0);
        // The environment is asked only where its scenery loads; the other cases expect the
        // level's own camera.
        torvane::Camera* expected = c.scenery ? level->GetEnvironment()->GetCamera() : level->GetCamera();
        ASSERT_NE(expected, nullptr) << c.what;
        EXPECT_EQ(Panel(*level)->GetCamera(), expected) << c.what;
    }
}

// The heroes of the shared test data in a level that one monster keeps in play.
class LevelEndPanelWithHeroes : public LevelEndPanelTest {
protected:
    // The order is fixed: the heroes read the data files, and the level is then given a plain
    // pointer to the finished heroes.
    LevelEndPanelWithHeroes() {
        testing::WriteHeroesData(data_);
        heroes_ = std::make_unique<Heroes>(u"heroes.xml");
        level_ = MakePlayingLevel(heroes_.get());
    }

    std::unique_ptr<Heroes> heroes_;
    // Declared after heroes_ and so destroyed first, while the heroes it points to still exist.
    std::unique_ptr<Level> level_;
};

// A lost level hides behind a screen transition; its panel appears once the
// transition is over.
TEST_F(LevelEndPanelWithHeroes, ALostPanelWaitsForItsTransition) {
    DamageMessage fatal(100);
    ASSERT_TRUE(heroes_->OnDamage(&fatal));
    level_->Update(Fixed(0.1));
    ASSERT_EQ(level_->GetState()->GetId(), Level::EndPanelState);
    LevelEndPanel* panel = Panel(*level_);
    // Bounded, so that a panel that never starts fails the check below instead of hanging the
    // test.
    for (int i = 0; i < 100 && !panel->IsStarted(); ++i) level_->Update(Fixed(0.1));
    ASSERT_TRUE(panel->IsStarted()) << "the fall has played";
    EXPECT_FALSE(data_.Views().IsTransitionDone());
    // One and a half seconds pass for the level, but the finish animation stays at zero because
    // the transition moves only through UpdateTransition.
    for (int i = 0; i < 3; ++i) level_->Update(Fixed(0.5));
    EXPECT_EQ(level_->GetFinishBad()->GetTime(), Fixed());
    for (int i = 0; i < 1000 && !data_.Views().IsTransitionDone(); ++i)
        data_.Views().UpdateTransition(Fixed(0.1));
    // The animation starts from zero once the transition is over, with none of the waiting time
    // made up: two updates of 0.5 s complete its one second.
    level_->Update(Fixed(0.5));
    EXPECT_EQ(level_->GetFinishBad()->GetTime(), Fixed(0.5));
    level_->Update(Fixed(0.5));
    EXPECT_EQ(panel->GetMode(), LevelEndPanel::Counting);
}

TEST_F(LevelEndPanelWithHeroes, TheScoreLineCountsUpToTheHeroesScore) {
    heroes_->AddScore(1000);
    MonsterRemovedMessage gone(true, MonsterRemovedMessage::KindMonster);
    level_->Broadcast(&gone);
    level_->Update(Fixed(0.1));
    ASSERT_TRUE(level_->IsWon());
    std::vector<std::string> shown;
    // The lines before the score take several updates of their own, so only frames in which the
    // score is visible are collected. 1000 over 2 s rises by 250 an update; the fifth sample shows
    // that it stops at the full score.
    for (int i = 0; i < 40 && shown.size() < 5; ++i) {
        level_->Update(Fixed(0.5));
        if (Visible(*level_, u"total_score_count")) shown.push_back(Text(*level_, u"total_score_count"));
    }
    // Over the item time of 2 s, then it stays.
    EXPECT_EQ(shown, (std::vector<std::string>{"250", "500", "750", "1000", "1000"}));
    EXPECT_EQ(Text(*level_, u"total_score_count_shadow"), "1000");
}

}  // namespace
}  // namespace vendrask

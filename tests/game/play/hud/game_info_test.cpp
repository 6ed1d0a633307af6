/*
 * Checks the display shown during play: score text, monster counter, timers, life pulse and bomb
 * slot. Each test builds a GameInfo over files the fixture has already written, feeds it values
 * and moves time on with Update in chosen steps. Results are read from its getters or from the X
 * and Y of scene nodes, where a position such as 0.5 tells how far a bar or timer has come. The
 * last two tests load damaged or extreme files.
 */
#include "game/play/hud/game_info.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/scene/camera.h"
#include "framework/scene/node.h"
#include "framework/scene/scene_keys.h"
#include "game/shell/view/view_manager.h"
#include "tests/game/play/game_info_data.h"
#include "tests/game/play/play_data_folder.h"

namespace vendrask {
namespace {

using torvane::Fixed;

// Positions carry 16 fraction bits, so raw 32768 reads as 0.5. Dividing by a power of two keeps
// the value exact, which lets the tests compare with EXPECT_DOUBLE_EQ.
double NodeX(torvane::Node* node) {
    return static_cast<double>(node->GetX().raw) / 65536.0;
}

double NodeY(torvane::Node* node) {
    return static_cast<double>(node->GetY().raw) / 65536.0;
}

class GameInfoTest : public ::testing::Test {
protected:
    GameInfoTest() { testing::WriteGameInfoData(data_); }

    torvane::Node* Find(GameInfo& info, const char16_t* name) {
        torvane::Node* node = info.GetRoot()->FindByName(name, true);
        // ASSERT_NE works only in functions returning void, so a missing node is reported here and
        // null still goes back to the caller.
        EXPECT_NE(node, nullptr);
        return node;
    }

    testing::PlayDataFolder data_;
};

TEST_F(GameInfoTest, CameraIsDrawnFromTheMonsterCountUntilTheDisplayGoes) {
    {
        GameInfo info(u"game_info.xml");
        ASSERT_NE(info.GetCamera(), nullptr);
        EXPECT_EQ(data_.Views().GetCameras().Count(), 0u);
        info.SetMonsterCount(3);
        ASSERT_EQ(data_.Views().GetCameras().Count(), 1u);
        EXPECT_EQ(data_.Views().GetCameras().Front(), info.GetCamera());
    }
    EXPECT_EQ(data_.Views().GetCameras().Count(), 0u);
}

TEST_F(GameInfoTest, ScoreTextIsPaddedToTheLengthButNeverCut) {
    GameInfo info(u"game_info.xml");
    const struct {
        int32_t score;
        const char16_t* text;
    } cases[] = {{1234, u"001234"}, {0, u"000000"}, {1234567, u"1234567"}, {123456, u"123456"}};
    // One GameInfo takes all the scores in turn: 1234567 followed by 123456 shows 123456, so
    // AddScore is given the new total and not an increment.
    for (const auto& c : cases) {
        info.AddScore(c.score, true);
        EXPECT_TRUE(info.GetScoreText() == c.text) << c.score;
    }
}

TEST_F(GameInfoTest, ScoreRollsTowardsItsTargetAtItsSpeed) {
    GameInfo info(u"game_info.xml");
    info.AddScore(500, false);
    // The score rolls at 1000 points a second, so a quarter second brings 250 of the 500.
    info.Update(Fixed(0.25));
    EXPECT_TRUE(info.GetScoreText() == u"000250");
    info.Update(Fixed(0.25));
    EXPECT_TRUE(info.GetScoreText() == u"000500");
    info.Update(Fixed(1));
    EXPECT_EQ(info.GetShownScore(), Fixed(500));
    info.AddScore(500, true);
    EXPECT_TRUE(info.GetScoreText() == u"000500");
}

TEST_F(GameInfoTest, CounterBarFollowsWhatIsLeft) {
    GameInfo info(u"game_info.xml");
    torvane::Node* counter = Find(info, u"counter");
    // Before the level tells the total there is nothing to divide by.
    info.MonsterRemoved();
    EXPECT_EQ(info.GetLeft(), -1);
    // The removal before the total leaves no trace: 10 less the three that follow is 7.
    info.SetMonsterCount(10);
    EXPECT_DOUBLE_EQ(NodeX(counter), 1.0);
    for (int i = 0; i < 3; ++i) info.MonsterRemoved();
    EXPECT_EQ(info.GetLeft(), 7);
    EXPECT_NEAR(NodeX(counter), 0.7, 0.0001);
}

TEST_F(GameInfoTest, WeaponTimerStartsPartlyRunAndHidesTheIconAtItsEnd) {
    GameInfo info(u"game_info.xml");
    // Other entries have a child called icon too, so the search starts from the weapon's own node.
    torvane::Node* icon = Find(info, u"Weapon_Automatic")->FindByName(u"icon", true);
    info.StartWeaponTime(u"Weapon_Automatic", Fixed(5), Fixed(10));
    EXPECT_TRUE(info.IsWeaponRunning());
    EXPECT_DOUBLE_EQ(NodeX(icon), 1.0);
    EXPECT_DOUBLE_EQ(NodeY(icon), 0.5);
    // The rate of a tenth is truncated, so the end comes a hair after 5 s.
    info.Update(Fixed(4.9));
    EXPECT_TRUE(info.IsWeaponRunning());
    // In raw units a tenth is 6553.6, kept as 6553, so the remaining half takes about 5.0005 s;
    // the 5.1 s reached here is past that.
    info.Update(Fixed(0.2));
    EXPECT_FALSE(info.IsWeaponRunning());
    EXPECT_DOUBLE_EQ(NodeX(icon), 0.0);
}

TEST_F(GameInfoTest, TimersWithoutTotalOrIconNode) {
    GameInfo info(u"game_info.xml");
    torvane::Node* icon = Find(info, u"Bullet_Rocket")->FindByName(u"icon", true);
    // A total of zero gives no rate to run at: the icon shows, stays at its start and is still
    // running after 100 s.
    info.StartBulletTime(u"Bullet_Rocket", Fixed(), Fixed());
    info.Update(Fixed(100));
    EXPECT_TRUE(info.IsBulletRunning());
    EXPECT_DOUBLE_EQ(NodeX(icon), 1.0);
    EXPECT_DOUBLE_EQ(NodeY(icon), 0.0);

    info.StartWeaponTime(u"no_such_icon", Fixed(5), Fixed(10));
    EXPECT_FALSE(info.IsWeaponRunning());
}

TEST_F(GameInfoTest, SlowTimeRunsItsCourse) {
    GameInfo info(u"game_info.xml");
    torvane::Node* slow = Find(info, u"slow");
    info.StartSlowTime(Fixed(2));
    EXPECT_DOUBLE_EQ(NodeX(slow), 1.0);
    info.Update(Fixed(1));
    EXPECT_NEAR(NodeY(slow), 0.5, 0.0001);
    // A rate of one half is exact in binary, so this timer ends right at 2 s and needs no margin.
    info.Update(Fixed(1));
    EXPECT_FALSE(info.IsSlowRunning());
    EXPECT_DOUBLE_EQ(NodeX(slow), 0.0);
}

TEST_F(GameInfoTest, LifePulseBeatsFasterTheWeakerTheHeroes) {
    GameInfo info(u"game_info.xml");
    torvane::Node* pulse = Find(info, u"pulse");
    info.SetLife(Fixed(1));
    EXPECT_TRUE(info.IsLifePulseRunning());
    // At half life the one-second pulse takes half a second.
    info.SetLife(Fixed(0.5));
    info.Update(Fixed(0.25));
    EXPECT_NEAR(NodeX(pulse), 0.5, 0.0001);
    // A change while it runs does not restart it.
    info.SetLife(Fixed(0.25));
    EXPECT_NEAR(NodeX(pulse), 0.5, 0.0001);
    info.Update(Fixed(1));
    // Half the pulse was left, and 1 s outlasts that even at the slowest beat, yet it still counts
    // as running. The next update, however short, ends it and puts X back to 0.
    EXPECT_TRUE(info.IsLifePulseRunning());
    info.Update(Fixed(0.01));
    EXPECT_FALSE(info.IsLifePulseRunning());
    EXPECT_DOUBLE_EQ(NodeX(pulse), 0.0);

    // Never faster than a fifth of a second.
    info.SetLife(Fixed());
    info.Update(Fixed(0.1));
    EXPECT_NEAR(NodeX(pulse), 0.5, 0.0001);
}

TEST_F(GameInfoTest, UnchangedLifeStartsNoPulse) {
    GameInfo info(u"game_info.xml");
    // A new display already holds a life of zero, so this call is no change.
    info.SetLife(Fixed());
    EXPECT_FALSE(info.IsLifePulseRunning());
}

TEST_F(GameInfoTest, BombSlotShowsOnlyWithBombs) {
    GameInfo info(u"game_info.xml");
    torvane::Node* slot = Find(info, u"super_bomb_slot");
    info.SetBombs(0);
    EXPECT_FALSE(slot->IsVisible());
    info.SetBombs(2);
    EXPECT_TRUE(slot->IsVisible());
}

TEST_F(GameInfoTest, IncompleteOrMissingFilesLoadNothingAndStaySafe) {
    // Two cases are cut from the complete file, where 13 and 14 are the lengths of the replaced
    // paths. If such a path were no longer in that file, find would give npos and replace would
    // throw, so a stale case cannot go unnoticed.
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"no ScoreSpeed", R"(<G ScoreLength="6"><Scene>hud/hud.scene</Scene></G>)"},
        {"scene missing", std::string(testing::GameInfoFile)
                              .replace(std::string(testing::GameInfoFile).find("hud/hud.scene"), 13, "none")},
        {"animation missing",
         std::string(testing::GameInfoFile)
             .replace(std::string(testing::GameInfoFile).find("hud/pulse.anim"), 14, "none.anim")},
        {"element missing", R"(<G ScoreSpeed="1" ScoreLength="6"><Scene>hud/hud.scene</Scene>
                               <MonstersCounter>hud/counter.anim</MonstersCounter></G>)"},
        {"not XML", "no markup"},
    };
    for (const auto& c : cases) {
        data_.Write("broken.xml", c.file);
        GameInfo info(u"broken.xml");
        info.SetMonsterCount(0);
        info.MonsterRemoved();
        info.SetLife(Fixed(0.5));
        info.StartWeaponTime(u"Weapon_Automatic", Fixed(1), Fixed(2));
        info.StartBulletTime(u"Bullet_Rocket", Fixed(1), Fixed(2));
        info.StartSlowTime(Fixed(1));
        info.SetBombs(1);
        info.AddScore(10, false);
        info.Update(Fixed(1));
        EXPECT_FALSE(info.IsWeaponRunning()) << c.what;
    }
    GameInfo missing(u"no_such_file.xml");
    missing.Update(Fixed(1));
}

TEST_F(GameInfoTest, HugeScoreLengthIsCapped) {
    // The minus sign belongs to the replaced text. The number -2147483648 has no positive
    // counterpart in 32 bits, so plain negation cannot give its length; the single digit is
    // expected to be padded to 64 characters.
    data_.Write("long.xml", std::string(testing::GameInfoFile)
                                .replace(std::string(testing::GameInfoFile).find("-6"), 2, "-2147483648"));
    GameInfo info(u"long.xml");
    info.AddScore(7, true);
    EXPECT_EQ(info.GetScoreText().size(), 64u);
}

}  // namespace
}  // namespace vendrask

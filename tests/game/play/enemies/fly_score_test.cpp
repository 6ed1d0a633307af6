/*
 * Checks the floating score, which drifts along a path until its life animation has run out. Time
 * messages slow the drift but not the life, and a score without a path is over as soon as it is
 * added. Tests update the score itself, not the level, so a dead one stays around to be asked.
 */
#include "game/play/enemies/fly_score.h"

#include <gtest/gtest.h>

#include "game/play/objects/set_text_message.h"
#include "game/play/objects/time_scale_message.h"
#include "tests/game/play/creature_fixture.h"

namespace vendrask {
namespace {

using testing::D;
using torvane::Fixed;
using torvane::FixedVector;

class FlyScoreTest : public testing::CreatureFixture {
protected:
    FlyScoreTest() {
        data_.Write("score.scene", R"(<Scene><Node Name="fly_score"/></Scene>)");
        data_.Write("second.anim", testing::Ramp("fly_score", "Depth", 1.0));
        House(
            R"(<Score><FlyScore><Scene>score.scene</Scene><Life>second.anim</Life><Path><right/></Path></FlyScore></Score>
            <Still><FlyScore><Scene>score.scene</Scene><Life>second.anim</Life></FlyScore></Still>)");
        MakeLevel();
    }
};

TEST_F(FlyScoreTest, FloatsAlongItsPathForItsLifeEvenWhenSlowed) {
    GameObject* score = Add(u"Score", {Fixed(10), Fixed(20)});
    EXPECT_EQ(score->GetCollisionBox(), nullptr);
    TimeScaleMessage slow(Fixed(0.5), Fixed(10));
    EXPECT_TRUE(score->OnTimeScale(&slow));
    // Three frames use 0.75 of the life's 1 second. At half of 10 units a second each adds 1.25 to
    // x.
    for (int frame = 0; frame < 3; ++frame) {
        score->Update(Fixed(0.25));
        EXPECT_TRUE(score->IsAlive()) << frame;
    }
    // The path ran at half speed; the life animation did not.
    EXPECT_EQ(D(score->GetPosition()->x), 10 + 3 * 1.25);
    // The scene node must follow the object, or the score would be drawn in the wrong place.
    Fixed x;
    level_->GetObjectLayer()->FindByName(u"fly_score", true)->GetFixed(u"Xpos", x);
    EXPECT_EQ(x, score->GetPosition()->x);
    // This completes the second; a slowed life would be only half over.
    score->Update(Fixed(0.25));
    EXPECT_FALSE(score->IsAlive());
    SetTextMessage late(u"10");
    EXPECT_FALSE(score->OnSetText(&late));
    EXPECT_FALSE(score->OnTimeScale(&slow));
}

TEST_F(FlyScoreTest, WithoutAPathItIsOverAtOnce) {
    GameObject* still = Add(u"Still");
    EXPECT_FALSE(still->IsAlive());
    SetTextMessage text(u"10");
    EXPECT_FALSE(still->OnSetText(&text));
    // Updating a score that is over must not bring its node into the layer.
    still->Update(Fixed(0.25));
    EXPECT_EQ(level_->GetObjectLayer()->FindByName(u"fly_score", true), nullptr);
}

}  // namespace
}  // namespace vendrask

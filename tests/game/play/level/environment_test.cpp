/*
 * Runs an environment through day, transition and night in fixed time steps and checks its states,
 * its timed effects and how it copes with bad files. The tests write small XML files to a data
 * folder, build the environment from them, call Update repeatedly and compare state ids and
 * animation times. The tests do not update effects themselves; the environment passes its time on
 * to them. The camera list of the folder's views shows from outside whether a load was complete,
 * and has to be empty once an environment is gone.
 */
#include "game/play/level/environment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/scene/camera.h"
#include "tests/game/play/play_data_folder.h"

namespace vendrask {
namespace {

using torvane::Fixed;

// The animations below address their nodes by these names: the transition moves the sky, an
// effect's show and life move the moon.
constexpr const char* kScene =
    R"(<Scene><Camera Name="camera"/><Node Name="sky"/><Node Name="moon"/></Scene>)";

class EnvironmentTest : public ::testing::Test {
protected:
    EnvironmentTest() {
        data_.Write("env/env.scene", kScene);
        data_.Write("env/transition.anim", testing::LinearAnimation("sky", "Xpos", "1"));
        data_.Write("env/show.anim", testing::LinearAnimation("moon", "Xpos", "1"));
        data_.Write("env/life.anim", testing::LinearAnimation("moon", "Ypos", "1"));
    }

    // An environment file of the given times and effects.
    std::unique_ptr<Environment> Make(
        bool night, const std::string& effects = "",
        const std::string& times = R"(DayTime="10" NightTime="5" TransitionTime="2")",
        const std::string& scene = "<Scene>env/env.scene</Scene>") {
        // Each call overwrites the same env.xml. Environments made earlier are unaffected, since
        // the constructor has read the file by the time it returns.
        data_.Write("env.xml", "<Environment " + times + ">" + scene +
                                   "<Transition>env/transition.anim</Transition><Effects>" + effects +
                                   "</Effects></Environment>");
        return std::make_unique<Environment>(u"env.xml", night);
    }

    static int StateOf(const Environment& environment) { return environment.GetState()->GetId(); }

    testing::PlayDataFolder data_;
};

// The whole cycle in frames of 0.5 s: (seconds after the start, state after
// that frame, transition time).
TEST_F(EnvironmentTest, DayTurnsToNightAndBack) {
    auto environment = Make(false);
    ASSERT_NE(environment->GetTransition(), nullptr);
    EXPECT_EQ(StateOf(*environment), Environment::Day);
    struct Step {
        double at;
        int state;
        double transition;
    };
    // The transition's animation is one second long; it is played at the
    // rate that takes TransitionTime for it.
    const Step steps[] = {
        {10.0, Environment::Day, 0.0},         // the timer is 0, not yet below
        {10.5, Environment::Transition, 0.0},  // below 0: the transition begins
        {11.0, Environment::Transition, 0.25}, {12.5, Environment::Night, 1.0},
        {17.5, Environment::Night, 1.0},       {18.0, Environment::Transition, 1.0},
        {19.0, Environment::Transition, 0.5},  {20.0, Environment::Day, 0.0},
    };
    double now = 0.0;
    for (const Step& step : steps) {
        // Half seconds add up exactly in a double, so the loop stops right on each listed time.
        // The clock runs on from one step to the next: from 10.5 to 12.5 there are four frames,
        // each moving the animation by 0.5 / 2 = 0.25.
        while (now < step.at) {
            environment->Update(Fixed(0.5));
            now += 0.5;
        }
        EXPECT_EQ(StateOf(*environment), step.state) << "at " << step.at;
        EXPECT_EQ(environment->GetTransition()->GetTime(), Fixed(step.transition)) << "at " << step.at;
    }
}

TEST_F(EnvironmentTest, StartedByNightShowsNightAndTurnsTowardsDay) {
    auto environment = Make(true);
    EXPECT_EQ(StateOf(*environment), Environment::Night);
    EXPECT_EQ(environment->GetTransition()->GetTime(), Fixed(1));
    // The night's 5 s are used up after ten frames, and the eleventh takes the timer below 0 and
    // starts the transition. The frame after it plays the animation backwards from 1 to 0.75.
    for (int i = 0; i < 11; ++i) environment->Update(Fixed(0.5));
    EXPECT_EQ(StateOf(*environment), Environment::Transition);
    environment->Update(Fixed(0.5));
    EXPECT_EQ(environment->GetTransition()->GetTime(), Fixed(0.75));
}

constexpr const char* kOffsetEffect =
    R"(<Effect Offset="3" Time="4" Period="10"><Show>env/show.anim</Show><Life>env/life.anim</Life></Effect>)";

TEST_F(EnvironmentTest, AnEffectComesIntoViewAfterItsOffsetAndHidesAfterItsTime) {
    auto environment = Make(false, kOffsetEffect);
    ASSERT_EQ(environment->GetEffects().size(), 1u);
    const Effect& effect = *environment->GetEffects()[0];
    std::vector<int> states;
    // The sixth frame reaches 3.0 s and already shows the effect, the fourteenth reaches 7.0 s and
    // hides it: an effect changes on the frame that uses up its time, where the environment waits
    // for one more.
    for (int i = 0; i < 20; ++i) {
        environment->Update(Fixed(0.5));
        states.push_back(effect.GetState()->GetId());
    }
    // Waits 3 s, then shows for its Time: 3 s (the Time less the show's
    // length) in view and 1 s playing the show back.
    const std::vector<int> expected = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(states, expected);
    EXPECT_EQ(effect.GetShow()->GetTime(), Fixed());
    // Hiding rewinds the show but leaves the life at its end.
    EXPECT_EQ(effect.GetLife()->GetTime(), effect.GetLife()->GetDuration());
}

TEST_F(EnvironmentTest, AnEffectWithoutTimeOrPeriodNeverHides) {
    for (const char* attributes : {R"(Offset="1" Period="10")", R"(Offset="1" Time="4")"}) {
        auto environment = Make(false, std::string("<Effect ") + attributes +
                                           "><Show>env/show.anim</Show><Life>env/life.anim</Life></Effect>");
        const Effect& effect = *environment->GetEffects()[0];
        // These 50 s are far more than the Time of 4 or the Period of 10, so an effect that hid
        // with just one of them given would be caught.
        for (int i = 0; i < 100; ++i) environment->Update(Fixed(0.5));
        EXPECT_EQ(effect.GetState()->GetId(), Effect::Showing) << attributes;
        EXPECT_EQ(effect.GetShow()->GetTime(), Fixed(1)) << attributes;
    }
}

TEST_F(EnvironmentTest, ByNightEffectsHaveRunThroughTheDayAndTransitionAlready) {
    // 12 s of pre-run in 0.1 s steps: 3 s waiting, 4 s showing, and into
    // the wait of 7 s; the life has played to its end on the way.
    auto by_night = Make(true, kOffsetEffect);
    // The 12 s are DayTime plus TransitionTime from the defaults of Make. Waiting alone proves
    // little, as a fresh effect waits too; the life at its end is what tells the two apart.
    const Effect& effect = *by_night->GetEffects()[0];
    EXPECT_EQ(effect.GetState()->GetId(), Effect::Waiting);
    EXPECT_EQ(effect.GetLife()->GetTime(), effect.GetLife()->GetDuration());

    auto by_day = Make(false, kOffsetEffect);
    EXPECT_EQ(by_day->GetEffects()[0]->GetState()->GetId(), Effect::Waiting);
    EXPECT_EQ(by_day->GetEffects()[0]->GetLife()->GetTime(), Fixed());
}

TEST_F(EnvironmentTest, OnlyACompleteLoadListsTheCamera) {
    const std::string good = R"(<Effect Offset="1"><Show>env/show.anim</Show></Effect>)";
    const std::string bad = R"(<Effect Offset="1"><Show>env/missing.anim</Show></Effect>)";
    struct Case {
        const char* what;
        std::string effects;
        std::string scene;
        size_t effects_kept;
        bool listed;
    };
    const Case cases[] = {
        {"complete", good + good, "<Scene>env/env.scene</Scene>", 2, true},
        {"a failing effect drops it and the later ones", good + bad + good, "<Scene>env/env.scene</Scene>", 1,
         false},
        {"no camera", good, "<Scene>env/plain.scene</Scene>", 1, false},
        {"a scene that does not load", good, "<Scene>env/missing.scene</Scene>", 0, false},
    };
    // The effect's animation moves a moon that this scene lacks, yet the effect is still expected
    // to load; just the camera is missed.
    data_.Write("env/plain.scene", R"(<Scene><Node Name="sky"/></Scene>)");
    for (const Case& c : cases) {
        auto environment =
            Make(false, c.effects, R"(DayTime="10" NightTime="5" TransitionTime="2")", c.scene);
        EXPECT_EQ(environment->GetEffects().size(), c.effects_kept) << c.what;
        EXPECT_EQ(data_.Views().GetCameras().Count(), c.listed ? 1u : 0u) << c.what;
        // Destruction has to take the camera off the list, or the next case would count it as
        // well.
        environment.reset();
        EXPECT_EQ(data_.Views().GetCameras().Count(), 0u) << c.what;
    }
}

TEST_F(EnvironmentTest, BrokenFilesGiveAnEnvironmentThatShowsNothingButLives) {
    struct Case {
        const char* what;
        const char* file;
    };
    const Case cases[] = {
        {"missing file", nullptr},
        {"not XML", "no markup"},
        {"no times", "<Environment><Scene>env/env.scene</Scene></Environment>"},
        {"no transition",
         R"(<Environment DayTime="1" NightTime="1" TransitionTime="1"><Scene>env/env.scene</Scene></Environment>)"},
        {"transition of no length",
         R"(<Environment DayTime="1" NightTime="1" TransitionTime="0"><Scene>env/env.scene</Scene><Transition>env/transition.anim</Transition></Environment>)"},
    };
    for (const Case& c : cases) {
        for (bool night : {false, true}) {
            data_.Write("broken.xml", c.file != nullptr ? c.file : "");
            Environment environment(c.file != nullptr ? u"broken.xml" : u"nowhere.xml", night);
            // Forty frames make 10 s, well past the times of 1 s, so a failure in a later state
            // change would show too.
            for (int i = 0; i < 40; ++i) environment.Update(Fixed(0.25));
            EXPECT_NE(environment.GetRoot(), nullptr) << c.what;
        }
    }
    EXPECT_EQ(data_.Views().GetCameras().Count(), 0u);
}

TEST_F(EnvironmentTest, ATransitionOfNoLengthIsOverAtOnce) {
    data_.Write(
        "flip.xml",
        R"(<Environment DayTime="1" NightTime="1" TransitionTime="0"><Scene>env/env.scene</Scene><Transition>env/transition.anim</Transition></Environment>)");
    Environment environment(u"flip.xml", false);
    std::vector<int> states;
    for (int i = 0; i < 8; ++i) {
        environment.Update(Fixed(0.5));
        states.push_back(environment.GetState()->GetId());
    }
    // The day's timer is 0 after frame two and below it in frame three (2, the transition); frame
    // four is already night (1), with 1 s of its own. Even with no length the transition takes up
    // one frame in each direction.
    EXPECT_EQ(states, (std::vector<int>{0, 0, 2, 1, 1, 1, 2, 0}));
}

}  // namespace
}  // namespace vendrask

/*
 * Checks a switch: a button-like widget with a checked flag and an animation that shows it.
 * SetChecked changes the flag at once and the animation either jumps or runs in the following
 * updates. A click is reported to the listener and does not change the flag.
 */
#include "game/shell/widgets/switch.h"

#include <gtest/gtest.h>

#include "tests/game/shell/widgets/widget_fixture.h"

namespace vendrask {
namespace {

using torvane::Fixed;
using torvane::SceneKey;

class SwitchTest : public testing::WidgetTest {
protected:
    // The animation moves the node's Xpos from 0 to 4 in 1 s, so X() / 4 is the share of the way
    // to the checked look.
    SwitchTest() {
        data_.Write("tick.anim", testing::LinearAnimation("Xpos", 0, 4, 1));
        node_ = MakeNode("switch", 0, 0);
        switch_ = std::make_unique<Switch>(&pointer_, &listener_, node_, Fixed(10), Fixed(10), u"tick");
    }
    Fixed X() { return Get(node_, SceneKey::Xpos); }

    torvane::Node* node_;
    std::unique_ptr<Switch> switch_;
};

TEST_F(SwitchTest, CheckingWithoutSeekingPlaysOverTheNextFrames) {
    switch_->SetChecked(true, false);
    EXPECT_TRUE(switch_->IsChecked());
    EXPECT_EQ(X(), Fixed(0));
    switch_->Update(Fixed(0.5));
    EXPECT_EQ(X(), Fixed(2));
    switch_->Update(Fixed(1));
    // 1.5 s would give 6, but the animation stops at its end.
    EXPECT_EQ(X(), Fixed(4));
    switch_->SetChecked(false, false);
    switch_->Update(Fixed(0.25));
    // Runs back from the end: 4 - 4 x 0.25 = 3.
    EXPECT_EQ(X(), Fixed(3));
    switch_->Update(Fixed(2));
    EXPECT_EQ(X(), Fixed(0));
}

TEST_F(SwitchTest, CheckingWithSeekingShowsTheStateAtOnce) {
    switch_->SetChecked(true, true);
    EXPECT_EQ(X(), Fixed(4));
    switch_->SetChecked(false, true);
    EXPECT_EQ(X(), Fixed(0));
    EXPECT_FALSE(switch_->IsChecked());
}

TEST_F(SwitchTest, ClickReportsWithoutToggling) {
    pointer_.Set(5, -5);  // on the corner
    switch_->Update(Fixed());
    // Button 2 leaves no word in the log.
    dispatcher_.Dispatch(testing::MouseButton(torvane::kEventDown, 2));
    dispatcher_.Dispatch(testing::MouseButton(torvane::kEventDown, 1));
    EXPECT_EQ(listener_.Take(), "high, press");
    EXPECT_EQ(listener_.last, switch_.get());
    // The owner has to call SetChecked in answer to the report.
    EXPECT_FALSE(switch_->IsChecked());
    pointer_.Set(5.0001, 0);
    switch_->Update(Fixed());
    dispatcher_.Dispatch(testing::MouseButton(torvane::kEventDown, 1));
    EXPECT_EQ(listener_.Take(), "unhigh");
}

TEST_F(SwitchTest, SwitchWhoseAnimationIsMissingStillReportsAndKeepsItsFlag) {
    Switch bare(&pointer_, &listener_, node_, Fixed(10), Fixed(10), u"absent");
    // Unlike a button's highlight, the flag is kept even when there is no animation to show it.
    bare.SetChecked(true, true);
    bare.Update(Fixed(1));
    EXPECT_TRUE(bare.IsChecked());
    EXPECT_EQ(listener_.Take(), "high");
}

}  // namespace
}  // namespace vendrask

/*
 * Checks a button's hover box, its reports to the listener and its highlight, press and disable
 * animations. A test moves the fixed pointer, calls Update so that the button notices, and sends
 * mouse events through the dispatcher; the recording listener then gives the words it has heard.
 * Hovering changes in Update and not on an event, so an Update must come between moving the
 * pointer and clicking. Animation progress is read back from the node's scene values.
 */
#include "game/shell/widgets/button.h"

#include <gtest/gtest.h>

#include "tests/game/shell/widgets/widget_fixture.h"

namespace vendrask {
namespace {

using torvane::Fixed;
using torvane::kEventDown;
using torvane::kEventUp;
using torvane::SceneKey;

class ButtonTest : public testing::WidgetTest {
protected:
    // Each animation drives a different value of the node, so a test can tell from ScaleX, ScaleY
    // or Rotation which one has run. The highlight takes 1 s, the press 0.5 s.
    ButtonTest() {
        data_.Write("hi.anim", testing::LinearAnimation("ScaleX", 1, 2, 1));
        data_.Write("push.anim", testing::LinearAnimation("ScaleY", 1, 3, 0.5));
        data_.Write("off.anim", testing::LinearAnimation("Rotation", 0.25, 1, 1));
    }
    // A 8 x 6 box centred on (10, 20).
    Button& Make(const char* highlight = "hi", const char* press = "push", const char* disable = "") {
        // The node belongs to the root scene, the button to the fixture. button_ is destroyed
        // before the base class deletes the root's children, so the button does not outlive its
        // node.
        node_ = MakeNode("button", 10, 20);
        button_ = std::make_unique<Button>(&pointer_, &listener_, node_, Fixed(8), Fixed(6),
                                           torvane::WString(highlight), torvane::WString(press),
                                           torvane::WString(disable));
        return *button_;
    }
    // The event carries no position from the test: whether it hits depends on the hover state
    // found by the last Update.
    void Click() { dispatcher_.Dispatch(testing::MouseButton(kEventDown, 1)); }

    torvane::Node* node_ = nullptr;
    std::unique_ptr<Button> button_;
};

TEST_F(ButtonTest, HoverBoxIncludesItsEdges) {
    struct Case {
        double x, y;
        bool over;
    };
    // Half of 8 x 6 around (10, 20) gives x from 6 to 14 and y from 17 to 23, edges included. The
    // step of 0.0001 is about 6 raw units, so it survives the conversion to fixed point.
    const Case cases[] = {
        {10, 20, true},       {14, 23, true},       {6, 17, true},       {14, 17, true},
        {14.0001, 20, false}, {10, 23.0001, false}, {5.9999, 20, false}, {10, 16.9999, false},
    };
    Button& button = Make();
    for (const Case& c : cases) {
        pointer_.Set(c.x, c.y);
        // An update of zero time refreshes the hover state without moving an animation.
        button.Update(Fixed());
        EXPECT_EQ(button.IsHovered(), c.over) << c.x << ", " << c.y;
    }
}

TEST_F(ButtonTest, TellsTheListenerWhenThePointerComesAndGoes) {
    Button& button = Make();
    pointer_.Set(0, 0);
    button.Update(Fixed());
    EXPECT_EQ(listener_.Take(), "");
    pointer_.Set(10, 20);
    button.Update(Fixed());
    // A second update at the same place adds no second word: the listener hears changes, not
    // states.
    button.Update(Fixed());
    EXPECT_EQ(listener_.Take(), "high");
    EXPECT_EQ(listener_.last, &button);
    pointer_.Set(30, 20);
    button.Update(Fixed());
    EXPECT_EQ(listener_.Take(), "unhigh");
}

TEST_F(ButtonTest, OnlyALeftButtonDownOverAnEnabledButtonIsAPress) {
    Button& button = Make();
    Click();
    EXPECT_EQ(listener_.Take(), "");  // not hovered
    pointer_.Set(10, 20);
    button.Update(Fixed());
    // Drops the "high" from the hover, since Take also empties the log.
    listener_.Take();
    dispatcher_.Dispatch(testing::MouseButton(kEventUp, 1));
    dispatcher_.Dispatch(testing::MouseButton(kEventDown, 2));
    dispatcher_.Dispatch(testing::Key(kEventDown, 'A'));
    dispatcher_.Dispatch(testing::MouseMove());
    EXPECT_EQ(listener_.Take(), "");
    Click();
    EXPECT_EQ(listener_.Take(), "press");
    // The button does not press itself.
    EXPECT_FALSE(button.IsPressed());
}

TEST_F(ButtonTest, DisabledButtonIsHiddenAndSilentButStillObeysItsOwner) {
    Button& button = Make();
    button.SetEnabled(false);
    // Starts as true, so that a value missing from the node would fail the check below.
    bool visible = true;
    node_->GetBool(torvane::Key(SceneKey::Visibility), visible);
    EXPECT_FALSE(visible);
    pointer_.Set(10, 20);
    button.Update(Fixed());
    Click();
    EXPECT_EQ(listener_.Take(), "");
    // Hovering is still tracked while disabled; it is the reports that stop.
    EXPECT_TRUE(button.IsHovered());

    EXPECT_TRUE(button.Press());
    button.SetHighlight(true, true);
    EXPECT_TRUE(button.IsHighlighted());
    // ScaleX 2 is the end of the highlight, reached without an Update because the second argument
    // asks for a seek.
    EXPECT_EQ(Get(node_, SceneKey::ScaleX), Fixed(2));

    // Enabled under the pointer: no word until the pointer leaves and comes back.
    button.SetEnabled(true);
    button.Update(Fixed());
    EXPECT_EQ(listener_.Take(), "");
    pointer_.Set(0, 0);
    button.Update(Fixed());
    pointer_.Set(10, 20);
    button.Update(Fixed());
    EXPECT_EQ(listener_.Take(), "unhigh, high");
}

TEST_F(ButtonTest, DisablingDropsTheHighlightAtOnce) {
    Button& button = Make();
    button.SetHighlight(true, true);
    button.SetEnabled(false);
    EXPECT_FALSE(button.IsHighlighted());
    // Back at the start value with no Update in between, although the call had no seek argument.
    EXPECT_EQ(Get(node_, SceneKey::ScaleX), Fixed(1));
}

TEST_F(ButtonTest, PressPlaysOnceAndClearsInTheUpdateAfterItsEnd) {
    Button& button = Make();
    EXPECT_TRUE(button.Press());
    EXPECT_FALSE(button.Press());
    button.Update(Fixed(0.25));
    // Half of the 0.5 s press: 1 + (3 - 1) x 0.5 = 2.
    EXPECT_EQ(Get(node_, SceneKey::ScaleY), Fixed(2));
    EXPECT_FALSE(button.Press());
    button.Update(Fixed(0.5));  // reaches the end
    // 0.75 s have passed, yet the button still counts as pressed: the update that reaches the end
    // shows the last value, and the following one clears the state.
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(Get(node_, SceneKey::ScaleY), Fixed(3));
    button.Update(Fixed(0.01));
    EXPECT_FALSE(button.IsPressed());
    EXPECT_TRUE(button.Press());
    // The new press has put the node back to the animation's start before any update.
    EXPECT_EQ(Get(node_, SceneKey::ScaleY), Fixed(1));
}

TEST_F(ButtonTest, PressWithoutItsAnimationFails) {
    // Two ways to lack the animation: an empty name here, and below a name for which no file was
    // written.
    Button& button = Make("hi", "");
    EXPECT_FALSE(button.Press());
    Button missing(&pointer_, &listener_, node_, Fixed(8), Fixed(6), u"", u"absent", u"");
    EXPECT_FALSE(missing.Press());
}

TEST_F(ButtonTest, HighlightRunsBothWaysInUpdate) {
    Button& button = Make();
    button.SetHighlight(true, false);
    EXPECT_FALSE(button.IsHighlightShown());
    button.Update(Fixed(0.5));
    EXPECT_EQ(Get(node_, SceneKey::ScaleX), Fixed(1.5));
    EXPECT_FALSE(button.IsHighlightShown());
    // 1.25 s in all, held at the end of the 1 s animation.
    button.Update(Fixed(0.75));
    EXPECT_EQ(Get(node_, SceneKey::ScaleX), Fixed(2));
    EXPECT_TRUE(button.IsHighlightShown());

    button.SetHighlight(false, false);
    EXPECT_TRUE(button.IsHighlightShown());  // until it has run back to the start
    button.Update(Fixed(0.75));
    // Runs back from the end itself, 2 - 0.75 = 1.25; the 0.25 s of overshoot is not kept, or the
    // value would be 1.5.
    EXPECT_EQ(Get(node_, SceneKey::ScaleX), Fixed(1.25));
    EXPECT_TRUE(button.IsHighlightShown());
    button.Update(Fixed(0.5));
    EXPECT_EQ(Get(node_, SceneKey::ScaleX), Fixed(1));
    EXPECT_FALSE(button.IsHighlightShown());
}

TEST_F(ButtonTest, SeekingHighlightJumpsToEitherEnd) {
    Button& button = Make();
    button.SetHighlight(true, true);
    EXPECT_EQ(Get(node_, SceneKey::ScaleX), Fixed(2));
    EXPECT_TRUE(button.IsHighlightShown());
    button.SetHighlight(false, true);
    EXPECT_EQ(Get(node_, SceneKey::ScaleX), Fixed(1));
    EXPECT_FALSE(button.IsHighlightShown());
}

TEST_F(ButtonTest, SetHighlightWithoutItsAnimationChangesNothing) {
    Button& button = Make("");
    button.SetHighlight(true, true);
    // The flag too stays off, so a caller cannot rely on IsHighlighted after asking for a
    // highlight that has no animation.
    EXPECT_FALSE(button.IsHighlighted());
    EXPECT_FALSE(button.IsHighlightShown());
}

TEST_F(ButtonTest, DisableAnimationStartIsAppliedLast) {
    // All three drive the same value from different starts, so the Depth left after construction
    // names the animation applied last.
    data_.Write("d5.anim", testing::LinearAnimation("Depth", 5, 0, 1));
    data_.Write("d6.anim", testing::LinearAnimation("Depth", 6, 0, 1));
    data_.Write("d7.anim", testing::LinearAnimation("Depth", 7, 0, 1));
    Make("d6", "d5", "d7");
    EXPECT_EQ(Get(node_, SceneKey::Depth), Fixed(7));
    // The button goes before its node is deleted, as it holds a pointer to it.
    button_.reset();
    root_.DeleteChildren();
    Make("d7", "d5", "");
    EXPECT_EQ(Get(node_, SceneKey::Depth), Fixed(7));  // press first, then highlight
}

TEST_F(ButtonTest, MissingNodeLeavesAButtonThatIsNeverHovered) {
    Button button(&pointer_, &listener_, nullptr, Fixed(8), Fixed(6), u"hi", u"push", u"off");
    pointer_.Set(0, 0);
    button.Update(Fixed(0.1));
    button.SetEnabled(false);
    EXPECT_FALSE(button.IsHovered());
    // The press animation was loaded and can run with no node to act on.
    EXPECT_TRUE(button.Press());
    EXPECT_EQ(listener_.Take(), "");
}

TEST_F(ButtonTest, RegistersForEventsForItsLifetime) {
    // Compared with a count taken beforehand, so other listeners already registered do not matter.
    const uint32_t before = dispatcher_.Count();
    Make();
    EXPECT_EQ(dispatcher_.Count(), before + 1);
    button_.reset();
    EXPECT_EQ(dispatcher_.Count(), before);
}

}  // namespace
}  // namespace vendrask

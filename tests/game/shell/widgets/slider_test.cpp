/*
 * Checks how a slider maps the pointer to its thumb, its value and its reports. Grab hovers the
 * track and presses the left button, DragTo then moves the pointer and updates, and the tests read
 * the thumb's place, the value and the listener's log. Dragging is a state of its own: it begins
 * on the track, goes on when the pointer leaves it and ends with the release of the left button.
 * An optional animation follows the thumb, and its progress gives the value.
 */
#include "game/shell/widgets/slider.h"

#include <gtest/gtest.h>

#include "tests/game/shell/widgets/widget_fixture.h"

namespace vendrask {
namespace {

using torvane::Fixed;
using torvane::kEventDown;
using torvane::kEventUp;
using torvane::SceneKey;

// A track 40 wide and 10 high (or 10 wide and 40 high) centred on (100, 50).
class SliderTest : public testing::WidgetTest {
protected:
    // The thumb is a child of the track, so its position is an offset from the track's centre. It
    // starts at (7, 3) so that the slider's centring can be seen.
    SliderTest() {
        // The track's "bar" child sinks from depth 1 to 0 along the slide.
        data_.Write("slide.anim", testing::LinearAnimation("Depth", 1, 0, 2, "bar"));
        track_ = MakeNode("track", 100, 50);
        new torvane::Node(u"bar", track_);
        thumb_ = new torvane::Node(u"thumb", track_);
        Place(thumb_, 7, 3);
    }
    // A null listener here stands for the fixture's own, so a slider without one has to be built
    // directly. Each call destroys the slider made before, and references to that one must not be
    // used again.
    Slider& Make(bool vertical, const char* animation = "", ButtonListener* listener = nullptr) {
        slider_ = std::make_unique<Slider>(&pointer_, listener ? listener : &listener_, track_, thumb_,
                                           vertical ? Fixed(10) : Fixed(40), vertical ? Fixed(40) : Fixed(10),
                                           vertical, torvane::WString(animation));
        return *slider_;
    }
    // Hovers the track's centre and presses the left button there.
    void Grab() {
        // The update has to come before the press, because a press counts only while the track is
        // hovered. Take then drops the words of the grab itself, leaving the log to the drag.
        pointer_.Set(100, 50);
        slider_->Update(Fixed());
        dispatcher_.Dispatch(testing::MouseButton(kEventDown, 1));
        listener_.Take();
    }
    void DragTo(double x, double y) {
        pointer_.Set(x, y);
        slider_->Update(Fixed(0.01));
    }
    torvane::FixedVector Thumb() { return {thumb_->GetX(), thumb_->GetY()}; }

    torvane::Node* track_;
    torvane::Node* thumb_;
    std::unique_ptr<Slider> slider_;
};

TEST_F(SliderTest, StartsWithTheThumbCentred) {
    Slider& slider = Make(false);
    EXPECT_EQ(Thumb(), torvane::FixedVector());
    EXPECT_EQ(slider.GetValue(), Fixed(0.5));
    // The animated slider also starts in the middle, halfway through its 2 s animation.
    Slider& animated = Make(false, "slide");
    EXPECT_EQ(animated.GetValue(), Fixed(0.5));
}

TEST_F(SliderTest, DraggingFollowsThePointerWithinTheTrack) {
    struct Case {
        bool vertical;
        double x, y;
        double displacement;
        double value;
        const char* log;
    };
    // The offset is held to half the track's length, 20, and the value is (offset + 20) / 40: 10
    // gives 0.75, -10 gives 0.25. Movement across the track does not change the offset, but it can
    // end the hover: (90, 0) still drags to -10 and logs "unhigh" first. (80, 55) is a corner and
    // still inside.
    const Case cases[] = {
        {false, 110, 50, 10, 0.75, "press"},        {false, 130, 52, 20, 1, "unhigh, press"},
        {false, 500, 50, 20, 1, "unhigh, press"},   {false, 60, 50, -20, 0, "unhigh, press"},
        {false, 90, 0, -10, 0.25, "unhigh, press"}, {false, 80, 55, -20, 0, "press"},
        {true, 100, 60, 10, 0.75, "press"},         {true, 300, 200, 20, 1, "unhigh, press"},
        {true, 100, 30, -20, 0, "press"},
    };
    for (const Case& c : cases) {
        Make(c.vertical);
        Grab();
        DragTo(c.x, c.y);
        EXPECT_TRUE(slider_->IsDragging());
        EXPECT_EQ(slider_->GetDisplacement(), Fixed(c.displacement)) << c.x << ", " << c.y;
        const torvane::FixedVector thumb = c.vertical ? torvane::FixedVector(Fixed(), Fixed(c.displacement))
                                                      : torvane::FixedVector(Fixed(c.displacement), Fixed());
        EXPECT_EQ(Thumb(), thumb);
        EXPECT_EQ(slider_->GetValue(), Fixed(c.value));
        EXPECT_EQ(listener_.Take(), c.log);
    }
}

TEST_F(SliderTest, AnimationFollowsTheThumbAndGivesTheValue) {
    Slider& slider = Make(false, "slide");
    torvane::Node* bar = track_->FindByName(u"bar", false);
    // Depth falls from 1 to 0, so it is 1 minus the value: 0.5 at the centre, 0.25 at the value
    // 0.75.
    EXPECT_EQ(Get(bar, SceneKey::Depth), Fixed(0.5));
    Grab();
    DragTo(110, 50);
    EXPECT_EQ(slider.GetValue(), Fixed(0.75));
    EXPECT_EQ(Get(bar, SceneKey::Depth), Fixed(0.25));
}

TEST_F(SliderTest, DragToTheExactCentreReportsNothingInThatUpdate) {
    Make(false);
    Grab();
    DragTo(110, 50);
    EXPECT_EQ(listener_.Take(), "press");
    // The thumb does move back, but an update that finds an offset of zero sends no "press". A
    // listener that copies the value on "press" does not hear of the centre from this update.
    DragTo(100, 50);
    EXPECT_EQ(listener_.Take(), "");
    EXPECT_EQ(Thumb(), torvane::FixedVector());
}

TEST_F(SliderTest, MouseMovesWhileDraggingOverTheTrackReport) {
    Make(false);
    dispatcher_.Dispatch(testing::MouseMove());
    Grab();
    dispatcher_.Dispatch(testing::MouseMove());
    // This report comes from the mouse event, and it arrives although the thumb is at the centre,
    // where an update stays silent.
    EXPECT_EQ(listener_.Take(), "press");
    DragTo(300, 50);  // off the track: moves no longer report, the drag goes on
    listener_.Take();
    dispatcher_.Dispatch(testing::MouseMove());
    EXPECT_EQ(listener_.Take(), "");
    EXPECT_TRUE(slider_->IsDragging());
}

TEST_F(SliderTest, ReleaseAnywhereEndsTheDrag) {
    Make(false);
    Grab();
    DragTo(300, 300);
    dispatcher_.Dispatch(testing::MouseButton(kEventUp, 2));
    // Releasing button 2 leaves the drag alone.
    EXPECT_TRUE(slider_->IsDragging());
    dispatcher_.Dispatch(testing::MouseButton(kEventUp, 1));
    EXPECT_FALSE(slider_->IsDragging());
    listener_.Take();
    DragTo(90, 50);
    // The offset stays where the drag left it, held at 20 from the pointer at x = 300. Coming back
    // over the track is now plain hovering, hence "high" without "press".
    EXPECT_EQ(slider_->GetDisplacement(), Fixed(20));
    EXPECT_EQ(listener_.Take(), "high");
}

TEST_F(SliderTest, PressOffTheTrackDoesNotDrag) {
    Make(false);
    // The track is 10 high, so its edge is at 55 and this point lies just outside.
    pointer_.Set(100, 55.0001);
    slider_->Update(Fixed());
    dispatcher_.Dispatch(testing::MouseButton(kEventDown, 1));
    EXPECT_FALSE(slider_->IsDragging());
}

TEST_F(SliderTest, SliderWithoutListenerNeverDrags) {
    // Built without Make, which would put the fixture's listener in place of null.
    slider_ = std::make_unique<Slider>(&pointer_, nullptr, track_, thumb_, Fixed(40), Fixed(10), false, u"");
    pointer_.Set(100, 50);
    slider_->Update(Fixed());
    dispatcher_.Dispatch(testing::MouseButton(kEventDown, 1));
    EXPECT_TRUE(slider_->IsHovered());
    EXPECT_FALSE(slider_->IsDragging());
}

TEST_F(SliderTest, SetValueClampsAndPlacesTheThumb) {
    struct Case {
        double value;
        double stored;
        double thumb;
    };
    // The value is first held to 0 to 1, then the thumb goes to value x 40 - 20: 0.25 gives -10,
    // and 1.5 ends at 20 like 1.
    const Case cases[] = {{1.5, 1, 20}, {-0.5, 0, -20}, {0.25, 0.25, -10}, {1, 1, 20}, {0, 0, -20}};
    for (bool animated : {false, true}) {
        for (bool vertical : {false, true}) {
            for (const Case& c : cases) {
                // A new slider for each case, so no case starts from the thumb position of the
                // last. Sliders with and without the animation must give the same numbers.
                Slider& slider = Make(vertical, animated ? "slide" : "");
                slider.SetValue(Fixed(c.value));
                EXPECT_EQ(slider.GetValue(), Fixed(c.stored)) << c.value;
                EXPECT_EQ(Thumb(), vertical ? torvane::FixedVector(Fixed(), Fixed(c.thumb))
                                            : torvane::FixedVector(Fixed(c.thumb), Fixed()));
            }
        }
    }
}

}  // namespace
}  // namespace vendrask

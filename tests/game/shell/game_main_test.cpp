#include "game/shell/game_main.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/input_event.h"
#include "game/shell/event_dispatcher.h"
#include "game/shell/event_listener.h"
#include "platform/os_test_hooks.h"
#include "tests/game/shell/screen_fixture.h"
#include "tests/support/run_in_child.h"

namespace vendrask {
namespace {

using torvane::Fixed;

TEST(GameMainFrameTime, LongFramesAdvanceAHundredthOnly) {
    struct Case {
        uint64_t ticks;
        float secondsPerTick;
        int64_t raw;
    };
    const float sixteenth = 1.0f / 65536.0f;
    const Case cases[] = {
        {0, sixteenth, 0},       {1, sixteenth, 1},   {6553, sixteenth, 6553}, {6554, sixteenth, 655},
        {65536, sixteenth, 655}, {100, 0.001f, 6553}, {101, 0.001f, 655},      {16, 0.001f, 1048},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MeasureFrameTime(c.ticks, c.secondsPerTick).raw, c.raw)
            << c.ticks << " x " << c.secondsPerTick;
    }
}

// Notes the type of every event it is given.
class TypeLog : public EventListener {
public:
    void OnEvent(torvane::EventPtr event) override { types.push_back(event->type); }
    std::vector<uint32_t> types;
};

TEST(GameMainEvents, CloseOnlyAsksToQuitWhileTheRestReachTheListeners) {
    EventDispatcher dispatcher;
    TypeLog log;
    testing::TestScreens screens(GameInterface::kExitScreen);
    std::deque<torvane::EventPtr> events;
    events.push_back(torvane::EventPtr(new torvane::InputEvent(torvane::kEventDown, 65, u"a", false)));
    events.push_back(torvane::EventPtr(new torvane::Event(torvane::kEventClose)));
    events.push_back(torvane::EventPtr(new torvane::Event(torvane::kEventActivate)));
    DispatchEvents(events, screens);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(log.types, (std::vector<uint32_t>{torvane::kEventDown, torvane::kEventActivate}));
    EXPECT_TRUE(screens.GetQuit());
}

TEST(GameMainStart, SecondInstanceIsToldAndOpensNothing) {
    torvane::Application first(nullptr);
    ASSERT_FALSE(first.IsAlreadyRunning(u"Vendrask")) << "another game runs on this machine";
    const int code = test_support::RunInChild([] {
        std::vector<std::u16string> boxes;
        platform::test_hooks::SetMessageBoxObserver(
            [&](const std::u16string& caption, const std::u16string& text, platform::BoxIcon icon) {
                if (icon == platform::BoxIcon::kExclamation) boxes.push_back(caption + u"|" + text);
            });
        torvane::Application second(nullptr);
        GameMain(second);
        if (second.GetWindow() != nullptr) return 2;
        return boxes == std::vector<std::u16string>{u"Vendrask|Application already running."} ? 0 : 3;
    });
    EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace vendrask

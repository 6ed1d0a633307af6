/*
 * Tests the top of the program at three depths: the frame clock and the event pump are called
 * directly, and GameMain runs whole in a child whose verdict comes back as a number. The fixture
 * points the runtime folder elsewhere before a child starts, so parent and child look for the
 * instance lock in the same place. A child run is judged by that number and by the files it leaves
 * behind.
 */
#include "game/shell/game_main.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/input_event.h"
#include "game/shell/event_dispatcher.h"
#include "game/shell/event_listener.h"
#include "platform/os_test_hooks.h"
#include "tests/framework/framework_test_env.h"
#include "tests/game/shell/screen_fixture.h"
#include "tests/support/run_in_child.h"

namespace vendrask {
namespace {

using torvane::Fixed;

// Raw values are 65536ths of a second with the fraction cut off: 16 ticks of 0.001 s give
// 1048.576, kept as 1048. The limit is a tenth of a second, 6553 raw, and is inclusive: 6553
// passes unchanged, while 6554 is replaced by a hundredth, 655 raw.
TEST(GameMainFrameTime, LongFramesAdvanceAHundredthOnly) {
    struct Case {
        uint64_t ticks;
        float secondsPerTick;
        int64_t raw;
    };
    // One tick of this length is exactly one raw unit, which puts the cases on either side of the
    // limit without float rounding.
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

// The close event stands between two others, so the log shows that taking it out neither stops the
// queue nor changes the order of the rest.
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

// The single-instance lock lives in the runtime folder: a folder of the
// test's own keeps other runs on this machine out of the way.
class GameMainRun : public ::testing::Test {
protected:
    GameMainRun() {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char folder[] = "/tmp/vendrask-run-XXXXXX";
        runtime_ = mkdtemp(folder);
        setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    }
    ~GameMainRun() override {
        unsetenv("XDG_RUNTIME_DIR");
        std::filesystem::remove_all(runtime_);
    }

    std::string runtime_;
};

TEST_F(GameMainRun, SecondInstanceIsToldAndOpensNothing) {
    torvane::Application first(nullptr);
    // The check also takes the lock, and first must outlive the child: once the lock is free, the
    // child would start as an ordinary single instance.
    ASSERT_FALSE(first.IsAlreadyRunning(u"Vendrask"));
    const int code = test_support::RunInChild([] {
        std::vector<std::u16string> boxes;
        platform::test_hooks::SetMessageBoxObserver(
            [&](const std::u16string& caption, const std::u16string& text, platform::BoxIcon icon) {
                // Caption and text are joined so that one comparison covers both, and also the
                // number of boxes shown.
                if (icon == platform::BoxIcon::kExclamation) boxes.push_back(caption + u"|" + text);
            });
        torvane::Application second(nullptr);
        GameMain(second);
        // Each failure has its own code, 2 for an opened window and 3 for a wrong message, so the
        // parent's report tells them apart.
        if (second.GetWindow() != nullptr) return 2;
        return boxes == std::vector<std::u16string>{u"Vendrask|Application already running."} ? 0 : 3;
    });
    EXPECT_EQ(code, 0);
}

// Pushed again and again, so that none is lost to the window's creation.
uint32_t PushQuit(uint32_t interval, void*) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // SDL runs the timer again after the returned interval; returning 0 would stop it after the
    // first push.
    return interval;
}

// The whole program on a data folder beside the test program (the game runs
// from its own folder): the loading screen shows, a close request ends the
// run, and the settings are written on the way out.
TEST_F(GameMainRun, RunsUntilAskedToCloseAndWritesTheSettings) {
    const std::filesystem::path data = std::filesystem::canonical("/proc/self/exe").parent_path() / "data";
    std::filesystem::remove_all(data);  // what a failed run left
    std::filesystem::create_directories(data / "loading");
    const auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(data / name, std::ios::binary) << bytes;
    };
    write("constants.xml",
          "<Constants><ScreenWidth>64</ScreenWidth><ScreenHeight>48</ScreenHeight></Constants>");
    write("loading/loading.png", torvane::testing::SolidPng(64, 48, 0xFF204080));
    write("loading/loading.scene",
          "<Scene><Camera Name=\"camera\"/><Image><Source>loading/loading.png</Source></Image></Scene>");
    const int code = test_support::RunInChild([] {
        // The timer is started before GameMain because that call does not return until a quit
        // event has arrived.
        if (SDL_InitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) return 2;
        SDL_AddTimer(50, PushQuit, nullptr);
        torvane::Application application(nullptr);
        application.SetWorkingFolder(nullptr);
        GameMain(application);
        return application.GetWindow() != nullptr ? 0 : 3;
    });
    EXPECT_EQ(code, 0);
    std::ifstream settings(data / "settings.xml");
    const std::string written((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
    EXPECT_NE(written.find("FullScreen"), std::string::npos) << written;
    // The checks above are EXPECTs, so a failed one still reaches this cleanup.
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace vendrask

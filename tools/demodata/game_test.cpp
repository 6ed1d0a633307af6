// Runs the whole game on the generated demo data, headless, with scripted input.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/app/application.h"
#include "game/game_main.h"
#include "platform/os_test_hooks.h"

namespace {

namespace fs = std::filesystem;

// The data folder beside this program, where the game looks for it.
fs::path DataFolder() {
    return fs::canonical("/proc/self/exe").parent_path() / "data";
}

struct Step {
    int at_ms;
    std::function<void()> act;
};

// Pushes SDL events from a second thread at given times after the start, as a player
// would; SDL's queue takes events from any thread. Gives up with a quit request at the
// end so that a game stuck on a screen still ends the test.
class ScriptedPlayer {
public:
    ScriptedPlayer(std::vector<Step> steps, int give_up_ms)
        : steps_(std::move(steps)), give_up_ms_(give_up_ms) {
        thread_ = std::thread([this] { Run(); });
    }
    ~ScriptedPlayer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    bool GaveUp() const { return gave_up_; }

private:
    bool WaitUntil(int ms) {
        std::unique_lock<std::mutex> lock(mutex_);
        return !wake_.wait_until(lock, start_ + std::chrono::milliseconds(ms), [this] { return done_; });
    }
    void Run() {
        for (const Step& step : steps_) {
            if (!WaitUntil(step.at_ms)) return;
            step.act();
        }
        if (!WaitUntil(give_up_ms_)) return;
        gave_up_ = true;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }

    std::vector<Step> steps_;
    int give_up_ms_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::atomic<bool> gave_up_{false};
    std::thread thread_;
};

void PressKey() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event key{};
        key.type = type;
        key.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        key.key.keysym.scancode = SDL_SCANCODE_SPACE;
        key.key.keysym.sym = SDLK_SPACE;
        SDL_PushEvent(&key);
    }
}

// The pointer enters the game's window and moves to (x, y) in window pixels.
void MovePointer(int x, int y) {
    for (Uint32 id = 1; id < 16; ++id) {
        if (!SDL_GetWindowFromID(id)) continue;
        SDL_Event enter{};
        enter.type = SDL_WINDOWEVENT;
        enter.window.windowID = id;
        enter.window.event = SDL_WINDOWEVENT_ENTER;
        SDL_PushEvent(&enter);
    }
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = x;
    motion.motion.y = y;
    SDL_PushEvent(&motion);
}

void Click(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event button{};
        button.type = type;
        button.button.button = SDL_BUTTON_LEFT;
        button.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        button.button.clicks = 1;
        button.button.x = x;
        button.button.y = y;
        SDL_PushEvent(&button);
    }
}

class DemoGame : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(fs::exists(DataFolder() / "config.pak"));
        // Start from a fresh install: the game writes these itself.
        for (const char* name : {"settings.xml", "profiles.xml", "highscores.xml"})
            fs::remove(DataFolder() / name);
    }

    // One player, already active, so the menu stays on screen.
    void WriteOneProfile() {
        std::ofstream out(DataFolder() / "profiles.xml", std::ios::binary);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<Profiles Active=\"0\">\r\n\t<Profile>\r\n"
               "\t\t<Life>100</Life>\r\n\t\t<Score>1200</Score>\r\n\t\t<Level>0</Level>\r\n"
               "\t\t<Name>Tester</Name>\r\n\t</Profile>\r\n</Profiles>\r\n";
    }

    static void RunGame() {
        // The window gets the focus as a desktop gives it, so the input devices are acquired.
        platform::test_hooks::SetFocusOnShow(true);
        // Each game registers its window class; the runs may share one process.
        platform::test_hooks::ForgetWindowClasses();
        torvane::Application application(nullptr);
        application.SetWorkingFolder(nullptr);
        vendrask::GameMain(application);
    }
};

// The main menu's exit button sits under the five others: screen (400, 442) on an 800 x 600 screen.
constexpr int kExitX = 400;
constexpr int kExitY = 442;

TEST_F(DemoGame, LoadsGoesToTheMainMenuOnAKeyAndLeavesByItsExitButton) {
    WriteOneProfile();
    {
        ScriptedPlayer player({{800, PressKey},
                               {2500, [] { MovePointer(kExitX, kExitY); }},
                               {3000, [] { Click(kExitX, kExitY); }}},
                              30000);
        RunGame();
        // Only the exit button of a standing main menu ends the game without the quit request.
        EXPECT_FALSE(player.GaveUp());
    }
    // The settings are written as the game shuts down.
    EXPECT_TRUE(fs::exists(DataFolder() / "settings.xml"));
}

TEST_F(DemoGame, CloseRequestOnTheLoadingScreenEndsTheGame) {
    {
        ScriptedPlayer player({{800,
                                [] {
                                    SDL_Event quit{};
                                    quit.type = SDL_QUIT;
                                    SDL_PushEvent(&quit);
                                }}},
                              30000);
        RunGame();
        EXPECT_FALSE(player.GaveUp());
    }
    EXPECT_TRUE(fs::exists(DataFolder() / "settings.xml"));
    EXPECT_FALSE(fs::exists(DataFolder() / "profiles.xml"));
}

}  // namespace

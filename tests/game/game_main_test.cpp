#include "game/game_main.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/input_event.h"
#include "framework/sound/sound_manager.h"
#include "game/shell/events/event_dispatcher.h"
#include "game/shell/events/event_listener.h"
#include "game/shell/view/view_manager.h"
#include "platform/input_devices.h"
#include "platform/os_test_hooks.h"
#include "tests/engine/app/app_test_support.h"
#include "tests/engine/files/pak_fixture.h"
#include "tests/framework/framework_test_env.h"
#include "tests/game/shell/screens/screen_fixture.h"
#include "tests/support/run_in_child.h"

namespace vendrask {
namespace {

using torvane::Fixed;
using torvane::testing::DamageName;
using torvane::testing::PakDamage;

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

// The single-instance lock lives in the runtime folder: a folder of the
// test's own keeps other runs on this machine out of the way.
class GameMainRun : public ::testing::Test {
protected:
    GameMainRun() {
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
    ASSERT_FALSE(first.IsAlreadyRunning(u"Vendrask"));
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

// Pushed again and again, so that none is lost to the window's creation.
uint32_t PushQuit(uint32_t interval, void*) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return interval;
}

// A left click now and then, then the close request.
uint32_t ClickThenQuit(uint32_t interval, void* frames) {
    int& count = *static_cast<int*>(frames);
    if (++count > 10) return PushQuit(interval, nullptr);
    SDL_Event click{};
    click.type = count % 2 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 10;
    click.button.y = 10;
    SDL_PushEvent(&click);
    return interval;
}

// Far more frames than a run that ends by itself takes.
constexpr uint64_t kLateFrame = 300;

// The cursor that the window shows, both volumes and the window mode.
std::string StartUpState() {
    ViewManager* views = ViewManager::Instance();
    if (!views || !torvane::SoundManager::Instance()) return "start-up not over";
    torvane::Application* application = torvane::Application::Instance();
    const bool shown = platform::test_hooks::ClassCursorOf(application->GetWindow()) == views->GetCursor();
    const torvane::SoundManager* sounds = torvane::SoundManager::Instance();
    return "cursor " + std::to_string(platform::test_hooks::CursorResourceOf(views->GetCursor())) +
           (shown ? " shown" : " not shown") + ", effects " + std::to_string(sounds->GetEffectsVolume().raw) +
           ", music " + std::to_string(sounds->GetMusicVolume().raw) +
           (application->GetVideoDevice().IsWindowed() ? ", windowed" : ", full screen");
}

// Ctrl+Alt+F4 leaves Alt and F4 down on the keyboard without the close
// request that the window makes of Alt+F4 alone.
void PressCtrlAltF4() {
    const uint32_t id = app_test::WindowId(*torvane::Application::Instance());
    app_test::PushKey(id, SDL_SCANCODE_LCTRL, true, KMOD_LCTRL);
    app_test::PushKey(id, SDL_SCANCODE_LALT, true, KMOD_LCTRL | KMOD_LALT);
    app_test::PushKey(id, SDL_SCANCODE_F4, true, KMOD_LCTRL | KMOD_LALT);
}

// The whole program on a data folder beside the test program (the game runs
// from its own folder), driven by a timer's events.
class GameMainWholeRun : public GameMainRun {
protected:
    GameMainWholeRun() : data_(std::filesystem::canonical("/proc/self/exe").parent_path() / "data") {
        std::filesystem::remove_all(data_);  // what a failed run left
        Write("constants.xml",
              "<Constants><ScreenWidth>64</ScreenWidth><ScreenHeight>48</ScreenHeight></Constants>");
        Write("ranks.xml", "<Ranks><Rank Name='Private' Score='0' ImageBig='b' ImageSmall='s'/></Ranks>");
        Write("level_sequence.xml",
              "<Sequence><Location Anim='a' Splash='s'><Level Name='l.xml' "
              "MapType='m'/></Location></Sequence>");
        Write("house_speed.xml", "<Speeds/>");
        Write("house_path.xml", "<Paths/>");
        Write("house_weapon.xml", "<Weapons/>");
        Write("house_creature.xml", "<House/>");
        Write("map/m.scene", "<Scene><Camera Name=\"camera\"/></Scene>");
        Write("game_info.xml", "<GameInfo ScoreSpeed='1' ScoreLength='6'/>");
        for (const char* scene : {"menu/menu.scene", "level/level.scene", "game_info/game_menu.scene"})
            Write(scene, "<Scene><Camera Name=\"camera\"/></Scene>");
        Write("loading/loading.png", torvane::testing::SolidPng(64, 48, 0xFF204080));
        Write("loading/loading.scene",
              "<Scene><Camera Name=\"camera\"/><Image><Source>loading/loading.png</Source></Image></Scene>");
    }
    ~GameMainWholeRun() override { std::filesystem::remove_all(data_); }

    void Write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((data_ / name).parent_path());
        std::ofstream(data_ / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(data_ / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // 0 when the game ran with its window, given the focus as a desktop
    // gives it, had its input devices and returned by itself. `events`, when
    // given, is a timer's callback every 50 ms. `onFrame`, when given, runs
    // the game on the fixed clock and is told each read of it in the frame
    // loop's own thread: read 0 comes once start-up is over, read n in frame
    // n. A run still going at kLateFrame is closed and fails; so does one
    // that told the player of an error.
    static int Run(SDL_TimerCallback events, const std::function<void(uint64_t)>& onFrame = nullptr) {
        return test_support::RunInChild([events, onFrame] {
            if (SDL_InitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) return 2;
            bool refused = false;
            platform::test_hooks::SetMessageBoxObserver(
                [&](const std::u16string&, const std::u16string&, platform::BoxIcon icon) {
                    if (icon == platform::BoxIcon::kError) refused = true;
                });
            int ticks = 0;
            if (events != nullptr) SDL_AddTimer(50, events, &ticks);
            uint64_t frames = 0;
            if (onFrame) {
                platform::test_hooks::SetFixedClock(60, 0, [&](uint64_t frame) {
                    frames = frame;
                    onFrame(frame);
                    if (frame >= kLateFrame) PushQuit(0, nullptr);
                });
            }
            platform::test_hooks::SetFocusOnShow(true);
            torvane::Application application(nullptr);
            application.SetWorkingFolder(nullptr);
            GameMain(application);
            if (application.GetWindow() == nullptr) return 3;
            if (frames >= kLateFrame) return 5;
            if (refused) return 6;
            uint8_t keys[platform::kKeyboardStateSize];
            platform::MouseState mouse;
            const bool acquired =
                application.GetInput().ReadKeyboard(keys) && application.GetInput().ReadMouse(&mouse);
            return acquired ? 0 : 4;
        });
    }
    // 0 when the game told the player that it could not read `file`, with
    // no other box, and ended by itself: before its window opened, or after.
    static int RunRefused(const std::string& file, bool window, SDL_TimerCallback events = nullptr) {
        return test_support::RunInChild([&] {
            if (SDL_InitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) return 2;
            int frames = 0;
            if (events != nullptr) SDL_AddTimer(50, events, &frames);
            static std::atomic<bool> gaveUp{false};
            SDL_AddTimer(
                10000,
                [](uint32_t, void*) -> uint32_t {
                    gaveUp = true;
                    return PushQuit(0, nullptr);
                },
                nullptr);
            std::vector<std::u16string> boxes;
            platform::test_hooks::SetMessageBoxObserver(
                [&](const std::u16string&, const std::u16string& text, platform::BoxIcon icon) {
                    if (icon == platform::BoxIcon::kError) boxes.push_back(text);
                });
            torvane::Application application(nullptr);
            application.SetWorkingFolder(nullptr);
            GameMain(application);
            if ((application.GetWindow() != nullptr) != window) return 3;
            if (gaveUp) return 4;
            const std::u16string expected =
                u"Can not read " + std::u16string(file.begin(), file.end()) + u".";
            return boxes == std::vector<std::u16string>{expected} ? 0 : 5;
        });
    }

    // Heroes whose file reads whole: every value, their scene's nodes and
    // animations that do nothing.
    void WriteHeroes(const std::string& animKoef = "100") const {
        Write("heroes/heroes.scene",
              "<Scene><Node Name=\"heroes\"><Node Name=\"platform\"><Node Name=\"tradleman\"/></Node></Node>"
              "</Scene>");
        Write("heroes/still.anim", "<anim/>");
        std::string children = "<Scene>heroes/heroes.scene</Scene>";
        for (const char* name :
             {"Intro", "Tradleman", "Platform", "Life", "Hit", "Win", "DieColumn", "DiePlatform"}) {
            children += std::string("<") + name + ">heroes/still.anim</" + name + ">";
        }
        Write("heroes.xml",
              "<Heroes Life='10' CollisionPosX='0' CollisionPosY='0' CollisionSizeX='40' CollisionSizeY='30' "
              "ColumnPosX='-300' ColumnPosY='0' ColumnWidth='50' ColumnHeight='600' MinRange='-200' "
              "MaxRange='200' Default='20' PlatformAnimKoef='" + animKoef + "' TradlemanAnimKoef='" + animKoef + "'>" +
                  children + "</Heroes>");
    }

    std::filesystem::path data_;
};

// One test, since the program's data folder is one: without a file it cannot
// run, or with an archive that is there but does not load, it tells so and
// ends; with them it runs until asked to close and writes the settings; a
// click on the loading screen makes the heroes and opens the main menu, whose
// view loads an image, and everything loaded is given back before the loader
// goes, or the run would end in its complaint; the window mode, the cursor and
// both volumes follow the settings from the start; and Alt+F4 held on the
// keyboard ends the run without any window message.
TEST_F(GameMainWholeRun, RefusesRunsAndReleasesEverythingOnItsDataFolder) {
    {
        SCOPED_TRACE("refusal");
        // A file that is missing or does not parse, or a sequence without a
        // level to play; a map scene is found missing once the loading
        // screen has mounted the archives.
        const struct {
            const char* file;
            const char* bytes;
            bool window;
        } cases[] = {
            {"ranks.xml", nullptr, false},
            {"constants.xml", nullptr, false},
            {"house_speed.xml", nullptr, false},
            {"house_speed.xml", "<Speeds>", false},
            {"house_path.xml", nullptr, false},
            {"house_path.xml", "no markup", false},
            {"house_weapon.xml", nullptr, false},
            {"house_weapon.xml", "", false},
            {"house_creature.xml", nullptr, false},
            {"house_creature.xml", "<House>", false},
            {"level_sequence.xml", nullptr, false},
            {"level_sequence.xml",
             "<Sequence><Location Splash='s'><Level Name='l.xml' MapType='m'/></Location></Sequence>", false},
            {"level_sequence.xml", "<Sequence><Level Name='l.xml' MapType='m'/></Sequence>", false},
            {"map/m.scene", nullptr, true},
            {"map/m.scene", "<Scene>", true},
            {"game_info.xml", nullptr, true},
            {"menu/menu.scene", nullptr, true},
            {"level/level.scene", "<Scene", true},
            {"game_info/game_menu.scene", nullptr, true},
        };
        for (const auto& c : cases) {
            const std::string kept = Read(c.file);
            std::filesystem::remove(data_ / c.file);
            if (c.bytes) Write(c.file, c.bytes);
            EXPECT_EQ(RunRefused(c.file, c.window), 0) << c.file << " " << (c.bytes ? c.bytes : "missing");
            Write(c.file, kept);
        }
        const std::string constants = Read("constants.xml");
        for (const char* size : {"<ScreenWidth>0</ScreenWidth><ScreenHeight>48</ScreenHeight>",
                                 "<ScreenWidth>64</ScreenWidth><ScreenHeight>0</ScreenHeight>",
                                 "<ScreenHeight>48</ScreenHeight>"}) {
            Write("constants.xml", std::string("<Constants>") + size + "</Constants>");
            EXPECT_EQ(RunRefused("constants.xml", false), 0) << size;
        }
        Write("constants.xml", constants);
    }
    {
        SCOPED_TRACE("damaged archives");
        // A missing archive is no fault: this data set has none.
        for (PakDamage damage : torvane::testing::kPakDamages) {
            for (const char* archive : {"config.pak", "loading.pak", "resources.pak"}) {
                torvane::testing::WriteDamagedPak((data_ / archive).string(), {{"heroes.xml", "<Heroes/>"}},
                                                  damage);
                const bool window = std::string(archive) != "config.pak";
                EXPECT_EQ(RunRefused(archive, window), 0) << archive << ", " << DamageName(damage);
                std::filesystem::remove(data_ / archive);
            }
        }
        // Nor is a folder in an archive's place missing: it is no archive.
        for (const char* archive : {"config.pak", "loading.pak", "resources.pak"}) {
            std::filesystem::create_directory(data_ / archive);
            const bool window = std::string(archive) != "config.pak";
            EXPECT_EQ(RunRefused(archive, window), 0) << archive << ", a folder";
            std::filesystem::remove(data_ / archive);
        }
    }
    {
        SCOPED_TRACE("close");
        EXPECT_EQ(Run(PushQuit), 0);
        EXPECT_NE(Read("settings.xml").find("FullScreen"), std::string::npos) << Read("settings.xml");
    }
    {
        SCOPED_TRACE("click");
        std::filesystem::remove(data_ / "settings.xml");
        Write("menu/back.png", torvane::testing::SolidPng(8, 8, 0xFF808080));
        Write("menu/menu.scene",
              "<Scene><Camera Name=\"camera\"/><Image><Source>menu/back.png</Source></Image>"
              "<Node Name=\"main_play\"/></Scene>");
        // Heroes that do not load leave nothing to play with.
        EXPECT_EQ(RunRefused("heroes.xml", true, ClickThenQuit), 0) << "no heroes.xml";
        Write("heroes.xml", "<Heroes Life='10'/>");
        EXPECT_EQ(RunRefused("heroes.xml", true, ClickThenQuit), 0) << "an incomplete heroes.xml";
        // Divisors of 0 leave the platform without animation, not the game without heroes.
        WriteHeroes("0");
        EXPECT_EQ(Run(ClickThenQuit), 0) << "heroes whose platform does not animate";
        WriteHeroes();
        EXPECT_EQ(Run(ClickThenQuit), 0);
        EXPECT_NE(Read("settings.xml").find("FullScreen"), std::string::npos);
    }
    {
        SCOPED_TRACE("start-up applies the settings");
        const struct {
            const char* settings;
            const char* state;
        } cases[] = {
            {"<FullScreen>true</FullScreen><AdvancedCursor>true</AdvancedCursor>"
             "<VolumeSound>0.25</VolumeSound><VolumeMusic>0.75</VolumeMusic>",
             "cursor 105 shown, effects 16384, music 49152, full screen"},
            {"<FullScreen>false</FullScreen><AdvancedCursor>false</AdvancedCursor>"
             "<VolumeSound>0.5</VolumeSound><VolumeMusic>0.125</VolumeMusic>",
             "cursor 0 shown, effects 32768, music 8192, windowed"},
        };
        for (const auto& c : cases) {
            Write("settings.xml", std::string("<Settings>") + c.settings + "</Settings>");
            std::filesystem::remove(data_ / "seen.txt");
            EXPECT_EQ(Run(nullptr,
                          [this](uint64_t frame) {
                              if (frame == 0) Write("seen.txt", StartUpState());
                              if (frame == 1) PushQuit(0, nullptr);
                          }),
                      0);
            EXPECT_EQ(Read("seen.txt"), c.state) << c.settings;
        }
    }
    {
        SCOPED_TRACE("Alt+F4 in the frame loop");
        EXPECT_EQ(Run(nullptr,
                      [](uint64_t frame) {
                          if (frame == 1) PressCtrlAltF4();
                      }),
                  0);
    }
}

}  // namespace
}  // namespace vendrask

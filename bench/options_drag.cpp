// One frame of the options screen (its update through the screen machine,
// then the view manager's drawing) while the music slider is dragged, beside
// the same frame with the pointer over the slider but no drag. A dragged
// slider reports every frame, and each report writes "settings.xml" in full:
// a temporary file, synced, renamed over the old one, and the folder synced.
// The data folder lies on the system's temporary folder, so the saves meet
// that disk.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/input_event.h"
#include "framework/loader/loader.h"
#include "framework/render/scene_renderer.h"
#include "framework/scene/scene_keys.h"
#include "framework/sound/sound_manager.h"
#include "framework/update/update_registry.h"
#include "game/shell/data/constants.h"
#include "game/shell/data/settings.h"
#include "game/shell/events/event_dispatcher.h"
#include "game/shell/screens/game_interface.h"
#include "game/shell/screens/options_state.h"
#include "game/shell/view/menu_view.h"
#include "game/shell/view/view_manager.h"
#include "platform/os_window.h"
#include "tools/preview/png_image.h"

namespace {

using torvane::Fixed;
using torvane::WString;
using vendrask::GameInterface;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// The screen machine standing on the exit screen until the options are built.
class Screens : public GameInterface {
public:
    Screens() : GameInterface(kExitScreen) {}
};

void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

class World {
public:
    World() : folder_(MakeFolder()) {
        std::string background;
        std::string error;
        vendrask::preview::EncodePng({64, 64, std::vector<uint32_t>(64 * 64, 0xFF204060u)}, &background, &error);
        Write(folder_ / "menu/back.png", background);
        // The music slider's track at the centre, the others above and below it.
        Write(folder_ / "menu/menu.scene",
              "<Scene><Camera Name=\"camera\"/><Image><Source>menu/back.png</Source></Image>"
              "<Node Name=\"options_close\" Ypos=\"-200\"/>"
              "<Node Name=\"full_screen\" Ypos=\"200\"/><Node Name=\"advanced_cursor\" Ypos=\"160\"/>"
              "<Node Name=\"show_tutorial\" Ypos=\"120\"/>"
              "<Node Name=\"volume_music\"><Node Name=\"volume_music_track\"/></Node>"
              "<Node Name=\"volume_sound\" Ypos=\"-60\"><Node Name=\"volume_sound_track\"/></Node>"
              "<Node Name=\"mouse_sensivity\" Ypos=\"-120\"><Node Name=\"mouse_sensivity_track\"/></Node>"
              "</Scene>");
        Write(folder_ / "constants.xml",
              "<Constants><ScreenWidth>800</ScreenWidth><ScreenHeight>600</ScreenHeight>"
              "<CursorKoefMin>0.5</CursorKoefMin><CursorKoefMax>1.5</CursorKoefMax></Constants>");
        Write(folder_ / "settings.xml", "<Settings><VolumeMusic>0.5</VolumeMusic></Settings>");

        application_.CreateWindow(u"bench", kWidth, kHeight, true, nullptr, nullptr);
        loader_ = std::make_unique<torvane::Loader>(WString((folder_.string() + "/").c_str()));
        settings_ = std::make_unique<vendrask::Settings>(u"settings.xml");
        settings_->Load();
        constants_ = std::make_unique<vendrask::Constants>(u"constants.xml");
        renderer_ = std::make_unique<torvane::SceneRenderer>(kWidth, kHeight);
        sound_ = std::make_unique<torvane::SoundManager>(Fixed(1));
        views_ = std::make_unique<vendrask::ViewManager>();
        screens_ = std::make_unique<Screens>();
        screens_->SetMenuView(
            std::make_unique<vendrask::MenuView>(u"menu/menu.scene", u"menu/animation/menu.anim"));
        screens_->ChangeState(GameInterface::kOptionsScreen);
        views_->UpdateTransition(Fixed(100));
        views_->Render();
        // The pointer 30 pixels right of the music track's centre, so that a
        // drag holds the thumb off the centre and the slider reports.
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = SDL_GetWindowID(platform::SdlWindowOf(application_.GetWindow()));
        motion.motion.x = kWidth / 2 + 30;
        motion.motion.y = kHeight / 2;
        SDL_PushEvent(&motion);
        application_.PumpMessages(0);
        application_.Events().clear();
        Frame();
    }

    ~World() {
        screens_.reset();
        views_.reset();
        sound_.reset();
        renderer_.reset();
        constants_.reset();
        settings_.reset();
        loader_.reset();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

    // What the frame loop does for the screen: its update, then the drawing.
    void Frame() {
        screens_->Update(Fixed::FromRaw(1092));  // a sixtieth of a second
        views_->Render();
    }
    // The left button going down over the slider starts the drag, going up ends it.
    void Drag(bool on) {
        dispatcher_.Dispatch(torvane::EventPtr(new torvane::InputEvent(
            on ? torvane::kEventDown : torvane::kEventUp, Fixed(), Fixed(), 1, u"", false)));
    }
    bool Dragging() const {
        auto* options = static_cast<vendrask::OptionsState*>(screens_->GetState());
        return options->GetSlider(vendrask::OptionsState::kMusicVolume)->IsDragging();
    }

private:
    static std::filesystem::path MakeFolder() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string folder = (std::filesystem::temp_directory_path() / "vendrask-bench-XXXXXX").string();
        if (!mkdtemp(folder.data())) std::abort();
        return folder;
    }

    std::filesystem::path folder_;
    torvane::Application application_{nullptr};
    torvane::UpdateRegistry registry_;
    torvane::SceneKeys keys_;
    vendrask::EventDispatcher dispatcher_;
    std::unique_ptr<torvane::Loader> loader_;
    std::unique_ptr<vendrask::Settings> settings_;
    std::unique_ptr<vendrask::Constants> constants_;
    std::unique_ptr<torvane::SceneRenderer> renderer_;
    std::unique_ptr<torvane::SoundManager> sound_;
    std::unique_ptr<vendrask::ViewManager> views_;
    std::unique_ptr<Screens> screens_;
};

World& TheWorld() {
    static World world;
    return world;
}

double Min(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

void BM_OptionsFrame(benchmark::State& state) {
    World& world = TheWorld();
    const bool drag = state.range(0) != 0;
    world.Drag(drag);
    if (world.Dragging() != drag) {
        state.SkipWithError("the slider does not follow the button");
        return;
    }
    for (auto _ : state) world.Frame();
    world.Drag(false);
    state.SetLabel(drag ? "dragging the music slider, a save each frame" : "pointer over the slider, no drag");
}
BENCHMARK(BM_OptionsFrame)
    ->ArgName("drag")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()  // the syncs wait on the disk, not on the processor
    ->Repetitions(10)
    ->ComputeStatistics("min", Min)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

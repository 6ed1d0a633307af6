// One frame of a level crowded with N monsters in formations and N/4 bullets
// that pass through them, as the update alone and as the whole frame with the
// drawing. The update's cost per monster should not grow with N: every move
// is tested against the objects near it, not against the whole list.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/fixed.h"
#include "framework/loader/loader.h"
#include "framework/motion/path_library.h"
#include "framework/motion/speed_library.h"
#include "framework/render/scene_renderer.h"
#include "framework/scene/scene_keys.h"
#include "framework/update/update_registry.h"
#include "game/play/level/level.h"
#include "game/play/objects/creature_house.h"
#include "game/shell/data/constants.h"
#include "game/shell/view/view_manager.h"
#include "tools/preview/png_image.h"

namespace {

using torvane::Fixed;
using torvane::WString;

// The first key's slope of 1 meets the second key's value of 1 only when seconds is "1", as both
// callers pass; another length would leave a jump at the end.
std::string Ramp(const std::string& target, const std::string& param, const std::string& seconds) {
    return "<anim><fixed_type><PrimitiveAnimation Target=\"" + target + "\" Param=\"" + param +
           "\"><Envelope><Keys><Key Time=\"0\" Value=\"0\" Linear=\"1\"/><Key Time=\"" + seconds +
           "\" Value=\"1\"/></Keys></Envelope></PrimitiveAnimation></fixed_type></anim>";
}

// One window for the whole run: its class can be registered only once.
torvane::Application& Window() {
    // Made on the first call and never deleted, so each later World finds the same window.
    static torvane::Application* application = [] {
        auto* app = new torvane::Application(nullptr);
        app->CreateWindow(u"bench", 800, 600, true, nullptr, nullptr);
        return app;
    }();
    return *application;
}

// Builds a complete game on a data folder of its own and removes both at the end. Each benchmark
// call makes a new one, so the crowd starts from the same place whatever ran before.
class World {
public:
    explicit World(int monsters) {
        // The final 0 keeps a value already set in the environment, so a real driver can still be
        // chosen from outside. SDL reads these when it starts its subsystems, so they are set
        // before Window() is called.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string folder = (std::filesystem::temp_directory_path() / "vendrask-bench-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, hence the mutable string.
        if (!mkdtemp(folder.data())) std::abort();
        folder_ = folder;
        // The files must be on disk before the objects below are built from their names.
        WriteData(monsters);
        Window();
        // The loader comes first among these: the objects after it name their files without a
        // folder and are not handed the loader.
        loader_ = std::make_unique<torvane::Loader>(WString((folder_.string() + "/").c_str()));
        constants_ = std::make_unique<vendrask::Constants>(u"constants.xml");
        speeds_ = std::make_unique<torvane::SpeedLibrary>(u"house_speed.xml");
        paths_ = std::make_unique<torvane::PathLibrary>(u"house_path.xml");
        house_ = std::make_unique<vendrask::CreatureHouse>(u"house_creature.xml");
        renderer_ = std::make_unique<torvane::SceneRenderer>(800, 600);
        views_ = std::make_unique<vendrask::ViewManager>();
        level_ = std::make_unique<vendrask::Level>(u"level.xml", nullptr, nullptr, nullptr);
        // Through the start and the intro into play; the formations then
        // bring their monsters in.
        level_->Update(Fixed(0.1));
        // The intro ramp written by WriteData lasts one second, so this single step covers it. A
        // longer ramp there needs a longer step here.
        level_->Update(Fixed(1));
        // Ten frames, about a sixth of a second, run before any timing starts.
        for (int i = 0; i < 10; ++i) Update();
    }
    ~World() {
        // Users go before what they use, the reverse of the constructor's order, and all are gone
        // before the folder is deleted. The error code keeps a failed removal from throwing out of
        // the destructor.
        level_.reset();
        views_.reset();
        renderer_.reset();
        house_.reset();
        paths_.reset();
        speeds_.reset();
        constants_.reset();
        loader_.reset();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

    // One second is 0x10000 raw, so a frame is 65536 / 60 = 1092 after truncation, a little under
    // a sixtieth.
    void Update() { level_->Update(Fixed::FromRaw(0x10000 / 60)); }
    void Draw() { views_->Render(); }
    bool Playing() const { return level_->IsPlaying(); }
    size_t Objects() const { return level_->GetObjects().Count(); }

private:
    void Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = folder_ / name;
        // Names such as "level/animation/intro.anim" need their folders made first. The temporary
        // stream below closes at the end of its statement, so the file is complete on return.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    void WriteData(int monsters) {
        vendrask::preview::Image image{16, 16, std::vector<uint32_t>(256, 0xFF30A050u)};
        std::string png, error;
        vendrask::preview::EncodePng(image, &png, &error);
        Write("sprite.png", png);
        Write("monster.scene", R"(<Scene><Image Name="monster"><Source>sprite.png</Source></Image></Scene>)");
        Write("bullet.scene", R"(<Scene><Image Name="bullet"><Source>sprite.png</Source></Image></Scene>)");
        // A field wide enough that nothing leaves it while the benchmark runs.
        Write("constants.xml", R"(<Constants>
            <ScreenWidth>800</ScreenWidth><ScreenHeight>600</ScreenHeight>
            <MonstersBirthX>300</MonstersBirthX><MonstersBirthY>0</MonstersBirthY>
            <MonstersXmin>-20000</MonstersXmin><MonstersXmax>20000</MonstersXmax>
            <MonstersYmin>-20000</MonstersYmin><MonstersYmax>20000</MonstersYmax>
            <BulletsXmin>-20000</BulletsXmin><BulletsXmax>20000</BulletsXmax>
            <BulletsYmin>-20000</BulletsYmin><BulletsYmax>20000</BulletsYmax></Constants>)");
        Write("house_speed.xml", R"(<house_speed><slow><SpeedAcceleration Speed="4"/></slow></house_speed>)");
        Write("house_path.xml", R"(<house_path>
            <left><PathLine DirectionX="-1"><Speed><slow/></Speed></PathLine></left>
            <right><PathLine DirectionX="1"><Speed><slow/></Speed></PathLine></right></house_path>)");
        // The names tie the files together: Volley and Line refer to Shot and Grunt here, to the
        // paths in house_path.xml, and are themselves placed by level.xml. The Count of 10 in Line
        // must match the division by 10 in the loop below, or N no longer means monsters.
        Write("house_creature.xml", R"(<house>
            <Grunt><Monster Durability="1000000" Score="10" CollisionSizeX="20" CollisionSizeY="20">
                <Scene>monster.scene</Scene></Monster></Grunt>
            <Shot><Bullet Owner="Bad" Damage="1" CollisionSizeX="6" CollisionSizeY="6"><Scene>bullet.scene</Scene>
                <Path><right/></Path></Bullet></Shot>
            <Volley><FormationLine Count="10" Delta="30" DirectionX="1"><Creature><Shot Damage="1"/></Creature>
                <Path><left/></Path></FormationLine></Volley>
            <Line><FormationLine Count="10" Delta="30" DirectionX="1"><Creature><Grunt/></Creature>
                <Path><left/></Path></FormationLine></Line></house>)");
        // A row of its own for every formation, so that the crowd is as
        // dense at every N; the bullets' rows lie between the monsters'.
        std::string level = R"(<Level Environment="env.xml" InitialTime="Day">)";
        // N = 240 gives 24 lines at 0, 30, 60 and so on, and 6 volleys at 15, 135, 255 and so on:
        // 240 monsters and 60 bullets. N = 60 rounds up to 2 volleys, or 20 bullets. An N that is
        // not a multiple of 10 loses its remainder.
        for (int f = 0; f < monsters / 10; ++f) {
            level += "<Line BirthY=\"" + std::to_string(f * 30) + "\"/>";
            if (f % 4 == 0) level += "<Volley BirthY=\"" + std::to_string(f * 30 + 15) + "\"/>";
        }
        Write("level.xml", level + "</Level>");
        Write("env.xml",
              R"(<Environment DayTime="1000" NightTime="1000" TransitionTime="1"><Scene>env.scene</Scene>)"
              R"(<Transition>env.anim</Transition></Environment>)");
        Write("env.scene", R"(<Scene><Camera Name="camera"/><Node Name="sky"/></Scene>)");
        // The target must be a node of the matching scene: "sky" is in env.scene, as "panel" is in
        // level.scene for the animations below.
        Write("env.anim", Ramp("sky", "Xpos", "1"));
        Write("level/level.scene", R"(<Scene><Camera Name="camera"/><Node Name="panel"/></Scene>)");
        for (const char* name : {"intro", "finish_good", "finish_bad", "shake_small", "shake_big"}) {
            Write(std::string("level/animation/") + name + ".anim", Ramp("panel", "Xpos", "1"));
        }
    }

    std::filesystem::path folder_;
    // These two are plain members, so they exist before the constructor's body runs and outlast
    // the resets in the destructor.
    torvane::UpdateRegistry updates_;
    torvane::SceneKeys keys_;
    std::unique_ptr<torvane::Loader> loader_;
    std::unique_ptr<vendrask::Constants> constants_;
    std::unique_ptr<torvane::SpeedLibrary> speeds_;
    std::unique_ptr<torvane::PathLibrary> paths_;
    std::unique_ptr<vendrask::CreatureHouse> house_;
    std::unique_ptr<torvane::SceneRenderer> renderer_;
    std::unique_ptr<vendrask::ViewManager> views_;
    std::unique_ptr<vendrask::Level> level_;
};

// Call it after the timed loop, since the object count is taken at that moment. The per_monster
// counter is seconds per monster per frame: 240 monsters at 1.2 ms a frame report 0.000005.
void Report(benchmark::State& state, World& world) {
    state.counters["objects"] = static_cast<double>(world.Objects());
    state.counters["per_monster"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LevelUpdate(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    for (auto _ : state) world.Update();
    // A level that has ended would have less to do, so its timing is thrown out as an error. The
    // check stands after the loop to cover every frame that was timed.
    if (!world.Playing()) state.SkipWithError("the level stopped playing");
    Report(state, world);
}

// The update is the same as in BM_LevelUpdate, so the difference between the two is the cost of
// drawing.
void BM_LevelFrame(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        world.Update();
        world.Draw();
    }
    if (!world.Playing()) state.SkipWithError("the level stopped playing");
    Report(state, world);
}

// N grows fourfold at each step. If every monster were tested against the whole list, per_monster
// would grow nearly fourfold too; a flat figure shows that only near objects are tested.
BENCHMARK(BM_LevelUpdate)->Arg(60)->Arg(240)->Arg(960)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrame)->Arg(60)->Arg(240)->Arg(960)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

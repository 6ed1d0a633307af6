// Scene files are outside input: any bytes must load (or fail) and then draw,
// update, clone and be destroyed without fault, with every bitmap and font
// reference given back.

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/app/application.h"
#include "framework/loader/loader.h"
#include "framework/render/scene_renderer.h"
#include "framework/scene/camera.h"
#include "framework/scene/scene.h"
#include "framework/scene/scene_file.h"
#include "framework/scene/scene_keys.h"
#include "framework/update/update_registry.h"

namespace {

using namespace torvane;

// A 4 x 2 PNG, and a small particle description, for the scenes to name.
constexpr uint8_t Png[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
                           0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02,
                           0x00, 0x00, 0x00, 0xf0, 0xca, 0xea, 0x34, 0x00, 0x00, 0x00, 0x13, 0x49, 0x44,
                           0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x44, 0x60, 0xe2, 0x3f,
                           0x03, 0x32, 0x07, 0x00, 0x67, 0xb2, 0x07, 0xf9, 0x43, 0x63, 0x9a, 0x67, 0x00,
                           0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
constexpr const char* Particles =
    R"(<?xml version="1.0"?><p emission="50" lifetime="-1"><particle_lifetime base="1" spread="0.5"/></p>)";

struct World {
    World() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string path = (std::filesystem::temp_directory_path() / "vendrask-fuzz-scene-XXXXXX").string();
        if (!mkdtemp(path.data())) std::abort();
        folder = path;
        std::ofstream(folder / "a.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(Png), sizeof(Png));
        std::ofstream(folder / "p.xml", std::ios::binary) << Particles;
        std::error_code error;
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", folder / "f.ttf",
                                   error);
        application.CreateWindow(u"fuzz", 32, 32, true, nullptr, nullptr);
        loader = std::make_unique<Loader>(WString((folder.string() + "/").c_str()));
    }

    std::filesystem::path folder;
    Application application{nullptr};
    UpdateRegistry registry;
    SceneKeys keys;
    std::unique_ptr<Loader> loader;
    SceneRenderer renderer{32, 32};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World* world = new World;  // lives to the end of the process
    {
        std::ofstream out(world->folder / "s.scene", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        Scene root(WString("fuzz: root"));
        LoadSceneFile(WString("s.scene"), root);
        Camera* camera = root.FindCamera(WString("camera"));
        std::unique_ptr<Camera> own;
        if (!camera) {
            own = std::make_unique<Camera>(WString("own"), &root);
            camera = own.get();
        }
        world->registry.UpdateAll(Fixed(0.05));
        if (world->renderer.BeginFrame(true)) {
            world->renderer.Render(camera);
            world->renderer.EndFrame();
        }
        std::unique_ptr<Node> copy(root.Clone());
        for (uint32_t i = 0; i < root.GetChildCount(); ++i)
            root.GetChild(i)->SetBool(WString("Visibility"), false);
        world->registry.UpdateAll(Fixed(0.05));
    }
    // Every reference must be back: a fresh loader over the same folder would
    // otherwise not be the only holder. Checked by deleting and remaking it.
    Loader* old = world->loader.release();
    try {
        delete old;
    } catch (const char*) {
        std::abort();
    }
    world->loader = std::make_unique<Loader>(WString((world->folder.string() + "/").c_str()));
    return 0;
}

// One frame of 2000 image nodes in 50 textures through the scene renderer,
// beside the same quads drawn straight through VideoDevice::DrawSprite. The
// difference is what the scene walk, the depth sort and the collection cost.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/video/bitmap.h"
#include "engine/video/texture.h"
#include "engine/video/video_device.h"
#include "framework/loader/loader.h"
#include "framework/render/scene_renderer.h"
#include "framework/scene/camera.h"
#include "framework/scene/image.h"
#include "framework/scene/scene.h"
#include "framework/scene/scene_keys.h"
#include "framework/update/update_registry.h"
#include "tools/preview/png_image.h"

namespace {

using namespace torvane;

// NodeCount has to stay a multiple of TextureCount, because the node index divided by their
// quotient picks the texture file.
constexpr int NodeCount = 2000;
constexpr int TextureCount = 50;

// The texture is a borrowed pointer taken from an image in World's scene, so a Quad may be drawn
// only while that scene exists.
struct Quad {
    const Texture* texture;
    Matrix matrix;
    Tint tint;
    FrameRect rect;
};

class World {
public:
    World() {
        // The last argument 0 keeps a value already set in the environment, so another driver can
        // be chosen from outside. The variables have to be in place before CreateWindow starts the
        // devices.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // mkdtemp replaces the six X characters in place, which is why it gets the string's own
        // writable buffer.
        std::string folder = (std::filesystem::temp_directory_path() / "vendrask-bench-XXXXXX").string();
        if (!mkdtemp(folder.data())) std::abort();
        folder_ = folder;
        for (int t = 0; t < TextureCount; ++t) {
            // The top byte stays 0xFF and no lower byte overflows into the next: the last texture,
            // t = 49, is filled with 0xFFF59331.
            vendrask::preview::Image image{16, 16, std::vector<uint32_t>(256, 0xFF000000u | (t * 0x050301u))};
            std::string bytes, error;
            vendrask::preview::EncodePng(image, &bytes, &error);
            // The temporary stream closes at the end of this statement, so each file is complete
            // before the loader can read it.
            std::ofstream(folder_ / (std::to_string(t) + ".png"), std::ios::binary) << bytes;
        }
        application_.CreateWindow(u"bench", 800, 600, true, nullptr, nullptr);
        loader_ = std::make_unique<Loader>(WString((folder_.string() + "/").c_str()));
        scene_ = std::make_unique<Scene>(WString("bench: root"));
        camera_ = new Camera(WString("camera"), scene_.get());
        renderer_ = std::make_unique<SceneRenderer>(800, 600);
        // Runs of 40 nodes share a texture, as sprites of one kind tend to.
        for (int i = 0; i < NodeCount; ++i) {
            auto* image = new Image(WString(""), scene_.get());
            // 2000 / 50 is 40, so nodes 0 to 39 use 0.png and node 1999 uses 49.png, the last file
            // written above.
            image->SetString(WString("Source"),
                             WString((std::to_string(i / (NodeCount / TextureCount)) + ".png").c_str()));
            // X runs from -380 to 379 and Y from -280 to 279. With the centre at (400, 300), that
            // keeps even a rotated 16 x 16 image inside the 800 x 600 view.
            image->SetFixed(WString("Xpos"), Fixed((i * 37) % 760 - 380));
            image->SetFixed(WString("Ypos"), Fixed((i * 53) % 560 - 280));
            image->SetFixed(WString("Rotation"), Fixed(0.001 * i));
        }
        plain_ = std::make_unique<Scene>(WString("bench: plain"));
        plain_camera_ = new Camera(WString("camera"), plain_.get());
        for (int i = 0; i < NodeCount; ++i) {
            auto* node = new Node(WString(""), plain_.get());
            node->SetFixed(WString("Xpos"), Fixed(i % 100));
            // Depth cycles through 0 to 6, so neighbouring nodes differ in depth and the sort has
            // real work to do.
            node->SetFixed(WString("Depth"), Fixed(i % 7));
        }
        // The same quads, in the order the renderer draws them (equal depths:
        // the last collected first), with the matrices it computes.
        renderer_->Render(camera_);
        // The loop ends at child 1: child 0 is the camera, made before the images, and the cast to
        // Image would be wrong for it.
        for (uint32_t i = scene_->GetChildCount(); i-- > 1;) {
            auto* image = static_cast<Image*>(scene_->GetChild(i));
            Texture* texture = image->GetBitmap()->GetTexture();
            Matrix m;
            // Half the size is taken off first, so that the world matrix rotates the image about
            // its centre. An unrotated 16 x 16 image at the origin ends with its top left corner
            // at (392, 292).
            m.SetTranslation(-Fixed(texture->Width() >> 1), -Fixed(texture->Height() >> 1));
            m.Multiply(image->GetWorldMatrix());
            m.Translate(Fixed(400), Fixed(300));
            quads_.push_back(
                {texture, m, Tint(), FrameRect(0, 0, Fixed(texture->Width()), Fixed(texture->Height()))});
        }
    }

    // Everything that uses the loader or the device goes first, while application_ is still alive.
    // The error code overload keeps a failed removal of the folder from throwing.
    ~World() {
        renderer_.reset();
        plain_.reset();
        scene_.reset();
        loader_.reset();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

    SceneRenderer& Renderer() { return *renderer_; }
    Camera* GetCamera() { return camera_; }
    Camera* GetPlainCamera() { return plain_camera_; }
    const std::vector<Quad>& Quads() const { return quads_; }

private:
    std::filesystem::path folder_;
    Application application_{nullptr};
    // Members are built in this order and destroyed in reverse, so the registry and the keys exist
    // before the first node and outlast the last.
    UpdateRegistry registry_;
    SceneKeys keys_;
    std::unique_ptr<Loader> loader_;
    std::unique_ptr<Scene> scene_;
    Camera* camera_ = nullptr;
    std::unique_ptr<Scene> plain_;
    Camera* plain_camera_ = nullptr;
    std::unique_ptr<SceneRenderer> renderer_;
    std::vector<Quad> quads_;
};

// Built on the first call, which each benchmark makes before its timed loop, so the set-up is not
// measured.
World& TheWorld() {
    static World world;
    return world;
}

void BM_SceneRenderer(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        world.Renderer().BeginFrame(true);
        world.Renderer().Render(world.GetCamera());
        world.Renderer().EndFrame();
    }
    state.SetItemsProcessed(state.iterations() * NodeCount);
}
BENCHMARK(BM_SceneRenderer)->Unit(benchmark::kMillisecond);

void BM_DirectDrawSprite(benchmark::State& state) {
    // This call comes before VideoDevice::Instance because World's application owns the video
    // device.
    World& world = TheWorld();
    VideoDevice* device = VideoDevice::Instance();
    for (auto _ : state) {
        device->BeginFrame(true);
        for (const Quad& quad : world.Quads())
            device->DrawSprite(quad.texture, quad.matrix, quad.tint, quad.rect);
        device->EndFrame();
    }
    state.SetItemsProcessed(state.iterations() * NodeCount);
}
BENCHMARK(BM_DirectDrawSprite)->Unit(benchmark::kMillisecond);

// The walk, sort and collection alone: as many placed nodes that draw nothing.
void BM_SceneWalk(benchmark::State& state) {
    World& world = TheWorld();
    // There is no BeginFrame or EndFrame here, so the cost of opening and closing a frame is not
    // part of this figure.
    for (auto _ : state) world.Renderer().Render(world.GetPlainCamera());
    state.SetItemsProcessed(state.iterations() * NodeCount);
}
BENCHMARK(BM_SceneWalk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

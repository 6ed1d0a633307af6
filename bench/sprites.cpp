// N alpha-blended 32 x 32 sprites a frame: through the video device's quad
// batching (DrawSprite, EndFrame) beside the same triangles handed straight to
// SDL_RenderGeometry on the same renderer, cleared and presented the same way.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/video/matrix.h"
#include "engine/video/texture.h"
#include "engine/video/tint.h"
#include "engine/video/video_device.h"
#include "platform/graphics_device.h"
#include "platform/graphics_texture.h"

namespace {

using namespace torvane;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kSide = 32;
constexpr uint32_t kBatchQuads = 512;

// Holds one window, one device and two copies of the same sprite: texture for the device's path
// and raw for the direct one. The renderer and target pointers are borrowed from the device; raw,
// the window and the device belong to this struct.
struct Scene {
    Scene() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        video = std::make_unique<VideoDevice>();
        video->Create(window, kWidth, kHeight, true);
        std::vector<uint32_t> texels(kSide * kSide);
        // Alpha grows along the diagonal, red with x and green with y, from 0x00000080 at the
        // first texel to 0xF8F8F880 at the last. The cast makes the shift into the top byte
        // unsigned.
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                texels[y * kSide + x] =
                    static_cast<uint32_t>((x + y) * 4) << 24 | (x * 8) << 16 | (y * 8) << 8 | 0x80;
        texture = video->CreateTexture(kSide, kSide);
        platform::gfx::LockedRect locked;
        texture->DeviceTexture()->LockRect(0, &locked, nullptr, 0);
        // Copied row by row, since the locked pitch may be larger than the 128 bytes of one sprite
        // row.
        for (int y = 0; y < kSide; ++y)
            std::memcpy(static_cast<uint8_t*>(locked.bits) + y * locked.pitch, &texels[y * kSide], kSide * 4);
        texture->DeviceTexture()->UnlockRect(0);

        renderer = video->GetDevice()->renderer();
        raw = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
        SDL_UpdateTexture(raw, nullptr, texels.data(), kSide * 4);
        SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(raw, SDL_ScaleModeNearest);
        // Read after Create, so this is the target the device has bound; PresentRaw needs it to
        // show the frame and to bind it again.
        target = SDL_GetRenderTarget(renderer);

        // The fixed seed gives the same positions in every run. They lie in 0 to 767 and 0 to 567,
        // so whole sprites stay on screen. The 8000 entries also cap the benchmark arguments,
        // since both frame functions index this list up to n.
        std::mt19937 random(1);
        for (int i = 0; i < 8000; ++i)
            positions.push_back({static_cast<int>(random() % (kWidth - kSide)),
                                 static_cast<int>(random() % (kHeight - kSide))});
    }
    // The textures go before the device whose renderer they were made on, then the window, and the
    // video subsystem last.
    ~Scene() {
        SDL_DestroyTexture(raw);
        texture.reset();
        video.reset();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The triangles the device hands the renderer for sprite i, in its order.
    void RawQuad(int i, SDL_Vertex* out) const {
        const float x = static_cast<float>(positions[i].first), y = static_cast<float>(positions[i].second);
        // Alpha 204 is 0.8 * 255, the same fade DeviceFrame sets through its tint.
        const SDL_Color colour{255, 255, 255, 204};
        const float cx[4] = {x, x + kSide, x, x + kSide}, cy[4] = {y, y, y + kSide, y + kSide};
        const float u[4] = {0, 1, 0, 1}, v[4] = {0, 0, 1, 1};
        // Corners are numbered top left, top right, bottom left, bottom right, and both triangles
        // share the diagonal from 0 to 3. A sprite at (10, 20) gives (10, 20), (42, 52), (10, 52),
        // then (10, 20), (42, 20), (42, 52).
        const int order[6] = {0, 3, 2, 0, 1, 3};
        for (int k = 0; k < 6; ++k)
            out[k] = {{cx[order[k]], cy[order[k]]}, colour, {u[order[k]], v[order[k]]}};
    }

    // The target has to be unbound before it can be copied to the window. Binding it again at the
    // end is what sends the next frame's triangles there and not to the window.
    void PresentRaw() {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_Rect dst{0, 0, kWidth, kHeight};
        SDL_RenderCopy(renderer, target, nullptr, &dst);
        SDL_RenderPresent(renderer);
        SDL_SetRenderTarget(renderer, target);
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<VideoDevice> video;
    TexturePtr texture;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* raw = nullptr;
    SDL_Texture* target = nullptr;
    std::vector<std::pair<int, int>> positions;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void DeviceFrame(benchmark::State& state) {
    Scene& s = TheScene();
    const int n = static_cast<int>(state.range(0));
    const FrameRect rect(Fixed(0), Fixed(0), Fixed(kSide), Fixed(kSide));
    Tint tint;
    tint.ScaleAlpha(Fixed(0.8));
    for (auto _ : state) {
        s.video->BeginFrame(true);
        for (int i = 0; i < n; ++i) {
            // The matrix is built inside the timed loop, just as RawFrame computes its vertices
            // there, so both sides pay for placing the sprites.
            Matrix m;
            m.SetTranslation(Fixed(s.positions[i].first), Fixed(s.positions[i].second));
            s.video->DrawSprite(s.texture.get(), m, tint, rect);
        }
        s.video->EndFrame();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void RawFrame(benchmark::State& state) {
    Scene& s = TheScene();
    const int n = static_cast<int>(state.range(0));
    // Allocated once, outside the timed loop, with six vertices for each sprite.
    std::vector<SDL_Vertex> vertices(static_cast<size_t>(n) * 6);
    for (auto _ : state) {
        SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
        SDL_RenderClear(s.renderer);
        for (int i = 0; i < n; ++i) s.RawQuad(i, &vertices[static_cast<size_t>(i) * 6]);
        // Each call takes at most 512 quads: 500 sprites need one call, 2000 need three full
        // batches and one of 464, and 8000 need fifteen and one of 320.
        for (int first = 0; first < n; first += kBatchQuads) {
            int quads = std::min<int>(kBatchQuads, n - first);
            SDL_RenderGeometry(s.renderer, s.raw, &vertices[static_cast<size_t>(first) * 6], quads * 6,
                               nullptr, 0);
        }
        s.PresentRaw();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(DeviceFrame)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(RawFrame)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

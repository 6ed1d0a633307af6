/*
 * Draws one scene into a window of the requested size and returns the pixels. RenderScene prepares
 * the environment, the application and the loader; Draw mounts the packs, loads the scene, poses
 * it with the optional animation and renders it; ReadFrame copies the result out of the back
 * buffer. Lifetimes carry much of the design: objects are declared in the order they depend on
 * each other, so that they are destroyed in reverse.
 */
#include "tools/preview/preview.h"

#include <cstdlib>
#include <memory>

#include "engine/app/application.h"
#include "engine/video/texture.h"
#include "engine/video/video_device.h"
#include "framework/anim/animation.h"
#include "framework/loader/loader.h"
#include "framework/render/scene_renderer.h"
#include "framework/scene/camera.h"
#include "framework/scene/scene.h"
#include "framework/scene/scene_file.h"
#include "framework/scene/scene_keys.h"
#include "framework/update/update_registry.h"
#include "platform/graphics_texture.h"

namespace vendrask::preview {

namespace {

using torvane::WString;

bool ReadFrame(torvane::VideoDevice& device, uint32_t width, uint32_t height, Image* frame,
               std::string* error) {
    torvane::TexturePtr copy = device.CopyBackBuffer();
    platform::gfx::Texture* texture = copy ? copy->DeviceTexture() : nullptr;
    platform::gfx::LockedRect locked;
    // The texture may be larger than the request, in which case its top left part is taken; a
    // smaller one is refused before it is locked.
    if (!texture || texture->width() < width || texture->height() < height ||
        texture->LockRect(0, &locked, nullptr, 0) != platform::Result{} || !locked.bits) {
        *error = "cannot read the frame back";
        return false;
    }
    frame->width = width;
    frame->height = height;
    frame->pixels.resize(size_t{width} * height);
    const auto* bytes = static_cast<const uint8_t*>(locked.bits);
    for (uint32_t y = 0; y < height; ++y) {
        // The pitch is the distance between rows in bytes and may exceed width * 4. With a width
        // of 3 and a pitch of 16, row 2 starts at byte 32, not 24.
        const auto* row = reinterpret_cast<const uint32_t*>(bytes + static_cast<size_t>(locked.pitch) * y);
        // Alpha is forced to opaque, so 0x00112233 is stored as 0xFF112233.
        for (uint32_t x = 0; x < width; ++x) frame->pixels[size_t{y} * width + x] = row[x] | 0xFF000000u;
    }
    texture->UnlockRect(0);
    return true;
}

// Draws with the scene's singletons alive; they go before the loader, whose
// destructor reports references that were not given back.
bool Draw(const Request& request, torvane::Loader& loader, torvane::VideoDevice& device, Image* frame,
          std::string* error) {
    // Mounted before the scene and animation are loaded, and in the order of the request.
    for (const std::string& pack : request.packs) {
        if (!loader.OpenPack(WString(pack.c_str()))) {
            *error = "cannot mount " + pack;
            return false;
        }
    }
    torvane::Scene root(WString("preview: root"));
    if (!torvane::LoadSceneFile(WString(request.scene.c_str()), root)) {
        *error = "cannot load " + request.scene;
        return false;
    }
    // Declared after the root it is bound to, so it is destroyed first.
    std::unique_ptr<torvane::Animation> animation;
    if (!request.animation.empty()) {
        animation = torvane::LoadAnimationFile(WString(request.animation.c_str()));
        if (!animation) {
            *error = "cannot load " + request.animation;
            return false;
        }
        animation->Bind(&root, true);
        // Called for a time of 0 as well, so a bound animation is advanced once before drawing in
        // any case.
        animation->Advance(torvane::Fixed(request.time));
    }
    torvane::Camera* camera = root.FindCamera(WString("camera"));
    std::unique_ptr<torvane::Camera> unmoved;
    if (!camera) {
        // Held by a pointer outside this block because the camera has to live until the frame is
        // rendered.
        unmoved = std::make_unique<torvane::Camera>(WString("preview: camera"), &root);
        camera = unmoved.get();
    }
    torvane::SceneRenderer renderer(request.width, request.height);
    if (!renderer.BeginFrame(true)) {
        *error = "the device cannot draw";
        return false;
    }
    renderer.Render(camera);
    if (!renderer.EndFrame()) {
        *error = "the frame did not finish";
        return false;
    }
    return ReadFrame(device, request.width, request.height, frame, error);
}

}  // namespace

bool RenderScene(const Request& request, Image* frame, std::string* error) {
    // Headless and with the renderer whose pixels are the same on every run,
    // unless the caller chose otherwise.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The upper bound equals the largest side ReadPng accepts, so a frame that was saved can be
    // read back.
    if (request.width == 0 || request.height == 0 || request.width > 4096 || request.height > 4096) {
        *error = "size out of range";
        return false;
    }

    torvane::Application application(nullptr);
    application.CreateWindow(u"Vendrask preview", static_cast<int32_t>(request.width),
                             static_cast<int32_t>(request.height), true, nullptr, nullptr);
    // Neither this nor the keys are passed to Draw; as locals outside the try block they are alive
    // while it runs and outlive the loader.
    torvane::UpdateRegistry registry;
    torvane::SceneKeys keys;
    bool drawn = false;
    // The loader is destroyed when this block ends, before the application. A thrown C string
    // becomes the error text, while exceptions of other types pass on to the caller.
    try {
        torvane::Loader loader(WString((request.data_dir + "/").c_str()));
        drawn = Draw(request, loader, application.GetVideoDevice(), frame, error);
    } catch (const char* text) {
        *error = text;
        return false;
    }
    return drawn;
}

}  // namespace vendrask::preview

/*
 * Keeps a window, a loader and a renderer alive together so that scenes can be loaded, posed,
 * drawn and measured. Load stores each scene and puts one camera for it on the draw list; Draw
 * renders that list and copies the pixels out, and DrawnBox searches the same list for the camera
 * that shows a node. The loader doubles as the open flag: without it Mount, Load and Draw refuse.
 * Close empties everything, so scene pointers handed out by Load end there.
 */
#include "tools/preview/stage.h"

#include <algorithm>
#include <cstdlib>

#include "engine/app/application.h"
#include "engine/video/bitmap.h"
#include "engine/video/matrix.h"
#include "engine/video/texture.h"
#include "engine/video/video_device.h"
#include "framework/anim/animation.h"
#include "framework/loader/loader.h"
#include "framework/render/scene_renderer.h"
#include "framework/scene/camera.h"
#include "framework/scene/image.h"
#include "framework/scene/image_sequence.h"
#include "framework/scene/scene.h"
#include "framework/scene/scene_file.h"
#include "framework/scene/scene_keys.h"
#include "framework/scene/text.h"
#include "framework/sound/sound_manager.h"
#include "framework/update/update_registry.h"
#include "platform/graphics_texture.h"

namespace vendrask::preview {

namespace {

using torvane::Fixed;
using torvane::WString;

// The raw value counts steps of 1/65536, so 98304 gives 1.5.
double Pixels(Fixed value) {
    return static_cast<double>(value.raw) / 65536.0;
}

// Whole pixels, as the renderer centres pictures and strings on their node.
double HalfDown(double size) {
    // The cast drops any fraction before the integer halving: 5 and 5.9 both give 2, so a picture
    // 5 wide runs from -2 to 3 around its node.
    return static_cast<double>(static_cast<int64_t>(size) / 2);
}

}  // namespace

Stage::Stage(const std::string& data_dir, uint32_t width, uint32_t height) : width_(width), height_(height) {
    // The final 0 keeps a value already in the environment, so a caller can choose another driver.
    // SDL reads these when its subsystems start, so they are set before the application exists.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Returning here leaves loader_ empty, and IsOpen then reports error_. A side of exactly 4096
    // is accepted.
    if (width == 0 || height == 0 || width > 4096 || height > 4096) {
        error_ = "size out of range";
        return;
    }
    application_ = std::make_unique<torvane::Application>(nullptr);
    application_->CreateWindow(u"Vendrask preview", static_cast<int32_t>(width), static_cast<int32_t>(height),
                               true, nullptr, nullptr);
    registry_ = std::make_unique<torvane::UpdateRegistry>();
    keys_ = std::make_unique<torvane::SceneKeys>();
    try {
        loader_ = std::make_unique<torvane::Loader>(WString((data_dir + "/").c_str()));
    } catch (const char* text) {
        error_ = text;
        return;
    }
    // Sound nodes (a button's click) load only with a manager to open them.
    sounds_ = std::make_unique<torvane::SoundManager>(Fixed());
    renderer_ = std::make_unique<torvane::SceneRenderer>(width, height);
}

Stage::~Stage() {
    std::string ignored;
    Close(&ignored);
}

bool Stage::IsOpen(std::string* error) const {
    // No loader and an empty error_ means that construction succeeded and Close has run since.
    if (loader_) return true;
    *error = error_.empty() ? "the stage is closed" : error_;
    return false;
}

bool Stage::Mount(const std::string& pack, std::string* error) {
    if (!IsOpen(error)) return false;
    if (loader_->OpenPack(WString(pack.c_str()))) return true;
    *error = "cannot mount " + pack;
    return false;
}

torvane::Scene* Stage::Load(const std::string& scene, std::string* error) {
    if (!IsOpen(error)) return nullptr;
    auto root = std::make_unique<torvane::Scene>(WString(("preview: " + scene).c_str()));
    // On failure the root is destroyed on return, before scenes_ or draw_list_ has taken it in.
    if (!torvane::LoadSceneFile(WString(scene.c_str()), *root)) {
        *error = "cannot load " + scene;
        return nullptr;
    }
    torvane::Camera* camera = root->FindCamera(WString("camera"));
    if (!camera) {
        // The camera is built on root.get(), an address that stays valid when the unique_ptr moves
        // into scenes_ below.
        unmoved_.push_back(std::make_unique<torvane::Camera>(WString("preview: camera"), root.get()));
        camera = unmoved_.back().get();
    }
    draw_list_.push_back(camera);
    scenes_.push_back(std::move(root));
    return scenes_.back().get();
}

bool Stage::Animate(torvane::Node& node, const std::string& animation, double seconds, std::string* error) {
    std::unique_ptr<torvane::Animation> loaded = torvane::LoadAnimationFile(WString(animation.c_str()));
    if (!loaded) {
        *error = "cannot load " + animation;
        return false;
    }
    loaded->Bind(&node, true);
    // The whole time is passed as one step, after binding, so the nodes are already attached when
    // the animation moves.
    loaded->Advance(Fixed(seconds));
    animations_.push_back(std::move(loaded));
    return true;
}

// Load has already listed one camera for its scene, so this adds further ones. The pointer is not
// owned and must stay valid while it is listed; a camera passed twice is rendered twice.
void Stage::Show(torvane::Camera* camera) {
    if (camera) draw_list_.push_back(camera);
}

bool Stage::Draw(Image* frame, std::string* error) {
    if (!IsOpen(error)) return false;
    if (!renderer_->BeginFrame(true)) {
        *error = "the device cannot draw";
        return false;
    }
    for (torvane::Camera* camera : draw_list_) renderer_->Render(camera);
    if (!renderer_->EndFrame()) {
        *error = "the frame did not finish";
        return false;
    }
    torvane::TexturePtr copy = application_->GetVideoDevice().CopyBackBuffer();
    platform::gfx::Texture* texture = copy ? copy->DeviceTexture() : nullptr;
    platform::gfx::LockedRect locked;
    // The copy may be larger than the frame but not smaller; only its top left width_ by height_
    // pixels are taken. The caller's frame is left untouched until these checks pass.
    if (!texture || texture->width() < width_ || texture->height() < height_ ||
        texture->LockRect(0, &locked, nullptr, 0) != platform::Result{} || !locked.bits) {
        *error = "cannot read the frame back";
        return false;
    }
    frame->width = width_;
    frame->height = height_;
    frame->pixels.resize(size_t{width_} * height_);
    const auto* bytes = static_cast<const uint8_t*>(locked.bits);
    for (uint32_t y = 0; y < height_; ++y) {
        // The pitch counts bytes and may exceed four per pixel, so rows are found from the byte
        // pointer: with a pitch of 256, row 2 starts at byte 512.
        const auto* row = reinterpret_cast<const uint32_t*>(bytes + static_cast<size_t>(locked.pitch) * y);
        // Alpha is forced to opaque, so 0x00123456 is stored as 0xFF123456.
        for (uint32_t x = 0; x < width_; ++x) frame->pixels[size_t{y} * width_ + x] = row[x] | 0xFF000000u;
    }
    texture->UnlockRect(0);
    return true;
}

// A camera matches when it and the node climb to the same topmost parent. The first match in the
// draw list wins, so the camera listed by Load comes ahead of one shown later for the same scene.
const torvane::Camera* Stage::CameraOf(const torvane::Node& node) const {
    const torvane::Node* root = &node;
    while (root->GetParent()) root = root->GetParent();
    for (const torvane::Camera* camera : draw_list_) {
        const torvane::Node* top = camera;
        while (top->GetParent()) top = top->GetParent();
        if (top == root) return camera;
    }
    return nullptr;
}

// Measures strings, images and image sequences; other nodes give false, as do a missing texture,
// an empty size or a scene with no listed camera. The box is written only on success.
bool Stage::DrawnBox(const torvane::Node& node, ScreenBox* box) const {
    const torvane::Camera* camera = CameraOf(node);
    if (!renderer_ || !camera) return false;
    double w = 0;
    double h = 0;
    bool scaled = true;
    double left = 0;
    double top = 0;
    if (const auto* text = dynamic_cast<const torvane::Text*>(&node)) {
        Fixed fw;
        Fixed fh;
        text->GetFixed(torvane::Key(torvane::SceneKey::Width), fw);
        text->GetFixed(torvane::Key(torvane::SceneKey::Height), fh);
        w = Pixels(fw);
        h = Pixels(fh);
        // Only a string's place follows the node; its glyphs keep their size.
        scaled = false;
        // A string that is not left-top hangs centred on its node: 41 by 10 starts at -20, -5.
        if (!text->IsLeftTop()) {
            left = -HalfDown(w);
            top = -HalfDown(h);
        }
    } else if (dynamic_cast<const torvane::Image*>(&node) ||
               dynamic_cast<const torvane::ImageSequence*>(&node)) {
        const auto* image = dynamic_cast<const torvane::Image*>(&node);
        const auto* sequence = dynamic_cast<const torvane::ImageSequence*>(&node);
        torvane::Bitmap* bitmap = image ? image->GetBitmap() : sequence->GetBitmap();
        torvane::Texture* texture = bitmap ? bitmap->GetTexture() : nullptr;
        if (!texture) return false;
        w = texture->Width();
        h = texture->Height();
        if (sequence) {
            // The size comes from the current frame's cell, not the whole texture, and the index
            // is used only once the frame list is known to hold something.
            if (sequence->GetFrames().empty()) return false;
            const torvane::FrameRect& cell = sequence->GetFrames()[sequence->GetFrameIndex()];
            w = Pixels(cell.GetWidth());
            h = Pixels(cell.GetHeight());
        }
        left = -HalfDown(w);
        top = -HalfDown(h);
    } else {
        return false;
    }
    if (w <= 0 || h <= 0) return false;
    // The corners in the node's own pixels (y downward), through its world
    // matrix into the scene, then onto the screen through its camera.
    auto screen = [&](double x, double y) {
        torvane::FixedVector point{Fixed(x), Fixed(y)};
        node.GetWorldMatrix().TransformPoint(point);
        // The transformed y is negated for the renderer, so a point at y 30 is passed on as -30.
        return renderer_->SceneToScreen(camera, torvane::FixedVector(point.x, -point.y));
    };
    if (!scaled) {
        // Only one corner is projected and the unscaled size is added: a corner at 100, 50 with a
        // 41 by 10 string ends at 141, 60.
        const torvane::FixedVector corner = screen(left, top);
        *box = {Pixels(corner.x), Pixels(corner.y), Pixels(corner.x) + w, Pixels(corner.y) + h};
        return true;
    }
    const torvane::FixedVector a = screen(left, top);
    // A negative scale can swap the two corners, so min and max put them in order: x values of 120
    // and 80 give a left of 80 and a right of 120.
    const torvane::FixedVector b = screen(left + w, top + h);
    *box = {std::min(Pixels(a.x), Pixels(b.x)), std::min(Pixels(a.y), Pixels(b.y)),
            std::max(Pixels(a.x), Pixels(b.x)), std::max(Pixels(a.y), Pixels(b.y))};
    return true;
}

bool Stage::Close(std::string* error) {
    // Users go before what they point at: animations are bound to nodes, the draw list holds bare
    // camera pointers, and the unmoved cameras were built on scene roots.
    animations_.clear();
    draw_list_.clear();
    unmoved_.clear();
    scenes_.clear();
    // From here the members go in the reverse of the constructor's order, with the application
    // last.
    renderer_.reset();
    sounds_.reset();
    bool closed = true;
    try {
        loader_.reset();
    } catch (const char* text) {
        *error = text;
        closed = false;
    }
    keys_.reset();
    registry_.reset();
    application_.reset();
    return closed;
}

}  // namespace vendrask::preview

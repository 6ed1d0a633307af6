/*
 * Draws the listed cameras and a screen transition each frame, and holds the window's cursor. The
 * cameras are not owned here, so whoever adds one has to remove it before it is destroyed.
 * StartRandomTransition captures the back buffer, Render then draws the effect over the scenes,
 * and UpdateTransition moves it on and drops it when its time is up. The constructor publishes the
 * instance and the destructor withdraws it.
 */
#include "game/shell/view/view_manager.h"

#include "engine/app/application.h"
#include "engine/core/random.h"
#include "engine/video/video_device.h"
#include "framework/render/scene_renderer.h"
#include "game/shell/view/transition.h"
#include "game/shell/view/transition_effect1.h"
#include "game/shell/view/transition_effect2.h"
#include "game/shell/view/transition_effect3.h"
#include "platform/os_resources.h"

namespace vendrask {

using torvane::Fixed;

namespace {

// The single-precision constants the thresholds and delays are written as.
Fixed FromSingle(float value) {
    return Fixed(static_cast<double>(value));
}

}  // namespace

void ViewManager::CursorDestroyer::operator()(platform::Cursor* cursor) const {
    platform::DestroyCursor(cursor);
}

ViewManager::ViewManager() {
    instance_ = this;
}

ViewManager::~ViewManager() {
    // A manager made later may have taken the place, and then it stays published.
    if (instance_ == this) instance_ = nullptr;
    cursor_.reset();
    transition_.reset();
    cameras_.Clear();
}

void ViewManager::AddCamera(torvane::Camera* camera) {
    if (camera) cameras_.PushBack(camera);
}

void ViewManager::RemoveCamera(torvane::Camera* camera) {
    for (auto pos = cameras_.Begin(); pos != cameras_.End(); ++pos) {
        if (*pos == camera) {
            cameras_.Erase(pos);
            // The erased position must not be stepped on from, so the search ends here. A camera
            // listed twice keeps its second entry.
            return;
        }
    }
}

bool ViewManager::Render() {
    torvane::SceneRenderer* renderer = torvane::SceneRenderer::Instance();
    if (!renderer) return false;
    renderer->BeginFrame(false);
    for (torvane::Camera* camera : cameras_) renderer->Render(camera);
    if (transition_) transition_->Draw();
    return renderer->EndFrame();
}

void ViewManager::UpdateTransition(Fixed dt) {
    if (!transition_) return;
    transition_->Update(dt);
    if (transition_->IsDone()) transition_.reset();
}

bool ViewManager::IsTransitionDone() const {
    return !transition_ || transition_->IsDone();
}

void ViewManager::StartRandomTransition() {
    // The old picture goes first: the new one copies the back buffer.
    transition_.reset();
    const Fixed r = RandomRange(Fixed(0), Fixed(1));
    // One draw splits the range into rough thirds: 0.5 is above the first limit and below the
    // second, so it picks the grid.
    if (r <= FromSingle(0.33f)) {
        transition_ = std::make_unique<TransitionEffect2>(20, Fixed(8), FromSingle(0.02f));
    } else if (r <= FromSingle(0.66f)) {
        transition_ = std::make_unique<TransitionEffect3>(10, 8, Fixed(6), FromSingle(0.02f));
    } else {
        const bool vertical = torvane::Random() % 2 == 0;
        const bool forward = torvane::Random() % 2 == 0;
        transition_ =
            std::make_unique<TransitionEffect1>(vertical, forward, 20, Fixed(2000), FromSingle(0.05f));
    }
}

void ViewManager::SetCursor(int kind) {
    platform::Cursor* loaded = nullptr;
    switch (kind) {
        case kCursorArrow:
            loaded = platform::LoadSystemArrowCursor();
            break;
        case kCursorNormal:
            loaded = platform::LoadCursorResource(platform::kResourceCursorNormal);
            break;
        case kCursorHighlight:
            loaded = platform::LoadCursorResource(platform::kResourceCursorHighlight);
            break;
        default:
            break;
    }
    // An unknown kind left loaded null and must not clear the cursor. A known kind replaces it
    // even if loading gave null.
    if (kind >= kCursorArrow && kind <= kCursorHighlight) cursor_.reset(loaded);
    if (torvane::Application* application = torvane::Application::Instance())
        application->SetCursor(cursor_.get());
}

Fixed RandomRange(Fixed min, Fixed max) {
    const float fraction = static_cast<float>(torvane::Random()) / 32767.0f;
    // Raw units are 1/65536, so a draw of 32767 gives 65536, exactly 1.0, and the result is max
    // itself.
    const Fixed t = Fixed::FromRaw(static_cast<int64_t>(65536.0 * static_cast<double>(fraction)));
    return min + (max - min) * t;
}

void ApplyFullScreen(bool fullScreen) {
    if (torvane::VideoDevice* device = torvane::VideoDevice::Instance()) device->SetWindowed(!fullScreen);
}

}  // namespace vendrask

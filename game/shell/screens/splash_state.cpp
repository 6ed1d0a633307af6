/*
 * Takes one request off the owner's splash queue, loads its scene and plays the splash animation
 * in it until done_ is set. The request is consumed in the constructor, so a chain of splashes
 * works by building this state anew for each. GetNext then leads to the screen the request named.
 */
#include "game/shell/screens/splash_state.h"

#include "engine/app/input_event.h"
#include "framework/scene/scene_file.h"
#include "game/shell/view/view_manager.h"

namespace vendrask {

using torvane::Fixed;
using torvane::WString;

SplashState::SplashState(GameInterface* owner)
    : State<GameInterface>(owner, GameInterface::kSplashScreen),
      root_(std::make_unique<torvane::Scene>(u"SplashState: root")) {
    torvane::List<SplashRequest>& queue = owner_->GetSplashQueue();
    WString scene;
    if (!queue.IsEmpty()) {
        // Both fields are copied before the erase, which ends the life of the front entry.
        scene = queue.Front().scene;
        next_ = queue.Front().next;
        queue.Erase(queue.Begin());
    } else {
        // Nothing to show: the main menu follows at once.
        done_ = true;
    }
    if (scene.size() != 0) torvane::LoadSceneFile(scene, *root_);
    camera_ = root_->FindCamera(u"camera");
    animation_ = torvane::LoadAnimationFile(u"splash/animation/splash.anim");
    if (animation_) animation_->Bind(root_.get(), true);
    if (ViewManager* views = ViewManager::Instance()) {
        views->AddCamera(camera_);
        views->StartRandomTransition();
    }
}

SplashState::~SplashState() {
    // The camera belongs to root_, so it has to leave the view manager before the scene is
    // destroyed.
    if (ViewManager* views = ViewManager::Instance()) views->RemoveCamera(camera_);
    animation_.reset();
    root_.reset();
}

void SplashState::Update(Fixed dt) {
    if (animation_) animation_->Advance(dt);
}

void SplashState::OnEvent(torvane::EventPtr event) {
    if (event->type == torvane::kEventDown) done_ = static_cast<const torvane::InputEvent&>(*event).code == 1;
}

int SplashState::GetNext() {
    if (owner_->GetQuit()) return GameInterface::kExitScreen;
    if (!done_) return GameInterface::kSplashScreen;
    if (next_ == GameInterface::kSplashScreen) {
        // Returning its own id alone means stay; the flag asks for a fresh state, whose
        // constructor takes the next request.
        SetRecreate(true);
        return GameInterface::kSplashScreen;
    }
    return next_;
}

}  // namespace vendrask

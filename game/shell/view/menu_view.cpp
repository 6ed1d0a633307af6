/*
 * Loads a scene and its animation, plays them on, and keeps the scene's camera on the view
 * manager's list from constructor to destructor.
 */
#include "game/shell/view/menu_view.h"

#include "framework/scene/scene_file.h"
#include "game/shell/view/view_manager.h"

namespace vendrask {

MenuView::MenuView(const torvane::WString& sceneFile, const torvane::WString& animationFile)
    : root_(std::make_unique<torvane::Scene>(torvane::WString(u"MenuView::root"))) {
    torvane::LoadSceneFile(sceneFile, *root_);
    animation_ = torvane::LoadAnimationFile(animationFile);
    SetCamera(root_->FindCamera(torvane::WString(u"camera")));
    if (animation_) animation_->Bind(root_.get(), true);
    if (ViewManager* views = ViewManager::Instance()) views->AddCamera(camera_);
}

MenuView::~MenuView() {
    // The list holds plain pointers and the camera belongs to the scene, so it leaves the list
    // before root_ goes. The animation bound to that scene goes first as well.
    if (ViewManager* views = ViewManager::Instance()) views->RemoveCamera(camera_);
    animation_.reset();
    root_.reset();
}

void MenuView::Update(torvane::Fixed dt) {
    if (animation_) animation_->Advance(dt);
}

}  // namespace vendrask

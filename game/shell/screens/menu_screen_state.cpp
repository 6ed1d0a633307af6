/*
 * Runs a menu screen through opening, idle and closing. The per-frame updates move the shared
 * view, the buttons and the screen's own animation, and CommonNext reads the resulting time to
 * decide when the next screen may take over. A derived screen starts the closing by setting the
 * mode itself. The code that needs the menu view copes with its absence.
 */
#include "game/shell/screens/menu_screen_state.h"

#include "framework/scene/scene.h"
#include "game/shell/data/settings.h"
#include "game/shell/view/menu_view.h"
#include "game/shell/view/view_manager.h"

namespace vendrask {

using torvane::Fixed;
using torvane::WString;

MenuScreenState::MenuScreenState(GameInterface* owner, int id, int mode)
    : State<GameInterface>(owner, id), mode_(mode) {}

MenuScreenState::~MenuScreenState() {
    // A cursor left in its highlighted kind goes back to the normal one.
    if (changesCursor_) SetAdvancedCursor(ViewManager::kCursorNormal);
    buttons_.clear();
    animation_.reset();
}

void MenuScreenState::LoadScreenAnimation(const char* name) {
    animation_ = torvane::LoadAnimationFile(WString("menu/animation/") + WString(name));
    MenuView* view = owner_->GetMenuView();
    if (animation_ && view && view->GetRoot()) animation_->Bind(view->GetRoot(), true);
}

Button* MenuScreenState::AddButton(const char* node, Fixed width, Fixed height, const char* highlight,
                                   const char* press, const char* disable) {
    MenuView* view = owner_->GetMenuView();
    torvane::Node* found =
        view && view->GetRoot() ? view->GetRoot()->FindByName(WString(node), true) : nullptr;
    // A node that isn't found still gives a button, so positions in buttons_ follow the order of
    // the calls and derived screens can index by it. The vector holds pointers, so the returned
    // one stays valid when later buttons make it grow.
    buttons_.push_back(std::make_unique<Button>(view, this, found, width, height, WString(highlight),
                                                WString(press), WString(disable)));
    return buttons_.back().get();
}

void MenuScreenState::UpdateViewAndControls(Fixed dt) {
    if (MenuView* view = owner_->GetMenuView()) view->Update(dt);
    for (const std::unique_ptr<Button>& button : buttons_) button->Update(dt);
}

void MenuScreenState::UpdateScreenAnimation(Fixed dt) {
    if (mode_ == kOpening) {
        if (animation_) animation_->AdvanceClamped(dt);
        if (!animation_ || animation_->GetTime() == animation_->GetDuration()) mode_ = kIdle;
    } else if (mode_ == kClosing) {
        if (animation_ && animation_->GetTime() > Fixed()) animation_->AdvanceClamped(-dt);
    }
}

int MenuScreenState::CommonNext(int successor) const {
    if (owner_->GetQuit()) return GameInterface::kExitScreen;
    if (mode_ == kClosing && AnimationTime() == Fixed()) return successor;
    return id_;
}

Fixed MenuScreenState::AnimationTime() const {
    return animation_ ? animation_->GetTime() : Fixed();
}

void MenuScreenState::SetAdvancedCursor(int kind) {
    if (Settings::Instance() && Settings::Instance()->AdvancedCursor && ViewManager::Instance()) {
        ViewManager::Instance()->SetCursor(kind);
    }
}

bool MenuScreenState::IsButton(const Control* control) const {
    for (const std::unique_ptr<Button>& button : buttons_) {
        if (button.get() == control) return true;
    }
    return false;
}

void MenuScreenState::OnHighlight(Control* control) {
    // Derived screens also listen to switches and sliders through this call, so the cast needs the
    // check.
    if (IsButton(control)) static_cast<Button*>(control)->SetHighlight(true, false);
    if (changesCursor_) SetAdvancedCursor(ViewManager::kCursorHighlight);
}

void MenuScreenState::OnUnhighlight(Control* control) {
    if (IsButton(control)) static_cast<Button*>(control)->SetHighlight(false, false);
    if (changesCursor_) SetAdvancedCursor(ViewManager::kCursorNormal);
}

}  // namespace vendrask

/*
 * Shows the help pages found in the menu scene and lets the player step through them. The
 * constructor fills pages_ and animations_ in parallel, so page_ indexes both, and SetPage makes
 * one page visible and binds its animation. Button presses change the page or set the closing
 * mode, while Update advances the visible page's animation beside the screen's own.
 */
#include "game/shell/screens/help_state.h"

#include <algorithm>
#include <string>

#include "engine/app/input_event.h"
#include "framework/scene/scene.h"
#include "framework/scene/scene_keys.h"
#include "game/shell/view/menu_view.h"

namespace vendrask {

using torvane::Fixed;
using torvane::WString;

HelpState::HelpState(GameInterface* owner) : MenuScreenState(owner, GameInterface::kHelpScreen, kOpening) {
    changesCursor_ = false;
    LoadScreenAnimation("help.anim");
    AddButton("help_next", Fixed(110), Fixed(35));
    AddButton("help_prev", Fixed(110), Fixed(35));
    AddButton("help_close", Fixed(110), Fixed(35));
    MenuView* view = owner_->GetMenuView();
    torvane::Scene* root = view ? view->GetRoot() : nullptr;
    // The numbering's first gap ends the pages.
    for (int i = 0; root; ++i) {
        const std::string name = "help_page_" + std::to_string(i);
        torvane::Node* page = root->FindByName(WString(name.c_str()), true);
        if (!page) break;
        pages_.push_back(page);
        // A null animation is stored too, which keeps both vectors the same length; SetPage and
        // Update test the entry before they use it.
        animations_.push_back(
            torvane::LoadAnimationFile(WString(("menu/animation/" + name + ".anim").c_str())));
    }
    SetPage(0);
}

HelpState::~HelpState() {
    // No help page may stay showing in the shared menu scene.
    if (torvane::Node* page = CurrentPage())
        page->SetBool(torvane::Key(torvane::SceneKey::Visibility), false);
}

torvane::Node* HelpState::CurrentPage() const {
    return pages_.empty() ? nullptr : pages_[page_];
}

void HelpState::SetPage(int delta) {
    // A scene without help pages leaves nothing to show.
    if (pages_.empty()) return;
    // The old page has to be hidden before page_ changes, since CurrentPage looks it up through
    // page_.
    CurrentPage()->SetBool(torvane::Key(torvane::SceneKey::Visibility), false);
    // With four pages, a step of 1 from page 3 gives 4, clamped back to 3. The empty check above
    // also keeps the upper bound from being -1, below the lower one, which std::clamp does not
    // allow.
    page_ = std::clamp(page_ + delta, 0, GetPageCount() - 1);
    CurrentPage()->SetBool(torvane::Key(torvane::SceneKey::Visibility), true);
    if (animations_[page_]) animations_[page_]->Bind(CurrentPage(), true);
}

void HelpState::Update(Fixed dt) {
    UpdateViewAndControls(dt);
    UpdateScreenAnimation(dt);
    if (!pages_.empty() && animations_[page_]) animations_[page_]->Advance(dt);
}

int HelpState::GetNext() {
    return CommonNext(GameInterface::kMainMenuScreen);
}

void HelpState::OnPress(Control* control) {
    if (!IsButton(control)) return;
    static_cast<Button*>(control)->Press();
    if (control == buttons_[kNext].get()) {
        SetPage(1);
    } else if (control == buttons_[kPrev].get()) {
        SetPage(-1);
    } else if (control == buttons_[kClose].get()) {
        mode_ = kClosing;
    }
}

void HelpState::OnEvent(torvane::EventPtr event) {
    if (event->type == torvane::kEventDown && static_cast<const torvane::InputEvent&>(*event).code == 27) {
        mode_ = kClosing;
    }
}

}  // namespace vendrask

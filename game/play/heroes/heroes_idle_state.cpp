#include "game/play/heroes/heroes_idle_state.h"

#include "framework/scene/node.h"
#include "framework/scene/scene_keys.h"
#include "game/play/heroes/heroes.h"
#include "game/play/weapons/weapon.h"

namespace vendrask {

using torvane::Fixed;

HeroesIdleState::HeroesIdleState(Heroes* heroes) : State<Heroes>(heroes, Heroes::IdleState) {
    Heroes& h = *heroes;
    h.finished_ = false;
    torvane::Node* platform = h.platformNode_;
    if (platform) {
        platform->SetFixed(torvane::Key(torvane::SceneKey::Xpos), h.platformHome_.x);
        platform->SetFixed(torvane::Key(torvane::SceneKey::Ypos), h.platformHome_.y);
    }
    h.SetCursorVisible(false);
    h.level_ = nullptr;
    h.fireHeld_ = false;
    // The fire button's binding forgets it too, as the weapon is reset below:
    // else a button held through the end of a level, let go and pressed again
    // outside play, would read as still held and never fire in the next one.
    for (Heroes::MouseButtonBinding& binding : h.bindings_)
        if (binding.handler == &Heroes::OnFireButton) binding.last = 0;
    h.AttachNodes(&h.root_);
    if (platform)
        platform->SetFixed(torvane::Key(torvane::SceneKey::Ypos), platform->GetY() + h.defaultShift_);
    for (torvane::Animation* animation :
         {h.dieColumn_.get(), h.diePlatform_.get(), h.platform_.get(), h.tradleman_.get()})
        if (animation) animation->SetProgress(Fixed());
    for (torvane::Animation* animation : {h.win_.get(), h.hit_.get()})
        if (animation) animation->SetProgress(Fixed(1));
    if (h.weapon_) h.weapon_->Reset();
}

}  // namespace vendrask

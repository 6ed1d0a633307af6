/*
 * Plays the death in two phases: the platform flies off along a parabola until its height passes a
 * limit, then its landing animation runs. The column's collapse advances alongside both, and
 * finished_ is raised once the landing animation ends.
 */
#include "game/play/heroes/heroes_grief_state.h"

#include "framework/scene/node.h"
#include "framework/scene/scene_keys.h"
#include "game/play/heroes/heroes.h"
#include "game/play/level/level.h"
#include "game/play/weapons/weapon.h"

namespace vendrask {

using torvane::Fixed;
using torvane::FixedVector;
using torvane::Key;
using torvane::SceneKey;

namespace {

// How far the platform flies sideways per second, and the parabola's scale.
const Fixed kFallSpeed(300);
const Fixed kFallDepth(300);
// The spin added on every update, whatever the frame time: about 0.05.
constexpr Fixed kSpin = Fixed::FromRaw(3276);

}  // namespace

HeroesGriefState::HeroesGriefState(Heroes* heroes) : State<Heroes>(heroes, Heroes::GriefState) {
    platform_ = heroes->platformNode_;
    if (platform_) start_ = FixedVector(platform_->GetX(), platform_->GetY());
    if (heroes->heroesNode_) grief_ = heroes->heroesNode_->FindByName(u"heroes_grief", true);
    heroes->SetCursorVisible(false);
    if (heroes->weapon_) heroes->weapon_->SetFiring(false);
    if (heroes->dieColumn_) heroes->dieColumn_->SetProgress(Fixed());
    if (heroes->level_) heroes->level_->Shake(false);
}

void HeroesGriefState::Update(Fixed dt) {
    Heroes& h = *owner_;
    if (h.dieColumn_) h.dieColumn_->AdvanceClamped(dt);
    if (!platform_) return;
    if (phase_ == 0) {
        fall_.x -= Fixed::Multiply(kFallSpeed, dt);
        // The height comes from the sideways distance, so the shape of the path does not depend on
        // the frame time: at x -150, y is -(22500 / 300) = -75.
        fall_.y = -Fixed::Divide(Fixed::Multiply(fall_.x, fall_.x), kFallDepth);
        platform_->SetFixed(Key(SceneKey::Xpos), start_.x + fall_.x);
        platform_->SetFixed(Key(SceneKey::Ypos), start_.y + fall_.y);
        platform_->SetFixed(Key(SceneKey::Rotation), platform_->GetRotation() + kSpin);
        // This tests the node's own Y, start included: a platform that starts at -50 lands after
        // falling 250.
        if (Fixed::Abs(platform_->GetY()) >= kFallDepth) {
            if (h.level_) h.level_->Shake(false);
            if (h.diePlatform_) h.diePlatform_->SetProgress(Fixed());
            if (grief_) grief_->SetFixed(Key(SceneKey::Xpos), platform_->GetX());
            phase_ = 1;
        }
    }
    // Not an else: the update that ends the flight also levels the platform and starts its landing
    // animation.
    if (phase_ == 1) {
        platform_->SetFixed(Key(SceneKey::Rotation), Fixed());
        if (h.diePlatform_) h.diePlatform_->AdvanceClamped(dt);
    }
}

int HeroesGriefState::GetNext() {
    const torvane::Animation* landed = owner_->diePlatform_.get();
    // With no landing animation, the end of the fall is enough.
    if (phase_ == 1 && (!landed || landed->GetTime() == landed->GetDuration())) owner_->finished_ = true;
    return Heroes::GriefState;
}

}  // namespace vendrask

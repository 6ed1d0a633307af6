/*
 * Turns the firing flag into spawned bullets, paced by the Shot animation. Attach builds the scene
 * and the animations from the file names that Load stored, then resets them to their ends. Each
 * Update serves the first of Win, Hit and Shot that has something to do. An animation is started
 * by moving it off its end, which is what the rewind methods do and what Update looks for.
 */
#include "game/play/weapons/weapon.h"

#include "engine/xml/xml_element.h"
#include "framework/scene/scene_file.h"
#include "game/play/heroes/heroes.h"
#include "game/play/objects/creature_keys.h"
#include "game/play/objects/game_object.h"
#include "game/play/objects/spawn.h"

namespace vendrask {

using torvane::Animation;
using torvane::Fixed;
using torvane::WString;

namespace {

// A missing animation counts as one that has ended.
bool AtEnd(const Animation* animation) {
    return animation == nullptr || animation->GetTime() == animation->GetDuration();
}

void SetProgress(Animation* animation, Fixed progress) {
    if (animation != nullptr) animation->SetProgress(progress);
}

}  // namespace

Weapon::Weapon(const WString& name) : name_(name), root_(u"Weapon: root") {}

// The owner, the node and the animations start null, so a copy needs its own Attach. The copied
// firing flag does not outlast that call, since Reset clears it.
Weapon::Weapon(const Weapon& other)
    : name_(other.name_),
      bulletKind_(other.bulletKind_),
      firing_(other.firing_),
      sceneFile_(other.sceneFile_),
      shotFile_(other.shotFile_),
      hitFile_(other.hitFile_),
      winFile_(other.winFile_),
      root_(u"Weapon: root") {}

Weapon::~Weapon() {
    if (node_ != nullptr) root_.AddChild(node_);
}

bool Weapon::Load(const torvane::XmlElement& element) {
    ReadTextChildren(
        element, {{u"Scene", &sceneFile_}, {u"Shot", &shotFile_}, {u"Hit", &hitFile_}, {u"Win", &winFile_}});
    return true;
}

void Weapon::Attach(Heroes* heroes) {
    owner_ = heroes;
    torvane::LoadSceneFile(sceneFile_, root_);
    node_ = root_.FindByName(u"weapon", true);
    LoadBoundAnimation(shotFile_, node_, shot_);
    LoadBoundAnimation(hitFile_, node_, hit_);
    LoadBoundAnimation(winFile_, node_, win_);
    torvane::Node* platform = heroes != nullptr ? heroes->GetPlatformNode() : nullptr;
    if (platform != nullptr) platform->AddChild(node_);
    Reset();
}

void Weapon::Reset() {
    firing_ = false;
    SetProgress(hit_.get(), Fixed(1));
    SetProgress(win_.get(), Fixed(1));
    SetProgress(shot_.get(), Fixed(1));
}

void Weapon::RewindHitIfDone() {
    if (hit_ != nullptr && AtEnd(hit_.get())) hit_->SetProgress(Fixed());
}

void Weapon::RewindWin(bool rewind) {
    if (rewind && win_ != nullptr) win_->SetProgress(Fixed());
}

void Weapon::Update(Fixed dt) {
    // Win comes before Hit: a hit under way stands still until Win has ended, then plays on. Shot
    // is held at its end meanwhile, so a weapon with the flag set fires on the first update after
    // both.
    if (!AtEnd(win_.get())) {
        SetProgress(shot_.get(), Fixed(1));
        win_->AdvanceClamped(dt);
        return;
    }
    if (!AtEnd(hit_.get())) {
        SetProgress(shot_.get(), Fixed(1));
        hit_->AdvanceClamped(dt);
        return;
    }
    // Without Shot there is no pace to fire at.
    if (shot_ == nullptr) return;
    // With a duration of 0.5, a time of 0.3 and a step of 0.1, Shot only moves on to 0.4. A step
    // of 0.3 would reach 0.6, so it fires and starts again from 0, not from 0.1.
    const Fixed t = shot_->GetTime() + dt;
    if (t < shot_->GetDuration()) {
        shot_->AdvanceClamped(dt);
    } else if (firing_) {
        // The rest of the frame time is dropped: at most one shot a frame.
        shot_->AdvanceClamped(dt);
        // Fired between the move to the end and the rewind, so the start point is read while Shot
        // stands at its last moment.
        Fire();
        shot_->SetTime(Fixed());
    } else {
        // Waiting at the end keeps the weapon loaded: the next update with the flag set fires
        // without a delay.
        shot_->SetTime(shot_->GetDuration());
    }
}

void Weapon::Fire() {
    if (bulletKind_.size() == 0) return;
    Level* level = owner_ != nullptr ? owner_->GetLevel() : nullptr;
    torvane::Node* start = node_ != nullptr ? node_->FindByName(u"bullet_start_point", true) : nullptr;
    if (start != nullptr) SpawnAt(level, bulletKind_, start->GetWorldPosition());
}

}  // namespace vendrask

#include "game/play/enemies/monster_fire.h"

#include "game/play/objects/creature_keys.h"
#include "game/play/objects/kind_keys.h"
#include "game/play/objects/spawn.h"

namespace vendrask {

using torvane::Fixed;
using torvane::FixedVector;
using torvane::WString;

namespace {

// The time from an unbounded loop's time to the end of the loop it plays: a
// time at a whole number of loops (but 0) is at an end.
Fixed LoopLeft(const torvane::Animation& loop) {
    const Fixed duration = loop.GetDuration();
    const Fixed time = loop.GetTime();
    if (duration <= Fixed() || time < Fixed()) return Fixed();
    const Fixed into = Fixed::FromRaw(time.raw % duration.raw);
    if (into == Fixed() && time > Fixed()) return Fixed();
    return duration - into;
}

}  // namespace

MonsterFire::MonsterFire() : Monster(u"MonsterFire: root") {}

MonsterFire::MonsterFire(const MonsterFire& other)
    : Monster(other, u"MonsterFire: root"),
      fireFile_(other.fireFile_),
      bulletType_(other.bulletType_),
      fireTime_(other.fireTime_) {}

bool MonsterFire::Load(const torvane::XmlElement* element) {
    if (!Monster::Load(element)) return false;
    ReadFixedKey(*element, u"FireTime", fireTime_);
    ReadTextChildren(*element, {{u"Fire", &fireFile_}, {u"BulletType", &bulletType_}});
    return true;
}

GameObject* MonsterFire::Clone() {
    return new MonsterFire(*this);
}

void MonsterFire::OnAddedToLevel() {
    Monster::OnAddedToLevel();
    LoadBoundAnimation(fireFile_, node_, fireAnim_);
    firing_ = false;
    fireTimer_ = Fixed();
}

void MonsterFire::FindFirePositions() {
    firePositions_.clear();
    if (node_ == nullptr) return;
    for (int32_t index = 0;; ++index) {
        torvane::Node* point =
            node_->FindByName(WString(u"fire_position_") + torvane::IntToText(index, 10), true);
        if (point == nullptr) return;
        firePositions_.push_back(point);
    }
}

void MonsterFire::Update(Fixed dt) {
    if (!IsAlive()) return;
    NoteEntered();
    fireTimer_ += dt;
    if (firing_) {
        // Without a fire animation the volley is over as soon as it begins.
        if (fireAnim_ != nullptr && fireAnim_->GetTime() == Fixed()) FindFirePositions();
        if (fireAnim_ != nullptr && fireAnim_->GetTime() != fireAnim_->GetDuration()) {
            fireAnim_->AdvanceClamped(dt);
            for (torvane::Node*& point : firePositions_) {
                if (point == nullptr || !point->IsVisible()) continue;
                SpawnAt(GetLevel(), bulletType_, point->GetWorldPosition());
                point = nullptr;
            }
        } else {
            firing_ = false;
            fireTimer_ = Fixed();
            if (fireAnim_ != nullptr) fireAnim_->SetProgress(Fixed());
            if (lifeAnim_ != nullptr) lifeAnim_->SetProgress(Fixed());
        }
    } else {
        if (fireTimer_ < fireTime_) {
            if (lifeAnim_ != nullptr) lifeAnim_->Advance(dt);
        } else if (lifeAnim_ == nullptr) {
            firing_ = true;
        } else {
            // The life loop plays to its end before each volley. Its time runs
            // on past the duration while it loops, so its end is the next
            // whole loop, not the duration itself.
            const Fixed left = LoopLeft(*lifeAnim_);
            if (dt < left) {
                lifeAnim_->Advance(dt);
            } else {
                lifeAnim_->Advance(left);
                firing_ = true;
            }
        }
    }
    MoveNode(node_, position_);
}

void MonsterFire::Collide(GameObject* other, const FixedVector* position) {
    other->OnCollideMonsterFire(this, position);
}

}  // namespace vendrask

#include "game/play/enemies/formation.h"

#include <algorithm>

#include "framework/motion/speed_controller.h"
#include "game/play/level/level.h"
#include "game/play/objects/count_query_message.h"
#include "game/play/objects/creature_house.h"
#include "game/play/objects/creature_keys.h"
#include "game/play/objects/kind_keys.h"
#include "game/play/objects/object_removed_message.h"
#include "game/play/objects/time_scale_message.h"
#include "game/shell/data/constants.h"
#include "game/shell/view/view_manager.h"

namespace vendrask {

using torvane::Fixed;
using torvane::FixedVector;
using torvane::WString;
using torvane::XmlElement;

// The countdown is not copied: OnAddedToLevel draws a new one, so clones of one prototype can
// start at different times.
Formation::Formation(const Formation& other)
    : GameObject(other),
      start_(other.start_),
      startVariation_(other.startVariation_),
      count_(other.count_),
      birthY_(other.birthY_),
      variationBirthY_(other.variationBirthY_),
      creature_(other.creature_ != nullptr ? other.creature_->Clone() : nullptr),
      path_(other.path_ != nullptr ? other.path_->Clone() : nullptr),
      timeScale_(other.timeScale_),
      timeScaleLeft_(other.timeScaleLeft_) {}

Formation::~Formation() {
    for (GameObject* creature : spawned_) creature->SetOwner(nullptr);
    spawned_.Clear();
}

bool Formation::Load(const XmlElement* element) {
    if (element == nullptr) return false;
    ReadFixedKey(*element, u"Start", start_);
    ReadFixedKey(*element, u"StartVariation", startVariation_);
    ReadFixedKey(*element, u"BirthY", birthY_);
    ReadFixedKey(*element, u"VariationBirthY", variationBirthY_);
    ReadIntKey(*element, u"Count", count_);
    // No screen holds more; a larger count is broken data, bounded so that a
    // spawn cannot exhaust memory. A count below 1 makes nothing, so the level
    // counts nothing for it.
    count_ = std::clamp(count_, 0, MaxCount);
    for (const auto& child : element->GetChildren()) {
        const WString& name = child->GetName();
        if (name == u"Creature") {
            if (child->GetChildren().empty()) return false;
            const XmlElement& kind = *child->GetChildren().front();
            std::unique_ptr<GameObject> creature = CreateCreature(kind.GetName());
            // Formations of formations would multiply their counts into more
            // objects than memory holds; no data nests them.
            if (creature == nullptr || dynamic_cast<Formation*>(creature.get()) != nullptr) return false;
            creature_ = std::move(creature);
            if (!creature_->Load(&kind)) return false;
        } else if (name == u"Path") {
            if (!LoadPathElement(*child, path_)) return false;
        }
    }
    // No path moves without a speed. Monsters and bonuses go only where their
    // formation takes them: on such a path they would stand at the birth
    // point for ever, counted and often out of the heroes' reach. The
    // formation then makes nothing, as one without a path.
    const bool carried = creature_ != nullptr && creature_->MovesOnlyWhenCarried();
    if (carried && path_ != nullptr && path_->GetController() == nullptr) path_.reset();
    return true;
}

void Formation::OnAddedToLevel() {
    started_ = false;
    // With Start 5 and StartVariation 2 the delay falls between 3 and 7. A variation larger than
    // the start can draw a negative delay, which spawns at the first update.
    countdown_ = RandomRange(start_ - startVariation_, start_ + startVariation_);
}

bool Formation::IsAlive() {
    return !started_ || !spawned_.IsEmpty();
}

void Formation::Update(Fixed dt) {
    if (timeScaleLeft_ > Fixed()) {
        // Runs on the plain dt, so a slow-down does not lengthen itself. The update that uses up
        // the rest is still slow; the next one sets the scale back to 1.
        timeScaleLeft_ -= dt;
    } else {
        timeScale_ = Fixed(1);
    }
    if (!started_) {
        countdown_ -= Scaled(dt);
        if (countdown_ < Fixed()) {
            started_ = true;
            Spawn();
        }
    }
    // The update that spawns goes on from here, so new creatures already move in it.
    if (!started_) return;
    for (auto it = spawned_.Begin(); it != spawned_.End();) {
        GameObject* creature = *it;
        if (creature->IsAlive()) {
            ++it;
            continue;
        }
        // Not tracked any more, so it must not report here: the formation may
        // be deleted before it once the list is empty.
        creature->SetOwner(nullptr);
        it = spawned_.Erase(it);
    }
    Move(dt);
}

void Formation::Move(Fixed dt) {
    if (path_ != nullptr) FollowPath(dt);
}

bool Formation::OnObjectRemoved(Message* message) {
    return spawned_.Remove(static_cast<ObjectRemovedMessage*>(message)->object) != 0;
}

bool Formation::OnTimeScale(Message* message) {
    if (!IsAlive()) return false;
    auto* scale = static_cast<TimeScaleMessage*>(message);
    timeScale_ = scale->koef;
    timeScaleLeft_ = scale->time;
    return true;
}

bool Formation::OnCountQuery(Message* message) {
    if (creature_ == nullptr || !creature_->OnCountQuery(message)) return false;
    // Exactly what the spawn will make: nothing without a path.
    static_cast<CountQueryMessage*>(message)->count = path_ != nullptr ? count_ : 0;
    return true;
}

void Formation::Collide(GameObject* other, const FixedVector* position) {
    other->Collide(this, position);
}

bool Formation::PrepareBirth() {
    if (creature_ == nullptr || path_ == nullptr) return false;
    const Constants* constants = Constants::Instance();
    const Fixed x = constants != nullptr ? constants->MonstersBirthX : Fixed();
    const FixedVector birth(x, RandomRange(birthY_ - variationBirthY_, birthY_ + variationBirthY_));
    GameObject::SetPosition(&birth);
    // Both must start at one point: FollowPath moves the group by the gap between them, so a path
    // left elsewhere would throw the creatures off at the first step.
    path_->SetPosition(position_);
    return true;
}

GameObject* Formation::SpawnCreature(const FixedVector& position) {
    GameObject* creature = creature_->Clone();
    creature->SetPosition(&position);
    creature->SetOwner(this);
    // Tracked only after the level accepts it, so spawned_ holds no refused creature and callers
    // must expect null.
    if (!GetLevel()->AddObject(creature)) return nullptr;
    spawned_.PushBack(creature);
    return creature;
}

void Formation::MoveCreature(GameObject* creature, const FixedVector& position) {
    if (GetLevel()->MoveObject(creature, &position)) creature->SetPosition(&position);
}

void Formation::FollowPath(Fixed dt) {
    path_->Update(Scaled(dt));
    // Taken before the formation moves, since the gap would be zero afterwards. A path going from
    // (100, 50) to (103, 50) adds (3, 0) to each creature's own position.
    const FixedVector displacement = path_->GetPosition() - position_;
    const FixedVector at = path_->GetPosition();
    GameObject::SetPosition(&at);
    for (GameObject* creature : spawned_) MoveCreature(creature, *creature->GetPosition() + displacement);
}

// Needs a path: callers must have checked path_ or gone through PrepareBirth.
Fixed Formation::PathSpeed() const {
    torvane::SpeedController* controller = path_->GetController();
    return controller != nullptr ? controller->GetSpeed() : Fixed();
}

}  // namespace vendrask

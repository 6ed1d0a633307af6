/*
 * Implements the recording level object of the gameplay tests. Each message handler does its own
 * bookkeeping and ends in Got, each collision handler ends in Met, and both write a line to the
 * log through Note. Several probes can share one log, which then shows the order of events between
 * them.
 */
#include "tests/game/play/probe_object.h"

#include "game/play/objects/collect_monsters_message.h"
#include "game/play/objects/count_query_message.h"
#include "game/play/objects/damage_message.h"
#include "game/play/objects/object_removed_message.h"
#include "game/play/objects/set_bullet_message.h"
#include "game/play/objects/set_weapon_message.h"

namespace vendrask::testing {

// The index is the collision kind, and it must match the number that the same handler passes to
// Met: index 7 is OnCollideHeroes, which records 7.
const CollideHandler KindHandlers[13] = {
    &GameObject::OnCollideColumnZone,    &GameObject::OnCollideFlyScore,    &GameObject::OnCollideBoss,
    &GameObject::OnCollideBubble,        &GameObject::OnCollideMachineJump, &GameObject::OnCollideMachineFly,
    &GameObject::OnCollideMachineGround, &GameObject::OnCollideHeroes,      &GameObject::OnCollideBonus,
    &GameObject::OnCollideExplosion,     &GameObject::OnCollideMonsterFire, &GameObject::OnCollideMonster,
    &GameObject::OnCollideBullet,
};

ProbeObject::ProbeObject(int kind, std::string name_value, std::vector<std::string>* log_value)
    : name(std::move(name_value)), log(log_value), kind_(kind) {}

// A clone takes over the settings but not the callbacks, and its records start out empty. The list
// is written by hand, so a new setting has to be added here to reach clones.
ProbeObject::ProbeObject(const ProbeObject& other)
    : GameObject(other),
      name(other.name),
      log(other.log),
      box(other.box),
      alive(other.alive),
      collectable(other.collectable),
      count(other.count),
      count_kind(other.count_kind),
      kind_(other.kind_) {}

ProbeObject::~ProbeObject() {
    // Runs while the members are still intact. The owner is told by the base class after this
    // body, so "deleted" comes before the owner's "got 1" in a shared log.
    if (on_destroy) on_destroy(*this);
    Note(name + " deleted");
}

void ProbeObject::Update(torvane::Fixed) {
    ++updates;
    Note(name + " updated");
    if (on_update) on_update(*this);
}

void ProbeObject::Collide(GameObject* other, const torvane::FixedVector* position) {
    if (kind_ < 0) {
        other->Collide(this, position);
    } else {
        (other->*KindHandlers[kind_])(this, position);
    }
}

bool ProbeObject::OnCollectMonsters(Message* m) {
    // A probe that is dead or not collectable leaves the list alone but still answers true.
    if (collectable && alive) static_cast<CollectMonstersMessage*>(m)->monsters.push_back(this);
    return Got(3, m);
}

bool ProbeObject::OnDamage(Message* m) {
    damage += static_cast<DamageMessage*>(m)->damage;
    return Got(5, m);
}

bool ProbeObject::OnSetBullet(Message* m) {
    auto* message = static_cast<SetBulletMessage*>(m);
    kinds.emplace_back(message->kind, message->time);
    return Got(6, m);
}

bool ProbeObject::OnSetWeapon(Message* m) {
    auto* message = static_cast<SetWeaponMessage*>(m);
    kinds.emplace_back(message->kind, message->time);
    return Got(7, m);
}

bool ProbeObject::OnCountQuery(Message* m) {
    auto* query = static_cast<CountQueryMessage*>(m);
    query->count = count;
    query->kind = count_kind;
    return Got(9, m);
}

void ProbeObject::Place(torvane::Fixed x, torvane::Fixed y) {
    const torvane::FixedVector where(x, y);
    SetPosition(&where);
}

bool ProbeObject::Got(int slot, Message* m) {
    slots.push_back(slot);
    messages.push_back(m);
    if (slot == 1) removed.push_back(static_cast<ObjectRemovedMessage*>(m)->object);
    // Every added object is asked its count; only other messages are noted.
    if (slot != 9) Note(name + " got " + std::to_string(slot));
    // Called last, so the callback already finds this message in the records.
    if (slot != 9 && on_message) on_message(*this, slot);
    return true;
}

void ProbeObject::Met(int kind, GameObject* other, const torvane::FixedVector* position) {
    // The value is copied as well because the pointer may not outlive the call. The position must
    // not be null.
    contacts.push_back({kind, other, position, *position});
    Note(name + " met " + std::to_string(kind));
}

void ProbeObject::Note(const std::string& line) {
    if (log != nullptr) log->push_back(line);
}

}  // namespace vendrask::testing

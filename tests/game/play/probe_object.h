#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/fixed_vector.h"
#include "engine/core/frame_rect.h"
#include "game/play/objects/game_object.h"

namespace vendrask::testing {

using CollideHandler = void (GameObject::*)(GameObject*, const torvane::FixedVector*);

// The handler that meeting an object of each collision kind calls, in kind order.
extern const CollideHandler KindHandlers[13];
constexpr int KindCount = 13;

struct Contact {
    int kind;
    GameObject* other;
    const torvane::FixedVector* position;
    torvane::FixedVector place;  // the position's value at the call
};

// A level object that records every message and contact that reaches it and
// does what a test tells it to. With a collision kind it collides like the
// classes of that kind; without one (-1) it forwards like the kindless.
class ProbeObject : public GameObject {
public:
    explicit ProbeObject(int kind = -1, std::string name = "", std::vector<std::string>* log = nullptr);
    ProbeObject(const ProbeObject& other);
    ~ProbeObject() override;

    GameObject* Clone() override { return new ProbeObject(*this); }
    bool IsAlive() override { return alive; }
    void OnAddedToLevel() override { ++added; }
    const torvane::FrameRect* GetCollisionBox() override { return box ? &*box : nullptr; }
    void Update(torvane::Fixed dt) override;
    void Collide(GameObject* other, const torvane::FixedVector* position) override;

    bool OnObjectRemoved(Message* m) override { return Got(1, m); }
    bool OnSetText(Message* m) override { return Got(2, m); }
    bool OnCollectMonsters(Message* m) override;
    bool OnTimeScale(Message* m) override { return Got(4, m); }
    bool OnDamage(Message* m) override;
    bool OnSetBullet(Message* m) override;
    bool OnSetWeapon(Message* m) override;
    bool OnMonsterRemoved(Message* m) override { return Got(8, m); }
    bool OnCountQuery(Message* m) override;

    void OnCollideColumnZone(GameObject* o, const torvane::FixedVector* p) override { Met(0, o, p); }
    void OnCollideFlyScore(GameObject* o, const torvane::FixedVector* p) override { Met(1, o, p); }
    void OnCollideBoss(GameObject* o, const torvane::FixedVector* p) override { Met(2, o, p); }
    void OnCollideBubble(GameObject* o, const torvane::FixedVector* p) override { Met(3, o, p); }
    void OnCollideMachineJump(GameObject* o, const torvane::FixedVector* p) override { Met(4, o, p); }
    void OnCollideMachineFly(GameObject* o, const torvane::FixedVector* p) override { Met(5, o, p); }
    void OnCollideMachineGround(GameObject* o, const torvane::FixedVector* p) override { Met(6, o, p); }
    void OnCollideHeroes(GameObject* o, const torvane::FixedVector* p) override { Met(7, o, p); }
    void OnCollideBonus(GameObject* o, const torvane::FixedVector* p) override { Met(8, o, p); }
    void OnCollideExplosion(GameObject* o, const torvane::FixedVector* p) override { Met(9, o, p); }
    void OnCollideMonsterFire(GameObject* o, const torvane::FixedVector* p) override { Met(10, o, p); }
    void OnCollideMonster(GameObject* o, const torvane::FixedVector* p) override { Met(11, o, p); }
    void OnCollideBullet(GameObject* o, const torvane::FixedVector* p) override { Met(12, o, p); }

    void Place(torvane::Fixed x, torvane::Fixed y);

    // What the test sets.
    std::string name;
    std::vector<std::string>* log;
    std::optional<torvane::FrameRect> box;
    bool alive = true;
    bool collectable = false;
    int count = 0;
    int count_kind = 0;
    std::function<void(ProbeObject&)> on_update;
    std::function<void(ProbeObject&)> on_destroy;
    // Told the slot of every message but the count query, as it arrives.
    std::function<void(ProbeObject&, int slot)> on_message;

    // What the probe saw.
    int added = 0;
    int updates = 0;
    int damage = 0;
    std::vector<int> slots;
    std::vector<Message*> messages;  // valid only during the call
    // The kind and time of every weapon and bullet message, in order.
    std::vector<std::pair<torvane::WString, torvane::Fixed>> kinds;
    std::vector<GameObject*> removed;
    std::vector<Contact> contacts;

private:
    bool Got(int slot, Message* m);
    void Met(int kind, GameObject* other, const torvane::FixedVector* position);
    void Note(const std::string& line);

    int kind_;
};

}  // namespace vendrask::testing

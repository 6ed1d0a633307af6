#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/list.h"
#include "framework/motion/path.h"
#include "game/play/objects/game_object.h"

namespace vendrask {

// An invisible level object that, after its delay, makes a group of creatures
// from one prototype at the monsters' birth point and then moves them
// together. The creatures stay ordinary level objects; the formation only
// tracks and moves them, and is done once all of them are gone. Every time of
// a formation runs at its own time scale, which the slow-time bonus lowers.
class Formation : public GameObject {
public:
    // The most creatures one formation makes.
    static constexpr int32_t MaxCount = 1000;

    // Lets go of the creatures still tracked, so they no longer report here.
    ~Formation() override;

    bool OnObjectRemoved(Message* message) override;
    bool OnTimeScale(Message* message) override;
    // The creature prototype answers the kind; the formation stands for as
    // many as it will spawn, and its creatures count nothing themselves.
    bool OnCountQuery(Message* message) override;
    // The base keys; each kind reads its own keys first.
    bool Load(const torvane::XmlElement* element) override;
    // Runs the clock, spawns once the delay has passed and lets go of
    // creatures that are no longer alive; then the kind's motion.
    void Update(torvane::Fixed dt) override;
    // Until spawned, then while any creature is tracked.
    bool IsAlive() override;
    void OnAddedToLevel() override;
    const torvane::FrameRect* GetCollisionBox() override { return nullptr; }
    bool MayCollide() const override { return false; }
    void Collide(GameObject* other, const torvane::FixedVector* position) override;

    // Places the kind's creatures around the birth point.
    virtual void Spawn() = 0;
    // The kind's motion, once spawned; by default the group follows the
    // path's displacement.
    virtual void Move(torvane::Fixed dt);

    bool IsStarted() const { return started_; }
    int32_t GetCount() const { return count_; }
    torvane::Fixed GetCountdown() const { return countdown_; }
    torvane::Fixed GetTimeScale() const { return timeScale_; }
    const torvane::List<GameObject*>& GetSpawned() const { return spawned_; }
    GameObject* GetCreature() const { return creature_.get(); }
    torvane::Path* GetPath() const { return path_.get(); }

protected:
    Formation() = default;
    // Clones the creature prototype and the path; not started, nothing
    // spawned.
    Formation(const Formation& other);

    // Sets the birth point as the formation's and the path's position; false,
    // with nothing to spawn, without a creature prototype or a path.
    bool PrepareBirth();
    // A clone of the creature prototype at `position`, owned by the formation,
    // added to the level and tracked; null when the level is full.
    GameObject* SpawnCreature(const torvane::FixedVector& position);
    // Through the level's collision test; the creature takes the position
    // when nothing was met.
    void MoveCreature(GameObject* creature, const torvane::FixedVector& position);
    // Advances the path and moves the formation and every creature by the
    // path's displacement.
    void FollowPath(torvane::Fixed dt);
    // The path's current speed (0 without a controller).
    torvane::Fixed PathSpeed() const;
    // dt at the formation's time scale.
    torvane::Fixed Scaled(torvane::Fixed dt) const { return torvane::Fixed::Multiply(timeScale_, dt); }

    bool started_ = false;
    torvane::Fixed countdown_;
    torvane::Fixed start_;
    torvane::Fixed startVariation_;
    int32_t count_ = 0;
    torvane::Fixed birthY_;
    torvane::Fixed variationBirthY_;
    std::unique_ptr<GameObject> creature_;
    std::unique_ptr<torvane::Path> path_;
    torvane::List<GameObject*> spawned_;
    torvane::Fixed timeScale_ = torvane::Fixed(1);
    torvane::Fixed timeScaleLeft_;
};

}  // namespace vendrask

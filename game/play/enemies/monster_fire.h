#pragma once

#include <memory>
#include <vector>

#include "game/play/enemies/monster.h"

namespace vendrask {

// A monster that also fires: after each wait of FireTime it plays its life
// loop to the end and then a volley, in which every marked point of its scene
// ("fire_position_0", "fire_position_1", ...) fires one bullet at the moment
// the fire animation shows it.
class MonsterFire : public Monster {
public:
    MonsterFire();

    bool Load(const torvane::XmlElement* element) override;
    void Update(torvane::Fixed dt) override;
    GameObject* Clone() override;
    void OnAddedToLevel() override;
    void Collide(GameObject* other, const torvane::FixedVector* position) override;

    bool IsFiring() const { return firing_; }

private:
    MonsterFire(const MonsterFire& other);

    void FindFirePositions();

    torvane::WString fireFile_;
    torvane::WString bulletType_;
    std::unique_ptr<torvane::Animation> fireAnim_;
    std::vector<torvane::Node*> firePositions_;
    bool firing_ = false;
    torvane::Fixed fireTime_;
    torvane::Fixed fireTimer_;
};

}  // namespace vendrask

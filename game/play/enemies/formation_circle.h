#pragma once

#include "engine/core/hash_map.h"
#include "game/play/enemies/formation.h"

namespace vendrask {

// A ring of creatures that turns about a centre travelling along the path.
class FormationCircle : public Formation {
public:
    FormationCircle() = default;

    bool Load(const torvane::XmlElement* element) override;
    GameObject* Clone() override;
    void Spawn() override;
    // Turns the ring, then follows the path.
    void Move(torvane::Fixed dt) override;

    torvane::Fixed GetAngle() const { return angle_; }

private:
    FormationCircle(const FormationCircle& other);

    torvane::FixedVector OnRing(torvane::Fixed angle) const;

    torvane::Fixed radius_;
    torvane::Fixed speed_;
    torvane::Fixed angle_;
    torvane::PointerHashMap<torvane::Fixed> phases_{10};
};

}  // namespace vendrask

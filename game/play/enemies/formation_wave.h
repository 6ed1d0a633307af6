#pragma once

#include "engine/core/hash_map.h"
#include "game/play/enemies/formation.h"

namespace vendrask {

// Creatures strung out behind the birth point that fly along +x at the
// path's speed while each swings up and down on a sine, a phase behind the
// one before it. The formation itself stays where it was born.
class FormationWave : public Formation {
public:
    FormationWave() = default;

    bool Load(const torvane::XmlElement* element) override;
    GameObject* Clone() override;
    void Spawn() override;
    void Move(torvane::Fixed dt) override;

private:
    struct Wave {
        torvane::FixedVector base;
        torvane::Fixed time;
    };

    FormationWave(const FormationWave& other);

    torvane::Fixed delta_;
    torvane::Fixed period_;
    torvane::Fixed amplitude_;
    torvane::PointerHashMap<Wave> waves_{20};
};

}  // namespace vendrask

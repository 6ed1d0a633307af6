#pragma once

#include "game/play/enemies/formation.h"

namespace vendrask {

// A tip creature with pairs of creatures on two arms, following the path as
// one group. Its count is always odd (an even one loses one creature) or 0.
class FormationWedge : public Formation {
public:
    FormationWedge() = default;

    bool Load(const torvane::XmlElement* element) override;
    GameObject* Clone() override;
    void Spawn() override;

private:
    FormationWedge(const FormationWedge& other) = default;

    torvane::Fixed deltaX_;
    torvane::Fixed deltaY_;
};

}  // namespace vendrask

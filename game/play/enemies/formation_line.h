#pragma once

#include "game/play/enemies/formation.h"

namespace vendrask {

// Creatures in a row along a direction, following the path as one group. A
// row pointing along +x trails wholly behind the birth point; others are
// centred on it.
class FormationLine : public Formation {
public:
    FormationLine() = default;

    bool Load(const torvane::XmlElement* element) override;
    GameObject* Clone() override;
    void Spawn() override;

private:
    FormationLine(const FormationLine& other) = default;

    torvane::FixedVector direction_;
    torvane::Fixed delta_;
};

}  // namespace vendrask

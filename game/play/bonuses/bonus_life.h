#pragma once

#include <cstdint>

#include "engine/core/fixed.h"
#include "engine/core/wstring.h"
#include "game/play/bonuses/bonus.h"

namespace vendrask {

// Heals the heroes by its Life through their damage handler; a negative
// Life hurts them.
class BonusLife : public Bonus {
public:
    BonusLife() = default;
    GameObject* Clone() override;
    void Activate() override;
    int32_t GetLife() const { return life_; }

protected:
    BonusLife(const BonusLife& other) = default;
    void LoadKind(const torvane::XmlElement& element) override;

private:
    int32_t life_ = 0;
};

}  // namespace vendrask

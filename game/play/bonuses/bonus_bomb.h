#pragma once

#include <cstdint>

#include "engine/core/fixed.h"
#include "engine/core/wstring.h"
#include "game/play/bonuses/bonus.h"

namespace vendrask {

// Adds one super bomb to the heroes' stock.
class BonusBomb : public Bonus {
public:
    BonusBomb() = default;
    GameObject* Clone() override;
    void Activate() override;

protected:
    BonusBomb(const BonusBomb& other) = default;
};

}  // namespace vendrask

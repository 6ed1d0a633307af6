/*
 * Declares the score pick-up: the value is read by LoadKind and spent by Activate, and Clone is
 * the public way to copy one.
 */
#pragma once

#include <cstdint>

#include "engine/core/fixed.h"
#include "engine/core/wstring.h"
#include "game/play/bonuses/bonus.h"

namespace vendrask {

// Adds its Score to the heroes' score.
class BonusScore : public Bonus {
public:
    BonusScore() = default;
    GameObject* Clone() override;
    void Activate() override;
    int32_t GetScore() const { return score_; }

protected:
    BonusScore(const BonusScore& other) = default;
    void LoadKind(const torvane::XmlElement& element) override;

private:
    int32_t score_ = 0;
};

}  // namespace vendrask

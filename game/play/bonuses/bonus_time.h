#pragma once

#include <cstdint>

#include "engine/core/fixed.h"
#include "engine/core/wstring.h"
#include "game/play/bonuses/bonus.h"

namespace vendrask {

// Scales the time of everything that answers the time message, for Time seconds.
class BonusTime : public Bonus {
public:
    BonusTime() = default;
    GameObject* Clone() override;
    void Activate() override;
    torvane::Fixed GetKoef() const { return koef_; }
    torvane::Fixed GetTime() const { return time_; }

protected:
    BonusTime(const BonusTime& other) = default;
    void LoadKind(const torvane::XmlElement& element) override;

private:
    torvane::Fixed koef_;
    torvane::Fixed time_;
};

}  // namespace vendrask

#pragma once

#include <cstdint>

#include "engine/core/fixed.h"
#include "engine/core/wstring.h"
#include "game/play/bonuses/bonus.h"

namespace vendrask {

// Gives the heroes the weapon named by Type for Time seconds.
class BonusWeapon : public Bonus {
public:
    BonusWeapon() = default;
    GameObject* Clone() override;
    void Activate() override;
    torvane::Fixed GetTime() const { return time_; }
    const torvane::WString& GetType() const { return type_; }

protected:
    BonusWeapon(const BonusWeapon& other) = default;
    void LoadKind(const torvane::XmlElement& element) override;

private:
    torvane::Fixed time_;
    torvane::WString type_;
};

}  // namespace vendrask

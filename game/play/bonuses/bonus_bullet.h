#pragma once

#include <cstdint>

#include "engine/core/fixed.h"
#include "engine/core/wstring.h"
#include "game/play/bonuses/bonus.h"

namespace vendrask {

// Gives the heroes the bullet kind named by Type for Time seconds.
class BonusBullet : public Bonus {
public:
    BonusBullet() = default;
    GameObject* Clone() override;
    void Activate() override;
    torvane::Fixed GetTime() const { return time_; }
    const torvane::WString& GetType() const { return type_; }

protected:
    BonusBullet(const BonusBullet& other) = default;
    void LoadKind(const torvane::XmlElement& element) override;

private:
    torvane::Fixed time_;
    torvane::WString type_;
};

}  // namespace vendrask

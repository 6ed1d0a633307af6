#pragma once

#include <vector>

#include "engine/core/wstring.h"
#include "game/play/objects/game_object.h"

namespace vendrask {

// A volley: joining a level, it adds one bullet of each named prototype at
// its own position, in file order, and is gone at the next clean-up.
class BulletComplex : public GameObject {
public:
    BulletComplex() = default;

    bool Load(const torvane::XmlElement* element) override;
    GameObject* Clone() override;
    bool IsAlive() override { return false; }
    void OnAddedToLevel() override;
    const torvane::FrameRect* GetCollisionBox() override { return nullptr; }
    bool MayCollide() const override { return false; }
    // Kindless: the other object's Collide ends in this object's handlers,
    // which do nothing.
    void Collide(GameObject* other, const torvane::FixedVector* position) override;

    const std::vector<torvane::WString>& GetNames() const { return names_; }

private:
    BulletComplex(const BulletComplex& other) = default;

    std::vector<torvane::WString> names_;
};

}  // namespace vendrask

#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/wstring.h"
#include "game/play/objects/game_object.h"

namespace vendrask {

// A volley: joining a level, it adds one bullet of each named prototype at
// its own position, in file order, and is gone at the next clean-up. A name
// of another complex adds that complex's bullets in its place.
class BulletComplex : public GameObject {
public:
    // The most names one volley reads, nested complexes included: a chain of
    // complexes that each name the next several times would multiply without
    // bound.
    static constexpr int32_t MaxNames = 256;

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

    // Adds the bullets of this complex's names; `open` holds the names of the
    // complexes being expanded, which a cycle would name again.
    void AddBullets(const BulletComplex& complex, std::vector<const torvane::WString*>& open,
                    int32_t& budget);

    std::vector<torvane::WString> names_;
};

}  // namespace vendrask

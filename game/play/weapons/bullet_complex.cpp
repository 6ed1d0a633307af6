/*
 * Turns a list of prototype names into bullets when the object joins a level. Load gathers the
 * names, Clone carries them into each copy, and OnAddedToLevel starts a depth-first walk whose
 * budget and stack of open names are shared by all depths. Nested complexes are created only to
 * read their names and are freed after their turn.
 */
#include "game/play/weapons/bullet_complex.h"

#include <algorithm>
#include <memory>

#include "engine/xml/xml_element.h"
#include "game/play/level/level.h"
#include "game/play/objects/creature_house.h"

namespace vendrask {

bool BulletComplex::Load(const torvane::XmlElement* element) {
    if (element == nullptr) return false;
    for (const auto& child : element->GetChildren()) {
        if (child->GetName() == u"Bullet") names_.push_back(child->GetText());
    }
    return true;
}

GameObject* BulletComplex::Clone() {
    return new BulletComplex(*this);
}

void BulletComplex::OnAddedToLevel() {
    std::vector<const torvane::WString*> open;
    int32_t budget = MaxNames;
    AddBullets(*this, open, budget);
}

void BulletComplex::AddBullets(const BulletComplex& complex, std::vector<const torvane::WString*>& open,
                               int32_t& budget) {
    for (const torvane::WString& name : complex.names_) {
        if (budget <= 0 || GetLevel() == nullptr) return;
        // Spent before the lookup, so unknown and repeated names cost too: a complex naming one
        // nested complex of three bullets uses four of the 256.
        --budget;
        // A complex that names itself, or any that leads back to one being
        // expanded, would recurse for ever: that name adds nothing.
        if (std::any_of(open.begin(), open.end(), [&name](const torvane::WString* o) { return *o == name; }))
            continue;
        std::unique_ptr<GameObject> object = CreateCreature(name);
        if (object == nullptr) continue;
        if (auto* nested = dynamic_cast<BulletComplex*>(object.get())) {
            // The pointer stays good during the recursion, since the caller still holds the
            // complex that owns this string.
            open.push_back(&name);
            AddBullets(*nested, open, budget);
            open.pop_back();
            continue;
        }
        object->SetPosition(&position_);
        GetLevel()->AddObject(object.release());
    }
}

void BulletComplex::Collide(GameObject* other, const torvane::FixedVector* position) {
    other->Collide(this, position);
}

}  // namespace vendrask

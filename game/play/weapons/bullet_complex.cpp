#include "game/play/weapons/bullet_complex.h"

#include "engine/xml/xml_element.h"
#include "game/play/objects/spawn.h"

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
    for (const torvane::WString& name : names_) SpawnAt(GetLevel(), name, position_);
}

void BulletComplex::Collide(GameObject* other, const torvane::FixedVector* position) {
    other->Collide(this, position);
}

}  // namespace vendrask

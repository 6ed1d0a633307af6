#include "game/play/objects/creature_house.h"

#include "engine/xml/xml_element.h"
#include "framework/loader/xml_file.h"
#include "game/play/objects/game_object.h"

namespace vendrask {

using torvane::WString;
using torvane::XmlElement;

CreatureHouse::CreatureHouse(const WString& fileName) {
    instance_ = this;
    read_ = torvane::ReadXmlFile(fileName, [this](const XmlElement& root) { Load(root); });
}

CreatureHouse::~CreatureHouse() {
    // Prototypes go while the registry is still reachable: a prototype's
    // destructor may hold clones of others.
    prototypes_.Clear();
    if (instance_ == this) instance_ = nullptr;
}

bool CreatureHouse::Load(const XmlElement& root) {
    for (const auto& entry : root.GetChildren()) {
        // Without a kind element there is nothing to read the kind from.
        if (entry->GetChildren().empty()) return false;
        const XmlElement& kind = *entry->GetChildren().front();
        std::unique_ptr<GameObject> prototype = CreateObjectByKind(kind.GetName());
        if (prototype == nullptr || !prototype->Load(&kind)) return false;
        prototypes_.Insert(entry->GetName(), std::move(prototype));
    }
    return true;
}

std::unique_ptr<GameObject> CreatureHouse::Create(const WString& name) const {
    auto it = prototypes_.Find(name);
    if (it.IsEnd()) return nullptr;
    return std::unique_ptr<GameObject>(it.GetValue()->Clone());
}

std::unique_ptr<GameObject> CreateCreature(const WString& name) {
    CreatureHouse* house = CreatureHouse::Instance();
    return house != nullptr ? house->Create(name) : nullptr;
}

}  // namespace vendrask

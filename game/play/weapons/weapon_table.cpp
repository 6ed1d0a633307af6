/*
 * Reads weapon prototypes from an XML file into a map by name and hands out copies, so the
 * prototypes themselves stay unattached.
 */
#include "game/play/weapons/weapon_table.h"

#include "engine/xml/xml_element.h"
#include "framework/loader/xml_file.h"

namespace vendrask {

using torvane::WString;
using torvane::XmlElement;

WeaponTable::WeaponTable(const WString& fileName) {
    read_ = torvane::ReadXmlFile(fileName, [this](const XmlElement& root) { Load(root); });
    instance_ = this;
}

WeaponTable::~WeaponTable() {
    // A table made later may have replaced this one as the instance, and must stay published.
    if (instance_ == this) instance_ = nullptr;
    weapons_.Clear();
}

bool WeaponTable::Load(const XmlElement& root) {
    for (const auto& entry : root.GetChildren()) {
        if (entry->GetChildren().empty()) continue;
        auto weapon = std::make_unique<Weapon>(entry->GetName());
        // One weapon that fails to load ends the reading; those inserted before it remain.
        if (!weapon->Load(*entry->GetChildren().front())) return false;
        weapons_.Insert(entry->GetName(), std::move(weapon));
    }
    return true;
}

std::unique_ptr<Weapon> WeaponTable::Create(const WString& name) const {
    auto it = weapons_.Find(name);
    if (it.IsEnd()) return nullptr;
    return std::make_unique<Weapon>(*it.GetValue());
}

}  // namespace vendrask

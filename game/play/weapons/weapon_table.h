#pragma once

#include <memory>

#include "engine/core/hash_map.h"
#include "engine/core/wstring.h"
#include "game/play/weapons/weapon.h"

namespace torvane {
class XmlElement;
}

namespace vendrask {

// The weapon prototypes. Each child of the file's root is one weapon, named
// by its element name; its first child element holds the weapon's files.
// The table is published even when its file cannot be read, so that a
// missing weapon shows as an unknown name rather than a missing table.
class WeaponTable {
public:
    explicit WeaponTable(const torvane::WString& fileName);
    ~WeaponTable();
    WeaponTable(const WeaponTable&) = delete;
    WeaponTable& operator=(const WeaponTable&) = delete;

    static WeaponTable* Instance() { return instance_; }
    // Whether the file gave bytes that parse.
    bool IsRead() const { return read_; }

    // A weapon element without a child element holds no weapon and is
    // skipped; the first weapon of a name keeps it.
    bool Load(const torvane::XmlElement& root);
    // A new, unattached copy of the named weapon, or null.
    std::unique_ptr<Weapon> Create(const torvane::WString& name) const;

private:
    static inline WeaponTable* instance_ = nullptr;

    bool read_ = false;
    torvane::StringHashMap<std::unique_ptr<Weapon>> weapons_{10};
};

}  // namespace vendrask

#pragma once

#include <memory>

#include "engine/core/hash_map.h"
#include "engine/core/wstring.h"

namespace torvane {
class XmlElement;
}

namespace vendrask {

class GameObject;

// A new, empty object of the class that the kind word names (compared
// exactly), or null for a word that names none. Defined in game/play/registry,
// where every kind is known.
std::unique_ptr<GameObject> CreateObjectByKind(const torvane::WString& kind);

// The named prototypes of everything a level creates. Each child of the
// file's root is one prototype: its element name is the prototype's name and
// its first child element, named by the kind word, is what the kind loads.
// Published before the file is read, so prototypes may clone others that
// stand earlier in the file.
class CreatureHouse {
public:
    explicit CreatureHouse(const torvane::WString& fileName);
    ~CreatureHouse();
    CreatureHouse(const CreatureHouse&) = delete;
    CreatureHouse& operator=(const CreatureHouse&) = delete;

    static CreatureHouse* Instance() { return instance_; }
    // Whether its file yielded bytes that parse; without them a level has no
    // creature to make.
    bool IsRead() const { return read_; }

    // Stops at the first prototype without a kind element, with a kind word
    // that names no class, or whose load fails; the prototypes before it stay.
    // The first prototype of a name keeps it.
    bool Load(const torvane::XmlElement& root);

    // A new clone of the named prototype, not yet in a level; null when no
    // prototype has that name.
    std::unique_ptr<GameObject> Create(const torvane::WString& name) const;

private:
    static inline CreatureHouse* instance_ = nullptr;

    bool read_ = false;
    torvane::StringHashMap<std::unique_ptr<GameObject>> prototypes_{100};
};

// A clone of the named prototype from the process-wide registry; null without
// a registry or such a prototype.
std::unique_ptr<GameObject> CreateCreature(const torvane::WString& name);

}  // namespace vendrask

#pragma once

#include <memory>
#include <vector>

#include "engine/core/hash_map.h"
#include "engine/core/wstring.h"
#include "engine/xml/xml_element.h"

namespace torvane {

// The named prototypes of the speed and path libraries. In a library file the
// root's children are the entries: the element name is the entry's name and
// its first child element, named by the kind, carries the prototype's data.
template <class Prototype>
class PrototypeLibrary {
public:
    PrototypeLibrary() : entries_(100) {}
    PrototypeLibrary(const PrototypeLibrary&) = delete;
    PrototypeLibrary& operator=(const PrototypeLibrary&) = delete;

    // Reads the entries in order; stops at the first one whose kind `create`
    // does not make, whose load fails, or that has no kind element at all. The
    // first entry of a name keeps it.
    template <class Create>
    void Read(const XmlElement& root, Create create) {
        for (const auto& entry : root.GetChildren()) {
            if (entry->GetChildren().empty()) return;
            const XmlElement& kind = *entry->GetChildren().front();
            std::unique_ptr<Prototype> prototype = create(kind.GetName());
            if (prototype == nullptr || !prototype->Load(kind)) return;
            if (entries_.Insert(entry->GetName(), std::move(prototype))) names_.push_back(entry->GetName());
        }
    }

    // A clone of the named prototype, owned by the caller, or null.
    std::unique_ptr<Prototype> Find(const WString& name) const {
        auto it = entries_.Find(name);
        return it.IsEnd() ? nullptr : it.GetValue()->Clone();
    }

    const std::vector<WString>& GetNames() const { return names_; }

private:
    StringHashMap<std::unique_ptr<Prototype>> entries_;
    std::vector<WString> names_;
};

}  // namespace torvane

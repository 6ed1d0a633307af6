#pragma once

#include <vector>

#include "engine/core/wstring.h"
#include "engine/xml/xml_element.h"
#include "framework/scene/property_object.h"

namespace torvane {

// Builds and loads an item per child element of that name, keeping those that
// load; false when any failed (the other children are still read).
template <class Item>
bool LoadEach(const XmlElement& element, const WString& name, std::vector<Item>& items) {
    bool all = true;
    for (const auto& child : element.GetChildren()) {
        if (child->GetName() != name) continue;
        Item item;
        if (item.Load(*child)) {
            items.push_back(std::move(item));
        } else {
            all = false;
        }
    }
    return all;
}

// Binds every item; true only when all found their node.
template <class Item>
bool BindEach(std::vector<Item>& items, PropertyObject* node, bool recursive) {
    bool all = true;
    for (Item& item : items) all = item.Bind(node, recursive) && all;
    return all;
}

}  // namespace torvane

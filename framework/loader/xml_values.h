#pragma once

#include "engine/core/fixed.h"
#include "engine/core/wstring.h"
#include "engine/xml/xml_element.h"

namespace torvane {

// The attribute reads every animation, speed, path and sound loader repeats:
// a present attribute replaces the field, an absent one leaves it; both say
// whether it was present.
inline bool ReadFixedAttribute(const XmlElement& element, const WString& name, Fixed& field) {
    WString text;
    if (!element.GetAttribute(name, text)) return false;
    ParseFixed(text, field);
    return true;
}

inline bool ReadBoolAttribute(const XmlElement& element, const WString& name, bool& field) {
    WString text;
    if (!element.GetAttribute(name, text)) return false;
    ParseBool(text, field);
    return true;
}

// The first child element of that name (compared exactly), or null.
inline const XmlElement* FindChildElement(const XmlElement& element, const WString& name) {
    for (const auto& child : element.GetChildren()) {
        if (child->GetName() == name) return child;
    }
    return nullptr;
}

// The first child element, or null.
inline const XmlElement* FirstChildElement(const XmlElement& element) {
    return element.GetChildren().empty() ? nullptr : element.GetChildren().front();
}

}  // namespace torvane

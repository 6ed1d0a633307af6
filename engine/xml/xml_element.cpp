#include "engine/xml/xml_element.h"

#include "engine/xml/hash_name.h"

namespace torvane {

const WString* XmlElement::FindAttribute(uint32_t name_hash) const {
    for (const XmlAttribute& attribute : attributes_) {
        if (attribute.name_hash == name_hash) return &attribute.value;
    }
    return nullptr;
}

bool XmlElement::GetAttribute(const WString& name, WString& value) const {
    const WString* found = FindAttribute(HashName(name, 0));
    if (found == nullptr) return false;
    value = *found;
    return true;
}

WString XmlElement::GetAttributeValue(const WString& name) const {
    const WString* found = FindAttribute(HashName(name, 0));
    return found == nullptr ? WString() : *found;
}

void XmlElement::AddAttribute(const WString& name, const WString& value) {
    attributes_.push_back({HashName(name, 0), value});
}

}  // namespace torvane

/*
 * Finds attributes by a linear scan over name hashes; the hash takes the same 0 the parser starts
 * its hasher with, and the two must stay equal for lookups to match.
 */
#include "engine/xml/xml_element.h"

#include "engine/xml/hash_name.h"

namespace torvane {

const WStringView* XmlElement::FindAttribute(uint32_t name_hash) const {
    for (const XmlAttribute& attribute : GetAttributes()) {
        if (attribute.name_hash == name_hash) return &attribute.value;
    }
    return nullptr;
}

bool XmlElement::GetAttribute(const WString& name, WString& value) const {
    const WStringView* found = FindAttribute(HashName(name, 0));
    if (found == nullptr) return false;
    value.Assign(found->data(), found->size());
    return true;
}

// An attribute with an empty value looks the same as a missing one here.
WString XmlElement::GetAttributeValue(const WString& name) const {
    const WStringView* found = FindAttribute(HashName(name, 0));
    return found == nullptr ? WString() : WString(*found);
}

}  // namespace torvane

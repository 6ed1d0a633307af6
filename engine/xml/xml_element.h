#pragma once

#include <cstdint>
#include <span>

#include "engine/core/wstring.h"

namespace torvane {

// An attribute is kept under the name hash of its name; the name itself is
// not stored.
struct XmlAttribute {
    uint32_t name_hash;
    WStringView value;
};

// One element of a parsed document: attributes and children in document
// order, the name and the text. Everything an element refers to lives in the
// blocks of the XmlDocument that parsed it, and only as long as that
// document's tree: a caller that keeps a name, text or value copies it into a
// WString.
class XmlElement {
public:
    XmlElement(const XmlElement&) = delete;
    XmlElement& operator=(const XmlElement&) = delete;

    // Copies the value of the first attribute whose name hashes like `name`;
    // false, with `value` untouched, when there is none.
    bool GetAttribute(const WString& name, WString& value) const;
    // The same lookup's value, or an empty string.
    WString GetAttributeValue(const WString& name) const;
    // The first attribute stored under `name_hash`, or null.
    const WStringView* FindAttribute(uint32_t name_hash) const;

    WStringView GetName() const { return name_; }
    WStringView GetText() const { return text_; }
    std::span<const XmlAttribute> GetAttributes() const { return {attributes_, attribute_count_}; }
    std::span<const XmlElement* const> GetChildren() const { return {children_, child_count_}; }

private:
    // Only the parser builds elements, in a document's blocks.
    friend class XmlTreeBuilder;
    XmlElement() = default;

    const XmlAttribute* attributes_ = nullptr;
    const XmlElement* const* children_ = nullptr;
    WStringView name_;
    WStringView text_;
    uint32_t attribute_count_ = 0;
    uint32_t child_count_ = 0;
};

}  // namespace torvane

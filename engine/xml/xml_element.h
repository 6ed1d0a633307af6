#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/wstring.h"

namespace torvane {

// An attribute is kept under the name hash of its name; the name itself is
// not stored.
struct XmlAttribute {
    uint32_t name_hash;
    WString value;
};

// One element of a parsed document: attributes and children in document
// order, the name and the text. An element owns its subtree.
class XmlElement {
public:
    XmlElement() noexcept {}  // user-provided: make_unique need not zero the object first
    explicit XmlElement(WString name) : name_(std::move(name)) {}
    XmlElement(const XmlElement&) = delete;
    XmlElement& operator=(const XmlElement&) = delete;

    // Deletes an element and its subtree; null is ignored.
    static void DeleteTree(XmlElement* element) { std::unique_ptr<XmlElement> owned(element); }

    // Copies the value of the first attribute whose name hashes like `name`;
    // false, with `value` untouched, when there is none.
    bool GetAttribute(const WString& name, WString& value) const;
    // The same lookup's value, or an empty string.
    WString GetAttributeValue(const WString& name) const;
    // The first attribute stored under `name_hash`, or null.
    const WString* FindAttribute(uint32_t name_hash) const;
    // Appends; duplicates stay, so the first one wins in lookups.
    void AddAttribute(const WString& name, const WString& value);
    void AddAttribute(uint32_t name_hash, WString value) {
        attributes_.push_back({name_hash, std::move(value)});
    }
    XmlElement& AppendChild(std::unique_ptr<XmlElement> child) {
        children_.push_back(std::move(child));
        return *children_.back();
    }

    const WString& GetName() const { return name_; }
    WString& GetName() { return name_; }
    const WString& GetText() const { return text_; }
    WString& GetText() { return text_; }
    const std::vector<XmlAttribute>& GetAttributes() const { return attributes_; }
    std::vector<XmlAttribute>& GetAttributes() { return attributes_; }
    const std::vector<std::unique_ptr<XmlElement>>& GetChildren() const { return children_; }
    std::vector<std::unique_ptr<XmlElement>>& GetChildren() { return children_; }

private:
    std::vector<XmlAttribute> attributes_;
    std::vector<std::unique_ptr<XmlElement>> children_;
    WString name_;
    WString text_;
};

}  // namespace torvane

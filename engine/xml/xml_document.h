#pragma once

#include <cstdint>

#include "engine/xml/utf8_reader.h"
#include "engine/xml/xml_blocks.h"
#include "engine/xml/xml_element.h"

namespace torvane {

// A parsed XML tree. Parse is the lenient parse every loader uses: it takes
// the markup's delimiters on trust. ParseChecked is the strict one: the same
// rules with every delimiter, quote, entity and end-tag name tested.
//
// The document owns all of its tree's memory (elements, their attribute and
// child arrays, every name, text and value) in its blocks; clearing or
// deleting the document gives them back at once.
class XmlDocument {
public:
    // Elements nested deeper than this fail either parse, so that no input
    // can make the reader recurse without bound. Real data nests a few levels.
    static constexpr uint32_t MaxDepth = 256;

    XmlDocument() = default;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Both delete the old tree first; true when a root element was parsed,
    // otherwise the document is left empty.
    bool Parse(Utf8Reader& reader);
    bool ParseChecked(Utf8Reader& reader);
    void Clear() {
        root_ = nullptr;
        blocks_.Release();
    }

    const XmlElement* GetRoot() const { return root_; }

private:
    XmlBlocks blocks_;
    const XmlElement* root_ = nullptr;
};

// The blank and name-character tests shared by both parses.
constexpr bool XmlIsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}
constexpr bool XmlIsNameChar(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= 0xD7A3) || (c >= u'0' && c <= u'9') || c == u'.' ||
           c == u'-' || c == u'_' || c == u':';
}

}  // namespace torvane

#pragma once

#include <cstdint>
#include <memory>

#include "engine/xml/utf8_reader.h"
#include "engine/xml/xml_element.h"

namespace torvane {

// A parsed XML tree. Parse is the lenient parse every loader uses: it takes
// the markup's delimiters on trust. ParseChecked is the strict one: the same
// rules with every delimiter, quote, entity and end-tag name tested.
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
    void Clear() { root_.reset(); }

    XmlElement* GetRoot() const { return root_.get(); }

private:
    std::unique_ptr<XmlElement> root_;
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

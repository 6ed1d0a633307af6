// Both XML parses and the attribute lookups over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/wstring.h"
#include "engine/xml/hash_name.h"
#include "engine/xml/memory_stream.h"
#include "engine/xml/utf8_reader.h"
#include "engine/xml/xml_document.h"

using namespace torvane;

namespace {

// Looks up fixed names, the element's own name and text (which may hold any
// unit) and every stored hash.
void Walk(const XmlElement* root) {
    static const WString fixed[] = {WString(u"Name"), WString(u"xpos"), WString(u"")};
    // An explicit stack replaces recursion, so deeply nested input grows this vector and not the
    // call stack.
    std::vector<const XmlElement*> pending{root};
    while (!pending.empty()) {
        const XmlElement* element = pending.back();
        pending.pop_back();
        WString value;
        for (const WString& name : fixed) element->GetAttribute(name, value);
        // The name and text come from the input, so these lookups will mostly miss; no result is
        // checked, they only have to return.
        element->GetAttribute(element->GetName(), value);
        value = element->GetAttributeValue(element->GetText());
        for (const XmlAttribute& attribute : element->GetAttributes()) {
            // A hash taken from the element's own list must be found again. Only presence is
            // tested, so two attributes with equal hashes may both lead to the same entry.
            if (element->FindAttribute(attribute.name_hash) == nullptr) __builtin_trap();
        }
        HashName(element->GetName(), 0);
        for (const auto& child : element->GetChildren()) {
            if (child == nullptr) __builtin_trap();
            pending.push_back(child);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0xFFFFFFFFu) return 0;
    // Each mode gets its own stream, reader and document, so the second parse starts at the first
    // byte with no state from the first.
    for (bool strict : {false, true}) {
        MemoryStream stream(data, static_cast<uint32_t>(size));
        Utf8Reader reader(stream);
        XmlDocument doc;
        bool ok = strict ? doc.ParseChecked(reader) : doc.Parse(reader);
        // Success and a root must go together, both ways: a failed parse may not leave a root
        // behind.
        if (ok != (doc.GetRoot() != nullptr)) __builtin_trap();
        if (ok) Walk(doc.GetRoot());
    }
    return 0;
}

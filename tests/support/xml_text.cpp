/*
 * Parses text held in memory into a new XML document, by way of a memory stream and a UTF-8
 * reader.
 */
#include "tests/support/xml_text.h"

#include "engine/xml/memory_stream.h"

namespace test_support {

std::unique_ptr<torvane::XmlDocument> ParseXml(const std::string& text) {
    auto document = std::make_unique<torvane::XmlDocument>();
    torvane::MemoryStream stream(reinterpret_cast<const uint8_t*>(text.data()),
                                 static_cast<uint32_t>(text.size()));
    torvane::Utf8Reader reader(stream);
    // The caller receives the document whatever the parse result.
    document->Parse(reader);
    return document;
}

}  // namespace test_support

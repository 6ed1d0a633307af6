#pragma once

#include <memory>
#include <string>

#include "engine/xml/xml_document.h"

namespace test_support {

// The lenient parse of UTF-8 text; an empty document when it does not parse.
std::unique_ptr<torvane::XmlDocument> ParseXml(const std::string& text);

}  // namespace test_support

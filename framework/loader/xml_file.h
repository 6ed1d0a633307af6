#pragma once

#include <functional>

#include "engine/core/shared_buffer.h"
#include "engine/core/wstring.h"
#include "engine/xml/xml_document.h"
#include "engine/xml/xml_element.h"

namespace torvane {

// Parses a file's bytes as every data file is read; false, with the document
// empty, when there are no bytes or they do not parse.
bool ParseXmlBytes(const SharedBuffer& bytes, XmlDocument& document);

// Reads a data file through the loader and hands its root element to `read`;
// false, without calling it, when the file yields no bytes or does not parse.
bool ReadXmlFile(const WString& name, const std::function<void(const XmlElement& root)>& read);

}  // namespace torvane

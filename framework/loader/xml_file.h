#pragma once

#include <functional>

#include "engine/core/wstring.h"
#include "engine/xml/xml_element.h"

namespace torvane {

// Reads a data file through the loader and hands its root element to `read`;
// false, without calling it, when the file yields no bytes or does not parse.
bool ReadXmlFile(const WString& name, const std::function<void(const XmlElement& root)>& read);

}  // namespace torvane

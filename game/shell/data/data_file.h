#pragma once

#include "engine/core/wstring.h"
#include "engine/xml/xml_document.h"

namespace vendrask {

// Reads a data file through the loader (the archives first, then the data
// folder) and parses it. False when there is no loader, the file is missing
// or empty, or it is not XML the reader can parse; the document is then empty.
bool ReadDataFile(const torvane::WString& name, torvane::XmlDocument& document);

}  // namespace vendrask

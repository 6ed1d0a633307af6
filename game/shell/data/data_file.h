#pragma once

#include "engine/core/wstring.h"
#include "engine/xml/xml_document.h"

namespace vendrask {

// Reads a data file through the loader (the archives first, then the data
// folder) and parses it. False when there is no loader, the file is missing
// or empty, or it is not XML the reader can parse; the document is then empty.
bool ReadDataFile(const torvane::WString& name, torvane::XmlDocument& document);

// Mounts the archive of that name in the loader's root folder. False only
// when something of that name is there (a folder too) and does not load as an
// archive: a missing one is no fault, since the data may be loose files, and
// one mounted already stays mounted.
bool MountDataArchive(const torvane::WString& name);

// Tells the player that the game cannot run, since it could not read the
// named file: "Can not read <name>."
void ReportUnreadable(const torvane::WString& name);

}  // namespace vendrask

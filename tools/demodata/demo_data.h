#pragma once

#include <string>

#include "tools/demodata/data_set.h"

namespace vendrask::demodata {

// The font the data copies in; Debian's fonts-dejavu-core puts it here.
inline const char* const kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Gathers every file of the demo data. False, with a reason, when the font cannot be read
// or an image does not encode.
bool BuildDemoData(const std::string& fontPath, DataSet& data, std::string* error);

// Builds the data and writes the three archives into `folder` (created when missing).
bool WriteDemoData(const std::string& folder, const std::string& fontPath, std::string* error);

}  // namespace vendrask::demodata

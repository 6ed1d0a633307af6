#pragma once

#include <string>

#include "tools/demodata/data_set.h"

namespace vendrask::demodata {

// The font the data copies in; Debian's fonts-dejavu-core puts it here.
inline const char* const kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Gathers every file of the demo data. False, with a reason, when the font cannot be read
// or an image does not encode.
bool BuildDemoData(const std::string& fontPath, DataSet& data, std::string* error);

// The player's settings file: the game reads it from the folder and writes it back.
inline const char* const kSettingsFile = "settings.xml";

// The settings a fresh install starts with.
std::string SeedSettings();

// Builds the data and writes it into `folder`.
bool WriteDemoData(const std::string& folder, const std::string& fontPath, std::string* error);
// Writes the three archives into `folder` (created when missing), and the seed
// settings when the folder holds no settings file yet.
bool WriteDataFolder(const DataSet& data, const std::string& folder, std::string* error);
// Writes the seed settings into `folder`, which must exist, unless it holds a
// settings file already.
bool WriteSeedSettings(const std::string& folder, std::string* error);

}  // namespace vendrask::demodata

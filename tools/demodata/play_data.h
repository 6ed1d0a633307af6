#pragma once

#include <string>

#include "tools/demodata/data_set.h"

namespace vendrask::demodata {

// The gameplay's files: speeds and paths, weapons, creatures, heroes, the in-game display,
// the levels with their environments, and the level and creature sounds.
bool AddPlayData(DataSet& data, std::string* error);

}  // namespace vendrask::demodata

#pragma once

#include <string>

#include "tools/demodata/data_set.h"

namespace vendrask::demodata {

// One environment per location (scenery, day and night, clouds and weather) and the
// level files of the level sequence.
bool AddLevels(DataSet& data, std::string* error);

}  // namespace vendrask::demodata

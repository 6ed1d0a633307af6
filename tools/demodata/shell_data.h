#pragma once

#include <string>

#include "tools/demodata/data_set.h"

namespace vendrask::demodata {

constexpr int kLocationCount = 3;
constexpr int kLevelsPerLocation = 3;
std::string LevelFileName(int location, int level);

// Data files read at start, the loading screen, the menu scene with every screen's
// nodes, the map, the tutorial and the splashes, music and the menu sounds.
bool AddShellData(DataSet& data, std::string* error);

}  // namespace vendrask::demodata

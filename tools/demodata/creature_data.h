#pragma once

#include <string>

#include "tools/demodata/data_set.h"

namespace vendrask::demodata {

// The creature registry "house_creature.xml" with every prototype's scene,
// animations, pictures and particles: bullets, explosions, floating scores, the
// super bomb, monsters, bonuses, formations, bubbles, machines and bosses.
bool AddCreatures(DataSet& data, std::string* error);

}  // namespace vendrask::demodata

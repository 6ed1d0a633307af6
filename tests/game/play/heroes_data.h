#pragma once

#include <string>

#include "tests/game/play/play_data_folder.h"

namespace vendrask::testing {

// Root attributes and children of a complete "heroes.xml"; the file itself
// is the two joined by HeroesFile.
extern const char HeroesAttributes[];
extern const char HeroesChildren[];
std::string HeroesFile(const std::string& attributes = HeroesAttributes,
                       const std::string& children = HeroesChildren);

// Everything the heroes read: "heroes.xml" with its scene and animations
// (each driving a marker node of its own: intro, life, fall and column 1 s,
// hit 0.5 s, win 2 s, platform and tradleman 1000 s), and "house_weapon.xml"
// with "Weapon_Singly" and "Weapon_Automatic", whose shots last 0.25 s.
void WriteHeroesData(const PlayDataFolder& data);

}  // namespace vendrask::testing

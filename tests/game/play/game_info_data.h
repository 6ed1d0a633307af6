#pragma once

#include "tests/game/play/play_data_folder.h"

namespace vendrask::testing {

// A complete "game_info.xml" (ScoreSpeed 1000, ScoreLength 6). Each bar, pulse
// and timer drives a node's Xpos (and a timer's time its Ypos) over one
// second, so the node shows the animation's progress: "counter", "life",
// "pulse", "slow", and "icon" under "Weapon_Automatic" and under
// "Bullet_Rocket"; the scene also holds "super_bomb_slot" and the text
// "time_super_bomb_text".
extern const char GameInfoFile[];

// The file with its scene, its animations and the font of its text.
void WriteGameInfoData(const PlayDataFolder& data);

}  // namespace vendrask::testing

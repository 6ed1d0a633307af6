/*
 * Writes a matching set of display files into a test's data folder: the main XML, the scene it
 * names, the animations that drive the scene's nodes and a font for its text. The paths in the
 * XML, the paths written and the node names in the scene must agree, so a rename has to be made in
 * all of them.
 */
#include "tests/game/play/game_info_data.h"

#include <string>

namespace vendrask::testing {

namespace {

const char kScene[] = R"(<Scene>
  <Camera Name="camera"/>
  <Node Name="counter"/><Node Name="life"/><Node Name="pulse"/><Node Name="slow"/>
  <Node Name="super_bomb_slot"/>
  <Text Name="time_super_bomb_text" String="none"><Font>hud/font.ttf</Font></Text>
  <Node Name="Weapon_Automatic"><Node Name="icon"/></Node>
  <Node Name="Bullet_Rocket"><Node Name="icon"/></Node>
</Scene>)";

}  // namespace

const char GameInfoFile[] = R"(<GameInfo ScoreSpeed="1000" ScoreLength="-6">
  <Scene>hud/hud.scene</Scene>
  <MonstersCounter>hud/counter.anim</MonstersCounter>
  <HeroesLife>hud/life.anim</HeroesLife>
  <LifeActive>hud/pulse.anim</LifeActive>
  <WeaponTime>hud/time.anim</WeaponTime>
  <BulletTime>hud/time.anim</BulletTime>
  <SlowTime>hud/slow_time.anim</SlowTime>
  <WeaponAnimation>hud/icon.anim</WeaponAnimation>
  <BulletAnimation>hud/icon.anim</BulletAnimation>
  <SlowAnimation>hud/slow_icon.anim</SlowAnimation>
  <Unknown>ignored</Unknown>
</GameInfo>)";

void WriteGameInfoData(const PlayDataFolder& data) {
    data.CopyTestFont("hud/font.ttf");
    data.Write("hud/hud.scene", kScene);
    data.Write("hud/counter.anim", LinearAnimation("counter", "Xpos", "1"));
    data.Write("hud/life.anim", LinearAnimation("life", "Xpos", "1"));
    data.Write("hud/pulse.anim", LinearAnimation("pulse", "Xpos", "1"));
    // One file serves both the weapon and the bullet timer, because the node is called "icon"
    // under either parent. It moves Ypos while hud/icon.anim moves Xpos, so the two can run on one
    // node without overwriting each other.
    data.Write("hud/time.anim", LinearAnimation("icon", "Ypos", "1"));
    data.Write("hud/icon.anim", LinearAnimation("icon", "Xpos", "1"));
    data.Write("hud/slow_time.anim", LinearAnimation("slow", "Ypos", "1"));
    data.Write("hud/slow_icon.anim", LinearAnimation("slow", "Xpos", "1"));
    data.Write("game_info.xml", GameInfoFile);
}

}  // namespace vendrask::testing

/*
 * Supplies the data files that tests of the heroes load, as literal XML and generated animations
 * written into a PlayDataFolder. WriteHeroesData lays out the whole set, while HeroesFile joins
 * attributes and children so that a test can swap one part and keep the default for the other. The
 * pieces are tied together by name: paths in the children match the files written, and animation
 * targets match nodes in the scenes, so a rename has to be made on both sides.
 */
#include "tests/game/play/heroes_data.h"

namespace vendrask::testing {

namespace {

const char kScene[] = R"(<Scene>
  <Node Name="heroes">
    <Node Name="heroes_grief"/>
    <Node Name="mark_intro"/><Node Name="mark_life"/><Node Name="mark_hit"/><Node Name="mark_win"/>
    <Node Name="mark_column"/><Node Name="mark_fall"/>
    <Node Name="platform" Ypos="-100"><Node Name="mark_platform"/>
      <Node Name="tradleman"><Node Name="mark_tradleman"/></Node></Node>
  </Node>
  <Node Name="cursor"/>
  <Node Name="menu_button_anchor"><Node Name="menu_button"/></Node>
</Scene>)";

// Every entry points at the same scene and animation, so one copy of each on disk serves both
// weapons. The name forms the opening and closing tags and so has to be a valid XML element name.
std::string WeaponEntry(const char* name) {
    return std::string("<") + name +
           "><Data><Scene>weapon/weapon.scene</Scene><Shot>weapon/shot.anim</Shot>" +
           "<Hit>weapon/shot.anim</Hit><Win>weapon/shot.anim</Win></Data></" + name + ">";
}

}  // namespace

const char HeroesAttributes[] =
    R"(Life="10" CollisionPosX="0" CollisionPosY="5" CollisionSizeX="40" CollisionSizeY="30" )"
    R"(ColumnPosX="-300" ColumnPosY="0" ColumnWidth="50" ColumnHeight="600" MinRange="-200" )"
    R"(MaxRange="200" Default="20" PlatformAnimKoef="100" TradlemanAnimKoef="50")";

const char HeroesChildren[] = R"(
  <DefaultWeapon>Weapon_Singly</DefaultWeapon><DefaultBullet>Bullet_Ball</DefaultBullet>
  <SuperBullet>SuperBomb</SuperBullet><ExplosionOnDamage>Boom</ExplosionOnDamage>
  <ExplosionOnFly>ColumnBoom</ExplosionOnFly>
  <Scene>heroes/heroes.scene</Scene>
  <Intro>heroes/intro.anim</Intro><Life>heroes/life.anim</Life><Hit>heroes/hit.anim</Hit>
  <Win>heroes/win.anim</Win><DieColumn>heroes/column.anim</DieColumn><DiePlatform>heroes/fall.anim</DiePlatform>
  <Platform>heroes/platform.anim</Platform><Tradleman>heroes/tradleman.anim</Tradleman>)";

std::string HeroesFile(const std::string& attributes, const std::string& children) {
    return "<Heroes " + attributes + ">" + children + "</Heroes>";
}

void WriteHeroesData(const PlayDataFolder& data) {
    data.Write("heroes/heroes.scene", kScene);
    const struct {
        const char* file;
        const char* target;
        const char* length;
    } animations[] = {
        {"intro", "mark_intro", "1"},
        {"life", "mark_life", "1"},
        {"hit", "mark_hit", "0.5"},
        {"win", "mark_win", "2"},
        {"column", "mark_column", "1"},
        {"fall", "mark_fall", "1"},
        {"platform", "mark_platform", "1000"},
        {"tradleman", "mark_tradleman", "1000"},
    };
    // The row for "hit" becomes heroes/hit.anim, the path that the Hit element names, and moves
    // mark_hit along X for half a second.
    for (const auto& a : animations)
        data.Write(std::string("heroes/") + a.file + ".anim", LinearAnimation(a.target, "Xpos", a.length));
    // Without arguments both defaults apply, which gives the complete file.
    data.Write("heroes.xml", HeroesFile());
    data.Write("weapon/weapon.scene",
               R"(<Scene><Node Name="weapon"><Node Name="bullet_start_point"/></Node></Scene>)");
    data.Write("weapon/shot.anim", LinearAnimation("bullet_start_point", "Xpos", "0.25"));
    data.Write("house_weapon.xml",
               "<Weapons>" + WeaponEntry("Weapon_Singly") + WeaponEntry("Weapon_Automatic") + "</Weapons>");
}

}  // namespace vendrask::testing

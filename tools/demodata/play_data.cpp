/*
 * Builds what a level is played with: speeds and paths, weapons, the heroes and their column, the
 * level's panels, the display with its pause menu, and their sounds and pictures. AddPlayData runs
 * the steps that only build XML and sounds first, then the ones that can fail, and hands on their
 * error. Most functions write a scene and then the animations for it, which find their nodes by
 * name, so a renamed node has to be renamed in both. kWeapons and kBullets give the names and the
 * order that the weapon files, the display icons and the numbered pictures share.
 */
#include "tools/demodata/play_data.h"

#include <cmath>

#include "tools/demodata/creature_data.h"
#include "tools/demodata/level_data.h"
#include "tools/demodata/scene_parts.h"
#include "tools/demodata/shell_data.h"

namespace vendrask::demodata {

namespace {

// The column stands at the right; monsters come from the left, and one that gets
// past the column on the right hurts the heroes.
constexpr double kColumnX = 340;

// The order counts: the index picks the rate in AddWeapons and, plus one, the number in the
// picture names. The first entry is the default weapon of AddHeroes and gets no timer bar.
const char* const kWeapons[] = {"Weapon_Singly", "Weapon_Semi_Automatic", "Weapon_Automatic"};
// AddPlayImages draws the icons by position, not by name: odd indexes are rockets and the last two
// show a pair. A new kind in the middle would shift the pictures.
const char* const kBullets[] = {"Bullet_Ball", "Bullet_Rocket", "Bullet_Ball_Twice", "Bullet_Rocket_Twice"};

// Adds a named speed that starts at the given value and changes by the acceleration. Paths refer
// to it by this name.
XmlElement& Speed(XmlElement& speeds, const std::string& name, double speed, double acceleration) {
    return speeds.Add(name).Add("SpeedAcceleration").Attr("Speed", speed).Attr("Acceleration", acceleration);
}

// Adds a straight path. Y grows upwards, and the direction need not have length 1, as with -1,
// 0.08. The speed's name goes in as an empty element inside Speed and has to be one from the
// Speeds table.
void Line(XmlElement& paths, const std::string& name, double dx, double dy, const std::string& speed) {
    paths.Add(name).Add("PathLine").Attr("DirectionX", dx).Attr("DirectionY", dy).Add("Speed").Add(speed);
}

void AddMotion(DataSet& data) {
    XmlElement speeds("Speeds");
    Speed(speeds, "speed_slow", 55, 0);
    Speed(speeds, "speed_normal", 75, 0);
    Speed(speeds, "speed_quick", 100, 0);
    Speed(speeds, "speed_shot", 500, 200);
    Speed(speeds, "speed_enemy", 240, 0);
    // Slows down as it rises: 60 less 30 per second reaches 0 after 2 seconds, 60 pixels up.
    Speed(speeds, "speed_float", 60, -30);
    Speed(speeds, "speed_bubble", 65, 0);
    XmlElement& pulse = speeds.Add("speed_pulse").Add("SpeedSegment");
    // Falls from 95 to 55 within the first second, then goes on at 50. Both segments together take
    // 1.6 seconds, as long as one leg of the zigzag that uses this speed.
    pulse.Add("Segment").Attr("TimeDuration", 1.0).Attr("Speed", 95).Attr("Acceleration", -40);
    pulse.Add("Segment").Attr("TimeDuration", 0.6).Attr("Speed", 50).Attr("Acceleration", 0);
    data.Add(kConfigPack, "house_speed.xml", speeds.Document());

    XmlElement paths("Paths");
    // The heroes fire to the left, the enemies to the right.
    Line(paths, "line_left", -1, 0, "speed_shot");
    // Leans very little: over 400 pixels to the left the shot climbs 32.
    Line(paths, "line_left_up", -1, 0.08, "speed_shot");
    Line(paths, "line_left_down", -1, -0.08, "speed_shot");
    Line(paths, "line_right_enemy", 1, 0, "speed_enemy");
    Line(paths, "line_right_enemy_up", 1, 0.15, "speed_enemy");
    Line(paths, "line_right_enemy_down", 1, -0.15, "speed_enemy");
    Line(paths, "line_right_slow", 1, 0, "speed_slow");
    Line(paths, "line_right", 1, 0, "speed_normal");
    Line(paths, "line_right_fast", 1, 0, "speed_quick");
    Line(paths, "line_up", 0, 1, "speed_float");
    XmlElement& wave = paths.Add("wave_right").Add("PathWave");
    // At the normal speed of 75 a period of 2 seconds makes one wave about 150 pixels long,
    // swinging 60 up and 60 down.
    wave.Attr("Amplitude", 60).Attr("Period", 2).Attr("Phase", 0).Attr("ToLeft", "false");
    wave.Add("Speed").Add("speed_normal");
    // Bonuses drift across in a zigzag, then straight on.
    XmlElement& zigzag = paths.Add("zigzag_right").Add("PathLineSegment");
    // Even legs climb and odd ones sink by the same slope. Ten legs of equal length are five
    // pairs, so after 16 seconds the bonus is back at its starting height.
    for (int i = 0; i < 10; ++i)
        zigzag.Add("Segment").Attr("Time", 1.6).Attr("DirectionX", 1).Attr("DirectionY", i % 2 ? -0.45 : 0.45);
    // Far longer than a crossing takes: even at 50 pixels per second it covers 5000 pixels, so the
    // bonus leaves the screen on this leg.
    zigzag.Add("Segment").Attr("Time", 100).Attr("DirectionX", 1).Attr("DirectionY", 0);
    zigzag.Add("Speed").Add("speed_pulse");
    paths.Add("bubble_rise")
        .Add("PathBubble")
        .Attr("DirectionX", 1)
        .Attr("DirectionY", 0)
        .Attr("DirectionSpeed", 0.35)
        .Add("Speed")
        .Add("speed_bubble");
    data.Add(kConfigPack, "house_path.xml", paths.Document());
}

// Writes for each weapon a scene and three animations, and one table that points to them. The
// paths in the table and those given to data.Add are built from the same base and must stay equal.
void AddWeapons(DataSet& data) {
    XmlElement table("Weapons");
    // One rate for each entry of kWeapons, in the same order. It is used as the time of the last
    // key of the shot animation and so sets how long that animation lasts.
    const double rates[] = {0.45, 0.25, 0.1};
    for (size_t i = 0; i < std::size(kWeapons); ++i) {
        const std::string name = kWeapons[i];
        const std::string base = "heroes/weapons/" + name;
        XmlElement& files = table.Add(name).Add("Files");
        files.Child("Scene", base + ".scene").Child("Shot", base + "_shot.anim");
        files.Child("Hit", base + "_hit.anim").Child("Win", base + "_win.anim");
        XmlElement root = SceneRoot();
        // The gun's picture is 60 wide and reaches 30 to the left of the group's middle. The
        // bullet start point at -34 therefore lies 4 pixels in front of the barrels.
        XmlElement& weapon = root.Add(Group("weapon", -36, 8));
        weapon.Add(Picture("weapon_picture", "heroes/weapon_" + std::to_string(i + 1) + ".png"));
        weapon.Add(Group("bullet_start_point", -34, 0));
        weapon.Add(SoundNode("shot", "sounds/shot.wav", 0.35));
        data.Add(kResourcesPack, base + ".scene", root.Document());
        // The gun points left, so the recoil throws it 6 pixels to the right and brings it back at
        // 60 per second, in 0.1 seconds. For the automatic weapon the last two keys fall together
        // at 0.1; they hold the same value, so nothing jumps.
        data.Add(kResourcesPack, base + "_shot.anim",
                 AnimationFile()
                     .Fixed("weapon_picture", "Xpos", {{0, 6, -60}, {0.1, 0, 0}, {rates[i], 0, 0}})
                     .Command("shot", "Play", 0)
                     .Document());
        // Tips the gun by 0.4 radians at once and turns it back at 4 per second; after 0.1 seconds
        // it only waits for the end.
        data.Add(kResourcesPack, base + "_hit.anim",
                 AnimationFile()
                     .Fixed("weapon_picture", "Rotation", {{0, -0.4, 4}, {0.1, 0, 0}, {0.3, 0, 0}})
                     .Document());
        // Turns the gun by 1.5 radians within half a second and back again in the next half,
        // ending where it began.
        data.Add(kResourcesPack, base + "_win.anim",
                 AnimationFile()
                     .Fixed("weapon_picture", "Rotation", {{0, 0, -3}, {0.5, -1.5, 3}, {1, 0, 0}})
                     .Document());
    }
    data.Add(kConfigPack, "house_weapon.xml", table.Document());
}

// Writes the heroes' settings, their scene and its animations. Positions that appear in both, such
// as the column's and the tradleman's, are given again as numbers in the animations, because a
// track sets a value and does not add to the one in the scene.
void AddHeroes(DataSet& data) {
    XmlElement heroes("Heroes");
    heroes.Attr("Life", 100).Attr("CollisionPosX", 0).Attr("CollisionPosY", 0).Attr("CollisionSizeX", 60);
    heroes.Attr("CollisionSizeY", 60)
        .Attr("ColumnPosX", kColumnX)
        .Attr("ColumnPosY", 0)
        .Attr("ColumnWidth", 80)
        .Attr("ColumnHeight", 600);
    // The platform reaches down to the ground machines and up under the display.
    heroes.Attr("MinRange", -205).Attr("MaxRange", 225).Attr("Default", 0);
    heroes.Attr("PlatformAnimKoef", 200).Attr("TradlemanAnimKoef", 100);
    // These are the first names of kWeapons and kBullets. The display leaves out the timer bar for
    // those same first entries, so another default needs a change there as well.
    heroes.Child("DefaultWeapon", "Weapon_Singly")
        .Child("DefaultBullet", "Bullet_Ball")
        .Child("SuperBullet", "SuperBomb");
    heroes.Child("Scene", "heroes/heroes.scene");
    // Each word serves as the element's name and as the file's name. Every file listed is written
    // at the end of this function; a new word needs its own data.Add.
    const char* anims[] = {"Intro", "Tradleman", "Platform", "Life", "Hit", "Win", "DieColumn", "DiePlatform"};
    for (const char* anim : anims) heroes.Child(anim, std::string("heroes/animation/") + anim + ".anim");
    heroes.Child("ExplosionOnDamage", "Explosion_Small").Child("ExplosionOnFly", "Explosion_Big");
    data.Add(kResourcesPack, "heroes.xml", heroes.Document());

    XmlElement root = SceneRoot();
    XmlElement& group = root.Add(Group("heroes", kColumnX, 0));
    // Column, platform and tradleman lie at depths 2, 1 and the default, so the platform passes in
    // front of the column and the man stands in front of both. The picture is 560 high and reaches
    // from -310 to 250.
    group.Add(Picture("column", "heroes/column.png", 10, -30)).Attr("Depth", 2);
    // A group of its own inside heroes, so that platform and man can move together while the
    // column stands still. The sway and the hit colours act on platform_picture and leave the
    // group's own position alone.
    XmlElement& platform = group.Add(Group("platform", 0, 0));
    platform.Add(Picture("platform_picture", "heroes/platform.png")).Attr("Depth", 1);
    platform.Add(Picture("tradleman", "heroes/tradleman.png", 12, 30));
    // The wreck lies hidden at the column's foot from the start; DiePlatform makes it visible and
    // lets it grow.
    XmlElement& grief = group.Add(Group("heroes_grief", 0, -262));
    grief.Attr("Visibility", "false");
    grief.Add(Picture("heroes_grief_picture", "heroes/wreck.png"));
    group.Add(SoundNode("crash", "sounds/crash.wav", 0.8));
    group.Add(SoundNode("fanfare", "sounds/fanfare.wav", 0.7));
    // Added to the root and not to the heroes group, so the cursor does not slide along with the
    // heroes in their intro.
    root.Add(Picture("cursor", "heroes/cursor.png")).Attr("Depth", -5);
    // Bottom left, clear of the column and of the display's icons.
    XmlElement& anchor = root.Add(Group("menu_button_anchor", -335, -272));
    XmlElement& button = anchor.Add(Group("menu_button"));
    button.Add(Picture("menu_button_back", "menu/button_small.png"))
        .Attr("Depth", 0.1)
        .Attr("ScaleX", 1.1)
        .Attr("ScaleY", 0.85);
    button.Add(Label("menu_button_label", "Menu (Esc)", 14, 0, 0, kPale));
    button.Add(SoundNode("click", "sounds/click.wav", 0.6));
    data.Add(kResourcesPack, "heroes/heroes.scene", root.Document());

    const std::string dir = "heroes/animation/";
    // A quarter second longer than the level's intro (they start a frame before it), so
    // that the heroes play only once the level does: their first reading of a fire button
    // held through the intro then finds the level playing and fires, and a held button
    // keeps firing at the weapon's pace. Were they to play first, that reading would come
    // too early and the button would not fire until pressed again.
    data.Add(kResourcesPack, dir + "Intro.anim",
             AnimationFile()
                 .Fixed("", "Xpos", {{0, kColumnX + 150, -125}, {1.2, kColumnX, 0}, {2.25, kColumnX, 0}})
                 .Document());
    // Bound to the tradleman himself: an empty target.
    data.Add(kResourcesPack, dir + "Tradleman.anim",
             AnimationFile()
                 .Fixed("", "Rotation", {{0, -0.15, 0.3}, {1, 0.15, -0.3}, {2, -0.15, 0}}, "REPEAT", "REPEAT")
                 .Document());
    // Starts and ends level, and the slope of 0.05 is the same at the end as at the start, so the
    // repeat runs on without a jerk.
    data.Add(kResourcesPack, dir + "Platform.anim",
             AnimationFile()
                 .Fixed("platform_picture", "Rotation",
                        {{0, 0, 0.05}, {1, 0.05, -0.1}, {2, -0.05, 0.05}, {3, 0, 0}}, "REPEAT", "REPEAT")
                 .Document());
    // Takes blue and green out of the column down to 0.3, so that it turns red towards time 1.
    data.Add(kResourcesPack, dir + "Life.anim",
             AnimationFile()
                 .Ramp("column", "Blue", 0, 1, 1, 0.3)
                 .Ramp("column", "Green", 0, 1, 1, 0.3)
                 .Document());
    // Red stays at 1 while green and blue start at 0.3, a red flash. They gain 2.3 per second and
    // stand at 0.99 after 0.3 seconds; the last key then sets exactly 1, so no tint is left.
    data.Add(kResourcesPack, dir + "Hit.anim",
             AnimationFile()
                 .Fixed("platform_picture", "Red", {{0, 1, 0}, {0.3, 1, 0}})
                 .Fixed("platform_picture", "Green", {{0, 0.3, 2.3}, {0.3, 1, 0}})
                 .Fixed("platform_picture", "Blue", {{0, 0.3, 2.3}, {0.3, 1, 0}})
                 .Document());
    // Two hops of 20 pixels, 80 per second for a quarter second up and the same down. 30 is the
    // tradleman's height in the scene and has to follow it. The keys after 1 only hold him still
    // until 1.5.
    data.Add(kResourcesPack, dir + "Win.anim",
             AnimationFile()
                 .Fixed("tradleman", "Ypos", {{0, 30, 80}, {0.25, 50, -80}, {0.5, 30, 80}, {0.75, 50, -80}, {1, 30, 0},
                                               {1.5, 30, 0}})
                 .Command("fanfare", "Play", 0)
                 .Document());
    // The column shrinks towards its foot. Scaling works about the middle, so the middle sinks as
    // well: at the end it is 112 high around -254, which puts the foot at -310, where it was at
    // full height. Both ramps are straight, so the foot also stays there in between.
    data.Add(kResourcesPack, dir + "DieColumn.anim",
             AnimationFile()
                 .Ramp("column", "ScaleY", 0, 1, 1, 0.2)
                 .Ramp("column", "Ypos", 0, -30, 1, -254)
                 .Command("crash", "Play", 0)
                 .Document());
    // Appears just after the start, when the width ramp has already begun, and grows sideways from
    // 0.3 to full size.
    data.Add(kResourcesPack, dir + "DiePlatform.anim",
             AnimationFile()
                 .Bool("heroes_grief", "Visibility", {{0, false}, {0.05, true}})
                 .Ramp("heroes_grief", "ScaleX", 0, 0.3, 1, 1)
                 .Document());
}

// Writes the scene around the play itself, with the level's number, the two end panels and the
// result table, then the animations that show and shake them.
void AddLevelScene(DataSet& data) {
    XmlElement root = SceneRoot();
    root.Add(Camera());
    XmlElement& number = root.Add(Group("level_number"));
    AddShadowedLabel(number, "level_number_text", "Location :1  Level :1", 30, 0, 40, kGold);

    // Builds a hidden panel and returns the group inside root so that the caller can add its
    // buttons. Here, as in the other scenes, a group is filled before its parent gets the next
    // child, so no reference from Add is used after the parent has grown.
    auto panel = [&](const std::string& name, const std::string& title) -> XmlElement& {
        XmlElement& p = root.Add(Group(name));
        p.Attr("Visibility", "false");
        p.Add(Picture(name + "_back", "menu/panel_wide.png")).Attr("Depth", 1);
        AddShadowedLabel(p, name + "_title", title, 30, 0, 140, kGold);
        return p;
    };
    // The name has to be end_ plus the word used in the finish animations below, which build their
    // target from it.
    XmlElement& good = panel("end_good", "Level complete");
    good.Add(MenuButton("end_good_continue", "Continue", 140, -140, false, true));
    good.Add(MenuButton("end_good_restart", "Restart", -140, -140, false, true));
    XmlElement& bad = panel("end_bad", "The column has fallen");
    bad.Add(MenuButton("end_bad_main_menu", "Menu", 140, -140, false, true));
    bad.Add(MenuButton("end_bad_restart", "Restart", -140, -140, false, true));

    // Kept apart from both panels because either ending shows the same table. It is hidden like
    // them and needs its own tracks in the finish animations.
    XmlElement& stats = root.Add(Group("end_stats"));
    stats.Attr("Visibility", "false");
    const char* rows[][2] = {{"monsters_destroyed_count", "Monsters destroyed"},
                             {"bonuses_collected_count", "Bonuses collected"},
                             {"hit_percentage_count", "Hits"},
                             {"total_score_count", "Score"}};
    // Rows are 36 pixels apart, at 90, 54, 18 and -18. The plain name belongs to the number, while
    // the words beside it get the ending _title.
    for (int i = 0; i < 4; ++i) {
        stats.Add(Label(std::string(rows[i][0]) + "_title", rows[i][1], 18, -150, 90 - i * 36, kPale))
            .Attr("Depth", -0.5);
        AddShadowedLabel(stats, rows[i][0], "0", 20, 60, 90 - i * 36, kGold);
    }
    stats.Add(Picture("rank_picture", "ranks/rank_1_big.png", 210, 30)).Attr("Depth", -0.5);
    // Stands at the same point as rank_text_3, 210, -40, so the two would print over each other if
    // both were visible.
    stats.Add(Label("rank_text_1", "New rank:", 16, 210, -40, kPale)).Attr("Depth", -0.5);
    stats.Add(Label("rank_text_2", "", 1, 210, -40)).Attr("Visibility", "false");
    stats.Add(Label("rank_text_3", "Rank:", 16, 210, -40, kPale)).Attr("Depth", -0.5);
    stats.Add(Label("rank_text_4", "", 1, 210, -40)).Attr("Visibility", "false");
    AddShadowedLabel(stats, "rank_text_5", "", 18, 210, -70, kGold);
    AddShadowedLabel(stats, "rank_text_6", "", 18, 210, -100, kGold);
    data.Add(kResourcesPack, "level/level.scene", root.Document());

    const std::string dir = "level/animation/";
    // The number pops up to full size in 0.4 seconds and goes at 2. The heroes' intro lasts until
    // 2.25 and has to stay the longer of the two, so a change here concerns that file as well.
    data.Add(kResourcesPack, dir + "intro.anim",
             AnimationFile()
                 .Bool("level_number", "Visibility", {{0, true}, {2, false}})
                 .Ramp("level_number", "ScaleX", 0, 0.5, 0.4, 1)
                 .Ramp("level_number", "ScaleY", 0, 0.5, 0.4, 1)
                 .Document());
    for (const char* end : {"good", "bad"}) {
        const std::string group = std::string("end_") + end;
        // Panel and table drop in together from 500 above, with the same times and distances so
        // that they look like one piece. Other numbers in one pair of ramps would let the table
        // slide off its panel.
        data.Add(kResourcesPack, dir + "finish_" + end + ".anim",
                 AnimationFile()
                     .Bool(group, "Visibility", {{0, false}, {0.01, true}})
                     .Bool("end_stats", "Visibility", {{0, false}, {0.01, true}})
                     .Ramp(group, "Ypos", 0, 500, 0.5, 0)
                     .Ramp("end_stats", "Ypos", 0, 500, 0.5, 0)
                     .Document());
    }
    for (const char* shake : {"small", "big"}) {
        // The conversion makes this compare the text; comparing the bare pointer with a literal
        // would compare addresses.
        const double a = std::string(shake) == "big" ? 14 : 5;
        // All slopes are 0, so the view jumps from key to key. The big shake goes 14, -14, 7, -7
        // and 0 sideways, with half the size up and down. Both tracks end at 0, or the view would
        // stay out of place.
        data.Add(
            kResourcesPack, dir + "shake_" + shake + ".anim",
            AnimationFile()
                .Fixed(
                    "", "Xpos",
                    {{0, 0, 0}, {0.05, a, 0}, {0.1, -a, 0}, {0.15, a / 2, 0}, {0.2, -a / 2, 0}, {0.3, 0, 0}})
                .Fixed("", "Ypos", {{0, 0, 0}, {0.05, -a / 2, 0}, {0.1, a / 2, 0}, {0.2, 0, 0}, {0.3, 0, 0}})
                .Document());
    }
}

// Writes the display over the level, its animations and the pause menu. The display's pictures are
// drawn in AddPlayImages, and several numbers here depend on their sizes.
void AddGameInfo(DataSet& data) {
    XmlElement info("GameInfo");
    // The length of 7 matches the seven zeros that the score label starts with.
    info.Attr("ScoreSpeed", 2000).Attr("ScoreLength", 7);
    const std::string dir = "game_info/animation/";
    info.Child("Scene", "game_info/game_info.scene");
    // As in AddHeroes, each word is both element and file name, and each file is written below.
    const char* anims[] = {"MonstersCounter", "HeroesLife",      "LifeActive",
                           "WeaponTime",      "BulletTime",      "SlowTime",
                           "WeaponAnimation", "BulletAnimation", "SlowAnimation"};
    for (const char* anim : anims) info.Child(anim, dir + anim + ".anim");
    data.Add(kResourcesPack, "game_info.xml", info.Document());

    XmlElement root = SceneRoot();
    root.Add(Camera());
    // The bar's picture is 40 high, so at 280 it fills the top of the screen from 260 to 300.
    // Everything added to this group is placed from the bar's middle.
    XmlElement& top = root.Add(Group("top_bar", 0, 280));
    top.Add(Picture("top_bar_back", "game_info/bar_back.png")).Attr("Depth", 1);
    AddShadowedLabel(top, "score_text", "0000000", 20, 0, 0, kGold);
    XmlElement& life = top.Add(Group("life_bar", -260, 0));
    // Lies behind the fill. The frame is 124 by 16 and the fill 120 by 12, which leaves a border
    // of 2 pixels showing all round.
    life.Add(Picture("life_bar_frame", "game_info/gauge_frame.png")).Attr("Depth", 0.2);
    life.Add(Picture("life_bar_fill", "game_info/gauge_life.png"));
    top.Add(Label("life_label", "Life", 13, -340, 0, kPale));
    XmlElement& monsters = top.Add(Group("monsters_bar", 290, 0));
    monsters.Add(Picture("monsters_bar_frame", "game_info/gauge_frame.png")).Attr("Depth", 0.2);
    monsters.Add(Picture("monsters_bar_fill", "game_info/gauge_monsters.png"));
    top.Add(Label("monsters_label", "Enemies", 13, 188, 0, kPale));
    XmlElement& bomb = root.Add(Group("super_bomb_slot", -240, -272));
    bomb.Attr("Visibility", "false");
    bomb.Add(Picture("super_bomb_icon", "creatures/bomb.png")).Attr("ScaleX", 0.6).Attr("ScaleY", 0.6);
    bomb.Add(Label("time_super_bomb_text", "0", 16, 28, 0, kGold));
    // One icon per weapon and bullet kind, by its name, and the slow-down icon. The
    // defaults last for ever and have no timer bar.
    for (size_t i = 0; i < std::size(kWeapons); ++i) {
        // All weapon icons share one place, and the bullet icons another, so each starts hidden
        // and only one of a kind can be visible without covering the rest.
        XmlElement& icon = root.Add(Group(kWeapons[i], -170, -270));
        icon.Attr("Visibility", "false");
        icon.Add(Picture(std::string(kWeapons[i]) + "_picture",
                         "game_info/icon_weapon_" + std::to_string(i + 1) + ".png"));
        // The bar has the name timer in every icon, which lets a single WeaponTime or BulletTime
        // animation fit them all. The slow-down bar has its own name and its own file.
        if (i > 0) icon.Add(Picture("timer", "game_info/icon_timer.png", 0, -22));
    }
    for (size_t i = 0; i < std::size(kBullets); ++i) {
        XmlElement& icon = root.Add(Group(kBullets[i], -120, -270));
        icon.Attr("Visibility", "false");
        icon.Add(Picture(std::string(kBullets[i]) + "_picture",
                         "game_info/icon_bullet_" + std::to_string(i + 1) + ".png"));
        if (i > 0) icon.Add(Picture("timer", "game_info/icon_timer.png", 0, -22));
    }
    XmlElement& slow = root.Add(Group("slow_icon", -70, -270));
    slow.Attr("Visibility", "false");
    slow.Add(Picture("slow_picture", "game_info/icon_slow.png"));
    slow.Add(Picture("slow_timer", "game_info/icon_timer.png", 0, -22));
    data.Add(kResourcesPack, "game_info/game_info.scene", root.Document());

    // The gauges empty toward their left end: the fill, 120 wide, shrinks about its
    // centre and moves left by half of what it lost.
    data.Add(kResourcesPack, dir + "MonstersCounter.anim",
             AnimationFile()
                 .Ramp("monsters_bar_fill", "ScaleX", 0, 0, 1, 1)
                 .Ramp("monsters_bar_fill", "Xpos", 0, -60, 1, 0)
                 .Document());
    // At time 0.5 the fill is 60 wide with its middle at -30, so it covers -60 to 0: the left end
    // has not moved from where it is when full. The 60 is half of the picture's width and must
    // follow it.
    data.Add(kResourcesPack, dir + "HeroesLife.anim",
             AnimationFile()
                 .Ramp("life_bar_fill", "ScaleX", 0, 0, 1, 1)
                 .Ramp("life_bar_fill", "Xpos", 0, -60, 1, 0)
                 .Document());
    // With slopes of 0 the height jumps to 1.4 at 0.3 and back at 1. It acts on the group, so
    // frame and fill grow together.
    data.Add(kResourcesPack, dir + "LifeActive.anim",
             AnimationFile().Fixed("life_bar", "ScaleY", {{0, 1, 0}, {0.3, 1.4, 0}, {1, 1, 0}}).Document());
    // Time 0 is a full bar and time 1 an empty one, the reverse of the gauges. There is no Xpos
    // track, so the bar shrinks towards its middle from both ends.
    for (const char* timer : {"WeaponTime", "BulletTime"}) {
        data.Add(kResourcesPack, dir + timer + ".anim",
                 AnimationFile().Ramp("timer", "ScaleX", 0, 1, 1, 0).Document());
    }
    data.Add(kResourcesPack, dir + "SlowTime.anim",
             AnimationFile().Ramp("slow_timer", "ScaleX", 0, 1, 1, 0).Document());
    for (const char* icon : {"WeaponAnimation", "BulletAnimation"}) {
        data.Add(kResourcesPack, dir + icon + ".anim",
                 AnimationFile().Bool("", "Visibility", {{0, false}, {1, true}}).Document());
    }
    data.Add(kResourcesPack, dir + "SlowAnimation.anim",
             AnimationFile().Bool("slow_icon", "Visibility", {{0, false}, {1, true}}).Document());

    // The pause menu.
    XmlElement menu = SceneRoot();
    menu.Add(Camera());
    // Everything hangs in one group, so the two scale ramps of game_menu.anim open the whole menu
    // at once.
    XmlElement& group = menu.Add(Group("game_menu"));
    group.Add(Picture("game_menu_panel", "menu/panel.png")).Attr("Depth", 1);
    AddShadowedLabel(group, "game_menu_title", "Paused", 24, 0, 100, kGold);
    AddSettingsControls(group);
    group.Add(WideButton("return_to_game", "Resume", 100, -100));
    group.Add(WideButton("return_to_menu", "Main menu", -100, -100));
    data.Add(kResourcesPack, "game_info/game_menu.scene", menu.Document());
    data.Add(kResourcesPack, "game_info/animation/game_menu.anim",
             AnimationFile()
                 .Ramp("game_menu", "ScaleX", 0, 0.2, 0.25, 1)
                 .Ramp("game_menu", "ScaleY", 0, 0.2, 0.25, 1)
                 .Document());
}

// Draws the pictures first and writes them in one loop at the end, so there is a single place that
// handles a failure. The names have to match the paths used in the scenes above.
bool AddPlayImages(DataSet& data, std::string* error) {
    std::vector<std::pair<std::string, Canvas>> images;
    // Takes the canvas by value and moves it into the list, so the caller's own canvas is left as
    // it was.
    auto add = [&](const std::string& name, Canvas c) { images.emplace_back(name, std::move(c)); };
    Canvas column(64, 560);
    column.VerticalGradient(Argb(255, 200, 190, 170), Argb(255, 110, 100, 90));
    // Nine joints, from 40 to 520. The pale stripe comes last and is mostly clear, so it brightens
    // the joints and the cap as well and makes the column look round.
    for (int y = 40; y < 560; y += 60) column.Rect(0, y, 64, y + 4, Argb(255, 80, 70, 60));
    column.Rect(0, 0, 64, 12, Argb(255, 230, 220, 200));
    column.Rect(26, 0, 38, 560, Argb(60, 255, 255, 255));
    add("heroes/column.png", column);
    Canvas platform(110, 26);
    platform.Panel(Argb(255, 120, 90, 60), Argb(255, 60, 40, 20), 6, 3);
    add("heroes/platform.png", platform);
    Canvas man(34, 48);
    // The eye left of the head's middle and the arm to the left make him face the side the
    // monsters come from.
    man.Circle(17, 10, 9, Argb(255, 250, 210, 170));
    man.Circle(12, 9, 2, Argb(255, 40, 30, 30));
    man.RoundRect(6, 20, 28, 46, 6, Argb(255, 60, 90, 180));
    man.Line(10, 26, 2, 34, 4, Argb(255, 60, 90, 180));
    add("heroes/tradleman.png", man);
    Canvas wreck(120, 40);
    wreck.Triangle(0, 40, 40, 5, 80, 40, Argb(255, 100, 80, 60));
    wreck.Triangle(50, 40, 90, 15, 120, 40, Argb(255, 80, 60, 40));
    add("heroes/wreck.png", wreck);
    Canvas cursor(32, 32);
    cursor.Ring(16, 16, 14, 3, Argb(255, 255, 80, 60));
    cursor.Rect(15, 0, 17, 32, Argb(255, 255, 80, 60));
    cursor.Rect(0, 15, 32, 17, Argb(255, 255, 80, 60));
    add("heroes/cursor.png", cursor);
    // The guns point left, at the monsters; each weapon has one barrel more.
    for (int i = 0; i < 3; ++i) {
        Canvas gun(60, 22);
        gun.RoundRect(10, 5, 60, 17, 4, Argb(255, 70 + i * 40, 70, 90));
        for (int b = 0; b <= i; ++b) {
            // Spreads the barrels evenly about the middle line at 11: one lies at 11, two at 8.5
            // and 13.5, three at 6, 11 and 16. The division has to be by 2.0; in whole numbers 1 /
            // 2 is 0 and the pair would sit too low.
            const double y = 11 + (b - i / 2.0) * 5;
            gun.Rect(0, y - 1.5, 14, y + 1.5, Argb(255, 40, 40, 50));
        }
        add("heroes/weapon_" + std::to_string(i + 1) + ".png", gun);
        Canvas icon(36, 36);
        icon.Panel(Argb(255, 150, 80, 30), Argb(255, 250, 200, 120), 6, 2);
        for (int b = 0; b <= i; ++b) {
            // The same spread as on the gun, 7 apart about the icon's middle: three bars lie at
            // 11, 18 and 25.
            const double y = 18 + (b - i / 2.0) * 7;
            icon.Rect(7, y - 2, 29, y + 2, Argb(255, 250, 230, 200));
        }
        add("game_info/icon_weapon_" + std::to_string(i + 1) + ".png", icon);
    }
    for (int i = 0; i < 4; ++i) {
        Canvas icon(36, 36);
        icon.Panel(Argb(255, 80, 80, 100), Argb(255, 220, 220, 240), 6, 2);
        // Follows the order of kBullets: ball, rocket, two balls, two rockets. Index 3 is odd and
        // not below 2, so it shows two rockets.
        const bool rocket = i % 2 == 1;
        const int count = i < 2 ? 1 : 2;
        for (int b = 0; b < count; ++b) {
            // A single bullet sits in the middle, a pair at 12 and 24, 6 to either side of it.
            const double y = count == 1 ? 18 : 12 + b * 12;
            if (rocket) {
                icon.RoundRect(10, y - 3, 24, y + 3, 2, Argb(255, 230, 230, 240));
                icon.Triangle(24, y - 4, 29, y, 24, y + 4, Argb(255, 230, 70, 50));
            } else {
                icon.Circle(18, y, 5, Argb(255, 255, 240, 120));
            }
        }
        add("game_info/icon_bullet_" + std::to_string(i + 1) + ".png", icon);
    }
    Canvas barBack(800, 40);
    barBack.VerticalGradient(Argb(200, 10, 10, 30), Argb(120, 10, 10, 30));
    add("game_info/bar_back.png", barBack);
    Canvas frame(124, 16);
    frame.Panel(Argb(255, 20, 20, 30), Argb(255, 200, 200, 220), 4, 2);
    add("game_info/gauge_frame.png", frame);
    // The width of 120 is what the gauge animations count on with their -60; the monsters' fill
    // below needs the same width.
    Canvas lifeFill(120, 12);
    lifeFill.VerticalGradient(Argb(255, 255, 90, 90), Argb(255, 170, 20, 30));
    add("game_info/gauge_life.png", lifeFill);
    Canvas monsterFill(120, 12);
    monsterFill.VerticalGradient(Argb(255, 140, 240, 120), Argb(255, 40, 140, 40));
    add("game_info/gauge_monsters.png", monsterFill);
    Canvas iconSlow(36, 36);
    iconSlow.Panel(Argb(255, 30, 120, 110), Argb(255, 160, 240, 220), 6, 2);
    iconSlow.Ring(18, 18, 10, 2, Argb(255, 255, 255, 255));
    iconSlow.Line(18, 18, 18, 11, 2, Argb(255, 255, 255, 255));
    add("game_info/icon_slow.png", iconSlow);
    // As wide as an icon. Placed 22 below the icon's middle, it leaves a narrow gap under the 36
    // pixel picture.
    Canvas timer(36, 5);
    timer.Rect(0, 0, 36, 5, Argb(255, 250, 230, 100));
    add("game_info/icon_timer.png", timer);
    // Writes in the order of drawing and stops at the first failure, so pictures before it are
    // already in the DataSet.
    for (const auto& [name, canvas] : images) {
        if (!data.AddPng(kResourcesPack, name, canvas, error)) return false;
    }
    return true;
}

// Every effect of play: shots, hits, blasts, pick-ups, bubbles, the boss, the bomb,
// the column falling and the win.
void AddSounds(DataSet& data) {
    // The scenes above play shot, click, crash and fanfare through their sound nodes by these same
    // paths. AddWav is given no error to fill, so this step reports no failure.
    data.AddWav(kResourcesPack, "sounds/shot.wav", Effect(0.12, 900, 300, 0.2, 5));
    data.AddWav(kResourcesPack, "sounds/hit.wav", Effect(0.1, 300, 150, 0.6, 9));
    data.AddWav(kResourcesPack, "sounds/explosion.wav", Effect(0.6, 120, 40, 0.8, 6));
    data.AddWav(kResourcesPack, "sounds/bonus.wav", Chime({660, 880, 1320}, 0.07, 0.35));
    data.AddWav(kResourcesPack, "sounds/click.wav", Effect(0.05, 1500, 1000, 0.1, 8));
    data.AddWav(kResourcesPack, "sounds/spit.wav", Effect(0.15, 500, 200, 0.3, 10));
    data.AddWav(kResourcesPack, "sounds/bubble.wav", Effect(0.2, 300, 700, 0.05, 11));
    data.AddWav(kResourcesPack, "sounds/pop.wav", Effect(0.08, 1200, 600, 0.4, 12));
    data.AddWav(kResourcesPack, "sounds/roar.wav", Effect(0.7, 90, 60, 0.5, 13));
    data.AddWav(kResourcesPack, "sounds/bomb.wav", Effect(1.0, 80, 30, 0.9, 14));
    data.AddWav(kResourcesPack, "sounds/crash.wav", Effect(0.9, 150, 50, 0.7, 15));
    data.AddWav(kResourcesPack, "sounds/fanfare.wav", Chime({523, 659, 784, 1047}, 0.15, 0.3));
}

}  // namespace

// The first six steps return nothing and run in any case. The last three stop at the first one
// that fails, and error then comes from that one. The levels name paths that AddMotion defines, so
// both have to be part of the same data set.
bool AddPlayData(DataSet& data, std::string* error) {
    AddMotion(data);
    AddWeapons(data);
    AddHeroes(data);
    AddLevelScene(data);
    AddGameInfo(data);
    AddSounds(data);
    return AddCreatures(data, error) && AddLevels(data, error) && AddPlayImages(data, error);
}

}  // namespace vendrask::demodata

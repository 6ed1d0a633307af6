#include "tools/demodata/play_data.h"

#include <cmath>

#include "tools/demodata/scene_parts.h"
#include "tools/demodata/shell_data.h"

namespace vendrask::demodata {

namespace {

// The column stands at the left; monsters come from the right.
constexpr double kColumnX = -340;

const char* const kWeapons[] = {"Weapon_Singly", "Weapon_Semi_Automatic", "Weapon_Automatic"};
const char* const kBullets[] = {"Bullet_Ball", "Bullet_Rocket", "Bullet_Ball_Twice", "Bullet_Rocket_Twice"};

void AddMotion(DataSet& data) {
    XmlElement speeds("Speeds");
    speeds.Add("speed_slow").Add("SpeedAcceleration").Attr("Speed", 60).Attr("Acceleration", 0);
    speeds.Add("speed_normal").Add("SpeedAcceleration").Attr("Speed", 100).Attr("Acceleration", 0);
    speeds.Add("speed_fast").Add("SpeedAcceleration").Attr("Speed", 500).Attr("Acceleration", 200);
    speeds.Add("speed_float").Add("SpeedAcceleration").Attr("Speed", 60).Attr("Acceleration", -30);
    XmlElement& pulse = speeds.Add("speed_pulse").Add("SpeedSegment");
    pulse.Add("Segment").Attr("TimeDuration", 1.0).Attr("Speed", 120).Attr("Acceleration", -60);
    pulse.Add("Segment").Attr("TimeDuration", 0.5).Attr("Speed", 40).Attr("Acceleration", 0);
    data.Add(kConfigPack, "house_speed.xml", speeds.Document());

    XmlElement paths("Paths");
    paths.Add("line_left")
        .Add("PathLine")
        .Attr("DirectionX", -1)
        .Attr("DirectionY", 0)
        .Add("Speed")
        .Add("speed_normal");
    paths.Add("line_right")
        .Add("PathLine")
        .Attr("DirectionX", 1)
        .Attr("DirectionY", 0)
        .Add("Speed")
        .Add("speed_fast");
    paths.Add("line_right_up")
        .Add("PathLine")
        .Attr("DirectionX", 1)
        .Attr("DirectionY", 0.08)
        .Add("Speed")
        .Add("speed_fast");
    paths.Add("line_right_down")
        .Add("PathLine")
        .Attr("DirectionX", 1)
        .Attr("DirectionY", -0.08)
        .Add("Speed")
        .Add("speed_fast");
    paths.Add("line_up")
        .Add("PathLine")
        .Attr("DirectionX", 0)
        .Attr("DirectionY", 1)
        .Add("Speed")
        .Add("speed_float");
    XmlElement& wave = paths.Add("wave_left").Add("PathWave");
    wave.Attr("Amplitude", 60)
        .Attr("Period", 2)
        .Attr("Phase", 0)
        .Attr("ToLeft", "true")
        .Add("Speed")
        .Add("speed_slow");
    XmlElement& zigzag = paths.Add("zigzag_left").Add("PathLineSegment");
    zigzag.Add("Segment").Attr("Time", 1).Attr("DirectionX", -1).Attr("DirectionY", 0.5);
    zigzag.Add("Segment").Attr("Time", 1).Attr("DirectionX", -1).Attr("DirectionY", -0.5);
    zigzag.Add("Segment").Attr("Time", 100).Attr("DirectionX", -1).Attr("DirectionY", 0);
    zigzag.Add("Speed").Add("speed_pulse");
    XmlElement& loop = paths.Add("loop_left").Add("PathLineCircle");
    loop.Attr("ToUp", "true").Attr("LinearTime", 1.5).Attr("Radius", 70).Attr("Spin", 1);
    loop.Add("Speed").Add("speed_normal").Attr("Speed", -110);
    paths.Add("bubble_rise")
        .Add("PathBubble")
        .Attr("DirectionX", -1)
        .Attr("DirectionY", 0)
        .Attr("DirectionSpeed", 0.8)
        .Add("Speed")
        .Add("speed_slow");
    data.Add(kConfigPack, "house_path.xml", paths.Document());
}

// A one-node scene: the node the object hangs into the level, with its picture.
std::string ObjectScene(const std::string& node, const std::string& image) {
    XmlElement root = SceneRoot();
    root.Add(Group(node)).Add(Picture(node + "_picture", image));
    return root.Document();
}

void AddWeapons(DataSet& data) {
    XmlElement table("Weapons");
    const double rates[] = {0.45, 0.25, 0.1};
    for (size_t i = 0; i < std::size(kWeapons); ++i) {
        const std::string name = kWeapons[i];
        const std::string base = "heroes/weapons/" + name;
        XmlElement& files = table.Add(name).Add("Files");
        files.Child("Scene", base + ".scene").Child("Shot", base + "_shot.anim");
        files.Child("Hit", base + "_hit.anim").Child("Win", base + "_win.anim");
        XmlElement root = SceneRoot();
        XmlElement& weapon = root.Add(Group("weapon", 30, 8));
        weapon.Add(Picture("weapon_picture", "heroes/weapon_" + std::to_string(i + 1) + ".png"));
        weapon.Add(Group("bullet_start_point", 34, 0));
        weapon.Add(SoundNode("shot", "sounds/shot.wav", 0.4));
        data.Add(kResourcesPack, base + ".scene", root.Document());
        data.Add(kResourcesPack, base + "_shot.anim",
                 AnimationFile()
                     .Fixed("weapon_picture", "Xpos", {{0, -6, 60}, {0.1, 0, 0}, {rates[i], 0, 0}})
                     .Command("shot", "Play", 0)
                     .Document());
        data.Add(kResourcesPack, base + "_hit.anim",
                 AnimationFile()
                     .Fixed("weapon_picture", "Rotation", {{0, 0.4, -4}, {0.1, 0, 0}, {0.3, 0, 0}})
                     .Document());
        data.Add(kResourcesPack, base + "_win.anim",
                 AnimationFile()
                     .Fixed("weapon_picture", "Rotation", {{0, 0, 3}, {0.5, 1.5, -3}, {1, 0, 0}})
                     .Document());
    }
    data.Add(kConfigPack, "house_weapon.xml", table.Document());
}

void AddHeroes(DataSet& data) {
    XmlElement heroes("Heroes");
    heroes.Attr("Life", 100).Attr("CollisionPosX", 0).Attr("CollisionPosY", 0).Attr("CollisionSizeX", 60);
    heroes.Attr("CollisionSizeY", 60)
        .Attr("ColumnPosX", kColumnX)
        .Attr("ColumnPosY", 0)
        .Attr("ColumnWidth", 80);
    heroes.Attr("ColumnHeight", 600).Attr("MinRange", -200).Attr("MaxRange", 220).Attr("Default", 0);
    heroes.Attr("PlatformAnimKoef", 200).Attr("TradlemanAnimKoef", 100);
    heroes.Child("DefaultWeapon", "Weapon_Singly")
        .Child("DefaultBullet", "Bullet_Ball")
        .Child("SuperBullet", "SuperBomb");
    heroes.Child("Scene", "heroes/heroes.scene");
    const char* anims[] = {"Intro", "Tradleman", "Platform",  "Life",
                           "Hit",   "Win",       "DieColumn", "DiePlatform"};
    for (const char* anim : anims) heroes.Child(anim, std::string("heroes/animation/") + anim + ".anim");
    heroes.Child("ExplosionOnDamage", "Explosion_Small").Child("ExplosionOnFly", "Explosion_Big");
    data.Add(kResourcesPack, "heroes.xml", heroes.Document());

    XmlElement root = SceneRoot();
    XmlElement& group = root.Add(Group("heroes", kColumnX, 0));
    group.Add(Picture("column", "heroes/column.png", 0, -120)).Attr("Depth", 2);
    XmlElement& platform = group.Add(Group("platform", 0, 0));
    platform.Add(Picture("platform_picture", "heroes/platform.png")).Attr("Depth", 1);
    platform.Add(Picture("tradleman", "heroes/tradleman.png", -10, 30));
    XmlElement& grief = group.Add(Group("heroes_grief", 0, -260));
    grief.Attr("Visibility", "false");
    grief.Add(Picture("heroes_grief_picture", "heroes/wreck.png"));
    root.Add(Picture("cursor", "heroes/cursor.png")).Attr("Depth", -5);
    XmlElement& anchor = root.Add(Group("menu_button_anchor", 330, -270));
    XmlElement& button = anchor.Add(Group("menu_button"));
    button.Add(Picture("menu_button_back", "menu/button_small.png"))
        .Attr("Depth", 0.1)
        .Attr("ScaleX", 1.1)
        .Attr("ScaleY", 0.85);
    button.Add(Label("menu_button_label", "Menu (Esc)", 14, 0, 0, kPale));
    data.Add(kResourcesPack, "heroes/heroes.scene", root.Document());

    const std::string dir = "heroes/animation/";
    data.Add(kResourcesPack, dir + "Intro.anim",
             AnimationFile().Ramp("", "Xpos", 0, kColumnX - 150, 1, kColumnX).Document());
    data.Add(kResourcesPack, dir + "Tradleman.anim",
             AnimationFile()
                 .Fixed("tradleman", "Rotation", {{0, -0.15, 0.3}, {1, 0.15, -0.3}, {2, -0.15, 0}}, "REPEAT")
                 .Document());
    data.Add(kResourcesPack, dir + "Platform.anim",
             AnimationFile()
                 .Fixed("platform_picture", "Rotation",
                        {{0, 0, 0.05}, {1, 0.05, -0.1}, {2, -0.05, 0.05}, {3, 0, 0}}, "REPEAT")
                 .Document());
    data.Add(kResourcesPack, dir + "Life.anim",
             AnimationFile()
                 .Ramp("column", "Blue", 0, 1, 1, 0.3)
                 .Ramp("column", "Green", 0, 1, 1, 0.3)
                 .Document());
    data.Add(kResourcesPack, dir + "Hit.anim",
             AnimationFile()
                 .Fixed("platform_picture", "Red", {{0, 1, 0}, {0.3, 1, 0}})
                 .Fixed("platform_picture", "Green", {{0, 0.3, 2.3}, {0.3, 1, 0}})
                 .Document());
    data.Add(kResourcesPack, dir + "Win.anim",
             AnimationFile()
                 .Fixed("tradleman", "Ypos", {{0, 30, 80}, {0.25, 50, -80}, {0.5, 30, 0}}, "REPEAT")
                 .Document());
    data.Add(kResourcesPack, dir + "DieColumn.anim",
             AnimationFile()
                 .Ramp("column", "ScaleY", 0, 1, 1, 0.2)
                 .Ramp("column", "Ypos", 0, -120, 1, -260)
                 .Document());
    data.Add(kResourcesPack, dir + "DiePlatform.anim",
             AnimationFile()
                 .Bool("heroes_grief", "Visibility", {{0, false}, {0.05, true}})
                 .Ramp("heroes_grief", "ScaleX", 0, 0.3, 1, 1)
                 .Document());
}

// One prototype of the creature registry: <name><Kind .../></name>.
XmlElement& Prototype(XmlElement& house, const std::string& name, const std::string& kind) {
    return house.Add(name).Add(kind);
}

void Box(XmlElement& kind, double w, double h) {
    kind.Attr("CollisionPosX", 0)
        .Attr("CollisionPosY", 0)
        .Attr("CollisionSizeX", w)
        .Attr("CollisionSizeY", h);
}

void AddCreatures(DataSet& data) {
    XmlElement house("Creatures");
    const std::string dir = "creatures/";

    // The heroes' bullets and the enemies'.
    struct BulletInfo {
        const char* name;
        const char* image;
        int damage;
        const char* path;
        const char* owner;
    };
    const BulletInfo bullets[] = {{"Bullet_Ball", "ball", 1, "line_right", "Good"},
                                  {"Bullet_Ball_Up", "ball", 1, "line_right_up", "Good"},
                                  {"Bullet_Ball_Down", "ball", 1, "line_right_down", "Good"},
                                  {"Bullet_Rocket", "rocket", 3, "line_right", "Good"},
                                  {"Bullet_Rocket_Up", "rocket", 3, "line_right_up", "Good"},
                                  {"Bullet_Rocket_Down", "rocket", 3, "line_right_down", "Good"},
                                  {"Bullet_Enemy", "enemy_ball", 5, "line_left", "Bad"}};
    for (const BulletInfo& b : bullets) {
        XmlElement& kind = Prototype(house, b.name, "Bullet");
        kind.Attr("Owner", b.owner).Attr("Damage", b.damage);
        Box(kind, 14, 14);
        kind.Child("Scene", dir + "bullet_" + b.image + ".scene")
            .Child("Life", dir + "animation/bullet.anim");
        kind.Child("ExplosionOnDie", "Explosion_Small");
        kind.Add("Path").Add(b.path);
        data.Add(kResourcesPack, dir + "bullet_" + b.image + ".scene",
                 ObjectScene("bullet", dir + b.image + ".png"));
    }
    data.Add(kResourcesPack, dir + "animation/bullet.anim",
             AnimationFile().Ramp("bullet_picture", "Rotation", 0, 0, 0.5, 6.2832, "REPEAT").Document());
    for (const char* twice : {"Bullet_Ball_Twice", "Bullet_Rocket_Twice"}) {
        const std::string single = std::string(twice).substr(0, std::string(twice).size() - 6);
        Prototype(house, twice, "BulletComplex")
            .Child("Bullet", single + "_Up")
            .Child("Bullet", single + "_Down");
    }

    for (const char* size : {"Small", "Big"}) {
        const bool big = std::string(size) == "Big";
        Prototype(house, std::string("Explosion_") + size, "Explosion")
            .Child("Scene", dir + "explosion.scene")
            .Child("Life", dir + (big ? "animation/explosion_big.anim" : "animation/explosion_small.anim"));
    }
    XmlElement explosion = SceneRoot();
    XmlElement& blast = explosion.Add(Group("explosion"));
    blast.Add(Picture("explosion_picture", dir + "explosion.png"));
    blast.Add(SoundNode("boom", "sounds/explosion.wav", 0.7));
    data.Add(kResourcesPack, dir + "explosion.scene", explosion.Document());
    for (const char* size : {"small", "big"}) {
        const double scale = std::string(size) == "big" ? 2.2 : 1.0;
        data.Add(kResourcesPack, dir + "animation/explosion_" + size + ".anim",
                 AnimationFile()
                     .Ramp("explosion_picture", "ScaleX", 0, 0.3 * scale, 0.4, scale)
                     .Ramp("explosion_picture", "ScaleY", 0, 0.3 * scale, 0.4, scale)
                     .Ramp("explosion_picture", "Transparency", 0, 0, 0.4, 1)
                     .Command("boom", "Play", 0)
                     .Document());
    }

    XmlElement& fly = Prototype(house, "FlyScore", "FlyScore");
    fly.Child("Scene", dir + "fly_score.scene").Child("Life", dir + "animation/fly_score.anim");
    fly.Add("Path").Add("line_up");
    XmlElement flyScene = SceneRoot();
    flyScene.Add(Label("fly_score", "0", 18, 0, 0, kGold));
    flyScene.Add(Label("fly_score_shadow", "0", 18, 2, -2, {0.1, 0.1, 0.1})).Attr("Depth", 0.5);
    data.Add(kResourcesPack, dir + "fly_score.scene", flyScene.Document());
    data.Add(kResourcesPack, dir + "animation/fly_score.anim",
             AnimationFile()
                 .Ramp("fly_score", "Transparency", 0, 0, 1.2, 1)
                 .Ramp("fly_score_shadow", "Transparency", 0, 0, 1.2, 1)
                 .Document());

    XmlElement& bomb = Prototype(house, "SuperBomb", "SuperBomb");
    bomb.Attr("Damage", 50).Child("Scene", dir + "bomb.scene").Child("Life", dir + "animation/bomb.anim");
    data.Add(kResourcesPack, dir + "bomb.scene", ObjectScene("bomb", dir + "bomb.png"));
    data.Add(kResourcesPack, dir + "animation/bomb.anim",
             AnimationFile()
                 .Ramp("bomb_picture", "ScaleX", 0, 0.2, 0.8, 8)
                 .Ramp("bomb_picture", "ScaleY", 0, 0.2, 0.8, 8)
                 .Ramp("bomb_picture", "Transparency", 0, 0, 0.8, 1)
                 .Document());

    // Monsters: a plain flier and one that fires back.
    struct MonsterInfo {
        const char* name;
        const char* kind;
        const char* image;
        int durability;
        int score;
    };
    const MonsterInfo monsters[] = {{"Monster_Blob", "Monster", "blob", 2, 100},
                                    {"Monster_Wasp", "Monster", "wasp", 1, 150},
                                    {"Monster_Spitter", "MonsterFire", "spitter", 4, 300}};
    for (const MonsterInfo& m : monsters) {
        XmlElement& kind = Prototype(house, m.name, m.kind);
        kind.Attr("Damage", 10).Attr("Durability", m.durability).Attr("Score", m.score);
        Box(kind, 44, 44);
        kind.Child("Scene", dir + m.image + ".scene")
            .Child("Life", dir + "animation/" + m.image + "_life.anim");
        kind.Child("Progress", dir + "animation/monster_progress.anim");
        kind.Child("ExplosionOnDie", "Explosion_Big")
            .Child("ExplosionOnDamage", "Explosion_Small")
            .Child("FlyScore", "FlyScore");
        XmlElement scene = SceneRoot();
        XmlElement& node = scene.Add(Group("monster"));
        node.Add(Picture("monster_picture", dir + m.image + ".png"));
        if (std::string(m.kind) == "MonsterFire") {
            kind.Attr("FireTime", 2.5)
                .Child("Fire", dir + "animation/spitter_fire.anim")
                .Child("BulletType", "Bullet_Enemy");
            node.Add(Group("fire_position_0", -24, 0));
        }
        data.Add(kResourcesPack, dir + m.image + ".scene", scene.Document());
        data.Add(kResourcesPack, dir + "animation/" + m.image + "_life.anim",
                 AnimationFile()
                     .Fixed("monster_picture", "Rotation", {{0, -0.2, 0.8}, {0.5, 0.2, -0.8}, {1, -0.2, 0}},
                            "REPEAT")
                     .Document());
    }
    data.Add(kResourcesPack, dir + "animation/monster_progress.anim",
             AnimationFile()
                 .Ramp("monster_picture", "Green", 0, 1, 1, 0.2)
                 .Ramp("monster_picture", "Blue", 0, 1, 1, 0.2)
                 .Document());
    data.Add(kResourcesPack, dir + "animation/spitter_fire.anim",
             AnimationFile()
                 .Fixed("monster_picture", "ScaleX", {{0, 1, 1}, {0.2, 1.2, -1}, {0.4, 1, 0}})
                 .Document());

    // Bonuses, each a picture of its own.
    struct BonusInfo {
        const char* name;
        const char* kind;
        const char* image;
    };
    const BonusInfo bonuses[] = {
        {"Bonus_Life", "BonusLife", "bonus_life"},          {"Bonus_Bomb", "BonusBomb", "bonus_bomb"},
        {"Bonus_Score", "BonusScore", "bonus_score"},       {"Bonus_Time", "BonusTime", "bonus_time"},
        {"Bonus_Automatic", "BonusWeapon", "bonus_weapon"}, {"Bonus_Rocket", "BonusBullet", "bonus_bullet"}};
    for (const BonusInfo& b : bonuses) {
        XmlElement& kind = Prototype(house, b.name, b.kind);
        Box(kind, 40, 40);
        const std::string k = b.kind;
        if (k == "BonusLife") kind.Attr("Life", 30);
        if (k == "BonusScore") kind.Attr("Score", 500);
        if (k == "BonusTime") kind.Attr("Koef", 0.5).Attr("Time", 6);
        if (k == "BonusWeapon") kind.Attr("Type", "Weapon_Automatic").Attr("Time", 10);
        if (k == "BonusBullet") kind.Attr("Type", "Bullet_Rocket").Attr("Time", 10);
        kind.Child("Scene", dir + b.image + ".scene").Child("Life", dir + "animation/bonus_life.anim");
        kind.Child("ExplosionOnActivate", "Explosion_Small");
        XmlElement scene = SceneRoot();
        scene.Add(Group("bonus")).Add(Picture("bonus_picture", dir + b.image + ".png"));
        data.Add(kResourcesPack, dir + b.image + ".scene", scene.Document());
    }
    data.Add(kResourcesPack, dir + "animation/bonus_life.anim",
             AnimationFile()
                 .Fixed("bonus_picture", "ScaleX", {{0, 1, 0.4}, {0.5, 1.2, -0.4}, {1, 1, 0}}, "REPEAT")
                 .Fixed("bonus_picture", "ScaleY", {{0, 1, 0.4}, {0.5, 1.2, -0.4}, {1, 1, 0}}, "REPEAT")
                 .Document());

    // Formations the levels place; levels adjust their counts and times.
    auto formation = [&](const std::string& name, const std::string& kind, const std::string& creature,
                         const std::string& path) -> XmlElement& {
        XmlElement& f = Prototype(house, name, kind);
        f.Attr("Start", 1)
            .Attr("StartVariation", 0)
            .Attr("Count", 4)
            .Attr("BirthY", 0)
            .Attr("VariationBirthY", 120);
        f.Add("Creature").Add(creature);
        f.Add("Path").Add(path);
        return f;
    };
    formation("Line_Blobs", "FormationLine", "Monster_Blob", "line_left")
        .Attr("DirectionX", 1)
        .Attr("DirectionY", 0)
        .Attr("Delta", 70);
    formation("Wedge_Wasps", "FormationWedge", "Monster_Wasp", "wave_left")
        .Attr("DeltaX", 50)
        .Attr("DeltaY", 40)
        .Attr("Count", 5);
    formation("Circle_Blobs", "FormationCircle", "Monster_Blob", "line_left")
        .Attr("Radius", 60)
        .Attr("Speed", 2)
        .Attr("Count", 6);
    formation("Fan_Wasps", "FormationFan", "Monster_Wasp", "line_left")
        .Attr("TimeAsOne", 1.5)
        .Attr("TimeFan", 1)
        .Attr("Count", 5);
    formation("Wave_Spitters", "FormationWave", "Monster_Spitter", "line_left")
        .Attr("Amplitude", 50)
        .Attr("Period", 2)
        .Attr("Delta", 0.8)
        .Attr("Count", 3);
    for (const BonusInfo& b : bonuses) {
        formation(std::string("Drop_") + b.name, "FormationLine", b.name, "zigzag_left")
            .Attr("DirectionX", 1)
            .Attr("DirectionY", 0)
            .Attr("Delta", 0)
            .Attr("Count", 1);
    }
    data.Add(kConfigPack, "house_creature.xml", house.Document());
}

void AddLevelScene(DataSet& data) {
    XmlElement root = SceneRoot();
    root.Add(Camera());
    XmlElement& number = root.Add(Group("level_number"));
    AddShadowedLabel(number, "level_number_text", "Location :1  Level :1", 30, 0, 40, kGold);

    auto panel = [&](const std::string& name, const std::string& title) -> XmlElement& {
        XmlElement& p = root.Add(Group(name));
        p.Attr("Visibility", "false");
        p.Add(Picture(name + "_back", "menu/panel_wide.png")).Attr("Depth", 1);
        AddShadowedLabel(p, name + "_title", title, 30, 0, 140, kGold);
        return p;
    };
    XmlElement& good = panel("end_good", "Level complete");
    good.Add(MenuButton("end_good_continue", "Continue", 140, -140, false, true));
    good.Add(MenuButton("end_good_restart", "Restart", -140, -140, false, true));
    XmlElement& bad = panel("end_bad", "The column has fallen");
    bad.Add(MenuButton("end_bad_main_menu", "Main menu", 140, -140, false, true));
    bad.Add(MenuButton("end_bad_restart", "Restart", -140, -140, false, true));

    XmlElement& stats = root.Add(Group("end_stats"));
    stats.Attr("Visibility", "false");
    const char* rows[][2] = {{"monsters_destroyed_count", "Monsters destroyed"},
                             {"bonuses_collected_count", "Bonuses collected"},
                             {"hit_percentage_count", "Hits"},
                             {"total_score_count", "Score"}};
    for (int i = 0; i < 4; ++i) {
        stats.Add(Label(std::string(rows[i][0]) + "_title", rows[i][1], 18, -150, 85 - i * 32, kPale))
            .Attr("Depth", -0.5);
        AddShadowedLabel(stats, rows[i][0], "0", 20, 60, 85 - i * 32, kGold);
    }
    stats.Add(Picture("rank_picture", "ranks/rank_1_big.png", 210, 30)).Attr("Depth", -0.5);
    stats.Add(Label("rank_text_1", "New rank:", 16, 210, -40, kPale)).Attr("Depth", -0.5);
    stats.Add(Label("rank_text_2", "", 1, 210, -40)).Attr("Visibility", "false");
    stats.Add(Label("rank_text_3", "Rank:", 16, 210, -40, kPale)).Attr("Depth", -0.5);
    stats.Add(Label("rank_text_4", "", 1, 210, -40)).Attr("Visibility", "false");
    AddShadowedLabel(stats, "rank_text_5", "", 18, 210, -62, kGold);
    AddShadowedLabel(stats, "rank_text_6", "", 18, 210, -84, kGold);
    data.Add(kResourcesPack, "level/level.scene", root.Document());

    const std::string dir = "level/animation/";
    data.Add(kResourcesPack, dir + "intro.anim",
             AnimationFile()
                 .Bool("level_number", "Visibility", {{0, true}, {2, false}})
                 .Ramp("level_number", "ScaleX", 0, 0.5, 0.4, 1)
                 .Ramp("level_number", "ScaleY", 0, 0.5, 0.4, 1)
                 .Document());
    for (const char* end : {"good", "bad"}) {
        const std::string group = std::string("end_") + end;
        data.Add(kResourcesPack, dir + "finish_" + end + ".anim",
                 AnimationFile()
                     .Bool(group, "Visibility", {{0, false}, {0.01, true}})
                     .Bool("end_stats", "Visibility", {{0, false}, {0.01, true}})
                     .Ramp(group, "Ypos", 0, 500, 0.5, 0)
                     .Ramp("end_stats", "Ypos", 0, 500, 0.5, 0)
                     .Document());
    }
    for (const char* shake : {"small", "big"}) {
        const double a = std::string(shake) == "big" ? 14 : 5;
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

void AddGameInfo(DataSet& data) {
    XmlElement info("GameInfo");
    info.Attr("ScoreSpeed", 2000).Attr("ScoreLength", 7);
    const std::string dir = "game_info/animation/";
    info.Child("Scene", "game_info/game_info.scene");
    const char* anims[] = {"MonstersCounter", "HeroesLife",      "LifeActive",
                           "WeaponTime",      "BulletTime",      "SlowTime",
                           "WeaponAnimation", "BulletAnimation", "SlowAnimation"};
    for (const char* anim : anims) info.Child(anim, dir + anim + ".anim");
    data.Add(kResourcesPack, "game_info.xml", info.Document());

    XmlElement root = SceneRoot();
    root.Add(Camera());
    XmlElement& top = root.Add(Group("top_bar", 0, 280));
    top.Add(Picture("top_bar_back", "game_info/bar_back.png")).Attr("Depth", 1);
    AddShadowedLabel(top, "score_text", "0000000", 20, 0, 0, kGold);
    XmlElement& life = top.Add(Group("life_bar", -260, 0));
    life.Add(Picture("life_bar_frame", "game_info/gauge_frame.png")).Attr("Depth", 0.2);
    life.Add(Picture("life_bar_fill", "game_info/gauge_life.png"));
    top.Add(Label("life_label", "Life", 13, -340, 0, kPale));
    XmlElement& monsters = top.Add(Group("monsters_bar", 290, 0));
    monsters.Add(Picture("monsters_bar_frame", "game_info/gauge_frame.png")).Attr("Depth", 0.2);
    monsters.Add(Picture("monsters_bar_fill", "game_info/gauge_monsters.png"));
    top.Add(Label("monsters_label", "Enemies", 13, 195, 0, kPale));
    XmlElement& bomb = root.Add(Group("super_bomb_slot", -360, -270));
    bomb.Attr("Visibility", "false");
    bomb.Add(Picture("super_bomb_icon", "creatures/bomb.png")).Attr("ScaleX", 0.6).Attr("ScaleY", 0.6);
    bomb.Add(Label("time_super_bomb_text", "0", 16, 28, 0, kGold));
    // One icon per weapon and bullet kind, by its name, and the slow-down icon.
    double x = -260;
    for (const char* name : kWeapons) {
        XmlElement& icon = root.Add(Group(name, x, -270));
        icon.Attr("Visibility", "false");
        icon.Add(Picture(std::string(name) + "_picture", "game_info/icon_weapon.png"));
        icon.Add(Picture("timer", "game_info/icon_timer.png", 0, -22));
    }
    x = -200;
    for (const char* name : kBullets) {
        XmlElement& icon = root.Add(Group(name, x, -270));
        icon.Attr("Visibility", "false");
        icon.Add(Picture(std::string(name) + "_picture", "game_info/icon_bullet.png"));
        icon.Add(Picture("timer", "game_info/icon_timer.png", 0, -22));
    }
    XmlElement& slow = root.Add(Group("slow_icon", -140, -270));
    slow.Attr("Visibility", "false");
    slow.Add(Picture("slow_picture", "game_info/icon_slow.png"));
    slow.Add(Picture("slow_timer", "game_info/icon_timer.png", 0, -22));
    data.Add(kResourcesPack, "game_info/game_info.scene", root.Document());

    data.Add(kResourcesPack, dir + "MonstersCounter.anim",
             AnimationFile().Ramp("monsters_bar_fill", "ScaleX", 0, 0, 1, 1).Document());
    data.Add(kResourcesPack, dir + "HeroesLife.anim",
             AnimationFile().Ramp("life_bar_fill", "ScaleX", 0, 0, 1, 1).Document());
    data.Add(kResourcesPack, dir + "LifeActive.anim",
             AnimationFile().Fixed("life_bar", "ScaleY", {{0, 1, 0}, {0.3, 1.4, 0}, {1, 1, 0}}).Document());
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
    XmlElement& group = menu.Add(Group("game_menu"));
    group.Add(Picture("game_menu_panel", "menu/panel.png")).Attr("Depth", 1);
    AddShadowedLabel(group, "game_menu_title", "Paused", 24, 0, 105, kGold);
    AddSettingsControls(group);
    group.Add(MenuButton("return_to_game", "Resume", 90, -100, false, true));
    group.Add(MenuButton("return_to_menu", "Main menu", -90, -100, false, true));
    data.Add(kResourcesPack, "game_info/game_menu.scene", menu.Document());
    data.Add(kResourcesPack, "game_info/animation/game_menu.anim",
             AnimationFile()
                 .Ramp("game_menu", "ScaleX", 0, 0.2, 0.25, 1)
                 .Ramp("game_menu", "ScaleY", 0, 0.2, 0.25, 1)
                 .Document());
}

struct Scenery {
    uint32_t day_top, day_bottom, night_top, night_bottom, ground;
};

const Scenery kScenery[] = {
    {Argb(255, 90, 160, 230), Argb(255, 200, 230, 250), Argb(255, 10, 15, 45), Argb(255, 40, 50, 90),
     Argb(255, 70, 140, 60)},
    {Argb(255, 220, 150, 80), Argb(255, 250, 220, 160), Argb(255, 30, 15, 40), Argb(255, 90, 40, 60),
     Argb(255, 170, 110, 60)},
    {Argb(255, 120, 160, 210), Argb(255, 230, 240, 250), Argb(255, 5, 10, 30), Argb(255, 50, 70, 110),
     Argb(255, 220, 230, 240)},
};

bool AddLevels(DataSet& data, std::string* error) {
    for (int location = 0; location < kLocationCount; ++location) {
        const std::string n = std::to_string(location + 1);
        const std::string env = "environments/env_" + n;
        XmlElement file("Environment");
        file.Attr("DayTime", 25).Attr("NightTime", 20).Attr("TransitionTime", 5);
        file.Child("Scene", env + ".scene").Child("Transition", env + "_transition.anim");
        XmlElement& effect = file.Add("Effects").Add("Effect");
        effect.Attr("Offset", 1)
            .Attr("Period", 9)
            .Attr("PeriodVariation", 3)
            .Attr("Time", 6)
            .Attr("TimeVariation", 1);
        effect.Child("Show", env + "_cloud_show.anim").Child("Life", env + "_cloud_life.anim");
        data.Add(kResourcesPack, env + ".xml", file.Document());

        XmlElement scene = SceneRoot();
        scene.Add(Camera());
        scene.Add(Picture("sky_day", env + "_day.png")).Attr("Depth", 100);
        scene.Add(Picture("sky_night", env + "_night.png")).Attr("Depth", 99).Attr("Transparency", 1);
        scene.Add(Picture("cloud", "environments/cloud.png", 500, 180)).Attr("Depth", 90);
        scene.Add(Picture("ground", env + "_ground.png", 0, -260)).Attr("Depth", 80);
        data.Add(kResourcesPack, env + ".scene", scene.Document());
        data.Add(kResourcesPack, env + "_transition.anim",
                 AnimationFile().Ramp("sky_night", "Transparency", 0, 1, 1, 0).Document());
        data.Add(kResourcesPack, env + "_cloud_show.anim",
                 AnimationFile().Ramp("cloud", "Transparency", 0, 1, 0.5, 0).Document());
        data.Add(kResourcesPack, env + "_cloud_life.anim",
                 AnimationFile().Ramp("cloud", "Xpos", 0, 500, 6, -500, "REPEAT").Document());

        const Scenery& look = kScenery[location];
        Canvas day(800, 600), night(800, 600), ground(800, 80);
        day.VerticalGradient(look.day_top, look.day_bottom);
        day.Circle(650, 90, 40, Argb(255, 255, 240, 150));
        night.VerticalGradient(look.night_top, look.night_bottom);
        night.Speckle(Argb(230, 255, 255, 255), 120, static_cast<uint32_t>(location + 20));
        night.Circle(650, 90, 30, Argb(255, 230, 230, 210));
        ground.VerticalGradient(look.ground, Mix(look.ground, Argb(255, 0, 0, 0), 0.5));
        ground.Speckle(Mix(look.ground, Argb(255, 255, 255, 255), 0.3), 150,
                       static_cast<uint32_t>(location + 30));
        if (!data.AddPng(kResourcesPack, env + "_day.png", day, error) ||
            !data.AddPng(kResourcesPack, env + "_night.png", night, error) ||
            !data.AddPng(kResourcesPack, env + "_ground.png", ground, error))
            return false;

        for (int level = 0; level < kLevelsPerLocation; ++level) {
            XmlElement root("Level");
            root.Attr("Environment", env + ".xml")
                .Attr("InitialTime", level == 0 ? "Day" : "Night")
                .Attr("Music", level);
            const int step = location * kLevelsPerLocation + level;
            root.Add("Line_Blobs").Attr("Start", 1).Attr("Count", 3 + step);
            if (step >= 1) root.Add("Wedge_Wasps").Attr("Start", 6);
            if (step >= 2) root.Add("Circle_Blobs").Attr("Start", 11);
            if (step >= 3) root.Add("Fan_Wasps").Attr("Start", 15);
            if (step >= 1) root.Add("Wave_Spitters").Attr("Start", 9).Attr("Count", 1 + step / 2);
            const char* drops[] = {"Drop_Bonus_Life", "Drop_Bonus_Automatic", "Drop_Bonus_Rocket",
                                   "Drop_Bonus_Bomb", "Drop_Bonus_Time",      "Drop_Bonus_Score"};
            root.Add(drops[step % 6]).Attr("Start", 4);
            data.Add(kResourcesPack, LevelFileName(location, level), root.Document());
        }
    }
    Canvas cloud(160, 70);
    cloud.Circle(50, 42, 26, Argb(230, 255, 255, 255));
    cloud.Circle(85, 32, 30, Argb(230, 255, 255, 255));
    cloud.Circle(118, 44, 22, Argb(230, 255, 255, 255));
    return data.AddPng(kResourcesPack, "environments/cloud.png", cloud, error);
}

bool AddPlayImages(DataSet& data, std::string* error) {
    std::vector<std::pair<std::string, Canvas>> images;
    auto add = [&](const std::string& name, Canvas c) { images.emplace_back(name, std::move(c)); };
    Canvas column(70, 480);
    column.VerticalGradient(Argb(255, 200, 190, 170), Argb(255, 110, 100, 90));
    for (int y = 30; y < 480; y += 60) column.Rect(0, y, 70, y + 4, Argb(255, 80, 70, 60));
    add("heroes/column.png", column);
    Canvas platform(110, 26);
    platform.Panel(Argb(255, 120, 90, 60), Argb(255, 60, 40, 20), 6, 3);
    add("heroes/platform.png", platform);
    Canvas man(34, 48);
    man.Circle(17, 10, 9, Argb(255, 250, 210, 170));
    man.RoundRect(6, 20, 28, 46, 6, Argb(255, 60, 90, 180));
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
    for (int i = 0; i < 3; ++i) {
        Canvas gun(60, 18);
        gun.RoundRect(0, 3, 50, 15, 4, Argb(255, 70 + i * 40, 70, 90));
        gun.Rect(46, 6 - i, 60, 12 + i, Argb(255, 40, 40, 50));
        add("heroes/weapon_" + std::to_string(i + 1) + ".png", gun);
    }
    Canvas ball(14, 14);
    ball.Circle(7, 7, 6, Argb(255, 255, 240, 120));
    add("creatures/ball.png", ball);
    Canvas rocket(24, 12);
    rocket.RoundRect(0, 2, 18, 10, 3, Argb(255, 220, 220, 230));
    rocket.Triangle(18, 1, 24, 6, 18, 11, Argb(255, 230, 60, 40));
    add("creatures/rocket.png", rocket);
    Canvas enemy(14, 14);
    enemy.Circle(7, 7, 6, Argb(255, 200, 60, 255));
    add("creatures/enemy_ball.png", enemy);
    Canvas boom(64, 64);
    boom.Circle(32, 32, 30, Argb(220, 255, 140, 30));
    boom.Circle(32, 32, 18, Argb(255, 255, 240, 150));
    add("creatures/explosion.png", boom);
    Canvas bomb(64, 64);
    bomb.Ring(32, 32, 30, 8, Argb(255, 150, 220, 255));
    add("creatures/bomb.png", bomb);
    Canvas blob(48, 44);
    blob.Circle(24, 24, 19, Argb(255, 90, 200, 90));
    blob.Circle(16, 18, 5, Argb(255, 255, 255, 255));
    blob.Circle(15, 18, 2.5, Argb(255, 0, 0, 0));
    add("creatures/blob.png", blob);
    Canvas wasp(48, 40);
    wasp.Triangle(4, 20, 40, 4, 40, 36, Argb(255, 240, 200, 40));
    wasp.Rect(20, 10, 24, 30, Argb(255, 40, 30, 20));
    wasp.Circle(10, 18, 3, Argb(255, 200, 0, 0));
    add("creatures/wasp.png", wasp);
    Canvas spitter(54, 50);
    spitter.RoundRect(6, 6, 48, 44, 12, Argb(255, 170, 60, 150));
    spitter.Circle(12, 25, 7, Argb(255, 40, 10, 30));
    spitter.Circle(30, 16, 4, Argb(255, 255, 255, 0));
    add("creatures/spitter.png", spitter);
    struct BonusLook {
        const char* name;
        uint32_t colour;
    };
    const BonusLook looks[] = {
        {"bonus_life", Argb(255, 230, 50, 60)},    {"bonus_bomb", Argb(255, 80, 170, 255)},
        {"bonus_score", Argb(255, 250, 210, 40)},  {"bonus_time", Argb(255, 120, 230, 200)},
        {"bonus_weapon", Argb(255, 250, 130, 40)}, {"bonus_bullet", Argb(255, 200, 200, 210)}};
    for (size_t i = 0; i < std::size(looks); ++i) {
        Canvas b(40, 40);
        b.Circle(20, 20, 18, Argb(255, 255, 255, 255));
        b.Circle(20, 20, 15, looks[i].colour);
        b.Triangle(20, 9, 11, 27, 29, 27, Argb(200, 255, 255, 255));
        add(std::string("creatures/") + looks[i].name + ".png", b);
    }
    Canvas barBack(800, 40);
    barBack.VerticalGradient(Argb(200, 10, 10, 30), Argb(120, 10, 10, 30));
    add("game_info/bar_back.png", barBack);
    Canvas frame(124, 16);
    frame.Panel(Argb(255, 20, 20, 30), Argb(255, 200, 200, 220), 4, 2);
    add("game_info/gauge_frame.png", frame);
    Canvas lifeFill(120, 12);
    lifeFill.VerticalGradient(Argb(255, 255, 90, 90), Argb(255, 170, 20, 30));
    add("game_info/gauge_life.png", lifeFill);
    Canvas monsterFill(120, 12);
    monsterFill.VerticalGradient(Argb(255, 140, 240, 120), Argb(255, 40, 140, 40));
    add("game_info/gauge_monsters.png", monsterFill);
    Canvas iconWeapon(36, 36);
    iconWeapon.Panel(Argb(255, 150, 80, 30), Argb(255, 250, 200, 120), 6, 2);
    add("game_info/icon_weapon.png", iconWeapon);
    Canvas iconBullet(36, 36);
    iconBullet.Panel(Argb(255, 80, 80, 100), Argb(255, 220, 220, 240), 6, 2);
    iconBullet.Circle(18, 18, 7, Argb(255, 255, 240, 120));
    add("game_info/icon_bullet.png", iconBullet);
    Canvas iconSlow(36, 36);
    iconSlow.Panel(Argb(255, 30, 120, 110), Argb(255, 160, 240, 220), 6, 2);
    iconSlow.Ring(18, 18, 10, 2, Argb(255, 255, 255, 255));
    add("game_info/icon_slow.png", iconSlow);
    Canvas timer(36, 5);
    timer.Rect(0, 0, 36, 5, Argb(255, 250, 230, 100));
    add("game_info/icon_timer.png", timer);
    for (const auto& [name, canvas] : images) {
        if (!data.AddPng(kResourcesPack, name, canvas, error)) return false;
    }
    return true;
}

void AddSounds(DataSet& data) {
    data.AddWav(kResourcesPack, "sounds/shot.wav", Effect(0.12, 900, 300, 0.2, 5));
    data.AddWav(kResourcesPack, "sounds/explosion.wav", Effect(0.6, 120, 40, 0.8, 6));
    data.AddWav(kResourcesPack, "sounds/bonus.wav", Effect(0.3, 500, 1200, 0.0, 7));
    data.AddWav(kResourcesPack, "sounds/click.wav", Effect(0.05, 1500, 1000, 0.1, 8));
}

}  // namespace

bool AddPlayData(DataSet& data, std::string* error) {
    AddMotion(data);
    AddWeapons(data);
    AddHeroes(data);
    AddCreatures(data);
    AddLevelScene(data);
    AddGameInfo(data);
    AddSounds(data);
    return AddLevels(data, error) && AddPlayImages(data, error);
}

}  // namespace vendrask::demodata

/*
 * Builds the registry of demo creatures together with what its entries point to: scenes,
 * animations, one particle record and pictures. Each helper appends prototypes to one shared XML
 * element, stores its scenes and animations in the DataSet at once, and queues its canvases in
 * Pictures. AddCreatures runs the helpers in turn, then stores the finished registry and lastly
 * encodes the queued pictures, the one step whose result is checked. The pieces are tied together
 * by plain strings: prototypes give file paths and the names of other prototypes, and animations
 * give the names of scene nodes, so a rename has to be made on both sides.
 */
#include "tools/demodata/creature_data.h"

#include <cctype>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "tools/demodata/particle_file.h"
#include "tools/demodata/scene_parts.h"

namespace vendrask::demodata {

namespace {

// Both prefixes end in a slash because file names are appended to them directly: kDir + "ball.png"
// gives creatures/ball.png.
const std::string kDir = "creatures/";
const std::string kAnimDir = "creatures/animation/";
// One full turn in radians, rounded. It serves both the Rotation keys and the cos and sin calls
// that lay out the bonus glow.
constexpr double kTurn = 6.2832;

// Pictures drawn for the creatures, written once everything is described.
struct Pictures {
    // Full path and canvas, in the order of adding. Names are not compared, so two canvases under
    // one name would both be handed to AddPng.
    std::vector<std::pair<std::string, Canvas>> list;
    // Puts kDir in front itself, so callers pass a bare file name here, while the Picture nodes
    // that show the same file spell out kDir + name. Callers pass named canvases, which are copied
    // into the parameter and then moved into the list.
    void Add(const std::string& name, Canvas canvas) { list.emplace_back(kDir + name, std::move(canvas)); }
};

// One prototype of the registry: <name><Kind .../></name>.
XmlElement& Prototype(XmlElement& house, const std::string& name, const std::string& kind) {
    // Returns the inner kind element, not the outer name element, so attributes and children added
    // by the caller land on the kind. The reference points into the house tree; in this code each
    // one is finished with before the next prototype is added.
    return house.Add(name).Add(kind);
}

// Arguments run size first, offset second, the reverse of the order in which the attributes are
// written. Box(tank, 96, 52, 0, 4) means a 96 by 52 box with CollisionPosY 4; most callers leave
// the offset at 0.
void Box(XmlElement& kind, double w, double h, double x = 0, double y = 0) {
    kind.Attr("CollisionPosX", x)
        .Attr("CollisionPosY", y)
        .Attr("CollisionSizeX", w)
        .Attr("CollisionSizeY", h);
}

// Takes the node by value so that a temporary such as Group(...) can be altered and handed back in
// one expression. It is used for the fire_position nodes, which start out invisible and are
// switched on by the fire animations.
XmlElement Hidden(XmlElement node) {
    node.Attr("Visibility", "false");
    return node;
}

// Stores the animation under the path that Anim() returns for the same name. The two functions
// build that string separately and must stay alike, or prototypes would name files that are not in
// the pack.
void AddAnim(DataSet& data, const std::string& name, const AnimationFile& anim) {
    data.Add(kResourcesPack, kAnimDir + name + ".anim", anim.Document());
}

// Only builds the path; it does not check that AddAnim was called with this name.
std::string Anim(const std::string& name) {
    return kAnimDir + name + ".anim";
}

// The damage display of every enemy: its picture pales toward red over one second.
AnimationFile Reddening(const std::string& target) {
    // Red is left alone while green and blue go from 1 at time 0 to 0.3 at time 1, which is what
    // shifts the picture toward red. The target must be a node name from the creature's scene, for
    // example monster_picture, tank_body or boss_body.
    return AnimationFile().Ramp(target, "Green", 0, 1, 1, 0.3).Ramp(target, "Blue", 0, 1, 1, 0.3);
}

// A looping sway of a node's Param between two values.
AnimationFile& Sway(AnimationFile& anim, const std::string& target, const std::string& param, double a,
                    double b, double period) {
    // Change per second over half a period, so that a straight line from a arrives exactly at b
    // halfway through. With a = 1, b = 1.15 and period 0.5 it is 0.15 / 0.25 = 0.6. If b is below
    // a the slope is negative and the sway simply starts downward. The period must not be zero.
    const double slope = (b - a) / (period / 2);
    // Keys are time, value and slope. The last key is back at a, so the repeat joins the first key
    // without a jump; its own slope can be 0 because the cycle ends there.
    return anim.Fixed(target, param, {{0, a, slope}, {period / 2, b, -slope}, {period, a, 0}}, "REPEAT");
}

void AddBullets(XmlElement& house, DataSet& data, Pictures& pictures) {
    struct BulletInfo {
        const char* name;
        // Short name that selects the scene file bullet_<scene>.scene and also decides which
        // animation the bullet plays.
        const char* scene;
        int damage;
        // Becomes the name of an element under Path, not an attribute value.
        const char* path;
        const char* owner;
    };
    // These names are referred to elsewhere as text: by the BulletComplex entries below, by
    // BulletType of the spitter and the boss steps, and by Type of Bonus_Rocket. Ten rows share
    // three scenes, so a change to one scene shows in several bullets.
    const BulletInfo bullets[] = {
        {"Bullet_Ball", "ball", 1, "line_left", "Good"},
        {"Bullet_Ball_Up", "ball", 1, "line_left_up", "Good"},
        {"Bullet_Ball_Down", "ball", 1, "line_left_down", "Good"},
        {"Bullet_Rocket", "rocket", 3, "line_left", "Good"},
        {"Bullet_Rocket_Up", "rocket", 3, "line_left_up", "Good"},
        {"Bullet_Rocket_Down", "rocket", 3, "line_left_down", "Good"},
        // The enemies' shots fly level at the platform, which a player holds level with
        // what it aims at: a spitter's hurts, a boss's many sting.
        {"Bullet_Spit", "enemy", 4, "line_right_enemy", "Bad"},
        {"Bullet_Enemy", "enemy", 2, "line_right_enemy", "Bad"},
        {"Bullet_Enemy_Up", "enemy", 2, "line_right_enemy_up", "Bad"},
        {"Bullet_Enemy_Down", "enemy", 2, "line_right_enemy_down", "Bad"},
    };
    for (const BulletInfo& b : bullets) {
        XmlElement& kind = Prototype(house, b.name, "Bullet");
        kind.Attr("Owner", b.owner).Attr("Damage", b.damage);
        Box(kind, 14, 12);
        const std::string scene = b.scene;
        // Only the rocket scene has a rocket_flame node, so only it gets the flame animation; the
        // other two spin their bullet_picture. Bullet_Spit, for instance, has scene "enemy" and so
        // gets bullet_enemy.scene with bullet_spin.
        kind.Child("Scene", kDir + "bullet_" + scene + ".scene")
            .Child("Life", Anim(scene == "rocket" ? "rocket_flame" : "bullet_spin"));
        kind.Child("ExplosionOnDie", "Explosion_Small");
        // Gives <Path><line_left/></Path> for Bullet_Ball.
        kind.Add("Path").Add(b.path);
    }
    // These two scenes differ only in their picture, and the same word names both the scene and
    // the PNG. The files ball.png and enemy.png are queued further down under matching names.
    for (const char* scene : {"ball", "enemy"}) {
        XmlElement root = SceneRoot();
        root.Add(Group("bullet")).Add(Picture("bullet_picture", kDir + scene + ".png"));
        data.Add(kResourcesPack, kDir + "bullet_" + scene + ".scene", root.Document());
    }
    XmlElement rocket = SceneRoot();
    XmlElement& node = rocket.Add(Group("bullet"));
    node.Add(Picture("bullet_picture", kDir + "rocket.png"));
    // The flame is a node of its own so that it can be scaled without the shell. Depth follows one
    // pattern in these scenes: flame, score shadow, wings, glow, rotor, turret and legs have a
    // positive value, while sparks, wheels and jaw have a negative one.
    node.Add(Picture("rocket_flame", kDir + "flame.png", 17, 0)).Attr("Depth", 0.1);
    data.Add(kResourcesPack, kDir + "bullet_rocket.scene", rocket.Document());
    // One turn every half second. Start and end are a full turn apart, so the jump back to 0 at
    // each repeat does not show.
    AddAnim(data, "bullet_spin",
            AnimationFile().Ramp("bullet_picture", "Rotation", 0, 0, 0.5, kTurn, "REPEAT"));
    AnimationFile flame;
    // Stretches the flame between 0.7 and 1.2 of its length about eight times a second, which
    // reads as flicker.
    Sway(flame, "rocket_flame", "ScaleX", 0.7, 1.2, 0.12);
    AddAnim(data, "rocket_flame", flame);

    // A BulletComplex has no scene or damage of its own and only lists plain bullets by prototype
    // name. The key "Bullet" is given several times, so this depends on Child adding another
    // element each time. The two "Twice" entries leave out the straight shot; the enemy spread
    // includes it.
    Prototype(house, "Bullet_Ball_Twice", "BulletComplex")
        .Child("Bullet", "Bullet_Ball_Up")
        .Child("Bullet", "Bullet_Ball_Down");
    Prototype(house, "Bullet_Rocket_Twice", "BulletComplex")
        .Child("Bullet", "Bullet_Rocket_Up")
        .Child("Bullet", "Bullet_Rocket_Down");
    Prototype(house, "Bullet_Enemy_Spread", "BulletComplex")
        .Child("Bullet", "Bullet_Enemy_Up")
        .Child("Bullet", "Bullet_Enemy")
        .Child("Bullet", "Bullet_Enemy_Down");

    // Radius 6 around the middle of a 14 pixel canvas leaves one pixel on each side for the soft
    // edge. The highlight sits off centre, at 6,6, and so makes the spin visible on an otherwise
    // round ball.
    Canvas ball(14, 14);
    ball.Circle(7, 7, 6, Argb(255, 255, 240, 120));
    ball.Circle(6, 6, 2.5, Argb(255, 255, 255, 240));
    pictures.Add("ball.png", ball);
    Canvas shell(26, 12);
    // The nose is at x = 0 and the tail band at the right end, because the rocket prototypes use
    // the line_left paths. The flame is therefore placed at a positive x in the scene.
    shell.Triangle(0, 6, 8, 1, 8, 11, Argb(255, 230, 60, 40));
    shell.RoundRect(6, 2, 25, 10, 3, Argb(255, 220, 220, 230));
    shell.Rect(20, 1, 25, 11, Argb(255, 120, 120, 140));
    pictures.Add("rocket.png", shell);
    Canvas flameImage(14, 10);
    flameImage.Ellipse(7, 5, 7, 4, Argb(220, 255, 170, 40));
    flameImage.Ellipse(5, 5, 4, 2.5, Argb(255, 255, 240, 160));
    pictures.Add("flame.png", flameImage);
    Canvas enemy(16, 16);
    enemy.Circle(8, 8, 7, Argb(255, 200, 60, 255));
    enemy.Circle(8, 8, 3.5, Argb(255, 255, 200, 255));
    pictures.Add("enemy.png", enemy);
}

// Sparks that fly out of a big explosion: the long binary particle form.
ParticleRecipe Sparks() {
    // Sets only the fields that matter here; the others keep the values ParticleRecipe starts
    // with. ParticleRecord turns the result into sparks.psb, which the scene of the big explosion
    // names.
    ParticleRecipe recipe;
    recipe.emission = 300;
    recipe.lifetime = 0.12;
    recipe.lifeBase = 0.45;
    recipe.lifeSpread = 0.3;
    recipe.direction = 0;
    // A full turn of width lets sparks leave in every direction, so the starting direction of 0
    // carries no meaning.
    recipe.directionWidth = kTurn;
    recipe.speedBase = 170;
    recipe.speedSpread = 90;
    recipe.gravityY = 260;
    recipe.radialBase = -1.2;
    recipe.radialSpread = 0.6;
    recipe.sizeStart = 1;
    recipe.sizeEnd = 0.4;
    recipe.spinEnd = 6;
    recipe.spinEndSpread = 3;
    recipe.alphaStart = 1;
    recipe.alphaEnd = 0;
    return recipe;
}

void AddExplosions(XmlElement& house, DataSet& data, Pictures& pictures) {
    struct ExplosionInfo {
        const char* name;
        // Scene and animation are separate columns because one scene can be played by more than
        // one animation.
        const char* scene;
        const char* anim;
    };
    // Explosion_Huge reuses the scene of Explosion_Big and differs only in its animation, so an
    // edit to explosion_big.scene affects both. Bullets and damage hits name the small one,
    // monsters the big one, machines and bosses the huge one, and bonuses the pickup one.
    const ExplosionInfo explosions[] = {{"Explosion_Small", "explosion_small", "explosion_small"},
                                        {"Explosion_Big", "explosion_big", "explosion_big"},
                                        {"Explosion_Huge", "explosion_big", "explosion_huge"},
                                        {"Explosion_Pickup", "explosion_pickup", "explosion_pickup"}};
    for (const ExplosionInfo& e : explosions) {
        Prototype(house, e.name, "Explosion")
            .Child("Scene", kDir + e.scene + ".scene")
            .Child("Life", Anim(e.anim));
    }
    // A hit: a quick flash and a knock.
    XmlElement small = SceneRoot();
    XmlElement& flash = small.Add(Group("explosion"));
    flash.Add(Picture("explosion_picture", kDir + "flash.png"));
    // The sound starts through the Play command in the animation, which finds this node by the
    // name "knock". The boom, chime and blast nodes below work the same way.
    flash.Add(SoundNode("knock", "sounds/hit.wav", 0.5));
    data.Add(kResourcesPack, kDir + "explosion_small.scene", small.Document());
    // Transparency runs opposite to alpha: 0 is solid and 1 is gone. The flash grows from 0.4 to
    // 1.1 and has vanished by the time it is at its largest.
    AddAnim(data, "explosion_small",
            AnimationFile()
                .Ramp("explosion_picture", "ScaleX", 0, 0.4, 0.25, 1.1)
                .Ramp("explosion_picture", "ScaleY", 0, 0.4, 0.25, 1.1)
                .Ramp("explosion_picture", "Transparency", 0, 0, 0.25, 1)
                .Command("knock", "Play", 0));
    // A blast: a fireball, sparks and a boom.
    XmlElement big = SceneRoot();
    XmlElement& blast = big.Add(Group("explosion"));
    blast.Add(Picture("explosion_picture", kDir + "fireball.png"));
    XmlElement sparks("Ps");
    // Written by hand as a Ps element because it needs two files, the picture of a single spark
    // and the binary record that drives them. SourcePS must equal the path under which the record
    // is stored below.
    sparks.Attr("Name", "sparks").Attr("Depth", -0.1);
    sparks.Child("Source", kDir + "spark.png").Child("SourcePS", kDir + "sparks.psb");
    blast.Add(sparks);
    blast.Add(SoundNode("boom", "sounds/explosion.wav", 0.7));
    data.Add(kResourcesPack, kDir + "explosion_big.scene", big.Document());
    data.Add(kResourcesPack, kDir + "sparks.psb", ParticleRecord(Sparks()));
    // One pass writes both animations for the shared scene. The first element spells out the tuple
    // type, and the second takes it from there.
    for (const auto& [name, scale, time] :
         {std::tuple<const char*, double, double>{"explosion_big", 2.0, 0.5}, {"explosion_huge", 4.5, 1.1}}) {
        // The fireball grows from 0.3 * scale to scale, so 0.6 to 2 in 0.5 s for the big one and
        // 1.35 to 4.5 in 1.1 s for the huge one. A fade slope of 1 / time reaches full
        // transparency at that same moment. The third key keeps the animation going for another
        // 0.4 with the fireball invisible, so the two end at 0.9 and 1.5.
        AddAnim(data, name,
                AnimationFile()
                    .Ramp("explosion_picture", "ScaleX", 0, 0.3 * scale, time, scale)
                    .Ramp("explosion_picture", "ScaleY", 0, 0.3 * scale, time, scale)
                    .Fixed("explosion_picture", "Transparency",
                           {{0, 0, 1 / time}, {time, 1, 0}, {time + 0.4, 1, 0}})
                    .Command("boom", "Play", 0));
    }
    // A pick-up: a widening ring and a chime.
    XmlElement pickup = SceneRoot();
    XmlElement& ring = pickup.Add(Group("explosion"));
    ring.Add(Picture("explosion_picture", kDir + "pickup_ring.png"));
    ring.Add(SoundNode("chime", "sounds/bonus.wav", 0.7));
    data.Add(kResourcesPack, kDir + "explosion_pickup.scene", pickup.Document());
    // Growth and fade share the end time 0.45, so the ring disappears just as it reaches its full
    // width.
    AddAnim(data, "explosion_pickup",
            AnimationFile()
                .Ramp("explosion_picture", "ScaleX", 0, 0.5, 0.45, 2.2)
                .Ramp("explosion_picture", "ScaleY", 0, 0.5, 0.45, 2.2)
                .Ramp("explosion_picture", "Transparency", 0, 0, 0.45, 1)
                .Command("chime", "Play", 0));

    Canvas flashImage(40, 40);
    flashImage.Circle(20, 20, 18, Argb(160, 255, 220, 120));
    flashImage.Circle(20, 20, 9, Argb(255, 255, 255, 230));
    pictures.Add("flash.png", flashImage);
    Canvas fireball(64, 64);
    fireball.Circle(32, 32, 30, Argb(200, 230, 90, 20));
    fireball.Circle(30, 30, 22, Argb(230, 255, 150, 40));
    fireball.Circle(28, 28, 12, Argb(255, 255, 240, 170));
    pictures.Add("fireball.png", fireball);
    Canvas spark(6, 6);
    spark.Circle(3, 3, 2.6, Argb(255, 255, 230, 120));
    pictures.Add("spark.png", spark);
    Canvas ringImage(48, 48);
    ringImage.Ring(24, 24, 22, 4, Argb(230, 255, 255, 200));
    pictures.Add("pickup_ring.png", ringImage);
}

void AddScoreAndBomb(XmlElement& house, DataSet& data, Pictures& pictures) {
    // Name and kind happen to be the same word. Monsters, the bubble, machines and bosses refer to
    // this one prototype through their FlyScore child.
    XmlElement& fly = Prototype(house, "FlyScore", "FlyScore");
    fly.Child("Scene", kDir + "fly_score.scene").Child("Life", Anim("fly_score"));
    fly.Add("Path").Add("line_up");
    // The shadow hangs under the text, which alone moves into the level.
    XmlElement flyScene = SceneRoot();
    XmlElement& text = flyScene.Add(Label("fly_score", "0", 18, 0, 0, kGold));
    // Added to the text node rather than to the scene root, so it moves along with the text. The
    // offset 2, -2 puts it to the right and below.
    text.Add(Label("fly_score_shadow", "0", 18, 2, -2, {0.1, 0.1, 0.1})).Attr("Depth", 0.5);
    data.Add(kResourcesPack, kDir + "fly_score.scene", flyScene.Document());
    // Solid for 0.6 s, then fading with slope 1.5 for another 0.6 s, which gives 1.5 * 0.6 = 0.9
    // at the end. The shadow has its own copy of the same keys so that both fade in step; change
    // them together.
    AddAnim(data, "fly_score",
            AnimationFile()
                .Fixed("", "Transparency", {{0, 0, 0}, {0.6, 0, 1.5}, {1.2, 0.9, 0}})
                .Fixed("fly_score_shadow", "Transparency", {{0, 0, 0}, {0.6, 0, 1.5}, {1.2, 0.9, 0}}));

    XmlElement& bomb = Prototype(house, "SuperBomb", "SuperBomb");
    // Damage 10 compares with Durability elsewhere: it is at least that of each monster (1 to 5)
    // and of the hopper (10), but below the saucer (12), the tank (15) and the bosses (30 and up).
    bomb.Attr("Damage", 10).Child("Scene", kDir + "bomb.scene").Child("Life", Anim("bomb"));
    XmlElement bombScene = SceneRoot();
    XmlElement& node = bombScene.Add(Group("bomb"));
    node.Add(Picture("bomb_picture", kDir + "bomb.png"));
    node.Add(SoundNode("blast", "sounds/bomb.wav", 0.8));
    data.Add(kResourcesPack, kDir + "bomb.scene", bombScene.Document());
    // The 64 pixel picture is scaled from 0.2 to 8, that is from about 13 to 512 pixels across,
    // and fades out over the same 0.8 s.
    AddAnim(data, "bomb",
            AnimationFile()
                .Ramp("bomb_picture", "ScaleX", 0, 0.2, 0.8, 8)
                .Ramp("bomb_picture", "ScaleY", 0, 0.2, 0.8, 8)
                .Ramp("bomb_picture", "Transparency", 0, 0, 0.8, 1)
                .Command("blast", "Play", 0));
    Canvas bombImage(64, 64);
    bombImage.Ring(32, 32, 30, 8, Argb(255, 150, 220, 255));
    bombImage.Ring(32, 32, 20, 3, Argb(200, 255, 255, 255));
    pictures.Add("bomb.png", bombImage);
}

void AddMonsters(XmlElement& house, DataSet& data, Pictures& pictures) {
    struct MonsterInfo {
        const char* name;
        const char* kind;
        // Root of the file names: "blob" leads to blob.scene, blob_life.anim and blob.png.
        const char* look;
        int durability;
        int score;
        int damage;  // to the heroes, when it gets past them: a few in a level will
        // Used for both width and height of the collision box, so monsters have square boxes
        // whatever the shape of their picture.
        double size;
    };
    // A new row also needs a <look>_life animation and a <look>.png picture, which are made by
    // hand after the loop.
    const MonsterInfo monsters[] = {{"Monster_Blob", "Monster", "blob", 2, 100, 5, 40},
                                    {"Monster_Wasp", "Monster", "wasp", 1, 150, 4, 36},
                                    {"Monster_Beetle", "Monster", "beetle", 5, 250, 8, 46},
                                    {"Monster_Spitter", "MonsterFire", "spitter", 4, 300, 6, 44}};
    for (const MonsterInfo& m : monsters) {
        const std::string look = m.look;
        XmlElement& kind = Prototype(house, m.name, m.kind);
        kind.Attr("Damage", m.damage).Attr("Durability", m.durability).Attr("Score", m.score);
        Box(kind, m.size, m.size);
        kind.Child("Scene", kDir + look + ".scene").Child("Life", Anim(look + "_life"));
        // One damage animation serves the four monsters because each scene calls its main picture
        // monster_picture.
        kind.Child("Progress", Anim("monster_progress"));
        kind.Child("ExplosionOnDie", "Explosion_Big")
            .Child("ExplosionOnDamage", "Explosion_Small")
            .Child("FlyScore", "FlyScore");
        XmlElement scene = SceneRoot();
        XmlElement& node = scene.Add(Group("monster"));
        node.Add(Picture("monster_picture", kDir + look + ".png"));
        // The wings are a separate node so that wasp_life can beat them quickly while the body
        // only tilts.
        if (look == "wasp")
            node.Add(Picture("monster_wings", kDir + "wasp_wings.png", -4, 14)).Attr("Depth", 0.1);
        // The kind is turned into a std::string so that == compares the text and not two pointers.
        // Firing monsters get what spitter_fire relies on: a hidden point named fire_position_0
        // and a sound node named "spit".
        if (std::string(m.kind) == "MonsterFire") {
            // The animation name is fixed and not built from the look, so another MonsterFire row
            // would play the same volley. That works with any scene built here, since the node
            // names are the same.
            kind.Attr("FireTime", 2.5).Child("Fire", Anim("spitter_fire")).Child("BulletType", "Bullet_Spit");
            node.Add(Hidden(Group("fire_position_0", 26, -2)));
            node.Add(SoundNode("spit", "sounds/spit.wav", 0.5));
        }
        data.Add(kResourcesPack, kDir + look + ".scene", scene.Document());
    }
    AnimationFile blob;
    // Height and width sway in opposite directions with one period, which squashes and stretches
    // the blob: 0.9 high and 1.06 wide at the start, 1.08 high and 0.94 wide 0.4 s later.
    Sway(blob, "monster_picture", "ScaleY", 0.9, 1.08, 0.8);
    Sway(blob, "monster_picture", "ScaleX", 1.06, 0.94, 0.8);
    AddAnim(data, "blob_life", blob);
    AnimationFile wasp;
    // Wings beat with a period of 0.12 against 0.9 for the tilt of the body, about seven beats in
    // each tilt.
    Sway(wasp, "monster_wings", "ScaleY", 1, 0.3, 0.12);
    Sway(wasp, "monster_picture", "Rotation", -0.1, 0.1, 0.9);
    AddAnim(data, "wasp_life", wasp);
    AnimationFile beetle;
    Sway(beetle, "monster_picture", "Rotation", -0.06, 0.06, 0.5);
    AddAnim(data, "beetle_life", beetle);
    AnimationFile spitter;
    Sway(spitter, "monster_picture", "Rotation", -0.15, 0.15, 1.0);
    AddAnim(data, "spitter_life", spitter);
    AddAnim(data, "monster_progress", Reddening("monster_picture"));
    // A volley: the spitter swells, shows its mouth point and spits.
    AddAnim(data, "spitter_fire",
            AnimationFile()
                .Bool("fire_position_0", "Visibility", {{0, false}, {0.2, true}})
                .Fixed("monster_picture", "ScaleX", {{0, 1, 1.5}, {0.2, 1.3, -1.5}, {0.4, 1, 0}})
                .Command("spit", "Play", 0.2));

    // Monsters are drawn facing right, in line with the line_right and wave_right paths their
    // formations use. Later shapes cover earlier ones, so each picture is built from the back to
    // the front.
    Canvas blobImage(48, 44);
    blobImage.Ellipse(24, 25, 21, 17, Argb(255, 70, 170, 70));
    blobImage.Ellipse(22, 21, 16, 11, Argb(255, 110, 210, 100));
    blobImage.Circle(34, 18, 6, Argb(255, 255, 255, 255));
    blobImage.Circle(36, 18, 3, Argb(255, 10, 20, 10));
    blobImage.Line(28, 32, 40, 30, 2, Argb(255, 30, 80, 30));
    pictures.Add("blob.png", blobImage);
    Canvas waspImage(48, 36);
    waspImage.Ellipse(20, 20, 17, 10, Argb(255, 240, 200, 40));
    // Stripes start at x = 10, 18 and 26 and are 4 wide. Their rows, 11 to 29, stay just inside
    // the body's topmost and lowest points at 10 and 30.
    for (int i = 0; i < 3; ++i) waspImage.Rect(10 + i * 8, 11, 14 + i * 8, 29, Argb(255, 50, 35, 20));
    waspImage.Circle(40, 18, 7, Argb(255, 60, 40, 20));
    waspImage.Circle(43, 16, 2.5, Argb(255, 230, 30, 30));
    waspImage.Triangle(2, 20, 8, 16, 8, 24, Argb(255, 40, 30, 20));
    pictures.Add("wasp.png", waspImage);
    Canvas wings(30, 14);
    wings.Ellipse(15, 7, 14, 6, Argb(150, 220, 240, 255));
    pictures.Add("wasp_wings.png", wings);
    Canvas beetleImage(54, 46);
    // Legs come before the body so that the body covers their inner ends. The two rows mirror each
    // other about y = 23, the body's centre line: 34 to 45 on one side, 12 to 1 on the other.
    for (int i = 0; i < 3; ++i) {
        beetleImage.Line(14 + i * 12, 34, 8 + i * 12, 45, 3, Argb(255, 40, 30, 40));
        beetleImage.Line(14 + i * 12, 12, 8 + i * 12, 1, 3, Argb(255, 40, 30, 40));
    }
    beetleImage.Ellipse(24, 23, 20, 15, Argb(255, 60, 90, 160));
    beetleImage.Ellipse(22, 19, 15, 8, Argb(255, 110, 150, 220));
    beetleImage.Line(24, 9, 24, 37, 2, Argb(255, 30, 40, 80));
    beetleImage.Circle(44, 23, 8, Argb(255, 40, 50, 90));
    beetleImage.Circle(48, 20, 2.5, Argb(255, 255, 220, 60));
    beetleImage.Circle(48, 27, 2.5, Argb(255, 255, 220, 60));
    pictures.Add("beetle.png", beetleImage);
    Canvas spitterImage(54, 50);
    spitterImage.RoundRect(4, 6, 46, 44, 14, Argb(255, 170, 60, 150));
    spitterImage.RoundRect(8, 10, 38, 26, 8, Argb(255, 210, 110, 190));
    spitterImage.Circle(44, 26, 8, Argb(255, 60, 10, 50));
    spitterImage.Circle(28, 16, 5, Argb(255, 255, 255, 0));
    spitterImage.Circle(29, 16, 2, Argb(255, 0, 0, 0));
    pictures.Add("spitter.png", spitterImage);
}

// One row feeds three places: the prototype and the picture made in AddBonuses, and the Drop_
// formation made in AddFormations.
struct BonusInfo {
    const char* name;
    const char* kind;
    uint32_t colour;
    // Chooses the drawing in BonusPicture; it has no effect on what the bonus does.
    const char* symbol;
};

// Names must begin with "Bonus_", since AddBonuses cuts off six characters to form file names. A
// new row that needs settings also needs its own test in AddBonuses. The bosses refer to
// Drop_Bonus_Life and Drop_Bonus_Automatic, which come from the names here.
const BonusInfo kBonuses[] = {
    {"Bonus_Life", "BonusLife", Argb(255, 230, 50, 60), "life"},
    {"Bonus_Bomb", "BonusBomb", Argb(255, 80, 170, 255), "bomb"},
    {"Bonus_Score", "BonusScore", Argb(255, 250, 200, 40), "score"},
    {"Bonus_Time", "BonusTime", Argb(255, 90, 220, 190), "time"},
    {"Bonus_Semi", "BonusWeapon", Argb(255, 250, 150, 60), "weapon"},
    {"Bonus_Automatic", "BonusWeapon", Argb(255, 250, 100, 30), "weapon"},
    {"Bonus_Rocket", "BonusBullet", Argb(255, 190, 190, 210), "bullet"},
    {"Bonus_Twice", "BonusBullet", Argb(255, 160, 130, 230), "twice"},
    {"Bonus_Rocket_Twice", "BonusBullet", Argb(255, 120, 110, 200), "twice"},
};

Canvas BonusPicture(const BonusInfo& b) {
    Canvas c(40, 40);
    // The white disc of radius 18 under the coloured one of 15.5 leaves a white rim 2.5 pixels
    // wide.
    c.Circle(20, 20, 18, Argb(255, 255, 255, 255));
    c.Circle(20, 20, 15.5, b.colour);
    const uint32_t mark = Argb(240, 255, 255, 255);
    // Copied into a std::string so that the comparisons below look at the characters.
    const std::string symbol = b.symbol;
    if (symbol == "life") {
        // A heart made of two circles with a triangle pointing down; its upper edge, 10.5 to 29.5,
        // nearly reaches the outer sides of the circles at 10 and 30.
        c.Circle(15, 16, 5, mark);
        c.Circle(25, 16, 5, mark);
        c.Triangle(10.5, 18, 29.5, 18, 20, 30, mark);
    } else if (symbol == "bomb") {
        c.Ring(20, 20, 9, 3, mark);
        c.Circle(20, 20, 3, mark);
    } else if (symbol == "score") {
        // Two triangles, one pointing up and one pointing down, overlap to form a star.
        c.Triangle(20, 8, 13, 30, 27, 30, mark);
        c.Triangle(9, 15, 31, 15, 20, 23, mark);
    } else if (symbol == "time") {
        c.Ring(20, 20, 10, 2.5, mark);
        c.Line(20, 20, 20, 13, 2.5, mark);
        c.Line(20, 20, 25, 22, 2.5, mark);
    } else if (symbol == "weapon") {
        c.RoundRect(9, 16, 29, 24, 2, mark);
        c.Rect(26, 18, 33, 22, mark);
        c.Rect(12, 22, 17, 30, mark);
    } else if (symbol == "bullet") {
        c.RoundRect(10, 16, 26, 24, 3, mark);
        c.Triangle(26, 15, 33, 20, 26, 25, mark);
    } else {
        // Drawn for "twice", two balls one above the other, and also for any symbol that none of
        // the tests above recognises.
        c.Circle(20, 13, 4.5, mark);
        c.Circle(20, 27, 4.5, mark);
    }
    return c;
}

void AddBonuses(XmlElement& house, DataSet& data, Pictures& pictures) {
    for (const BonusInfo& b : kBonuses) {
        XmlElement& kind = Prototype(house, b.name, b.kind);
        const std::string name = b.name;
        // The tests compare whole names, so Bonus_Rocket and Bonus_Rocket_Twice do not mix and
        // each row matches at most one. Bonus_Bomb matches none and is written without extra
        // attributes. For the BonusBullet kinds, Type is the name of a bullet prototype made in
        // AddBullets.
        if (name == "Bonus_Life") kind.Attr("Life", 25);
        if (name == "Bonus_Score") kind.Attr("Score", 1000);
        if (name == "Bonus_Time") kind.Attr("Koef", 0.5).Attr("Time", 8);
        if (name == "Bonus_Semi") kind.Attr("Type", "Weapon_Semi_Automatic").Attr("Time", 15);
        if (name == "Bonus_Automatic") kind.Attr("Type", "Weapon_Automatic").Attr("Time", 12);
        if (name == "Bonus_Rocket") kind.Attr("Type", "Bullet_Rocket").Attr("Time", 15);
        if (name == "Bonus_Twice") kind.Attr("Type", "Bullet_Ball_Twice").Attr("Time", 15);
        if (name == "Bonus_Rocket_Twice") kind.Attr("Type", "Bullet_Rocket_Twice").Attr("Time", 12);
        Box(kind, 40, 40);
        // Drops the six characters of "Bonus_" and keeps the rest as it is, capitals included:
        // Bonus_Rocket_Twice gives bonus_Rocket_Twice. A name shorter than six characters would
        // make substr throw.
        const std::string image = "bonus_" + name.substr(6);
        kind.Child("Scene", kDir + image + ".scene").Child("Life", Anim("bonus_life"));
        kind.Child("ExplosionOnActivate", "Explosion_Pickup");
        XmlElement scene = SceneRoot();
        XmlElement& node = scene.Add(Group("bonus"));
        // The nine scenes share one glow picture and use the same node names, which is why a
        // single bonus_life animation fits them all.
        node.Add(Picture("bonus_glow", kDir + "bonus_glow.png")).Attr("Depth", 0.1);
        node.Add(Picture("bonus_picture", kDir + image + ".png"));
        data.Add(kResourcesPack, kDir + image + ".scene", scene.Document());
        pictures.Add(image + ".png", BonusPicture(b));
    }
    AnimationFile life;
    Sway(life, "bonus_picture", "ScaleX", 1, 1.15, 1);
    Sway(life, "bonus_picture", "ScaleY", 1, 1.15, 1);
    // The glow makes a quarter turn each second and then jumps back. It has eight equal rays an
    // eighth of a turn apart, so a quarter turn brings it onto itself and the jump cannot be seen.
    // A different number of rays would need this checked again.
    life.Ramp("bonus_glow", "Rotation", 0, 0, 1, kTurn / 4, "REPEAT");
    AddAnim(data, "bonus_life", life);
    Canvas glow(60, 60);
    // Rays are about 0.785 radians apart and 0.36 wide, which leaves gaps between them. A length
    // of 29 from the centre at 30 keeps the tips a pixel inside the 60 pixel canvas.
    for (int i = 0; i < 8; ++i) {
        const double a = i * kTurn / 8;
        glow.Triangle(30, 30, 30 + 29 * std::cos(a - 0.18), 30 + 29 * std::sin(a - 0.18),
                      30 + 29 * std::cos(a + 0.18), 30 + 29 * std::sin(a + 0.18), Argb(70, 255, 255, 200));
    }
    pictures.Add("bonus_glow.png", glow);
}

// Formations the levels place, each of one monster kind or carrying one bonus; the
// levels adjust their start, count, height and path.
void AddFormations(XmlElement& house) {
    // The return type is written out because a lambda would otherwise return a copy, and the
    // attributes chained on by the callers would be lost with it.
    auto formation = [&](const std::string& name, const std::string& kind, const std::string& creature,
                         const std::string& path, int count, double variation = 60) -> XmlElement& {
        XmlElement& f = Prototype(house, name, kind);
        f.Attr("Start", 1).Attr("StartVariation", 0).Attr("Count", count).Attr("BirthY", 0);
        f.Attr("VariationBirthY", variation);
        // Creature and path are written as element names, <Creature><Monster_Blob/></Creature>, so
        // both strings must be valid XML names. The creature must match a prototype in the
        // registry.
        f.Add("Creature").Add(creature);
        f.Add("Path").Add(path);
        return f;
    };
    // For the three line formations of monsters, Delta is larger than the monster's box: 70 and 62
    // against 40 for blobs, and 90 against 46 for beetles.
    formation("Line_Blobs", "FormationLine", "Monster_Blob", "line_right_slow", 4)
        .Attr("DirectionX", 1)
        .Attr("DirectionY", 0)
        .Attr("Delta", 70);
    formation("Column_Blobs", "FormationLine", "Monster_Blob", "line_right_slow", 5)
        .Attr("DirectionX", 0)
        .Attr("DirectionY", 1)
        .Attr("Delta", 62);
    formation("Line_Beetles", "FormationLine", "Monster_Beetle", "line_right_slow", 3)
        .Attr("DirectionX", 1)
        .Attr("DirectionY", 0)
        .Attr("Delta", 90);
    formation("Wedge_Wasps", "FormationWedge", "Monster_Wasp", "wave_right", 5)
        .Attr("DeltaX", -42)
        .Attr("DeltaY", 38);
    formation("Circle_Blobs", "FormationCircle", "Monster_Blob", "line_right", 6)
        .Attr("Radius", 64)
        .Attr("Speed", 1.6);
    formation("Fan_Wasps", "FormationFan", "Monster_Wasp", "line_right", 5)
        .Attr("TimeAsOne", 2.6)
        .Attr("TimeFan", 1.3);
    // Delta has another scale here than in the line formations: 1.1 and 0.45, in the range of
    // Period, instead of tens.
    formation("Wave_Spitters", "FormationWave", "Monster_Spitter", "line_right_slow", 3)
        .Attr("Amplitude", 70)
        .Attr("Period", 1.4)
        .Attr("Delta", 1.1);
    formation("Wave_Wasps", "FormationWave", "Monster_Wasp", "line_right", 6)
        .Attr("Amplitude", 110)
        .Attr("Period", 2.2)
        .Attr("Delta", 0.45);
    // Every bonus gets a formation of its own with a Count of 1, named for example
    // Drop_Bonus_Life. With a single creature there is no neighbour to space, hence Delta 0. The
    // birth height varies by 120 instead of the default 60.
    for (const BonusInfo& b : kBonuses) {
        formation(std::string("Drop_") + b.name, "FormationLine", b.name, "zigzag_right", 1, 120)
            .Attr("DirectionX", 1)
            .Attr("DirectionY", 0)
            .Attr("Delta", 0);
    }
}

void AddBubble(XmlElement& house, DataSet& data, Pictures& pictures) {
    XmlElement& kind = Prototype(house, "Bubble", "Bubble");
    kind.Attr("Durability", 2).Attr("Score", 50);
    Box(kind, 30, 30);
    // Unlike monsters and machines, a bubble names no explosion; it has a Dying animation that
    // does the popping within its own scene. Machines refer to it by the name "Bubble" in their
    // BubbleType.
    kind.Child("Scene", kDir + "bubble.scene")
        .Child("Life", Anim("bubble_life"))
        .Child("Dying", Anim("bubble_dying"));
    kind.Child("FlyScore", "FlyScore");
    kind.Add("Path").Add("bubble_rise");
    XmlElement scene = SceneRoot();
    XmlElement& node = scene.Add(Group("bubble"));
    node.Add(Picture("bubble_picture", kDir + "bubble.png"));
    node.Add(SoundNode("pop", "sounds/pop.wav", 0.5));
    data.Add(kResourcesPack, kDir + "bubble.scene", scene.Document());
    AnimationFile life;
    // Width and height sway against each other with the same period, so the bubble wobbles instead
    // of growing and shrinking as a whole.
    Sway(life, "bubble_picture", "ScaleX", 0.92, 1.08, 0.7);
    Sway(life, "bubble_picture", "ScaleY", 1.08, 0.92, 0.7);
    AddAnim(data, "bubble_life", life);
    // Starts at scale 1 and slightly transparent, then swells to 1.9 and is gone after 0.3 s.
    AddAnim(data, "bubble_dying",
            AnimationFile()
                .Ramp("bubble_picture", "ScaleX", 0, 1, 0.3, 1.9)
                .Ramp("bubble_picture", "ScaleY", 0, 1, 0.3, 1.9)
                .Ramp("bubble_picture", "Transparency", 0, 0.1, 0.3, 1)
                .Command("pop", "Play", 0));
    Canvas bubble(32, 32);
    bubble.Circle(16, 16, 15, Argb(90, 150, 220, 255));
    bubble.Ring(16, 16, 15, 2, Argb(220, 200, 240, 255));
    bubble.Ellipse(11, 10, 5, 3, Argb(220, 255, 255, 255));
    pictures.Add("bubble.png", bubble);
}

// The shared keys of a machine prototype.
XmlElement& Machine(XmlElement& house, const std::string& name, const std::string& kind, int durability,
                    int score, const std::string& look) {
    // Writes what the three machines have in common and returns the kind element so that the
    // caller can add the rest. Movement animations stay out because their keys differ: saucer and
    // tank have Move, the hopper has Fly and MoveDown.
    XmlElement& m = Prototype(house, name, kind);
    m.Attr("Start", 2).Attr("StartVariation", 0.5).Attr("Durability", durability).Attr("Score", score);
    // Each caller must store <look>.scene, <look>_fire and <look>_progress under exactly these
    // names.
    m.Child("Scene", kDir + look + ".scene")
        .Child("Fire", Anim(look + "_fire"))
        .Child("Progress", Anim(look + "_progress"));
    m.Child("BubbleType", "Bubble")
        .Child("ExplosionOnDie", "Explosion_Huge")
        .Child("ExplosionOnDamage", "Explosion_Small")
        .Child("FlyScore", "FlyScore");
    return m;
}

void AddMachines(XmlElement& house, DataSet& data, Pictures& pictures) {
    // A flying saucer: it drops in from above on a random line, stops to fire
    // inside its band of heights, and leaves upwards.
    XmlElement& saucer = Machine(house, "Machine_Saucer", "MachineFly", 12, 800, "saucer");
    Box(saucer, 84, 40);
    // Settings particular to one kind of machine go in as child elements with text, so numbers are
    // passed as strings; the shared ones set in Machine are mostly attributes.
    saucer.Child("StepsCount", "5").Child("Speed", "90").Child("MinX", "-300").Child("MaxX", "-120");
    // The firing band, -150 to 230, reaches 30 beyond the stopping band of -120 to 200 at each
    // end, so any height between MinY and MaxY also lies within it. Keep this in mind when
    // changing either pair.
    saucer.Child("MinY", "-120").Child("MaxY", "200").Child("FireMinY", "-150").Child("FireMaxY", "230");
    saucer.Child("FlyKoef", "40").Child("FireRateMin", "1").Child("FireRateMax", "2");
    saucer.Child("Move", Anim("saucer_move"));
    XmlElement saucerScene = SceneRoot();
    XmlElement& s = saucerScene.Add(Group("machine"));
    s.Add(Picture("saucer_rotor", kDir + "saucer_rotor.png", 0, 24)).Attr("Depth", 0.2);
    s.Add(Picture("saucer_body", kDir + "saucer_body.png"));
    s.Add(Hidden(Group("fire_position_0", 40, -6)));
    s.Add(Hidden(Group("fire_position_1", 6, -18)));
    s.Add(SoundNode("blow", "sounds/bubble.wav", 0.5));
    data.Add(kResourcesPack, kDir + "saucer.scene", saucerScene.Document());
    // Seen from the side, the rotor turns by flipping its width.
    AnimationFile spin;
    // The slope is -2 / 0.5 = -4 per second, so the width passes through 0 a quarter of a second
    // in and comes out mirrored.
    Sway(spin, "saucer_rotor", "ScaleX", 1, -1, 1);
    AddAnim(data, "saucer_move", spin);
    // The two points appear at 0.25 and 0.55, each with its own sound, and the body is squeezed to
    // 0.85 at the same two moments. Moving a shot means moving the visibility key, the ScaleY key
    // and the Play command together.
    AddAnim(data, "saucer_fire",
            AnimationFile()
                .Bool("fire_position_0", "Visibility", {{0, false}, {0.25, true}})
                .Bool("fire_position_1", "Visibility", {{0, false}, {0.55, true}})
                .Fixed("saucer_body", "ScaleY",
                       {{0, 1, -0.6}, {0.25, 0.85, 1}, {0.4, 1, -1}, {0.55, 0.85, 0.6}, {0.8, 1, 0}})
                .Command("blow", "Play", 0.25)
                .Command("blow", "Play", 0.55));
    AddAnim(data, "saucer_progress", Reddening("saucer_body"));

    // A tank on the road: it drives to random stops, fires there and drives back out.
    XmlElement& tank = Machine(house, "Machine_Tank", "MachineGround", 15, 1000, "tank");
    Box(tank, 96, 52, 0, 4);
    tank.Child("StepsCount", "2").Child("Speed", "65").Child("MinX", "-330").Child("MaxX", "-80");
    tank.Child("PosY", "-196").Child("WheelKoef", "60").Child("FireRateMin", "1").Child("FireRateMax", "3");
    tank.Child("Move", Anim("tank_move"));
    XmlElement tankScene = SceneRoot();
    XmlElement& t = tankScene.Add(Group("machine"));
    // Scene offsets grow upward while canvas rows grow downward: the turret at y = 24 is above the
    // body at 2 and the wheels at -20 are below it, yet in the pictures a larger y is lower.
    t.Add(Picture("tank_turret", kDir + "tank_turret.png", 10, 24)).Attr("Depth", 0.2);
    t.Add(Picture("tank_body", kDir + "tank_body.png", 0, 2));
    // Wheels sit at x = -30, 0 and 30 and share one picture. Each needs its own numbered name,
    // because tank_move addresses them one by one with the same numbering.
    for (int i = 0; i < 3; ++i)
        t.Add(Picture("tank_wheel_" + std::to_string(i), kDir + "tank_wheel.png", -30 + i * 30, -20))
            .Attr("Depth", -0.1);
    t.Add(Hidden(Group("fire_position_0", 52, 30)));
    t.Add(SoundNode("blow", "sounds/bubble.wav", 0.5));
    data.Add(kResourcesPack, kDir + "tank.scene", tankScene.Document());
    // The wheels turn once a second of travel; driving left runs the time backwards.
    AnimationFile wheels;
    for (int i = 0; i < 3; ++i) {
        // REPEAT is passed twice here, while the other loops pass it once, so that turning also
        // continues for times before the first key, as happens when time runs backwards.
        wheels.Fixed("tank_wheel_" + std::to_string(i), "Rotation", {{0, 0, kTurn}, {1, kTurn, 0}}, "REPEAT",
                     "REPEAT");
    }
    AddAnim(data, "tank_move", wheels);
    // The turret stays at its scene position of 10 until the shot at 0.15, recoils to 4 (10 - 60 *
    // 0.1) and slides back by 0.45 (4 + 30 * 0.2). The keys hold absolute positions, so moving the
    // turret in the scene means changing them too.
    AddAnim(data, "tank_fire",
            AnimationFile()
                .Bool("fire_position_0", "Visibility", {{0, false}, {0.15, true}})
                .Fixed("tank_turret", "Xpos",
                       {{0, 10, 0}, {0.15, 10, -60}, {0.25, 4, 30}, {0.45, 10, 0}, {0.7, 10, 0}})
                .Command("blow", "Play", 0.15));
    AddAnim(data, "tank_progress", Reddening("tank_body"));

    // A hopper: it jumps to random stops on the ground and fires from its back.
    XmlElement& hopper = Machine(house, "Machine_Hopper", "MachineJump", 10, 900, "hopper");
    Box(hopper, 64, 60, 0, 6);
    hopper.Child("StepsCount", "3").Child("Speed", "110").Child("MinX", "-320").Child("MaxX", "-60");
    hopper.Child("PosY", "-190").Child("Length", "70").Child("Height", "60").Child("FireRateMin", "1");
    hopper.Child("FireRateMax", "2").Child("Fly", Anim("hopper_fly")).Child("MoveDown", Anim("hopper_land"));
    XmlElement hopperScene = SceneRoot();
    XmlElement& h = hopperScene.Add(Group("machine"));
    h.Add(Picture("hopper_legs", kDir + "hopper_legs.png", 0, -18)).Attr("Depth", 0.2);
    h.Add(Picture("hopper_body", kDir + "hopper_body.png", 0, 10));
    h.Add(Hidden(Group("fire_position_0", 26, 30)));
    h.Add(SoundNode("blow", "sounds/bubble.wav", 0.5));
    data.Add(kResourcesPack, kDir + "hopper.scene", hopperScene.Document());
    // Leaves the legs stretched to 1.3 and the body tilted by 0.12. hopper_land starts from these
    // same values so that the two animations join up; change them as a pair.
    AddAnim(data, "hopper_fly",
            AnimationFile()
                .Ramp("hopper_legs", "ScaleY", 0, 0.8, 0.15, 1.3)
                .Ramp("hopper_body", "Rotation", 0, 0, 0.15, 0.12));
    // Brings the legs back to 1, the body to its scene height of 10 and the tilt to 0, which is
    // the resting pose the next animation can start from.
    AddAnim(data, "hopper_land",
            AnimationFile()
                .Fixed("hopper_legs", "ScaleY", {{0, 1.3, -5}, {0.1, 0.6, 2}, {0.3, 1, 0}})
                .Fixed("hopper_body", "Ypos", {{0, 10, -60}, {0.1, 4, 30}, {0.3, 10, 0}})
                .Ramp("hopper_body", "Rotation", 0, 0.12, 0.1, 0));
    // The constant ScaleY keys hold the legs at their normal length during the shot, whatever an
    // earlier animation left there.
    AddAnim(data, "hopper_fire",
            AnimationFile()
                .Bool("fire_position_0", "Visibility", {{0, false}, {0.2, true}})
                .Fixed("hopper_body", "ScaleX", {{0, 1, 1}, {0.2, 1.2, -1}, {0.4, 1, 0}, {0.6, 1, 0}})
                .Fixed("hopper_legs", "ScaleY", {{0, 1, 0}, {0.6, 1, 0}})
                .Command("blow", "Play", 0.2));
    AddAnim(data, "hopper_progress", Reddening("hopper_body"));

    Canvas body(90, 36);
    body.Ellipse(45, 22, 44, 13, Argb(255, 140, 150, 170));
    body.Ellipse(45, 19, 40, 8, Argb(255, 190, 200, 215));
    body.Ellipse(45, 12, 18, 12, Argb(220, 120, 220, 255));
    // Five lights at x = 17, 31, 45, 59 and 73, even on both sides of the middle at 45.
    for (int i = 0; i < 5; ++i) body.Circle(17 + i * 14, 25, 3, Argb(255, 255, 230, 90));
    pictures.Add("saucer_body.png", body);
    Canvas rotor(70, 8);
    rotor.RoundRect(0, 2, 70, 6, 2, Argb(255, 70, 70, 80));
    rotor.Circle(35, 4, 4, Argb(255, 40, 40, 50));
    pictures.Add("saucer_rotor.png", rotor);
    Canvas tankBody(100, 36);
    tankBody.RoundRect(2, 8, 98, 34, 8, Argb(255, 90, 110, 60));
    tankBody.RoundRect(8, 10, 92, 20, 5, Argb(255, 130, 150, 90));
    tankBody.Rect(10, 28, 90, 32, Argb(255, 50, 60, 40));
    pictures.Add("tank_body.png", tankBody);
    Canvas turret(70, 22);
    turret.RoundRect(2, 4, 40, 22, 8, Argb(255, 110, 130, 75));
    turret.Rect(36, 9, 70, 15, Argb(255, 60, 70, 50));
    turret.Circle(64, 12, 5, Argb(255, 150, 220, 255));
    pictures.Add("tank_turret.png", turret);
    Canvas wheel(24, 24);
    wheel.Circle(12, 12, 11.5, Argb(255, 40, 40, 45));
    wheel.Circle(12, 12, 6, Argb(255, 150, 150, 160));
    // The crossed spokes break the round shape, so that the turning of the wheel can be seen.
    wheel.Rect(11, 2, 13, 22, Argb(255, 90, 90, 100));
    wheel.Rect(2, 11, 22, 13, Argb(255, 90, 90, 100));
    pictures.Add("tank_wheel.png", wheel);
    Canvas hopperBody(66, 44);
    hopperBody.Ellipse(33, 24, 31, 19, Argb(255, 200, 120, 50));
    hopperBody.Ellipse(30, 18, 22, 10, Argb(255, 235, 170, 90));
    hopperBody.Circle(50, 20, 8, Argb(255, 255, 255, 255));
    hopperBody.Circle(53, 20, 4, Argb(255, 20, 20, 20));
    hopperBody.Rect(18, 2, 30, 10, Argb(255, 110, 70, 40));
    pictures.Add("hopper_body.png", hopperBody);
    Canvas legs(60, 30);
    legs.Line(15, 2, 6, 28, 5, Argb(255, 90, 80, 80));
    legs.Line(45, 2, 54, 28, 5, Argb(255, 90, 80, 80));
    legs.Line(30, 2, 30, 28, 5, Argb(255, 70, 60, 60));
    // The foot plate is drawn last and covers the lower ends of the three legs.
    legs.RoundRect(0, 25, 60, 30, 2, Argb(255, 60, 50, 50));
    pictures.Add("hopper_legs.png", legs);
}

struct BossLook {
    // Must begin with "Boss_"; AddBosses cuts off those five characters to get the file names.
    const char* name;
    uint32_t skin, belly, horn;
};

Canvas BossBody(const BossLook& look) {
    Canvas c(170, 170);
    // Horns first, so that the round body drawn over them hides their bases.
    c.Triangle(40, 40, 58, 2, 70, 42, look.horn);
    c.Triangle(100, 42, 112, 2, 130, 40, look.horn);
    c.Circle(85, 92, 74, look.skin);
    c.Ellipse(80, 110, 50, 40, look.belly);
    c.Circle(110, 66, 15, Argb(255, 255, 255, 255));
    c.Circle(116, 66, 7, Argb(255, 200, 20, 20));
    c.Circle(62, 62, 11, Argb(255, 255, 255, 255));
    c.Circle(66, 62, 5, Argb(255, 200, 20, 20));
    return c;
}

Canvas BossJaw(const BossLook& look) {
    Canvas c(80, 36);
    // The skin colour taken 35 percent of the way to black, so each jaw is a darker shade of its
    // own boss.
    c.RoundRect(0, 0, 80, 36, 14, Mix(look.skin, Argb(255, 0, 0, 0), 0.35));
    c.RoundRect(6, 6, 76, 24, 8, Argb(255, 90, 10, 20));
    for (int i = 0; i < 5; ++i)
        c.Triangle(10 + i * 14, 6, 22 + i * 14, 6, 16 + i * 14, 16, Argb(255, 250, 250, 240));
    return c;
}

void AddBosses(XmlElement& house, DataSet& data, Pictures& pictures) {
    struct Point {
        double x, y;
        // Written to the point's Random attribute as the text "true" or "false".
        bool random;
    };
    struct Step {
        // Written as the step's Durability. Within a boss the values fall from step to step and
        // end at 0, and the first lies below the boss's own durability: the Titan has 130, with
        // steps at 90, 45 and 0.
        double threshold;
        const char* bullet;
        double speed;
        std::vector<Point> points;
    };
    struct BossInfo {
        BossLook look;
        int volley;  // mouths that spit in a volley, one more for each boss
        int durability;
        int score;
        std::vector<Step> steps;
        // The names must be those of formations made in AddFormations.
        std::vector<std::pair<const char*, int>> creatures;  // formation and its count
    };
    // Points use positive coordinates, x from 110 to 340 and y from 120 to 480, whereas the
    // machines' MinX and MaxX are negative. Numbers cannot be carried over from one to the other.
    const BossInfo bosses[] = {
        {{"Boss_Warden", Argb(255, 120, 150, 70), Argb(255, 190, 210, 130), Argb(255, 240, 230, 200)},
         1,
         30,
         5000,
         {{15,
           "Bullet_Enemy",
           70,
           {{170, 160, false}, {260, 300, false}, {170, 440, false}, {110, 300, false}}},
          {0,
           "Bullet_Enemy_Spread",
           100,
           {{130, 130, true}, {300, 220, true}, {210, 470, true}, {320, 380, true}}}},
         {{"Fan_Wasps", 5}}},
        {{"Boss_Wyrm", Argb(255, 180, 110, 60), Argb(255, 240, 190, 120), Argb(255, 90, 60, 40)},
         2,
         100,
         8000,
         {{55,
           "Bullet_Enemy",
           85,
           {{150, 140, false}, {300, 250, false}, {150, 460, false}, {250, 360, false}}},
          {0,
           "Bullet_Enemy_Spread",
           115,
           {{120, 120, true}, {320, 200, true}, {180, 470, true}, {330, 420, true}}}},
         {{"Wave_Spitters", 3}, {"Drop_Bonus_Life", 1}}},
        {{"Boss_Titan", Argb(255, 90, 120, 190), Argb(255, 170, 200, 240), Argb(255, 230, 240, 255)},
         3,
         130,
         12000,
         {{90, "Bullet_Enemy", 90, {{160, 150, false}, {300, 300, false}, {160, 450, false}}},
          {45,
           "Bullet_Enemy_Spread",
           110,
           {{130, 120, false}, {320, 200, false}, {320, 420, false}, {130, 480, false}}},
          {0,
           "Bullet_Enemy_Spread",
           140,
           {{110, 120, true}, {340, 190, true}, {220, 300, true}, {330, 470, true}}}},
         {{"Circle_Blobs", 6}, {"Drop_Bonus_Automatic", 1}}},
    };
    for (const BossInfo& b : bosses) {
        // Boss_Warden becomes warden, which goes into the names of the boss's scene, fire
        // animation and two pictures.
        std::string look = std::string(b.look.name).substr(5);
        // The cast to unsigned char is needed because tolower has undefined behaviour for negative
        // char values other than EOF.
        for (char& ch : look) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        XmlElement& kind = Prototype(house, b.look.name, "Boss");
        kind.Attr("Start", 2)
            .Attr("StartVariation", 0)
            .Attr("Durability", b.durability)
            .Attr("Score", b.score);
        Box(kind, 130, 140);
        // Only the scene and the fire animation belong to one boss. Move, Between and Progress are
        // shared, which works because the scenes use the same node names boss_body and boss_jaw.
        kind.Child("Scene", kDir + "boss_" + look + ".scene")
            .Child("Move", Anim("boss_move"))
            .Child("Fire", Anim("boss_" + look + "_fire"))
            .Child("Between", Anim("boss_between"))
            .Child("Progress", Anim("boss_progress"));
        kind.Child("ExplosionOnDie", "Explosion_Huge")
            .Child("ExplosionOnDamage", "Explosion_Small")
            .Child("FlyScore", "FlyScore");
        for (const Step& step : b.steps) {
            XmlElement& s = kind.Add("Step");
            s.Attr("Durability", step.threshold).Attr("BulletType", step.bullet).Attr("Speed", step.speed);
            for (const Point& p : step.points) {
                s.Add("Point")
                    .Attr("Xpos", p.x)
                    .Attr("Ypos", p.y)
                    .Attr("Fire", "true")
                    .Attr("Random", p.random ? "true" : "false");
            }
        }
        // Start and Count are written on the formation's element here with values for this boss,
        // beside the Start of 1 and the Count that the formation prototype itself has.
        XmlElement& creatures = kind.Add("Creature");
        for (const auto& [formation, count] : b.creatures)
            creatures.Add(formation).Attr("Start", 0.5).Attr("Count", count);

        XmlElement scene = SceneRoot();
        XmlElement& node = scene.Add(Group("boss"));
        node.Add(Picture("boss_body", kDir + "boss_" + look + "_body.png"));
        node.Add(Picture("boss_jaw", kDir + "boss_" + look + "_jaw.png", 36, -40)).Attr("Depth", -0.1);
        // Each boss scene has three mouth points, even the Warden's with a volley of 1; the number
        // that fire is settled in the animation alone. A volley above 3 would need more points
        // here and a longer loop below.
        node.Add(Hidden(Group("fire_position_0", 70, -34)));
        node.Add(Hidden(Group("fire_position_1", 70, -44)));
        node.Add(Hidden(Group("fire_position_2", 70, -54)));
        node.Add(SoundNode("roar", "sounds/roar.wav", 0.8));
        data.Add(kResourcesPack, kDir + "boss_" + look + ".scene", scene.Document());
        // A volley: the jaw drops and the mouth spits once for each mouth shown; the
        // mouths it keeps hidden never spit.
        AnimationFile fire;
        for (int i = 0; i < 3; ++i) {
            const std::string mouth = "fire_position_" + std::to_string(i);
            if (i < b.volley) {
                // Mouths open at 0.3, 0.45 and 0.6. With a volley of 2, the third takes the other
                // branch and gets a single key that keeps it hidden.
                fire.Bool(mouth, "Visibility", {{0, false}, {0.3 + 0.15 * i, true}});
            } else {
                fire.Bool(mouth, "Visibility", {{0, false}});
            }
        }
        // The jaw drops from its scene position of -40 to -55 by 0.25 (60 * 0.25 = 15), stays open
        // until 0.75 and is closed at 1. The three mouth times fall inside the open stretch, so
        // later shots would need a longer one.
        fire.Fixed("boss_jaw", "Ypos", {{0, -40, -60}, {0.25, -55, 0}, {0.75, -55, 60}, {1, -40, 0}})
            .Command("roar", "Play", 0.1);
        AddAnim(data, "boss_" + look + "_fire", fire);
        pictures.Add("boss_" + look + "_body.png", BossBody(b.look));
        pictures.Add("boss_" + look + "_jaw.png", BossJaw(b.look));
    }
    // Walking also holds what the between-steps animation disturbs, so the first
    // walk after it puts the boss right whenever it arrives.
    AnimationFile move;
    Sway(move, "boss_body", "Ypos", -5, 5, 1.4);
    Sway(move, "boss_jaw", "Rotation", 0, -0.1, 1.4);
    // Two equal keys hold the value for the whole animation. The between-steps animation changes
    // ScaleX, ScaleY and Transparency of boss_body; anything further it comes to change would have
    // to be held here too.
    for (const char* param : {"ScaleX", "ScaleY"}) move.Fixed("boss_body", param, {{0, 1, 0}, {1.4, 1, 0}});
    move.Fixed("boss_body", "Transparency", {{0, 0, 0}, {1.4, 0, 0}});
    AddAnim(data, "boss_move", move);
    // Between steps: untouchable, it flickers and swells.
    AnimationFile between;
    // All slopes are 0, so the value jumps instead of gliding: solid for 0.1 s, 0.6 transparent
    // for 0.1 s, and so on, five times a second.
    between.Fixed("boss_body", "Transparency", {{0, 0, 0}, {0.1, 0.6, 0}, {0.2, 0, 0}}, "REPEAT");
    Sway(between, "boss_body", "ScaleX", 1, 1.15, 0.5);
    Sway(between, "boss_body", "ScaleY", 1, 1.15, 0.5);
    between.Command("roar", "Play", 0);
    AddAnim(data, "boss_between", between);
    AddAnim(data, "boss_progress", Reddening("boss_body"));
}

}  // namespace

bool AddCreatures(DataSet& data, std::string* error) {
    XmlElement house("Creatures");
    Pictures pictures;
    AddBullets(house, data, pictures);
    AddExplosions(house, data, pictures);
    AddScoreAndBomb(house, data, pictures);
    AddMonsters(house, data, pictures);
    AddBonuses(house, data, pictures);
    AddFormations(house);
    AddBubble(house, data, pictures);
    AddMachines(house, data, pictures);
    // Bosses name formations as their creatures, so they stand after them.
    AddBosses(house, data, pictures);
    // The registry goes into the config pack, while scenes, animations and pictures go into the
    // resources pack. Document() is taken after the last helper has run, because prototypes added
    // later would not be in it.
    data.Add(kConfigPack, "house_creature.xml", house.Document());
    for (const auto& [name, canvas] : pictures.list) {
        // Stops at the first picture that fails and leaves the message to AddPng. By then the
        // registry, the scenes, the animations and any earlier pictures are already in data, so
        // after a false return the set is only partly filled.
        if (!data.AddPng(kResourcesPack, name, canvas, error)) return false;
    }
    return true;
}

}  // namespace vendrask::demodata

/*
 * Fills a DataSet with the scenery and level files of every location. AddLevels walks the
 * locations: AddEnvironment writes a location's XML, scene, animations and pictures, LevelFile
 * turns each plan of kPlans into XML, and the pictures that all scenes share come last. The pieces
 * are tied together by text alone, so node names, animation targets and file paths have to agree
 * between the functions. Heights inside a Canvas count down from its top, while scene positions
 * count up from the middle of an 800 by 600 screen. The first picture that fails ends the work
 * with false.
 */
#include "tools/demodata/level_data.h"

#include <cmath>
#include <functional>
#include <vector>

#include "tools/demodata/particle_file.h"
#include "tools/demodata/scene_parts.h"
#include "tools/demodata/shell_data.h"

namespace vendrask::demodata {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The top of the ground strip, where the ground machines drive.
constexpr double kGroundTop = -222;

// The look of one location. Colours go to the gradients and ridges; the weather string is more
// than a label, see below.
struct Scenery {
    uint32_t dayTop, dayBottom, nightTop, nightBottom;
    uint32_t far, near, ground;
    // Also the name of the particle node, the stem of its .png and .ps files and the key that
    // Weather and WeatherPicture switch on. Both take any word they do not know as snow, but
    // AddEnvironment gives the emitter a position only for these three.
    const char* weather;  // "fireflies" at night, "dust" gusts, or "snow" all the time
};

// Indexed by location. FarLayer and NearLayer choose their shapes by the same index, so moving a
// row here without changing them would put, say, the snow colours on the mesas.
const Scenery kScenery[kLocationCount] = {
    {Argb(255, 90, 160, 230), Argb(255, 200, 230, 250), Argb(255, 10, 15, 45), Argb(255, 40, 50, 90),
     Argb(255, 110, 160, 120), Argb(255, 60, 130, 60), Argb(255, 80, 140, 50), "fireflies"},
    {Argb(255, 220, 150, 80), Argb(255, 250, 220, 160), Argb(255, 30, 15, 40), Argb(255, 90, 40, 60),
     Argb(255, 200, 130, 90), Argb(255, 170, 90, 50), Argb(255, 190, 130, 70), "dust"},
    {Argb(255, 120, 160, 210), Argb(255, 230, 240, 250), Argb(255, 5, 10, 30), Argb(255, 50, 70, 110),
     Argb(255, 170, 185, 215), Argb(255, 210, 220, 235), Argb(255, 235, 240, 250), "snow"},
};

// Fills everything below a line of heights, with a soft edge.
void Ridge(Canvas& c, const std::function<double(double)>& top, uint32_t colour) {
    const int w = static_cast<int>(c.GetImage().width);
    const int h = static_cast<int>(c.GetImage().height);
    for (int x = 0; x < w; ++x) {
        // Samples the line at the middle of the pixel column. A smaller result is a higher ridge,
        // as y grows downwards.
        const double t = top(x + 0.5);
        // Starts a row above the line so that the edge row is included, and not above the picture.
        // The last argument comes to y + 1 - t: with t = 120.3, row 119 gets -0.3, row 120 gets
        // 0.7 and row 121 gets 1.7. Ridge does not clamp these itself.
        for (int y = std::max(0, static_cast<int>(t) - 1); y < h; ++y)
            c.Blend(x, y, colour, y + 0.5 - t + 0.5);
    }
}

// The most distant hills, drawn with one Ridge call on a clear canvas so that the sky shows above
// them. Location 0 has rolling hills, 1 has mesas and any other has peaks.
Canvas FarLayer(int location, const Scenery& look) {
    Canvas c(800, 260);
    if (location == 0) {
        Ridge(
            c, [](double x) { return 120 + 40 * std::sin(x / 90) + 25 * std::sin(x / 37 + 1); }, look.far);
    } else if (location == 1) {
        // Mesas: flat tops with steep sides.
        Ridge(
            c,
            [](double x) {
                // Repeats every 260 pixels, 150 of mesa and 110 of valley. The shift by 60 starts
                // the picture inside a mesa, which lasts until x = 90; the next one runs from 200
                // to 350. The jump between about 70 and about 170 makes the steep side.
                const double m = std::fmod(x + 60, 260);
                return m < 150 ? 70 + 10 * std::sin(x / 30) : 170 + 20 * std::sin(x / 23);
            },
            look.far);
    } else {
        Ridge(
            c,
            [](double x) {
                // Runs from -100 to 100 in every 200 pixels, so the absolute value below makes a
                // peak at x = 100, 300, 500 and 700 and a valley between them, 160 pixels lower
                // before the small ripple.
                const double m = std::fmod(x, 200) - 100;
                return 40 + std::abs(m) * 1.6 + 8 * std::sin(x / 13);
            },
            look.far);
        // One snow cap for each peak of the ridge above. The slope falls 1.6 per pixel, so 28
        // pixels from the middle it is 44.8 below the tip at 40, which is where the cap's base at
        // 85 meets it. A change of the slope or spacing has to be made here too.
        for (int i = 0; i < 4; ++i) {
            const double px = 100 + i * 200.0;
            c.Triangle(px, 40, px - 28, 85, px + 28, 85, Argb(255, 250, 252, 255));
        }
    }
    return c;
}

Canvas NearLayer(int location, const Scenery& look) {
    Canvas c(800, 180);
    Ridge(
        c, [](double x) { return 90 + 18 * std::sin(x / 70 + 2) + 10 * std::sin(x / 23); }, look.near);
    for (int i = 0; i < 9; ++i) {
        // Nine plants about 92 pixels apart, with the sine pushing each up to 20 sideways so that
        // the row looks uneven. The result is the same on every run.
        const double x = 40 + i * 92 + 20 * std::sin(i * 2.3);
        // Repeats the formula of the ridge above to stand the plant on it, and must change with
        // it. The extra 6 sinks the foot into the hill, so no gap shows on a slope. The first
        // plant has x = 40 and a base of about 115.6.
        const double base = 90 + 18 * std::sin(x / 70 + 2) + 10 * std::sin(x / 23) + 6;
        if (location == 0) {
            // The trunk's top at base - 20 lies inside the crown, whose lower edge is at base -
            // 14. The crown is drawn second and covers the join.
            c.Rect(x - 3, base - 20, x + 3, base + 4, Argb(255, 90, 60, 40));
            c.Circle(x, base - 32, 18, Mix(look.near, Argb(255, 0, 60, 0), 0.4));
        } else if (location == 1) {
            // A stem with one arm on the left: the upright piece and the bar that joins it to the
            // stem both end at base - 8, so they make a clean corner.
            c.RoundRect(x - 4, base - 40, x + 4, base + 4, 4, Argb(255, 80, 130, 60));
            c.RoundRect(x - 14, base - 26, x - 8, base - 8, 3, Argb(255, 80, 130, 60));
            c.Rect(x - 14, base - 12, x, base - 8, Argb(255, 80, 130, 60));
        } else {
            // Tree first, snow over it. At base - 28 the tree is about 7 pixels wide on each side
            // of the middle, so the cap, with 8, hangs over by about one.
            c.Triangle(x, base - 50, x - 16, base, x + 16, base, Argb(255, 40, 80, 70));
            c.Triangle(x, base - 50, x - 8, base - 28, x + 8, base - 28, Argb(255, 245, 250, 255));
        }
    }
    return c;
}

// The strip is 80 high, which AddEnvironment relies on when it places the picture 40 below
// kGroundTop. The light edge is drawn last so that no speckle breaks it.
Canvas Ground(const Scenery& look, uint32_t seed) {
    Canvas c(800, 80);
    c.VerticalGradient(look.ground, Mix(look.ground, Argb(255, 0, 0, 0), 0.5));
    c.Speckle(Mix(look.ground, Argb(255, 255, 255, 255), 0.3), 150, seed);
    c.Rect(0, 0, 800, 3, Mix(look.ground, Argb(255, 255, 255, 255), 0.25));
    return c;
}

// Sets only what differs from the defaults of ParticleRecipe; the emitter's lifetime stays at -1,
// so the weather never runs out by itself. The line sizes belong with the node positions in
// AddEnvironment and have to be changed together with them.
ParticleRecipe Weather(const std::string& kind) {
    ParticleRecipe recipe;
    if (kind == "fireflies") {
        recipe.emission = 6;
        recipe.lifeBase = 3;
        recipe.lifeSpread = 2;
        // A full circle: the fireflies leave in every direction. With 6 a second living about 3
        // seconds, some 18 are there at once.
        recipe.directionWidth = 2 * kPi;
        recipe.speedBase = 14;
        recipe.speedSpread = 10;
        recipe.tangentialBase = 0.6;
        recipe.tangentialSpread = 1.2;
        recipe.sizeStart = 1;
        recipe.sizeEnd = 0.5;
        recipe.alphaEnd = 0;
        recipe.lineX = 800;
        recipe.lineY = 200;
    } else if (kind == "dust") {
        recipe.emission = 40;
        recipe.lifeBase = 4;
        recipe.lifeSpread = 2;
        // Halfway between up (0) and down (pi), so the dust flies sideways. At 170 pixels per
        // second for 4 seconds a typical grain covers 680 pixels of the 800.
        recipe.direction = kPi / 2;
        recipe.directionWidth = 0.5;
        recipe.speedBase = 170;
        recipe.speedSpread = 60;
        recipe.gravityY = -12;
        recipe.sizeStart = 1;
        recipe.sizeEnd = 2.5;
        recipe.sizeEndSpread = 1;
        recipe.spinEnd = 2;
        recipe.spinEndSpread = 2;
        recipe.alphaStart = 0.55;
        recipe.alphaEnd = 0;
        // No lineX, so the emitter is upright: from the node's y of 120 it reaches down to -300,
        // the lower edge of the screen.
        recipe.lineY = 420;
    } else {
        recipe.emission = 35;
        recipe.lifeBase = 9;
        recipe.lifeSpread = 3;
        recipe.direction = kPi;
        recipe.directionWidth = 0.5;
        // At 60 pixels per second for 9 seconds a typical flake falls 540 pixels, from the node at
        // 310 to about -230, just under the ground's top at -222. With a shorter life flakes would
        // vanish in the air.
        recipe.speedBase = 60;
        recipe.speedSpread = 25;
        recipe.gravityX = 8;
        recipe.sizeStart = 0.7;
        recipe.sizeEnd = 1;
        recipe.sizeEndSpread = 0.4;
        recipe.spinEnd = 3;
        recipe.spinEndSpread = 2;
        recipe.alphaStart = 1;
        recipe.alphaEnd = 0.5;
        // From the node at -450 this reaches 450, so the snow line is 50 pixels wider than the
        // screen on both sides.
        recipe.lineX = 900;
    }
    return recipe;
}

// The picture of one particle, under the same names as Weather. The glow or outer puff is drawn
// first and the brighter middle over it.
Canvas WeatherPicture(const std::string& kind) {
    if (kind == "fireflies") {
        Canvas c(12, 12);
        c.Circle(6, 6, 5.5, Argb(90, 220, 255, 120));
        c.Circle(6, 6, 2.5, Argb(255, 250, 255, 200));
        return c;
    }
    if (kind == "dust") {
        Canvas c(14, 14);
        c.Circle(7, 7, 6.5, Argb(110, 200, 150, 100));
        c.Circle(6, 6, 3.5, Argb(120, 230, 190, 140));
        return c;
    }
    Canvas c(8, 8);
    c.Circle(4, 4, 3.5, Argb(240, 255, 255, 255));
    return c;
}

// Writes everything that belongs to one location. File names count from 1 while location counts
// from 0, and LevelFile builds the same env_ name for its Environment attribute, so the two have
// to stay alike.
bool AddEnvironment(DataSet& data, int location, std::string* error) {
    const std::string n = std::to_string(location + 1);
    const std::string env = "environments/env_" + n;
    const Scenery& look = kScenery[location];
    const std::string weather = look.weather;

    XmlElement file("Environment");
    file.Attr("DayTime", 25).Attr("NightTime", 20).Attr("TransitionTime", 5);
    file.Child("Scene", env + ".scene").Child("Transition", env + "_transition.anim");
    XmlElement& effects = file.Add("Effects");
    XmlElement& cloud = effects.Add("Effect");
    // Time and its variation add up to 12, the length of the cloud's drift in the _cloud_life
    // animation below.
    cloud.Attr("Offset", 1)
        .Attr("Period", 14)
        .Attr("PeriodVariation", 4)
        .Attr("Time", 11)
        .Attr("TimeVariation", 1);
    cloud.Child("Show", env + "_cloud_show.anim").Child("Life", env + "_cloud_life.anim");
    // The files named here are added further down under the same condition; the two tests belong
    // together.
    if (weather == "dust") {
        XmlElement& gust = effects.Add("Effect");
        gust.Attr("Offset", 6)
            .Attr("Period", 22)
            .Attr("PeriodVariation", 4)
            .Attr("Time", 9)
            .Attr("TimeVariation", 2);
        gust.Child("Show", env + "_dust_show.anim").Child("Life", env + "_dust_life.anim");
    }
    data.Add(kResourcesPack, env + ".xml", file.Document());

    XmlElement scene = SceneRoot();
    scene.Add(Camera());
    // A larger Depth lies further back. Transparency runs against alpha: 1 hides a picture. So the
    // night sky waits unseen in front of the day sky until the transition brings it down to 0.
    scene.Add(Picture("sky_day", env + "_day.png")).Attr("Depth", 100);
    scene.Add(Picture("sky_night", env + "_night.png")).Attr("Depth", 99).Attr("Transparency", 1);
    // Pictures are placed by their middle. This one is 260 high and so covers -40 to -300; the
    // near layer, 180 high at -210, covers -120 to -300. Both end at the screen's lower edge.
    scene.Add(Picture("far", env + "_far.png", 0, -170)).Attr("Depth", 90);
    scene.Add(Picture("cloud", "environments/cloud.png", -600, 190))
        .Attr("Depth", 85)
        .Attr("Transparency", 1);
    scene.Add(Picture("near", env + "_near.png", 0, -210)).Attr("Depth", 80);
    scene.Add(Picture("ground", env + "_ground.png", 0, kGroundTop - 40)).Attr("Depth", 70);
    scene.Add(Picture("night_shade", "environments/night_shade.png"))
        .Attr("Depth", 60)
        .Attr("Transparency", 1);
    // Particles draw at screen scale from the node's point: a line emitter spans
    // the screen from its left edge.
    XmlElement ps("Ps");
    // The node takes the weather's name because the transition and dust animations address it by
    // that name. Depth -10 puts it in front of the haze at -9.
    ps.Attr("Name", weather).Attr("Depth", -10);
    // Fireflies and dust start hidden and are switched on by the transition and the dust show;
    // snow has no switch and so stays visible.
    if (weather == "fireflies") ps.Attr("Xpos", -400).Attr("Ypos", -60).Attr("Visibility", "false");
    if (weather == "dust") ps.Attr("Xpos", -420).Attr("Ypos", 120).Attr("Visibility", "false");
    if (weather == "snow") ps.Attr("Xpos", -450).Attr("Ypos", 310);
    ps.Child("Source", "environments/" + weather + ".png")
        .Child("SourcePS", "environments/" + weather + ".ps");
    scene.Add(ps);
    if (weather == "dust") {
        scene.Add(Picture("haze", "environments/haze.png", 0, -60)).Attr("Depth", -9).Attr("Transparency", 1);
    }
    data.Add(kResourcesPack, env + ".scene", scene.Document());
    // Named by weather, not by location. The three locations have different weathers, so each path
    // is written once; two locations with the same weather would add the same path twice.
    data.Add(kResourcesPack, "environments/" + weather + ".ps", ParticleXml(Weather(weather)));

    // Time 0 is the day look, the end the night look; fireflies come out at full night.
    AnimationFile transition;
    transition.Ramp("sky_night", "Transparency", 0, 1, 1, 0).Ramp("night_shade", "Transparency", 0, 1, 1, 0);
    if (weather == "fireflies") transition.Bool("fireflies", "Visibility", {{0, false}, {1, true}});
    data.Add(kResourcesPack, env + "_transition.anim", transition.Document());
    data.Add(kResourcesPack, env + "_cloud_show.anim",
             AnimationFile().Ramp("cloud", "Transparency", 0, 1, 1, 0.1).Document());
    // The cloud is 160 wide, so at -520 and at 520 it is wholly outside the screen and the jump
    // back of the repeat is not seen.
    data.Add(kResourcesPack, env + "_cloud_life.anim",
             AnimationFile().Ramp("cloud", "Xpos", 0, -520, 12, 520, "REPEAT").Document());
    if (weather == "dust") {
        data.Add(kResourcesPack, env + "_dust_show.anim",
                 AnimationFile()
                     .Bool("dust", "Visibility", {{0, false}, {1, true}})
                     .Ramp("haze", "Transparency", 0, 1, 1, 0.5)
                     .Document());
        AnimationFile drift;
        // The keys are time, value and change per second: -20 + 10 * 4 = 20, then 20 - 10 * 4 =
        // -20. The last value equals the first, so the repeat has no jump.
        drift.Fixed("haze", "Xpos", {{0, -20, 10}, {4, 20, -10}, {8, -20, 0}}, "REPEAT");
        data.Add(kResourcesPack, env + "_dust_life.anim", drift.Document());
    }

    Canvas day(800, 600), night(800, 600);
    day.VerticalGradient(look.dayTop, look.dayBottom);
    // The sun and the moon share the middle 640, 100, so one turns into the other as the night sky
    // fades in.
    day.Circle(640, 100, 46, Argb(80, 255, 250, 200));
    day.Circle(640, 100, 36, Argb(255, 255, 240, 150));
    night.VerticalGradient(look.nightTop, look.nightBottom);
    night.Speckle(Argb(230, 255, 255, 255), 140, static_cast<uint32_t>(location + 20));
    night.Circle(640, 100, 30, Argb(255, 235, 235, 215));
    // A disc in the sky's colour over the moon leaves a crescent. Moon and disc come after the
    // stars, which would otherwise shine through the dark part.
    night.Circle(652, 92, 26, look.nightTop);
    // The chain stops at the first picture that fails, with the XML above already in the DataSet.
    return data.AddPng(kResourcesPack, env + "_day.png", day, error) &&
           data.AddPng(kResourcesPack, env + "_night.png", night, error) &&
           data.AddPng(kResourcesPack, env + "_far.png", FarLayer(location, look), error) &&
           data.AddPng(kResourcesPack, env + "_near.png", NearLayer(location, look), error) &&
           data.AddPng(kResourcesPack, env + "_ground.png",
                       Ground(look, static_cast<uint32_t>(location + 30)), error) &&
           data.AddPng(kResourcesPack, "environments/" + weather + ".png", WeatherPicture(weather), error);
}

// One object of a level: a prototype, when it starts, and what the level changes.
struct Entry {
    double start;
    // Becomes the element's name in the level file. The prefixes Machine_ and Boss_ also decide
    // which of the fields below are written.
    const char* name;
    int count = 0;  // 0 keeps the prototype's
    double birthY = 0;
    const char* path = nullptr;  // another path for a formation
};

struct LevelPlan {
    bool day;
    // Written as it stands. The plans pair 0 with day and 1 with night, but nothing in the code
    // ties the two.
    int music;
    // Written in this order without sorting; the plans list their entries by rising start.
    std::vector<Entry> entries;
};

// Harder as they go: more and bigger groups, firing monsters, machines, faster
// paths; the last level of each location ends with its boss. The heroes carry their
// life from level to level, so every level drops a life bonus.
const LevelPlan kPlans[kLocationCount][kLevelsPerLocation] = {
    {{true,
      0,
      {{3, "Line_Blobs", 3},
       {9, "Column_Blobs", 3},
       {15, "Wedge_Wasps", 3, 80},
       {18, "Drop_Bonus_Score", 0, -40},
       {22, "Line_Blobs", 4, 120},
       {28, "Circle_Blobs", 4, -60},
       {33, "Drop_Bonus_Life"},
       {36, "Wedge_Wasps", 5, -40},
       {42, "Line_Blobs", 4, -110}}},
     {false,
      1,
      {{2, "Fan_Wasps", 4, 60},
       {7, "Line_Blobs", 4, -120},
       {12, "Wave_Spitters", 2, 40},
       {16, "Drop_Bonus_Rocket"},
       {19, "Machine_Tank"},
       {28, "Circle_Blobs", 5, 110},
       {31, "Drop_Bonus_Life"},
       {34, "Fan_Wasps", 5, -90},
       {40, "Wave_Spitters", 3, 70},
       {44, "Drop_Bonus_Bomb"},
       {48, "Column_Blobs", 5}}},
     {true,
      0,
      {{2, "Line_Blobs", 4},
       {7, "Wedge_Wasps", 5, 100},
       {11, "Drop_Bonus_Semi"},
       {14, "Circle_Blobs", 6, -80},
       {20, "Wave_Spitters", 3},
       {25, "Drop_Bonus_Life"},
       {30, "Boss_Warden"}}}},
    {{false,
      1,
      {{2, "Wave_Wasps", 5},
       {6, "Line_Beetles", 2, -60},
       {10, "Machine_Hopper"},
       {14, "Drop_Bonus_Time"},
       {18, "Fan_Wasps", 5, 80},
       {24, "Wave_Spitters", 3, -40},
       {30, "Circle_Blobs", 6, 100},
       {32, "Drop_Bonus_Life"},
       {34, "Machine_Hopper"},
       {40, "Drop_Bonus_Automatic"},
       {44, "Wedge_Wasps", 7, -60},
       {50, "Line_Beetles", 3, 120}}},
     {true,
      0,
      {{2, "Machine_Saucer"},
       {4, "Line_Beetles", 3, -100},
       {10, "Wave_Wasps", 6, 80},
       {15, "Drop_Bonus_Twice"},
       {18, "Wave_Spitters", 4},
       {24, "Machine_Tank"},
       {28, "Fan_Wasps", 6, -60},
       {34, "Circle_Blobs", 8, 90},
       {36, "Drop_Bonus_Life"},
       {38, "Machine_Saucer"},
       {43, "Drop_Bonus_Bomb"},
       {46, "Column_Blobs", 6},
       {54, "Wedge_Wasps", 7, -50},
       {60, "Wave_Spitters", 4, 60}}},
     {false,
      1,
      {{2, "Wave_Wasps", 6},
       {6, "Machine_Hopper"},
       {10, "Line_Beetles", 3},
       {14, "Drop_Bonus_Automatic"},
       {18, "Fan_Wasps", 6, -70},
       {22, "Drop_Bonus_Rocket"},
       {25, "Drop_Bonus_Life"},
       {28, "Boss_Wyrm"}}}},
    {{true,
      0,
      {{2, "Circle_Blobs", 6, 0, "line_right_fast"},
       {6, "Machine_Saucer"},
       {10, "Wedge_Wasps", 7, 90},
       {14, "Wave_Spitters", 4, -50},
       {18, "Drop_Bonus_Life"},
       {20, "Machine_Tank"},
       {26, "Fan_Wasps", 7},
       {32, "Line_Beetles", 4, -110},
       {36, "Machine_Hopper"},
       {40, "Drop_Bonus_Rocket_Twice"},
       {44, "Wave_Wasps", 8, 60},
       {50, "Column_Blobs", 6},
       {56, "Wave_Spitters", 5, 40}}},
     {false,
      1,
      {{2, "Fan_Wasps", 6, 0, "line_right_fast"},
       {4, "Machine_Hopper"},
       {8, "Wave_Wasps", 7, -80},
       {12, "Line_Beetles", 4, 100},
       {16, "Machine_Saucer"},
       {20, "Drop_Bonus_Time"},
       {22, "Circle_Blobs", 6, -60, "line_right_fast"},
       {28, "Wave_Spitters", 4, 80},
       {30, "Drop_Bonus_Life"},
       {32, "Machine_Tank"},
       {36, "Wedge_Wasps", 7, -30},
       {40, "Drop_Bonus_Semi"},
       {44, "Machine_Saucer"},
       {50, "Fan_Wasps", 6, 70},
       {56, "Column_Blobs", 6},
       {62, "Line_Beetles", 4, -90},
       {68, "Wave_Spitters", 4}}},
     {true,
      0,
      {{2, "Wave_Wasps", 8},
       {5, "Machine_Tank"},
       {9, "Wedge_Wasps", 7, 80},
       {12, "Machine_Saucer"},
       {16, "Drop_Bonus_Automatic"},
       {19, "Drop_Bonus_Twice"},
       {22, "Line_Beetles", 4},
       {26, "Drop_Bonus_Life"},
       {32, "Boss_Titan"}}}},
};

std::string LevelFile(int location, const LevelPlan& plan) {
    XmlElement root("Level");
    root.Attr("Environment", "environments/env_" + std::to_string(location + 1) + ".xml")
        .Attr("InitialTime", plan.day ? "Day" : "Night")
        .Attr("Music", plan.music);
    for (const Entry& e : plan.entries) {
        XmlElement& element = root.Add(e.name).Attr("Start", e.start);
        // A match at position 0 means that the name begins with the prefix. For such entries only
        // Start is written; a count, height or path in the plan would be dropped silently.
        const std::string name = e.name;
        // Machines and bosses enter at their own points; formations take a height.
        if (name.rfind("Machine_", 0) == 0 || name.rfind("Boss_", 0) == 0) continue;
        // Written even when it is 0. The entry {22, "Line_Blobs", 4, 120} gives Start 22, BirthY
        // 120 and Count 4, while {33, "Drop_Bonus_Life"} gives Start 33 and BirthY 0 and leaves
        // the count to the prototype.
        element.Attr("BirthY", e.birthY);
        if (e.count > 0) element.Attr("Count", e.count);
        // The path goes in as an empty element inside Path, and its name has to be one that
        // AddMotion in play_data.cpp defines, such as line_right_fast.
        if (e.path != nullptr) element.Add("Path").Add(e.path);
    }
    return root.Document();
}

}  // namespace

bool AddLevels(DataSet& data, std::string* error) {
    for (int location = 0; location < kLocationCount; ++location) {
        if (!AddEnvironment(data, location, error)) return false;
        for (int level = 0; level < kLevelsPerLocation; ++level) {
            data.Add(kResourcesPack, LevelFileName(location, level),
                     LevelFile(location, kPlans[location][level]));
        }
    }
    // The cloud, shade and haze have no location in their names, so they are made once, outside
    // the loop.
    Canvas cloud(160, 70);
    cloud.Circle(50, 42, 26, Argb(230, 255, 255, 255));
    cloud.Circle(85, 32, 30, Argb(230, 255, 255, 255));
    cloud.Circle(118, 44, 22, Argb(230, 255, 255, 255));
    Canvas shade(800, 600, Argb(150, 10, 15, 50));
    Canvas haze(800, 360);
    // Clear at the top and thickest at the bottom, so the upper edge of the haze does not show as
    // a line across the sky.
    haze.VerticalGradient(Argb(0, 200, 150, 100), Argb(120, 200, 150, 100));
    return data.AddPng(kResourcesPack, "environments/cloud.png", cloud, error) &&
           data.AddPng(kResourcesPack, "environments/night_shade.png", shade, error) &&
           data.AddPng(kResourcesPack, "environments/haze.png", haze, error);
}

}  // namespace vendrask::demodata

/*
 * Sets up the small world in which creature tests run. The constructor writes the data files and
 * builds the constants and libraries; a test then calls House to fill the registry, and Add clones
 * a prototype from it into the level. House must therefore come before Add, whereas a missing
 * level is made on demand.
 */
#include "tests/game/play/creature_fixture.h"

#include <cstdio>

#include "game/play/objects/game_object.h"

namespace vendrask::testing {

CreatureFixture::CreatureFixture() {
    data_.Write("constants.xml", R"(<Constants>
        <ScreenWidth>800</ScreenWidth><ScreenHeight>600</ScreenHeight>
        <MonstersBirthX>500</MonstersBirthX><MonstersBirthY>0</MonstersBirthY>
        <MonstersXmin>-450</MonstersXmin><MonstersXmax>450</MonstersXmax>
        <MonstersYmin>-350</MonstersYmin><MonstersYmax>350</MonstersYmax>
        <BulletsXmin>-500</BulletsXmin><BulletsXmax>500</BulletsXmax>
        <BulletsYmin>-400</BulletsYmin><BulletsYmax>400</BulletsYmax></Constants>)");
    data_.Write("house_speed.xml",
                R"(<house_speed><ten><SpeedAcceleration Speed="10"/></ten></house_speed>)");
    data_.Write("house_path.xml", R"(<house_path>
        <still><PathLine DirectionX="1"/></still>
        <right><PathLine DirectionX="1"><Speed><ten/></Speed></PathLine></right>
        <left><PathLine DirectionX="-1"><Speed><ten/></Speed></PathLine></left></house_path>)");
    constants_ = std::make_unique<Constants>(u"constants.xml");
    speeds_ = std::make_unique<torvane::SpeedLibrary>(u"house_speed.xml");
    // The path file refers to the speed "ten", so the speed library is built first.
    paths_ = std::make_unique<torvane::PathLibrary>(u"house_path.xml");
}

// Takes things down in reverse order: the level's objects go before the registry and libraries
// they were made from.
CreatureFixture::~CreatureFixture() {
    level_.reset();
    house_.reset();
    paths_.reset();
    speeds_.reset();
    constants_.reset();
}

CreatureHouse& CreatureFixture::House(const std::string& prototypes) {
    // Assigning alone would build the new registry while the old one still existed. References
    // from an earlier call end here.
    house_.reset();
    data_.Write("house_creature.xml", "<house>" + prototypes + "</house>");
    house_ = std::make_unique<CreatureHouse>(u"house_creature.xml");
    return *house_;
}

Level& CreatureFixture::MakeLevel() {
    data_.Write("level.xml", "<Level Environment=\"none.xml\" InitialTime=\"Day\"/>");
    level_ = std::make_unique<Level>(u"level.xml", nullptr, nullptr, nullptr);
    return *level_;
}

GameObject* CreatureFixture::Add(const char16_t* name, torvane::FixedVector position) {
    if (level_ == nullptr) MakeLevel();
    std::unique_ptr<GameObject> object = house_->Create(name);
    if (object == nullptr) return nullptr;
    // Placed before it joins, so the level never sees it at another position.
    object->SetPosition(&position);
    // The pointer is noted before release gives the object to the level, so callers borrow it and
    // must not delete it.
    GameObject* added = object.get();
    level_->AddObject(object.release());
    return added;
}

// The slope has to match the two keys: for 4 seconds it is 100 / 4 = 25 a second. A duration of
// zero is not allowed, as it is the divisor.
std::string Ramp(const std::string& target, const std::string& param, double seconds) {
    char end[32];
    std::snprintf(end, sizeof end, "%g", seconds);
    return "<anim><fixed_type><PrimitiveAnimation Target=\"" + target + "\" Param=\"" + param +
           "\"><Envelope><Keys><Key Time=\"0\" Value=\"0\" Linear=\"" + std::to_string(100.0 / seconds) +
           "\"/><Key Time=\"" + end +
           "\" Value=\"100\"/></Keys></Envelope></PrimitiveAnimation></fixed_type></anim>";
}

double D(torvane::Fixed value) {
    // Sixteen bits hold the fraction, so a raw value of 98304 gives 1.5.
    return static_cast<double>(value.raw) / 65536.0;
}

}  // namespace vendrask::testing

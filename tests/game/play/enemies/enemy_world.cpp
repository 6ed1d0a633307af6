/*
 * Builds the small world that enemies read while under test. The constructor writes constants,
 * scenes, animations, speeds and paths into the caller's folder, and only then creates the three
 * objects that load them. Nothing hands those objects out: they serve the enemies simply by
 * existing, so an EnemyData has to outlive whatever relies on them.
 */
#include "tests/game/play/enemies/enemy_world.h"

#include "tests/support/xml_text.h"

namespace vendrask::testing {

namespace {

// The birth point lies on the edge of the monster field, and the edge counts as inside: a machine
// born at x = -500 lives, while one at y = -401 is dropped.
constexpr const char* kConstants = R"(<constants>
  <ScreenWidth>800</ScreenWidth><ScreenHeight>600</ScreenHeight>
  <MonstersBirthX>-500</MonstersBirthX><MonstersBirthY>400</MonstersBirthY>
  <MonstersXmin>-500</MonstersXmin><MonstersXmax>500</MonstersXmax>
  <MonstersYmin>-400</MonstersYmin><MonstersYmax>400</MonstersYmax>
  <BulletsXmin>-600</BulletsXmin><BulletsXmax>600</BulletsXmax>
  <BulletsYmin>-450</BulletsYmin><BulletsYmax>450</BulletsYmax>
  <BossTheme>boss.ogg</BossTheme>
</constants>)";

// Both positions start hidden because a machine fires from one when its animation shows it. With
// the machine at x = -400 the bubbles start at -390 and -410.
std::string FireScene(const char* node) {
    return std::string("<Scene><Node Name=\"") + node +
           "\"><Node Name=\"fire_position_0\" Xpos=\"10\" Visibility=\"false\"/>"
           "<Node Name=\"fire_position_1\" Xpos=\"-10\" Visibility=\"false\"/></Node></Scene>";
}

}  // namespace

EnemyData::EnemyData(const PlayDataFolder& data) {
    const auto Write = [&data](const std::string& name, const std::string& bytes) {
        data.Write(name, bytes);
    };
    Write("constants.xml", kConstants);
    Write("machine.scene", FireScene("machine"));
    Write("boss.scene", FireScene("boss"));
    Write("bubble.scene", "<Scene><Node Name=\"bubble\"/></Scene>");
    // The last key of each envelope repeats the value before it, which only stretches the volley
    // to a full second.
    Write("volley.anim", R"(<anim><bool>
  <PrimitiveAnimation Target="fire_position_0" Param="Visibility"><Envelope><Keys>
    <Key Time="0" Value="false"/><Key Time="0.25" Value="true"/><Key Time="1" Value="true"/></Keys></Envelope></PrimitiveAnimation>
  <PrimitiveAnimation Target="fire_position_1" Param="Visibility"><Envelope><Keys>
    <Key Time="0" Value="false"/><Key Time="0.75" Value="true"/><Key Time="1" Value="true"/></Keys></Envelope></PrimitiveAnimation>
</bool></anim>)");
    Write("loop.anim", LinearAnimation("bubble", "Depth", "1"));
    Write("once.anim", LinearAnimation("bubble", "Depth", "1"));
    Write("machine.anim", LinearAnimation("machine", "Depth", "1"));
    Write("boss.anim", LinearAnimation("boss", "Depth", "1"));
    Write("house_speed.xml", R"(<house_speed><ten><SpeedAcceleration Speed="10"/></ten></house_speed>)");
    Write("house_path.xml", R"(<house_path>
  <drift><PathLine DirectionX="0" DirectionY="1"><Speed><ten/></Speed></PathLine></drift>
  <still><PathLine/></still>
</house_path>)");
    // The files must be written by now. Speeds come before paths because the path "drift" names
    // the speed "ten".
    constants_ = std::make_unique<Constants>(u"constants.xml");
    speeds_ = std::make_unique<torvane::SpeedLibrary>(u"house_speed.xml");
    paths_ = std::make_unique<torvane::PathLibrary>(u"house_path.xml");
}

// Takes the objects down in the reverse of their creation, paths before the speeds they name,
// whatever order the members are declared in.
EnemyData::~EnemyData() {
    paths_.reset();
    speeds_.reset();
    constants_.reset();
}

Element::Element(const std::string& xml) : document_(test_support::ParseXml(xml)) {}

}  // namespace vendrask::testing

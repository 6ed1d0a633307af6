/*
 * Writes a small set of level, scenery and animation files into the test data and builds levels
 * from them. The constructor lays down defaults, which a test may overwrite before it creates a
 * Level. MakeLevel gives a level in its first state, PlayOn carries it through the intro, and
 * MakePlayingLevel does both and adds an object that keeps play going. Key events go through the
 * fixture's dispatcher, not straight to the level.
 */
#include "tests/game/play/level_fixture.h"

#include "engine/app/input_event.h"
#include "framework/scene/node.h"
#include "tests/framework/framework_test_env.h"
#include "tests/game/play/probe_object.h"

namespace vendrask::testing {

namespace {

std::string TextNode(const std::string& name) {
    return "<Text Name=\"" + name + "\" String=\"scene\"><Font>font.ttf</Font></Text>";
}

// The name in without leaves out one of the four end button nodes; any other value gives the full
// scene.
std::string LevelScene(const std::string& without) {
    std::string scene = "<Scene><Camera Name=\"camera\"/><Node Name=\"panel\">";
    // These texts come with a shadow twin, as rank texts 5 and 6 do, while 1 to 4 below stand
    // alone.
    for (const char* name : {"level_number_text", "monsters_destroyed_count", "bonuses_collected_count",
                             "hit_percentage_count", "total_score_count", "rank_text_5", "rank_text_6"}) {
        scene += TextNode(name) + TextNode(std::string(name) + "_shadow");
    }
    for (const char* name : {"rank_text_1", "rank_text_2", "rank_text_3", "rank_text_4"})
        scene += TextNode(name);
    scene += "<Image Name=\"rank_picture\"><Source>rank.png</Source></Image>";
    for (const char* name :
         {"end_good_continue", "end_good_restart", "end_bad_restart", "end_bad_main_menu"}) {
        if (name != without) scene += std::string("<Node Name=\"") + name + "\"/>";
    }
    return scene + "</Node></Scene>";
}

}  // namespace

LevelFixture::LevelFixture() {
    data_.CopyTestFont("font.ttf");
    data_.Write("rank.png", torvane::testing::SolidPng(2, 2, 0xFF0000FF));
    data_.Write("level.xml", "<Level Environment=\"env.xml\" InitialTime=\"Day\"/>");
    data_.Write("env.xml",
                "<Environment DayTime=\"100\" NightTime=\"100\" TransitionTime=\"1\"><Scene>env.scene</Scene>"
                "<Transition>env.anim</Transition></Environment>");
    data_.Write("env.scene", "<Scene><Camera Name=\"camera\"/><Node Name=\"sky\"/></Scene>");
    data_.Write("env.anim", LinearAnimation("sky", "Xpos", "1"));
    WriteLevelScene();
    // The animations address nodes by name, so "panel" must match the level scene and "sky" the
    // scenery scene.
    data_.Write("level/animation/intro.anim", LinearAnimation("panel", "Xpos", "1"));
    data_.Write("level/animation/finish_good.anim", LinearAnimation("panel", "Ypos", "1"));
    data_.Write("level/animation/finish_bad.anim", LinearAnimation("panel", "Ypos", "1"));
    data_.Write("level/animation/shake_small.anim", LinearAnimation("sky", "Ypos", "1"));
    // Twice as long as the small shake; the shake test counts its steps by these lengths.
    data_.Write("level/animation/shake_big.anim", LinearAnimation("sky", "Rotation", "2"));
}

LevelFixture::~LevelFixture() = default;

void LevelFixture::WriteLevelScene(const std::string& without) {
    data_.Write("level/level.scene", LevelScene(without));
}

std::unique_ptr<Level> LevelFixture::MakeLevel(const std::string& initialTime, GameInfo* gameInfo,
                                               Heroes* heroes) {
    // Replaces level.xml on each call, including one a test has written itself. The Level
    // constructor takes the heroes before the display, the reverse of this method's parameters.
    data_.Write("level.xml", "<Level Environment=\"env.xml\" InitialTime=\"" + initialTime + "\"/>");
    return std::make_unique<Level>(u"level.xml", heroes, gameInfo, nullptr);
}

void LevelFixture::PlayOn(Level& level) {
    // The first step only leaves the starting state. The second covers the whole intro, whose
    // length is 1, and also updates the objects once.
    level.Update(torvane::Fixed(0.1));
    level.Update(torvane::Fixed(1));
    EXPECT_TRUE(level.IsPlaying());
}

std::unique_ptr<Level> LevelFixture::MakePlayingLevel(Heroes* heroes) {
    auto level = MakeLevel("Day", nullptr, heroes);
    auto* keeper = new ProbeObject();
    // One monster that is never removed stops the level from being won at the next update. It also
    // sits first in the object list.
    keeper->count = 1;
    level->AddObject(keeper);
    PlayOn(*level);
    return level;
}

void LevelFixture::Press(uint32_t code) {
    dispatcher_.Dispatch(
        torvane::EventPtr(new torvane::InputEvent(torvane::kEventDown, code, torvane::WString(), false)));
}

void LevelFixture::Release(uint32_t code) {
    dispatcher_.Dispatch(
        torvane::EventPtr(new torvane::InputEvent(torvane::kEventUp, code, torvane::WString(), false)));
}

// The index is zero-based and runs across locations: 0 to 2 are the levels of the first, 3 is the
// only level of the second. Call it before making the level.
void LevelFixture::UseSequence(int current) {
    data_.Write("level_sequence.xml",
                "<Sequence><Location Anim='a' Splash='s'><Level Name='1.xml' MapType='m'/>"
                "<Level Name='2.xml' MapType='m'/><Level Name='3.xml' MapType='m'/></Location>"
                "<Location Anim='b' Splash='t'><Level Name='4.xml' MapType='m'/></Location></Sequence>");
    sequence_ = std::make_unique<LevelSequence>(u"level_sequence.xml");
    sequence_->SetCurrent(current);
}

void LevelFixture::UseConstants(const std::string& statisticItemTime) {
    data_.Write("constants.xml",
                "<Constants><StatisticItemTime>" + statisticItemTime + "</StatisticItemTime></Constants>");
    // Kept in a member so that the constants live on after this call, until the fixture goes.
    constants_ = std::make_unique<Constants>(u"constants.xml");
}

std::string LevelFixture::Text(Level& level, const char16_t* node, const char16_t* key) {
    torvane::Node* found = level.GetRoot()->FindByName(node, true);
    torvane::WString text;
    // A missing node and a missing value give the same marker text, so a failed comparison shows
    // it instead of crashing.
    if (found == nullptr || !found->GetString(key, text)) return "<none>";
    std::string narrow;
    // Each character is cut down to a char, which suits plain ASCII texts.
    for (uint32_t i = 0; i < text.size(); ++i) narrow += static_cast<char>(text[i]);
    return narrow;
}

bool LevelFixture::Visible(Level& level, const char16_t* node) {
    torvane::Node* found = level.GetRoot()->FindByName(node, true);
    // A node that does not exist counts as hidden.
    return found != nullptr && found->IsVisible();
}

}  // namespace vendrask::testing

/*
 * Sets up the small data set that front-end screen tests run on, then builds the data objects from
 * it by file name. The constructor puts each file in place before the object that is given its
 * name, and the destructor lets those objects go in the opposite order. Tests then change the
 * shared profiles through AddProfile, make input with Down and check a screen's scene tree through
 * StringOf.
 */
#include "tests/game/shell/screens/screen_fixture.h"

#include "tests/game/shell/shell_data_folder.h"
#include "tests/game/shell/widgets/widget_fixture.h"

namespace vendrask::testing {

namespace {

const char* const kMenuScene = R"(<Scene>
  <Camera Name="camera"/>
  <Node Name="main_play"/><Node Name="main_players"/><Node Name="main_options"/>
  <Node Name="main_highscore"/><Node Name="main_help"/><Node Name="main_exit"/>
  <Text Name="rank_text_2" String="rank"><Font>main.ttf</Font></Text>
  <Text Name="rank_text_2_shadow" String="rank"><Font>main.ttf</Font></Text>
  <Text Name="rank_text_3" String="name"><Font>main.ttf</Font></Text>
  <Text Name="rank_text_3_shadow" String="name"><Font>main.ttf</Font></Text>
  <Text Name="rank_text_4" String="ranked"><Font>main.ttf</Font></Text>
  <Image Name="rank_picture"><Source>rank/p.png</Source></Image>
  <Node Name="game_type_new"/><Node Name="game_type_continue"/><Node Name="game_type_close"/>
</Scene>)";

}  // namespace

ScreenTest::ScreenTest() {
    data_.Write("constants.xml",
                "<Constants><ScreenWidth>64</ScreenWidth><ScreenHeight>48</ScreenHeight>"
                "<MenuTheme>music/menu.ogg</MenuTheme></Constants>");
    constants_ = std::make_unique<Constants>(u"constants.xml");
    data_.Copy(torvane::testing::TestFontPath, "main.ttf");
    // The two rank pictures differ in colour, so a test can tell from the drawn pixels which one
    // is shown.
    data_.Write("rank/p.png", torvane::testing::SolidPng(2, 2, 0xFF0000FF));
    data_.Write("rank/c.png", torvane::testing::SolidPng(2, 2, 0xFFFF0000));
    data_.Write("menu/menu.scene", kMenuScene);
    // One second from 0 to 10 makes positions easy to predict: half a second in, main_play stands
    // at 5.
    data_.Write("menu/animation/main.anim", LinearAnimation("Xpos", 0, 10, 1, "main_play"));
    data_.Write("menu/animation/button_press.anim", LinearAnimation("ScaleX", 1, 2, 1));
    data_.Write("menu/animation/game_type.anim", LinearAnimation("Xpos", 0, 10, 1, "game_type_new"));
    data_.Write("ranks.xml",
                "<Ranks><Rank Name='Private' Score='0' ImageBig='b' ImageSmall='rank/p.png'/>"
                "<Rank Name='Captain' Score='500' ImageBig='b' ImageSmall='rank/c.png'/></Ranks>");
    data_.Write("level_sequence.xml",
                "<Sequence><Location Anim='hill_loc' Splash='splash/hill.scene'>"
                "<Level Name='h1.xml' MapType='hill'/><Level Name='h2.xml' MapType='hill'/>"
                "<Level Name='h3.xml' MapType='hill'/></Location>"
                "<Location Anim='lake_loc' Splash='splash/lake.scene'><Level Name='l1.xml' MapType='lake'/>"
                "</Location></Sequence>");
    settings_ = std::make_unique<Settings>(u"settings.xml");
    profiles_ = std::make_unique<Profiles>(u"profiles.xml");
    highscores_ = std::make_unique<Highscores>(u"highscores.xml");
    ranks_ = std::make_unique<Ranks>(u"ranks.xml");
    sequence_ = std::make_unique<LevelSequence>(u"level_sequence.xml");
    sound_ = std::make_unique<torvane::SoundManager>(torvane::Fixed(1));
}

ScreenTest::~ScreenTest() {
    // Last built goes first. constants_ is inherited and not reset here, so it outlives all six.
    sound_.reset();
    sequence_.reset();
    ranks_.reset();
    highscores_.reset();
    profiles_.reset();
    settings_.reset();
}

// The index relies on Create appending: with two profiles already there, the new one is number 2.
// A failed Create ends only this helper, not the calling test.
void ScreenTest::AddProfile(const char* name, int level) {
    ASSERT_TRUE(profiles_->Create(Wide(name)));
    const int index = profiles_->GetCount() - 1;
    profiles_->SetActive(index);
    // This is a local copy, so the name and level reach profiles_ only through SetProfile below.
    Profile profile = profiles_->GetProfile(index);
    profile.Name = Wide(name);
    profile.Level = level;
    profiles_->SetProfile(profile, index);
}

torvane::EventPtr ScreenTest::Down(uint32_t code) {
    return torvane::EventPtr(new torvane::InputEvent(torvane::kEventDown, code, torvane::WString(), false));
}

// A null root counts as a missing node. The two markers let a failed comparison show whether the
// node or its property was absent.
std::string ScreenTest::StringOf(torvane::Node* root, const char* node, const char* key) {
    torvane::Node* found = root ? root->FindByName(Wide(node), true) : nullptr;
    if (!found) return "<no node>";
    torvane::WString value;
    if (!found->GetString(Wide(key), value)) return "<no value>";
    return Narrow(value);
}

}  // namespace vendrask::testing

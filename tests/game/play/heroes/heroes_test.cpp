/*
 * Drives Heroes through its states (idle, intro, play, grief, finish) and checks what each one
 * accepts: damage, weapon and bullet messages, mouse motion and buttons. The first fixture runs
 * the heroes alone on files written to a test data folder; the second joins them to a Level, where
 * hits, bombs, the menu button and the display come in. Most tests enter a state with ChangeState,
 * feed input directly or through a focused window, step time with Update and then read getters or
 * node positions. The data moves nodes as its animations run, so a node's coordinate tells how far
 * an animation has got. Tests with a level mostly end in Reset, which takes the heroes out of it
 * again.
 */
#include "game/play/heroes/heroes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "framework/scene/node.h"
#include "game/play/hud/game_info.h"
#include "game/play/hud/game_menu.h"
#include "game/play/objects/creature_house.h"
#include "game/play/objects/damage_message.h"
#include "game/play/objects/set_bullet_message.h"
#include "game/play/objects/set_weapon_message.h"
#include "game/play/weapons/bullet.h"
#include "game/play/weapons/weapon.h"
#include "game/play/weapons/weapon_table.h"
#include "game/shell/data/constants.h"
#include "game/shell/data/profiles.h"
#include "game/shell/data/settings.h"
#include "platform/input_devices.h"
#include "tests/game/play/focused_window.h"
#include "tests/game/play/game_info_data.h"
#include "tests/game/play/heroes_data.h"
#include "tests/game/play/level_fixture.h"
#include "tests/game/play/probe_object.h"
#include "tests/support/xml_text.h"

namespace vendrask {
namespace {

using testing::HeroesFile;
using torvane::Fixed;
using torvane::FixedVector;

// Positions are 16.16 fixed-point numbers, and dividing by 2^16 loses nothing in a double. That is
// why the tests may compare most positions exactly: raw -5242880 is -80.0.
double X(torvane::Node* node) {
    return static_cast<double>(node->GetX().raw) / 65536.0;
}
double Y(torvane::Node* node) {
    return static_cast<double>(node->GetY().raw) / 65536.0;
}

// The files are written first, then the constants and the weapon table are built from them, and a
// test creates its Heroes last. As a local of the test body, the Heroes object is destroyed before
// the tables it was built with.
class HeroesTest : public ::testing::Test {
protected:
    HeroesTest() {
        testing::WriteHeroesData(data_);
        // The odd width is deliberate input for the cursor test: half of 801 is 400.5, which
        // differs from the integer half of 400, while the height halves evenly to 300.
        data_.Write("constants.xml", "<C><ScreenWidth>801</ScreenWidth><ScreenHeight>600</ScreenHeight></C>");
        constants_ = std::make_unique<Constants>(u"constants.xml");
        weapons_ = std::make_unique<WeaponTable>(u"house_weapon.xml");
    }

    // Finds a node below the heroes' root. The tests read the X of the marks as the time an
    // animation has reached.
    torvane::Node* Mark(Heroes& heroes, const char16_t* name) {
        return heroes.GetRoot()->FindByName(name, true);
    }

    // Returns whether the heroes took the damage, which is separate from whether their life
    // changed. A negative amount heals.
    static bool Damage(Heroes& heroes, int32_t amount) {
        DamageMessage damage(amount);
        return heroes.OnDamage(&damage);
    }

    // Declared first and so destroyed last: the folder outlasts the objects that were loaded from
    // it.
    testing::PlayDataFolder data_;
    std::unique_ptr<Constants> constants_;
    std::unique_ptr<WeaponTable> weapons_;
};

TEST_F(HeroesTest, LoadsAndRestsIdleWithTheDefaults) {
    Heroes heroes(u"heroes.xml");
    EXPECT_EQ(heroes.GetStateId(), Heroes::IdleState);
    EXPECT_EQ(heroes.GetMaxLife(), 10);
    EXPECT_FALSE(heroes.IsAlive());
    ASSERT_NE(heroes.GetWeapon(), nullptr);
    EXPECT_TRUE(heroes.GetWeapon()->GetName() == u"Weapon_Singly");
    EXPECT_TRUE(heroes.GetWeapon()->GetBulletKind() == u"Bullet_Ball");
    EXPECT_EQ(*heroes.GetCollisionBox(), torvane::FrameRect(Fixed(0), Fixed(5), Fixed(40), Fixed(30)));
    // Resting, the platform stands at its home raised by Default.
    EXPECT_DOUBLE_EQ(Y(heroes.GetPlatformNode()), -80.0);
    EXPECT_FALSE(heroes.GetCursorNode()->IsVisible());
    // Heroes cannot serve as a prototype, so a caller of Clone has to expect null from them.
    EXPECT_EQ(heroes.Clone(), nullptr);
}

TEST_F(HeroesTest, UnusableFilesLeaveIdleHeroesThatStaySafe) {
    std::string attributes = testing::HeroesAttributes;
    // The searched text must occur in the attributes exactly as written. If it does not, find
    // returns npos and replace throws std::out_of_range, which fails the test instead of quietly
    // running an unchanged file.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = attributes;
        return text.replace(text.find(from), from.size(), to);
    };
    std::string children = testing::HeroesChildren;
    // Cuts one child element out under the same condition as above. Some cases then append another
    // element of the same name, which points at a file that does not exist.
    auto without = [&](const std::string& part) {
        std::string text = children;
        return text.replace(text.find(part), part.size(), "");
    };
    // An empty file text is a marker for the one case that needs a scene of its own; the loop
    // builds that case's files itself.
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"no Life", HeroesFile(replaced("Life=\"10\"", ""))},
        {"Life 0", HeroesFile(replaced("Life=\"10\"", "Life=\"0\""))},
        {"Life below 0", HeroesFile(replaced("Life=\"10\"", "Life=\"-5\""))},
        {"no MaxRange", HeroesFile(replaced("MaxRange=\"200\"", ""))},
        {"scene missing",
         HeroesFile(testing::HeroesAttributes,
                    without("<Scene>heroes/heroes.scene</Scene>") + "<Scene>none.scene</Scene>")},
        {"animation not named", HeroesFile(testing::HeroesAttributes, without("<Win>heroes/win.anim</Win>"))},
        {"animation missing", HeroesFile(testing::HeroesAttributes,
                                         without("<Win>heroes/win.anim</Win>") + "<Win>none.anim</Win>")},
        {"no platform node", ""},
        {"not XML", "no markup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // This scene parses and holds the heroes and tradleman nodes but no platform, so the load
        // has to fail on the missing node and not on a missing file.
        if (c.file.empty()) {
            data_.Write("broken.scene",
                        R"(<Scene><Node Name="heroes"><Node Name="tradleman"/></Node></Scene>)");
            data_.Write("broken.xml",
                        HeroesFile(testing::HeroesAttributes, without("<Scene>heroes/heroes.scene</Scene>") +
                                                                  "<Scene>broken.scene</Scene>"));
        } else {
            data_.Write("broken.xml", c.file);
        }
        Heroes heroes(u"broken.xml");
        EXPECT_EQ(heroes.GetStateId(), Heroes::IdleState);
        // From here the calls of a normal game follow: entering play, steering, firing, a frame
        // and a deadly hit. None of them may crash on objects that the failed load never provided.
        heroes.ChangeState(Heroes::PlayState);
        heroes.MoveCursor(FixedVector(Fixed(10), Fixed(10)));
        heroes.OnFireButton(true);
        heroes.Update(Fixed(0.1));
        Damage(heroes, 100);
        // Just the range is checked, since the maximum itself differs between the cases: some
        // files give no usable Life.
        EXPECT_GE(heroes.GetLife(), 0);
        EXPECT_LE(heroes.GetLife(), heroes.GetMaxLife());
        // Ten seconds of frames let anything the damage may have started run on before Reset.
        for (int i = 0; i < 100; ++i) heroes.Update(Fixed(0.1));
        heroes.Reset();
    }
}

// The two divisors of the platform's movement may be 0: the division gives
// 0, so the platform still follows the cursor while its animation stands.
TEST_F(HeroesTest, ZeroAnimationDivisorsSteerWithoutAnimating) {
    std::string attributes = testing::HeroesAttributes;
    for (const char* divisor : {"PlatformAnimKoef=\"100\"", "TradlemanAnimKoef=\"50\""}) {
        const std::string from(divisor);
        // Keeps the attribute's name up to the equals sign and gives it the value 0, so
        // PlatformAnimKoef="100" becomes PlatformAnimKoef="0".
        attributes.replace(attributes.find(from), from.size(), from.substr(0, from.find('=')) + "=\"0\"");
    }
    data_.Write("still.xml", HeroesFile(attributes));
    Heroes heroes(u"still.xml");
    ASSERT_TRUE(heroes.IsLoaded());
    heroes.ChangeState(Heroes::PlayState);
    heroes.MoveCursor(FixedVector(Fixed(0), Fixed(-50)));
    // With the usual divisors of 50 and 100 this same motion would put the two marks at 1 and 0.5.
    // Here the platform makes its full move to 50 and both marks stay at 0.
    EXPECT_DOUBLE_EQ(Y(heroes.GetPlatformNode()), 50.0);
    EXPECT_DOUBLE_EQ(X(Mark(heroes, u"mark_tradleman")), 0.0);
    EXPECT_DOUBLE_EQ(X(Mark(heroes, u"mark_platform")), 0.0);
}

TEST_F(HeroesTest, UnknownStateThrowsItsMessage) {
    Heroes heroes(u"heroes.xml");
    try {
        // The exception is a plain C string, so the handler must catch const char*; a handler for
        // std::exception would not see it.
        heroes.ChangeState(5);
        FAIL() << "no throw";
    } catch (const char* message) {
        EXPECT_STREQ(message, "Heroes: Unknown state change");
    }
}

TEST_F(HeroesTest, DamageCountsOnlyWhilePlayingAndLifeStaysInRange) {
    Heroes heroes(u"heroes.xml");
    // A new Heroes object is idle, and neither that state nor the intro takes damage.
    EXPECT_FALSE(Damage(heroes, 1));
    heroes.ChangeState(Heroes::IntroState);
    EXPECT_EQ(heroes.GetLife(), 10);
    EXPECT_FALSE(Damage(heroes, 1));
    EXPECT_EQ(heroes.GetLife(), 10);

    heroes.ChangeState(Heroes::PlayState);
    const struct {
        int32_t damage;
        // The life after the step, held between 0 and the maximum of 10: 10 - 3 = 7, then 7 + 100
        // is cut to 10. The two extreme amounts are there because 10 minus the smallest int32_t
        // does not fit in 32 bits, so the sum must not be allowed to wrap. The smallest value is
        // spelled as a subtraction because 2147483648 is no int literal.
        int32_t life;
    } steps[] = {{3, 7}, {-100, 10}, {-2147483647 - 1, 10}, {4, 6}, {2147483647, 0}};
    for (const auto& step : steps) {
        EXPECT_TRUE(Damage(heroes, step.damage));
        EXPECT_EQ(heroes.GetLife(), step.life) << step.damage;
    }
    // Reaching 0 switches to grief by itself. From then on healing is refused too, so the heroes
    // cannot come back to life in mid-fall.
    EXPECT_EQ(heroes.GetStateId(), Heroes::GriefState);
    EXPECT_FALSE(Damage(heroes, -5));
    EXPECT_EQ(heroes.GetLife(), 0);
}

TEST_F(HeroesTest, WeaponAndBulletMessagesOnlyWhilePlaying) {
    Heroes heroes(u"heroes.xml");
    SetWeaponMessage automatic(u"Weapon_Automatic", Fixed(10));
    SetBulletMessage rocket(u"Bullet_Rocket", Fixed(10));
    EXPECT_FALSE(heroes.OnSetWeapon(&automatic));
    EXPECT_FALSE(heroes.OnSetBullet(&rocket));
    heroes.ChangeState(Heroes::PlayState);
    // The bullet comes before the weapon on purpose: the weapon that follows replaces the object
    // that holds the bullet kind, and the kind has to be carried over to the new one.
    EXPECT_TRUE(heroes.OnSetBullet(&rocket));
    EXPECT_TRUE(heroes.OnSetWeapon(&automatic));
    // The new weapon keeps the bullet kind.
    EXPECT_TRUE(heroes.GetWeapon()->GetName() == u"Weapon_Automatic");
    EXPECT_TRUE(heroes.GetWeapon()->GetBulletKind() == u"Bullet_Rocket");
    EXPECT_FALSE(heroes.IsWeaponAtDefault());

    // The super bomb's prototype is never a bullet kind.
    SetBulletMessage bomb(u"SuperBomb", Fixed(10));
    // True says that the message was taken while playing, not that it changed the bullet.
    EXPECT_TRUE(heroes.OnSetBullet(&bomb));
    EXPECT_TRUE(heroes.GetWeapon()->GetBulletKind() == u"Bullet_Rocket");

    // An unknown weapon leaves the heroes unarmed; bullets are then ignored.
    heroes.SetWeapon(u"Weapon_Unknown", Fixed(), Fixed());
    EXPECT_EQ(heroes.GetWeapon(), nullptr);
    heroes.SetBullet(u"Bullet_Ball", Fixed(), Fixed());
    // Bullet_Ball is the default kind, so had the call been carried out, this would be true. The
    // rocket from before still counts as the current kind.
    EXPECT_FALSE(heroes.IsBulletAtDefault());
}

TEST_F(HeroesTest, TimersFallBackOnlyOnceBelowZero) {
    Heroes heroes(u"heroes.xml");
    heroes.ChangeState(Heroes::PlayState);
    // The times are sums of powers of two, so the fixed-point countdown hits 0 exactly. After the
    // first 0.25 the bullet has 0 left and stays; the second takes it below zero and the weapon to
    // exactly 0; the third ends the weapon. A test for zero or less would drop each of them one
    // frame early.
    heroes.SetWeapon(u"Weapon_Automatic", Fixed(0.5), Fixed(10));
    heroes.SetBullet(u"Bullet_Rocket", Fixed(0.25), Fixed(10));
    heroes.Update(Fixed(0.25));
    EXPECT_EQ(heroes.GetBulletTimeLeft(), Fixed());
    EXPECT_TRUE(heroes.GetWeapon()->GetBulletKind() == u"Bullet_Rocket");
    heroes.Update(Fixed(0.25));
    EXPECT_TRUE(heroes.IsBulletAtDefault());
    EXPECT_TRUE(heroes.GetWeapon()->GetBulletKind() == u"Bullet_Ball");
    EXPECT_TRUE(heroes.GetWeapon()->GetName() == u"Weapon_Automatic");
    heroes.Update(Fixed(0.25));
    EXPECT_TRUE(heroes.IsWeaponAtDefault());
    EXPECT_TRUE(heroes.GetWeapon()->GetName() == u"Weapon_Singly");

    // Outside play the timers stand still.
    heroes.SetWeapon(u"Weapon_Automatic", Fixed(0.5), Fixed(10));
    heroes.ChangeState(Heroes::FinishState);
    // A full second is twice the time left, so a running timer would certainly have expired.
    heroes.Update(Fixed(1));
    EXPECT_EQ(heroes.GetWeaponTimeLeft(), Fixed(0.5));
}

TEST_F(HeroesTest, HeldFireCarriesAcrossAWeaponChange) {
    Heroes heroes(u"heroes.xml");
    heroes.ChangeState(Heroes::PlayState);
    heroes.OnFireButton(true);
    EXPECT_TRUE(heroes.IsFireHeld());
    // The weapon object is a new one that has never been told of the press. The heroes hold the
    // button's state and have to start the new weapon firing themselves, or the player would need
    // to press again.
    heroes.SetWeapon(u"Weapon_Automatic", Fixed(5), Fixed(5));
    EXPECT_TRUE(heroes.GetWeapon()->IsFiring());
    heroes.OnFireButton(false);
    heroes.SetWeapon(u"Weapon_Singly", Fixed(), Fixed());
    EXPECT_FALSE(heroes.GetWeapon()->IsFiring());
}

TEST_F(HeroesTest, ButtonsCallTheirHandlersOnlyOnChange) {
    Heroes heroes(u"heroes.xml");
    // All buttons start as 0, which means up; the high bit of a button's byte says that it is
    // down. The state is passed in by hand, so this test needs no window.
    platform::MouseState mouse{};
    mouse.buttons[0] = 0x80;
    heroes.DispatchMouseButtons(mouse);
    EXPECT_TRUE(heroes.IsFireHeld());
    // Another byte with the high bit still set is a change but still a press.
    mouse.buttons[0] = 0x81;
    heroes.DispatchMouseButtons(mouse);
    EXPECT_TRUE(heroes.IsFireHeld());
    mouse.buttons[0] = 0;
    heroes.DispatchMouseButtons(mouse);
    EXPECT_FALSE(heroes.IsFireHeld());
}

TEST_F(HeroesTest, CursorStaysOnScreenAndThePlatformWithinItsRange) {
    Heroes heroes(u"heroes.xml");
    heroes.ChangeState(Heroes::PlayState);
    torvane::Node* cursor = heroes.GetCursorNode();
    torvane::Node* platform = heroes.GetPlatformNode();
    torvane::Node* tradleman = Mark(heroes, u"mark_tradleman");
    torvane::Node* platformMark = Mark(heroes, u"mark_platform");
    EXPECT_TRUE(cursor->IsVisible());
    const struct {
        // The mouse motion passed in. The vertical part is subtracted, so a dy of -50 takes the
        // cursor from 0 up to 50.
        double dx, dy;
        // Expected values after the move. The animations advance by the way from the cursor's old
        // height to the platform's new one, divided by 50 for the tradleman and by 100 for the
        // platform. In the second move that is 200 - 50 = 150, which adds 3 and 1.5. In the last
        // it is -200 - 190 = -390, which takes 3.6 to -4.2 and 1.8 to -2.1.
        double cursorX, cursorY, platformY, tradlemanTime, platformTime;
    } moves[] = {
        // Mouse motion down lowers the cursor.
        {0, -50, 0, 50, 50, 1, 0.5},
        // The cursor stops at the half height, the platform at its range.
        {0, -500, 0, 300, 200, 4, 2},
        // Beyond the range both ways: no motion for the animations.
        {0, -10, 0, 300, 200, 4, 2},
        {0, 90, 0, 210, 200, 4, 2},
        // Back inside, the animations follow the cursor's step (from 210), not the platform's.
        {0, 20, 0, 190, 190, 3.6, 1.8},
        // Past the integer half of an odd width the cursor takes the exact half.
        {400.25, 0, 400.5, 190, 190, 3.6, 1.8},
        {-2000, 0, -400.5, 190, 190, 3.6, 1.8},
        {0, 1000, -400.5, -300, -200, -4.2, -2.1},
    };
    for (const auto& m : moves) {
        heroes.MoveCursor(FixedVector(Fixed(m.dx), Fixed(m.dy)));
        EXPECT_DOUBLE_EQ(X(cursor), m.cursorX);
        EXPECT_DOUBLE_EQ(Y(cursor), m.cursorY);
        EXPECT_DOUBLE_EQ(Y(platform), m.platformY);
        // An animation's time may run below zero, but the node then shows its start, hence the
        // floor at 0. The tolerance covers the rounding of the fixed-point division.
        EXPECT_NEAR(X(tradleman), std::max(m.tradlemanTime, 0.0), 0.001);
        EXPECT_NEAR(X(platformMark), std::max(m.platformTime, 0.0), 0.001);
    }
    // Declared once and used twice: the second call must overwrite the cursor's position with the
    // origin, not leave it as it was.
    FixedVector pointer;
    heroes.GetPointerPosition(pointer);
    EXPECT_EQ(pointer, FixedVector(Fixed(-400.5), Fixed(-300)));
    heroes.ChangeState(Heroes::FinishState);
    heroes.GetPointerPosition(pointer);
    EXPECT_EQ(pointer, FixedVector());
}

// The mouse is read every frame; only while playing do its buttons count and
// its motion, scaled by the settings' factor within the options' range, move
// the cursor. Settings that say 0 (a fresh install) steer at the least factor.
// Constants without a usable range (0 < min <= max) do not clamp: the
// settings' factor steers, 1.0 when it is 0.
TEST_F(HeroesTest, TheMouseSteersAndFiresOnlyWhilePlaying) {
    Settings settings(u"settings.xml");
    settings.Load();  // there is no file
    ASSERT_EQ(settings.MouseSensivity, Fixed());
    const char kRange[] = "<CursorKoefMin>0.5</CursorKoefMin><CursorKoefMax>2.5</CursorKoefMax>";
    const struct {
        const char* range;
        // The sensitivity stored in the settings, and the factor that must result. With the range
        // 0.5 to 2.5 a 0 is raised to 0.5 and a 9 is cut to 2.5. With a minimum of 0 the range
        // does not count, so 3 stays 3 although the maximum says 2. Equal bounds do form a range,
        // which turns 0 into 1.5.
        double sensitivity, factor;
    } cases[] = {
        {kRange, 0, 0.5},
        {kRange, 1.5, 1.5},
        {kRange, 9, 2.5},
        {"", 0, 1},
        {"", 1.5, 1.5},
        {"<CursorKoefMin>0</CursorKoefMin><CursorKoefMax>0</CursorKoefMax>", 0, 1},
        {"<CursorKoefMin>0</CursorKoefMin><CursorKoefMax>2</CursorKoefMax>", 3, 3},
        {"<CursorKoefMin>2</CursorKoefMin><CursorKoefMax>1</CursorKoefMax>", 0.25, 0.25},
        {"<CursorKoefMin>-1</CursorKoefMin><CursorKoefMax>2</CursorKoefMax>", 0, 1},
        {"<CursorKoefMin>1.5</CursorKoefMin><CursorKoefMax>1.5</CursorKoefMax>", 0, 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.range) + " " + std::to_string(c.sensitivity));
        // Assigning alone would construct the new Constants while the old one still exists. The
        // reset makes sure that there is just one at a time.
        constants_.reset();
        data_.Write("constants.xml", std::string("<C><ScreenWidth>801</ScreenWidth><ScreenHeight>600</ScreenHeight>") +
                                         c.range + "</C>");
        constants_ = std::make_unique<Constants>(u"constants.xml");
        settings.MouseSensivity = Fixed(c.sensitivity);
        // Built anew for each case, so no button or motion is left over from the one before. It is
        // declared before the heroes and therefore outlives them.
        testing::FocusedWindow window;
        Heroes heroes(u"heroes.xml");
        heroes.ChangeState(Heroes::IntroState);
        window.Move(10, -4);
        window.Button(1, true);
        window.Pump();
        // This frame reads the mouse during the intro and thereby uses up the motion, which is why
        // none of it arrives once play begins.
        heroes.Update(Fixed(0.1));
        EXPECT_FALSE(heroes.IsFireHeld()) << "buttons wait for the play";

        heroes.ChangeState(Heroes::PlayState);
        torvane::Node* cursor = heroes.GetCursorNode();
        const double x = X(cursor), y = Y(cursor);
        // No new event was pushed, yet the press is noticed now: the intro did not hand the held
        // button on, so the first frame of play still sees a change.
        heroes.Update(Fixed(0.1));
        EXPECT_TRUE(heroes.IsFireHeld()) << "the button held since the intro";
        EXPECT_DOUBLE_EQ(X(cursor), x) << "motion outside the play is lost";
        window.Move(10, -4);
        window.Button(1, false);
        window.Pump();
        heroes.Update(Fixed(0.1));
        EXPECT_FALSE(heroes.IsFireHeld());
        // With a factor of 2.5 the motion of 10 and -4 moves the cursor by 25 to the right and 10
        // up.
        EXPECT_DOUBLE_EQ(X(cursor), x + 10 * c.factor);
        EXPECT_DOUBLE_EQ(Y(cursor), y + 4 * c.factor);
    }
}

// A level that ends with the fire button held leaves the heroes at rest, where
// the mouse is not read: the button is forgotten, so that letting it go and
// pressing it again before the next play is a press.
TEST_F(HeroesTest, AtRestTheHeroesForgetAHeldFireButton) {
    testing::FocusedWindow window;
    Heroes heroes(u"heroes.xml");
    heroes.ChangeState(Heroes::PlayState);
    window.Button(1, true);
    window.Pump();
    heroes.Update(Fixed(0.1));
    ASSERT_TRUE(heroes.IsFireHeld());
    // Reset comes while the button is still physically down, so the heroes must clear both the
    // held state and what they remember of the button.
    heroes.Reset();
    EXPECT_FALSE(heroes.IsFireHeld());
    heroes.ChangeState(Heroes::IntroState);
    // The release and the new press each get their own Pump and Update, so that the intro sees the
    // button up before it sees it down again. Pushed together, they might pass as no change at
    // all.
    window.Button(1, false);
    window.Pump();
    heroes.Update(Fixed(0.1));
    window.Button(1, true);
    window.Pump();
    heroes.Update(Fixed(0.1));
    heroes.ChangeState(Heroes::PlayState);
    heroes.Update(Fixed(0.1));
    EXPECT_TRUE(heroes.IsFireHeld());
}

TEST_F(HeroesTest, GriefDropsThePlatformAlongItsCurveUntilItLands) {
    Heroes heroes(u"heroes.xml");
    heroes.ChangeState(Heroes::PlayState);
    // Takes exactly the full life of 10, which is the way into grief during a game.
    Damage(heroes, 10);
    ASSERT_EQ(heroes.GetStateId(), Heroes::GriefState);
    torvane::Node* platform = heroes.GetPlatformNode();
    heroes.Update(Fixed(0.5));
    // 150 sideways, 150 * 150 / 300 down from where it stood (-80).
    EXPECT_DOUBLE_EQ(X(platform), -150.0);
    EXPECT_DOUBLE_EQ(Y(platform), -155.0);
    // The raw value is 0.05 in 16.16 format: 0.05 * 65536 = 3276.8, cut to 3276.
    EXPECT_EQ(platform->GetRotation(), Fixed::FromRaw(3276));
    int frames = 0;
    // The limit of 100 frames, or 10 s, turns a fall that never ends into a failed check instead
    // of a test that hangs.
    while (!heroes.IsFinished() && frames < 100) {
        heroes.Update(Fixed(0.1));
        ++frames;
    }
    EXPECT_TRUE(heroes.IsFinished());
    // Landing takes the tilt away again, and the grief figure is placed at the x the platform has
    // reached, not at its home.
    EXPECT_EQ(platform->GetRotation(), Fixed());
    EXPECT_DOUBLE_EQ(X(Mark(heroes, u"heroes_grief")), X(platform));
    EXPECT_DOUBLE_EQ(X(Mark(heroes, u"mark_fall")), 1.0);

    // Reset brings the look back.
    heroes.Reset();
    EXPECT_FALSE(heroes.IsFinished());
    EXPECT_DOUBLE_EQ(X(platform), 0.0);
    EXPECT_DOUBLE_EQ(Y(platform), -80.0);
}

TEST_F(HeroesTest, FinishPlaysTheWinOnlyWhenWon) {
    Heroes heroes(u"heroes.xml");
    heroes.ChangeState(Heroes::PlayState);
    // A lost game has no finish of its own here: the call leaves the state as it is, and grief is
    // reached through damage instead.
    heroes.Finish(false);
    EXPECT_EQ(heroes.GetStateId(), Heroes::PlayState);
    heroes.Finish(true);
    EXPECT_EQ(heroes.GetStateId(), Heroes::FinishState);
    // One second is not enough to end the win, two are. IsFinished must therefore wait for the
    // animation and not merely report the state.
    heroes.Update(Fixed(1));
    EXPECT_FALSE(heroes.IsFinished());
    heroes.Update(Fixed(1));
    EXPECT_TRUE(heroes.IsFinished());
}

TEST_F(HeroesTest, ProgressGoesIntoTheActiveProfileAndComesBack) {
    Profiles profiles(u"profiles.xml");
    ASSERT_TRUE(profiles.Create(u"Ann"));
    Heroes heroes(u"heroes.xml");
    // A fresh profile: full life and the defaults with zero times.
    heroes.RestoreProgress();
    EXPECT_EQ(heroes.GetLife(), 10);
    EXPECT_TRUE(heroes.GetWeapon()->GetName() == u"Weapon_Singly");
    EXPECT_TRUE(heroes.IsWeaponAtDefault());

    // Play has to come first, because damage is refused in other states and the life would stay at
    // 10.
    heroes.ChangeState(Heroes::PlayState);
    Damage(heroes, 4);
    heroes.AddScore(120);
    heroes.AddBombs(2);
    heroes.SetWeapon(u"Weapon_Automatic", Fixed(3), Fixed(10));
    heroes.SetBullet(u"Bullet_Rocket", Fixed(2), Fixed(10));
    heroes.StoreProgress();
    // Read back from the profile list and not from the heroes, so this shows what was really
    // stored: a life of 10 - 4 = 6, and the timers' totals next to the time left.
    const Profile stored = profiles.GetProfile(profiles.GetActive());
    EXPECT_EQ(stored.Life, 6);
    EXPECT_EQ(stored.Score, 120);
    EXPECT_EQ(stored.SuperBomb, 2);
    EXPECT_TRUE(stored.Weapon == u"Weapon_Automatic");
    EXPECT_TRUE(stored.Bullet == u"Bullet_Rocket");
    EXPECT_EQ(stored.WeaponTime, Fixed(3));
    EXPECT_EQ(stored.BulletTimeTotal, Fixed(10));
    EXPECT_TRUE(stored.Name == u"Ann_");

    // A second object starts from the defaults, so whatever differs from them below can only have
    // come through the profile.
    Heroes next(u"heroes.xml");
    next.RestoreProgress();
    EXPECT_EQ(next.GetLife(), 6);
    EXPECT_EQ(next.GetScore(), 120);
    EXPECT_EQ(next.GetBombs(), 2);
    EXPECT_TRUE(next.GetWeapon()->GetName() == u"Weapon_Automatic");
    EXPECT_TRUE(next.GetWeapon()->GetBulletKind() == u"Bullet_Rocket");
    EXPECT_EQ(next.GetWeaponTimeLeft(), Fixed(3));
}

TEST_F(HeroesTest, BombsNeverGoBelowZero) {
    Heroes heroes(u"heroes.xml");
    heroes.AddBombs(1);
    // The sum 1 - 3 = -2 is held at 0; a negative stock would swallow bombs collected later.
    heroes.AddBombs(-3);
    EXPECT_EQ(heroes.GetBombs(), 0);
}

// Adds what a level needs beyond the heroes' own files: a creature house with the prototype Boom,
// an explosion, for hits to create. The base class is constructed first, so its data folder is
// ready for the writes here, and it is destroyed after the house and the table.
class HeroesInLevelTest : public testing::LevelFixture {
protected:
    HeroesInLevelTest() {
        testing::WriteHeroesData(data_);
        data_.Write("house_creature.xml", "<House><Boom><Explosion/></Boom></House>");
        house_ = std::make_unique<CreatureHouse>(u"house_creature.xml");
        weapons_ = std::make_unique<WeaponTable>(u"house_weapon.xml");
    }

    // Makes a bullet that deals 3 points and stands at (10, 20); the owner decides whether it can
    // hurt the heroes. The XML document ends with this function while the bullet lives on in the
    // caller's hands.
    static std::unique_ptr<Bullet> Shot(const char* owner) {
        auto document = test_support::ParseXml(std::string("<Bullet Owner=\"") + owner + "\" Damage=\"3\"/>");
        auto bullet = std::make_unique<Bullet>();
        EXPECT_TRUE(bullet->Load(document->GetRoot()));
        const FixedVector at{Fixed(10), Fixed(20)};
        bullet->SetPosition(&at);
        return bullet;
    }

    std::unique_ptr<CreatureHouse> house_;
    std::unique_ptr<WeaponTable> weapons_;
};

TEST_F(HeroesInLevelTest, EnemyBulletsHurtAndRestartTheHitOnlyWhenItHasEnded) {
    Heroes heroes(u"heroes.xml");
    // The display and the menu are null, so the heroes also have to manage without them. The level
    // is declared after the heroes and is destroyed before them.
    Level level(u"level.xml", &heroes, nullptr, nullptr);
    heroes.SetLevel(&level);
    heroes.ChangeState(Heroes::PlayState);
    // Taken after SetLevel, since joining a level adds an object of its own that would otherwise
    // look like an explosion.
    const uint32_t objects = level.GetObjects().Count();
    torvane::Animation* hit = heroes.GetWeapon() ? heroes.GetWeapon()->GetHit() : nullptr;
    ASSERT_NE(hit, nullptr);

    const FixedVector here{Fixed(-10), Fixed(-6)};
    // The temporary bullet lives until the end of this statement, so nothing may keep a pointer to
    // it. One owned by "Good" costs no life and makes no explosion.
    heroes.OnCollideBullet(Shot("Good").get(), &here);
    EXPECT_EQ(heroes.GetLife(), 10);
    EXPECT_EQ(level.GetObjects().Count(), objects);

    heroes.OnCollideBullet(Shot("Bad").get(), &here);
    EXPECT_EQ(heroes.GetLife(), 7);
    ASSERT_EQ(level.GetObjects().Count(), objects + 1);
    // The explosion stands halfway between the heroes and the bullet.
    EXPECT_EQ(*(*--level.GetObjects().End())->GetPosition(), FixedVector(Fixed(0), Fixed(7)));
    EXPECT_EQ(hit->GetTime(), Fixed());

    // A second hit while the weapon's Hit still plays does not restart it.
    hit->AdvanceClamped(Fixed(0.125));
    heroes.OnCollideBullet(Shot("Bad").get(), &here);
    EXPECT_EQ(heroes.GetLife(), 4);
    EXPECT_EQ(hit->GetTime(), Fixed(0.125));
    // The level is about to be destroyed first, so the heroes leave it here while it still exists
    // and take their nodes back.
    heroes.Reset();
}

TEST_F(HeroesInLevelTest, JoiningALevelAttachesTheNodesAndAddsTheColumnZone) {
    Heroes heroes(u"heroes.xml");
    Level level(u"level.xml", &heroes, nullptr, nullptr);
    const uint32_t objects = level.GetObjects().Count();
    // Joining is enough to begin the intro; no ChangeState is needed.
    heroes.SetLevel(&level);
    EXPECT_EQ(heroes.GetStateId(), Heroes::IntroState);
    EXPECT_EQ(heroes.GetLife(), 10);
    EXPECT_EQ(heroes.GetHeroesNode()->GetParent(), level.GetObjectLayer());
    EXPECT_EQ(heroes.GetCursorNode()->GetParent(), level.GetObjectLayer());
    EXPECT_EQ(level.GetObjects().Count(), objects + 1);
    // Undoes the joining: the level pointer is cleared and the node hangs under the heroes' own
    // root again.
    heroes.Reset();
    EXPECT_EQ(heroes.GetLevel(), nullptr);
    EXPECT_EQ(heroes.GetHeroesNode()->GetParent(), heroes.GetRoot());
}

// Restoring progress as the intro begins shows it on the display at once: the
// score jumps, bombs and life are set, and the timed weapon and bullet kind
// start their icons' timers partly run.
TEST_F(HeroesInLevelTest, RestoredProgressShowsOnTheDisplay) {
    testing::WriteGameInfoData(data_);
    Profiles profiles(u"profiles.xml");
    ASSERT_TRUE(profiles.Create(u"Ann"));
    // The whole profile is fetched, changed and put back, so the fields that are not touched keep
    // their values.
    Profile stored = profiles.GetProfile(profiles.GetActive());
    stored.Score = 1234;
    stored.SuperBomb = 2;
    stored.Life = 4;
    stored.Weapon = u"Weapon_Automatic";
    stored.WeaponTime = Fixed(5);
    stored.WeaponTimeTotal = Fixed(10);
    stored.Bullet = u"Bullet_Rocket";
    stored.BulletTime = Fixed(2);
    stored.BulletTimeTotal = Fixed(10);
    profiles.SetProfile(stored, profiles.GetActive());
    GameInfo info(u"game_info.xml");
    Heroes heroes(u"heroes.xml");
    Level level(u"level.xml", &heroes, &info, nullptr);
    // The level itself starts the intro in its first frame, and with it the restoring of the
    // profile; the test never calls SetLevel or RestoreProgress.
    level.Update(Fixed(0.1));
    ASSERT_EQ(heroes.GetLevel(), &level) << "the intro has begun";

    auto node = [&](const char16_t* name) { return info.GetRoot()->FindByName(name, true); };
    EXPECT_TRUE(info.GetScoreText() == u"001234");
    // The display normally counts up at a limited speed, 1000 points per second in this data. A
    // frame of 0.1 s would have brought it to about 100, so the full 1234 proves that it jumped.
    EXPECT_EQ(info.GetShownScore(), Fixed(1234));
    EXPECT_TRUE(node(u"super_bomb_slot")->IsVisible());
    torvane::WString bombs;
    ASSERT_TRUE(node(u"time_super_bomb_text")->GetString(u"String", bombs));
    EXPECT_TRUE(bombs == u"2");
    // A life of 4 out of 10 puts the bar at 0.4.
    EXPECT_NEAR(X(node(u"life")), 0.4, 0.0001);
    ASSERT_TRUE(info.IsWeaponRunning());
    ASSERT_TRUE(info.IsBulletRunning());
    torvane::Node* weaponIcon = node(u"Weapon_Automatic")->FindByName(u"icon", true);
    torvane::Node* bulletIcon = node(u"Bullet_Rocket")->FindByName(u"icon", true);
    // X at 1.0 is an animation already at its end, and Y is the part of the timer that has run.
    // The weapon has 5 of 10 s left, so 0.5 has passed; the bullet has 2 of 10 s left, so 0.8 has
    // passed.
    EXPECT_DOUBLE_EQ(X(weaponIcon), 1.0);
    EXPECT_NEAR(Y(weaponIcon), 0.5, 0.0001);
    EXPECT_DOUBLE_EQ(X(bulletIcon), 1.0);
    EXPECT_NEAR(Y(bulletIcon), 0.8, 0.0001);
}

TEST_F(HeroesInLevelTest, ClickOnTheMenuButtonOpensThePauseMenuAndFires) {
    data_.Write("menu/animation/button_highlight.anim",
                testing::LinearAnimation("menu_button", "Xpos", "0.5"));
    data_.Write("menu/animation/button_press.anim", testing::LinearAnimation("menu_button", "Ypos", "0.5"));
    Heroes heroes(u"heroes.xml");
    GameMenu menu;
    Level level(u"level.xml", &heroes, nullptr, &menu);
    // The probe answers the level's count of what is still there with 1, which keeps the level in
    // play. AddObject hands it to the level, so the test does not delete it.
    auto* keeper = new testing::ProbeObject();
    keeper->count = 1;
    level.AddObject(keeper);
    PlayOn(level);
    ASSERT_EQ(heroes.GetLevel(), &level);
    heroes.ChangeState(Heroes::PlayState);

    // The level's frames have run the button under the pointer; without a
    // camera the pointer stands on it. Not highlighted, a click only fires.
    heroes.OnUnhighlight(heroes.GetMenuButton());
    heroes.GetMenuButton()->Update(Fixed(0.5));
    ASSERT_FALSE(heroes.GetMenuButton()->IsHighlightShown());
    heroes.OnFireButton(true);
    EXPECT_TRUE(heroes.GetWeapon()->IsFiring());
    EXPECT_FALSE(menu.IsShown());
    // Lets go before the second click, so that the firing checked after it comes from that click
    // and not from this one.
    heroes.OnFireButton(false);

    heroes.OnHighlight(heroes.GetMenuButton());
    heroes.GetMenuButton()->Update(Fixed(0.5));
    ASSERT_TRUE(heroes.GetMenuButton()->IsHighlightShown());
    // The same click has two effects once the highlight is shown: the menu starts to open, and the
    // weapon fires as it would anywhere else.
    heroes.OnFireButton(true);
    EXPECT_TRUE(heroes.GetWeapon()->IsFiring());
    EXPECT_TRUE(heroes.GetMenuButton()->IsPressed());
    EXPECT_EQ(menu.GetMenuState(), GameMenu::Opening);
    heroes.Reset();
}

TEST_F(HeroesInLevelTest, BombButtonLaunchesTheSuperBombWhileBombsLast) {
    // Replaces the fixture's house with one that holds the super bomb. The outer element names the
    // prototype, the inner one gives its class and data.
    data_.Write("house_creature.xml", "<House><SuperBomb><SuperBomb Damage=\"5\"/></SuperBomb></House>");
    house_ = std::make_unique<CreatureHouse>(u"house_creature.xml");
    Heroes heroes(u"heroes.xml");
    Level level(u"level.xml", &heroes, nullptr, nullptr);
    auto* keeper = new testing::ProbeObject();
    keeper->count = 1;
    level.AddObject(keeper);
    PlayOn(level);
    ASSERT_EQ(heroes.GetLevel(), &level);
    heroes.ChangeState(Heroes::PlayState);
    const uint32_t objects = level.GetObjects().Count();
    // With no bombs in stock a press launches nothing and does not make the count negative.
    heroes.OnBombButton(true);
    EXPECT_EQ(level.GetObjects().Count(), objects);
    heroes.AddBombs(1);
    // Returns the button to up, so that the next call is a press of its own, this time with a bomb
    // in stock.
    heroes.OnBombButton(false);
    heroes.OnBombButton(true);
    EXPECT_EQ(heroes.GetBombs(), 0);
    EXPECT_EQ(level.GetObjects().Count(), objects + 1);
    // The right button held over frames is one press.
    heroes.AddBombs(2);
    testing::FocusedWindow window;
    window.Button(3, true);
    window.Pump();
    // Three frames with the button down use up a single bomb, 2 - 1 = 1. Only the heroes are
    // updated and not the level, so the first bomb is still in the list and the count stands at
    // two more than at the start.
    for (int frame = 0; frame < 3; ++frame) heroes.Update(Fixed(0.1));
    EXPECT_EQ(heroes.GetBombs(), 1);
    EXPECT_EQ(level.GetObjects().Count(), objects + 2);
    heroes.Reset();
}

}  // namespace
}  // namespace vendrask

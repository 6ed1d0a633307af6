#include "game/play/level/level.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/input_event.h"
#include "engine/core/shared_ptr.h"
#include "framework/scene/camera.h"
#include "framework/scene/node.h"
#include "framework/sound/sound_manager.h"
#include "game/play/heroes/heroes.h"
#include "game/play/hud/game_info.h"
#include "game/play/level/environment.h"
#include "game/play/level/level_end_panel.h"
#include "game/play/objects/creature_house.h"
#include "game/play/objects/damage_message.h"
#include "game/play/objects/monster_removed_message.h"
#include "game/play/objects/set_bullet_message.h"
#include "game/play/objects/set_weapon_message.h"
#include "game/play/objects/time_scale_message.h"
#include "game/shell/events/event_dispatcher.h"
#include "game/shell/widgets/button.h"
#include "tests/game/play/focused_window.h"
#include "tests/game/play/game_info_data.h"
#include "tests/game/play/heroes_data.h"
#include "tests/game/play/level_fixture.h"
#include "tests/game/play/probe_object.h"

namespace vendrask {
namespace {

using testing::ProbeObject;
using torvane::Fixed;
using torvane::FixedVector;
using torvane::FrameRect;

// GoogleTest builds a new fixture for each TEST_F, so written files and the event dispatcher do
// not carry over from one test to the next. The static debug flag of Level is not fixture state;
// constructing a level resets it.
class LevelTest : public testing::LevelFixture {};

TEST_F(LevelTest, AddedObjectsCountAsTheirQueryAnswers) {
    auto level = MakeLevel();
    struct Case {
        int count;
        int kind;
    };
    // Kind 0 adds to the monsters and kind 1 to the bonuses, while kind 2 adds to neither: 10 + 1
    // + 0 gives 11 monsters, and the single kind 1 row gives 2 bonuses. The row with count 0 still
    // occupies a place in the object list.
    const Case cases[] = {{10, 0}, {1, 0}, {2, 1}, {3, 2}, {0, 0}};
    for (const Case& c : cases) {
        auto* probe = new ProbeObject();
        probe->count = c.count;
        probe->count_kind = c.kind;
        level->AddObject(probe);
        EXPECT_EQ(probe->GetLevel(), level.get());
        EXPECT_EQ(probe->added, 1);
    }
    // A null object is ignored, so the list below holds the five probes and no empty entry.
    level->AddObject(nullptr);
    EXPECT_EQ(level->GetMonstersTotal(), 11);
    EXPECT_EQ(level->GetMonstersLeft(), 11);
    EXPECT_EQ(level->GetBonusesTotal(), 2);
    EXPECT_EQ(level->GetBonusesLeft(), 2);
    EXPECT_EQ(level->GetObjects().Count(), 5u);
}

// Adding, dying and broadcasting all happen here inside one walk over the list, so this test pins
// the order that object code can rely on.
TEST_F(LevelTest, TheUpdateWalkMeetsNewObjectsAndDeletesTheDeadAtTheEnd) {
    std::vector<std::string> log;
    auto level = MakeLevel();
    auto* first = new ProbeObject(-1, "first", &log);
    auto* second = new ProbeObject(-1, "second", &log);
    first->count = 1;  // keeps play going
    Level* raw = level.get();
    // The update count of a probe reaches 1 in the call that starts play, so both scripts waiting
    // for 2 fire in the third Update, within the same walk.
    first->on_update = [raw, &log](ProbeObject& self) {
        if (self.updates == 2) raw->AddObject(new ProbeObject(-1, "spawned", &log));
    };
    second->on_update = [](ProbeObject& self) {
        if (self.updates == 2) self.alive = false;
    };
    // The raw pointer stays valid here because the level outlives its objects. The broadcast
    // re-enters the level while it is removing a dead object, so the list must still be fit to
    // walk at that moment.
    second->on_destroy = [raw](ProbeObject&) {
        MonsterRemovedMessage removed(true, MonsterRemovedMessage::KindMonster);
        raw->Broadcast(&removed);
    };
    level->AddObject(first);
    level->AddObject(second);

    level->Update(Fixed(0.1));  // start: objects wait
    EXPECT_TRUE(log.empty());
    // One call both finishes the intro and walks the objects once, which is why each probe has
    // logged one update already.
    level->Update(Fixed(1));  // the intro plays to its end: play begins
    ASSERT_TRUE(level->IsPlaying());
    EXPECT_EQ(log, (std::vector<std::string>{"first updated", "second updated"}));
    log.clear();
    level->Update(Fixed(0.1));
    // The dying object hears its own broadcast; its entry goes only after.
    EXPECT_EQ(log,
              (std::vector<std::string>{"first updated", "second updated", "spawned updated", "first got 8",
                                        "second got 8", "spawned got 8", "second deleted"}));
    // Three objects less the deleted one leaves the first and the spawned probe. The kill comes
    // from the broadcast, not from the deletion itself.
    EXPECT_EQ(level->GetObjects().Count(), 2u);
    EXPECT_EQ(level->GetMonstersKilled(), 1);
    log.clear();
    level->Update(Fixed(0.1));
    EXPECT_EQ(log, (std::vector<std::string>{"first updated", "spawned updated"}));
}

TEST_F(LevelTest, AMoveMeetsEveryOverlappingObjectInListOrder) {
    std::vector<std::string> log;
    auto level = MakePlayingLevel();
    // A FrameRect is an offset from the object's position and a size, so this box covers 0 to 10
    // on both axes for an object at the origin.
    const FrameRect box(FixedVector(), FixedVector(Fixed(10), Fixed(10)));
    auto* mover = new ProbeObject(12, "bullet", &log);  // kind 12: a bullet
    auto* a = new ProbeObject(11, "a", &log);           // kind 11: a monster
    auto* far = new ProbeObject(11, "far", &log);
    auto* boxless = new ProbeObject(11, "boxless", &log);
    auto* b = new ProbeObject(3, "b", &log);  // kind 3: a bubble
    for (ProbeObject* p : {mover, a, far, b}) p->box = box;
    // With the mover tested at the origin, a spans x from 10 to 20 and shares the edge at 10,
    // which counts as contact. The far probe starts at 21 and misses; b spans y from -5 to 5 and
    // overlaps.
    a->Place(Fixed(10), Fixed(0));  // edges touch the target's
    far->Place(Fixed(21), Fixed(0));
    b->Place(Fixed(0), Fixed(-5));
    for (ProbeObject* p : {mover, a, far, boxless, b}) level->AddObject(p);

    const FixedVector target(Fixed(0), Fixed(0));
    // The result is false as soon as something was met, yet the walk goes on: b is still reported
    // after a. In each pair the mover's handler runs before the other object's, and the mover is
    // not tested against itself.
    EXPECT_FALSE(level->MoveObject(mover, &target));
    EXPECT_EQ(log, (std::vector<std::string>{"bullet met 11", "a met 12", "bullet met 3", "b met 12"}));
    ASSERT_EQ(mover->contacts.size(), 2u);
    EXPECT_EQ(mover->contacts[0].other, a);
    // The address is compared, not the value: the mover's handler receives the caller's own target
    // pointer, so the vector must stay alive during the call.
    EXPECT_EQ(mover->contacts[0].position, &target);
    EXPECT_EQ(a->contacts[0].place, FixedVector(Fixed(10), Fixed(0)));
    EXPECT_EQ(b->contacts[0].place, FixedVector(Fixed(0), Fixed(-5)));
    EXPECT_EQ(*mover->GetPosition(), FixedVector()) << "the mover does not move";

    log.clear();
    // From here the box spans x from -100 to -90 and y from 100 to 110, clear of the other boxes,
    // so the move is allowed and no handler runs.
    const FixedVector clear(Fixed(-100), Fixed(100));
    EXPECT_TRUE(level->MoveObject(mover, &clear));
    EXPECT_TRUE(level->MoveObject(boxless, &target)) << "no box, no collision";
    EXPECT_TRUE(log.empty());
}

TEST_F(LevelTest, MovesOutsidePlayAreNotTested) {
    auto level = MakeLevel();
    auto* mover = new ProbeObject(12);
    auto* other = new ProbeObject(11);
    mover->box = other->box = FrameRect(FixedVector(), FixedVector(Fixed(10), Fixed(10)));
    level->AddObject(mover);
    level->AddObject(other);
    // Both boxes coincide, so this move would report a contact during play. Before play it is
    // allowed without calling either handler.
    EXPECT_TRUE(level->MoveObject(mover, other->GetPosition()));
    EXPECT_TRUE(mover->contacts.empty());
    EXPECT_TRUE(other->contacts.empty());
}

// Needs no level, because BoxesOverlap works on two rectangles alone; hence a plain TEST without
// the fixture.
TEST(BoxesOverlap, TouchingEdgesOverlap) {
    const FrameRect a(FixedVector(), FixedVector(Fixed(10), Fixed(6)));
    struct Case {
        Fixed x, y;
        bool overlap;
    };
    // One raw unit is the smallest step a Fixed can take, so these rows test the exact boundary: x
    // = 10 still touches the right edge of a, and 10 plus one unit does not.
    const Fixed gap = Fixed::FromRaw(1);
    const Case cases[] = {
        {Fixed(10), Fixed(0), true},        {Fixed(10) + gap, Fixed(0), false},
        {Fixed(-10), Fixed(0), true},       {Fixed(-10) - gap, Fixed(0), false},
        {Fixed(0), Fixed(6), true},         {Fixed(0), Fixed(6) + gap, false},
        {Fixed(0), Fixed(-6) - gap, false}, {Fixed(3), Fixed(-2), true},
    };
    // The second corner of b is a size and not a point: at x = -10 it spans -10 to 0 and touches
    // a. Read as a point, it would reach 10 and overlap even one unit further left.
    for (const Case& c : cases) {
        const FrameRect b(FixedVector(c.x, c.y), FixedVector(Fixed(10), Fixed(6)));
        EXPECT_EQ(BoxesOverlap(a, b), c.overlap) << c.x.raw << ", " << c.y.raw;
    }
}

TEST_F(LevelTest, TheLevelCountsRemovalsOnlyWhilePlaying) {
    auto level = MakeLevel();
    // The level refuses this message before play and reports so with false. It must leave no
    // trace, or the kill count below would be 2.
    MonsterRemovedMessage early(true, MonsterRemovedMessage::KindMonster);
    EXPECT_FALSE(early.DeliverTo(level.get()));
    PlayOn(*level);
    struct Case {
        bool flag;
        int kind;
    };
    // For monsters and bonuses the flag decides whether the removal is credited, but what is left
    // drops either way: from 0, two removals give -2 with one credited. For kind 2 the flag
    // separates a hit from a miss. Kind 7 changes none of these counts, though the level still
    // accepts the message.
    const Case removals[] = {{true, 0}, {false, 0}, {true, 1},  {false, 1},
                             {true, 2}, {false, 2}, {false, 2}, {true, 7}};
    for (const Case& c : removals) {
        MonsterRemovedMessage removed(c.flag, c.kind);
        EXPECT_TRUE(removed.DeliverTo(level.get()));
    }
    EXPECT_EQ(level->GetMonstersKilled(), 1);
    EXPECT_EQ(level->GetMonstersLeft(), -2) << "never clamped";
    EXPECT_EQ(level->GetBonusesCollected(), 1);
    EXPECT_EQ(level->GetBonusesLeft(), -2);
    EXPECT_EQ(level->GetHeroBulletsHit(), 1);
    EXPECT_EQ(level->GetHeroBulletsMissed(), 2);
}

TEST_F(LevelTest, BroadcastsReachTheLevelFirstThenObjectsInOrder) {
    std::vector<std::string> log;
    auto level = MakePlayingLevel();
    level->AddObject(new ProbeObject(-1, "one", &log));
    level->AddObject(new ProbeObject(-1, "two", &log));
    DamageMessage damage(5);
    level->Broadcast(&damage);
    // Broadcasting null reaches no object, so the log keeps just the two lines of the damage
    // message.
    level->Broadcast(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"one got 5", "two got 5"}));
}

// Key presses through the event dispatcher, as the game delivers them.
TEST_F(LevelTest, FunctionKeysWorkInEveryState) {
    auto level = MakeLevel();  // still in its first state
    auto* probe = new ProbeObject();
    auto* monster = new ProbeObject();
    monster->collectable = true;
    level->AddObject(probe);
    level->AddObject(monster);
    // Codes 113 to 115 choose weapons, 116 to 119 bullets, and 122 deals damage. Codes 120 and 65
    // send the probe nothing, nor does the release of 113 below, which would otherwise show up as
    // a tenth slot.
    for (uint32_t code : {113u, 114u, 115u, 116u, 117u, 118u, 119u, 122u, 120u, 65u}) Press(code);
    Release(113);
    // The count query on adding, then one message per key.
    ASSERT_EQ(probe->slots, (std::vector<int>{9, 7, 7, 7, 6, 6, 6, 6, 3}));
    const std::pair<const char16_t*, double> expected[] = {
        {u"Weapon_Singly", 0},        {u"Weapon_Semi_Automatic", 10}, {u"Weapon_Automatic", 10},
        {u"Bullet_Ball", 0},          {u"Bullet_Rocket", 10},         {u"Bullet_Ball_Twice", 10},
        {u"Bullet_Rocket_Twice", 10},
    };
    ASSERT_EQ(probe->kinds.size(), 7u);
    // Each pair holds the name and the number sent along with it: the two plain kinds carry 0, the
    // other five carry 10.
    for (size_t i = 0; i < probe->kinds.size(); ++i) {
        EXPECT_EQ(probe->kinds[i].first.Compare(expected[i].first), 0) << i;
        EXPECT_EQ(probe->kinds[i].second, Fixed(expected[i].second)) << i;
    }
    // Key 122 reaches both objects, but the damage goes only to the one marked collectable.
    EXPECT_EQ(probe->damage, 0);
    EXPECT_EQ(monster->damage, 1000);
    EXPECT_FALSE(Level::IsDebugFlagSet());
}

TEST_F(LevelTest, F1BeforePlayEndsTheLevelWonAtItsFirstTest) {
    auto level = MakeLevel();
    auto* monster = new ProbeObject();
    monster->count = 3;
    level->AddObject(monster);
    // The flag is set while the level is still in its first state and does not cut the intro
    // short. It takes effect at the first test during play, although three monsters are left.
    Press(112);
    EXPECT_TRUE(Level::IsDebugFlagSet());
    PlayOn(*level);
    level->Update(Fixed(0.1));
    EXPECT_FALSE(level->IsPlaying());
    EXPECT_TRUE(level->IsWon());
    // The first level is still alive here, so it is the construction of another level, not the
    // destruction of the old one, that clears the shared flag.
    auto next = MakeLevel();
    EXPECT_FALSE(Level::IsDebugFlagSet()) << "every level starts without it";
}

TEST_F(LevelTest, PlayEndsWonWhenNothingIsLeft) {
    auto level = MakeLevel();
    auto* monster = new ProbeObject();
    monster->count = 1;
    level->AddObject(monster);
    PlayOn(*level);
    EXPECT_TRUE(level->IsInProgress());
    // The remaining monster holds the level in play however many updates pass.
    for (int i = 0; i < 5; ++i) level->Update(Fixed(0.1));
    EXPECT_TRUE(level->IsPlaying());
    MonsterRemovedMessage removed(true, MonsterRemovedMessage::KindMonster);
    // Only the count falls, from 1 to 0; the probe itself stays in the list. Winning therefore
    // depends on the counts and not on which objects exist, and it is noticed at the next Update
    // rather than during the broadcast.
    level->Broadcast(&removed);
    level->Update(Fixed(0.1));
    EXPECT_EQ(level->GetState()->GetId(), Level::EndPanelState);
    EXPECT_TRUE(level->IsWon());
    EXPECT_FALSE(level->IsInProgress());
}

TEST_F(LevelTest, AnUnknownStateThrows) {
    auto level = MakeLevel();
    // The thrown value is a plain C string, so it is caught by that type and its text compared. A
    // handler for std::exception would not catch it.
    try {
        level->ChangeState(5);
        FAIL() << "no exception";
    } catch (const char* message) {
        EXPECT_STREQ(message, "Level: Unknown state change");
    }
}

TEST_F(LevelTest, TheLevelNumberNamesLocationAndLevel) {
    UseSequence(2);  // the third level of the first location
    // The sequence has to exist before this call, since the text is checked straight after
    // construction without an update.
    auto level = MakeLevel();
    EXPECT_EQ(Text(*level, u"level_number_text"), "Location :1  Level :3");
    EXPECT_EQ(Text(*level, u"level_number_text_shadow"), "Location :1  Level :3");
    EXPECT_TRUE(Visible(*level, u"level_number_text"));
    PlayOn(*level);
    EXPECT_FALSE(Visible(*level, u"level_number_text"));
    EXPECT_FALSE(Visible(*level, u"level_number_text_shadow"));
}

TEST_F(LevelTest, ASmallShakeNeverCutsIntoARunningOne) {
    auto level = MakeLevel();
    torvane::Animation* big = level->GetShakeBig();
    torvane::Animation* small = level->GetShakeSmall();
    ASSERT_NE(big, nullptr);
    ASSERT_NE(small, nullptr);
    // A shake at rest stands at its end, so time equal to duration means that none is running.
    EXPECT_EQ(big->GetTime(), big->GetDuration());
    EXPECT_EQ(small->GetTime(), small->GetDuration());
    level->Shake(false);
    EXPECT_EQ(small->GetTime(), Fixed());
    level->Update(Fixed(0.25));
    EXPECT_EQ(small->GetTime(), Fixed(0.25));
    level->Shake(false);
    EXPECT_EQ(small->GetTime(), Fixed(0.25)) << "a small shake runs";
    // The big shake takes over at once and also rewinds the small one from 0.25 to 0, where it
    // waits.
    level->Shake(true);
    EXPECT_EQ(big->GetTime(), Fixed());
    EXPECT_EQ(small->GetTime(), Fixed());
    level->Update(Fixed(0.5));
    EXPECT_EQ(big->GetTime(), Fixed(0.5));
    EXPECT_EQ(small->GetTime(), Fixed()) << "the small one waits for the big one";
    level->Shake(false);
    EXPECT_EQ(big->GetTime(), Fixed(0.5));
    // The big shake lasts 2 and stands at 0.5, so three of these steps bring it to its end and the
    // fourth moves the small one to 0.5.
    for (int i = 0; i < 4; ++i) level->Update(Fixed(0.5));
    EXPECT_EQ(big->GetTime(), big->GetDuration());
    EXPECT_EQ(small->GetTime(), Fixed(0.5));
}

// Each child clones a prototype; a boss counts as one monster. A level whose
// loading stops at an unknown name is not played.
TEST_F(LevelTest, TheFileNamesTheObjectsAndLoadingStopsAtTheFirstUnknown) {
    data_.Write("house_creature.xml", "<House><Big><Boss/></Big></House>");
    // Nothing passes the house to the level, yet the names of its prototypes are looked up there,
    // so it has to be alive while the levels load.
    CreatureHouse house(u"house_creature.xml");
    struct Case {
        const char* children;
        uint32_t objects;
        int total;
        int display;
        bool readable;
    };
    // In the second row the two objects before the unknown name stay and count, but the one after
    // it is never created. The display tells the cases apart: left untold it reads 0, while a
    // level with no objects makes it read 1.
    const Case cases[] = {
        {"<Big/><Big/><Big/>", 3, 3, 3, true},
        {"<Big/><Big/><Nope/><Big/>", 2, 2, 0, false},  // the display is not told
        {"", 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        data_.Write("objects.xml",
                    std::string("<Level Environment='env.xml' InitialTime='Day'>") + c.children + "</Level>");
        GameInfo info(u"no_display.xml");
        Level level(u"objects.xml", nullptr, &info, nullptr);
        EXPECT_EQ(level.GetObjects().Count(), c.objects) << c.children;
        EXPECT_EQ(level.GetMonstersTotal(), c.total) << c.children;
        EXPECT_EQ(info.GetTotal(), c.display) << c.children;
        EXPECT_EQ(level.IsReadable(), c.readable) << c.children;
    }
}

TEST_F(LevelTest, MusicPicksTheSecondThemeOnlyForANonzeroNumber) {
    data_.Write(
        "constants.xml",
        "<Constants><GameTheme01>one.ogg</GameTheme01><GameTheme02>two.ogg</GameTheme02></Constants>");
    Constants constants(u"constants.xml");
    torvane::SoundManager sounds{Fixed()};
    // The value acts as a switch, not an index: 2 and -1 both choose the second theme. Text that
    // is no number behaves like 0 and gives the first.
    const std::pair<const char*, const char16_t*> cases[] = {
        {" Music='0'", u"one.ogg"},  {" Music='2'", u"two.ogg"},    {"", u"one.ogg"},
        {" Music='-1'", u"two.ogg"}, {" Music='loud'", u"one.ogg"},
    };
    for (const auto& [music, theme] : cases) {
        data_.Write("music.xml",
                    std::string("<Level Environment='env.xml' InitialTime='Day'") + music + "/>");
        Level level(u"music.xml", nullptr, nullptr, nullptr);
        EXPECT_EQ(sounds.GetMusicName().Compare(theme), 0) << music;
    }
}

TEST_F(LevelTest, TheLevelTakesTimeScaleOnlyWhilePlaying) {
    GameInfo info(u"no_display.xml");
    auto level = MakeLevel("Day", &info);
    TimeScaleMessage slow(Fixed(0.5), Fixed(4));
    // The return value says whether the level took the message. The same message object is
    // delivered again once play has begun, so the state alone makes the difference.
    EXPECT_FALSE(slow.DeliverTo(level.get()));
    auto* keeper = new ProbeObject();
    keeper->count = 1;
    level->AddObject(keeper);
    PlayOn(*level);
    EXPECT_TRUE(slow.DeliverTo(level.get()));
}

// A level whose file cannot be read, names no scenery or time of day, or
// has an object that does not load, is over at once and lost.
TEST_F(LevelTest, BrokenLevelFilesStillGiveALevelToJoin) {
    struct Case {
        const char* file;
        bool readable;
    };
    const Case cases[] = {
        {nullptr, false},
        {"no markup", false},
        {"<Level InitialTime='Day'/>", false},
        {"<Level Environment='env.xml'/>", false},
        {"<Level Environment='env.xml' InitialTime='Day'><NoSuchPrototype/></Level>", false},
        {"<Level Environment='env.xml' InitialTime='Day'/>", true},
    };
    for (const Case& c : cases) {
        const char* what = c.file != nullptr ? c.file : "missing";
        if (c.file != nullptr) data_.Write("broken.xml", c.file);
        Level level(c.file != nullptr ? u"broken.xml" : u"missing.xml", nullptr, nullptr, nullptr);
        // The constructor does not throw for a bad file, and the object layer exists even then, so
        // callers may use it before asking IsReadable.
        EXPECT_NE(level.GetObjectLayer(), nullptr) << what;
        EXPECT_EQ(level.IsReadable(), c.readable) << what;
        // These steps add up to 2.5, more than the intro of 1 needs. The readable level therefore
        // gets through play to its end panel, while the unreadable ones are already finished.
        for (int i = 0; i < 5; ++i) level.Update(Fixed(0.5));
        if (c.readable) {
            EXPECT_EQ(level.GetState()->GetId(), Level::EndPanelState) << "nothing to play";
        } else {
            EXPECT_TRUE(level.IsFinished()) << what;
            EXPECT_FALSE(level.IsWon()) << what;
        }
    }
}

TEST_F(LevelTest, InitialTimeIsDayOnlyWhenSpelledSo) {
    // The comparison is exact and respects case, so "day" gives night just as "Night" does. Other
    // spellings are not rejected.
    for (const char* time : {"Day", "day", "Night", ""}) {
        auto level = MakeLevel(time);
        const bool day = std::string(time) == "Day";
        EXPECT_EQ(level->GetEnvironment()->GetState()->GetId(), day ? Environment::Day : Environment::Night)
            << time;
    }
}

// The scenery adds its camera while the file loads, the display when it is
// told the count, the level last.
TEST_F(LevelTest, CamerasAreDrawnSceneryFirstThenTheDisplayThenTheLevel) {
    // The display has a camera only when its data can be read, so the files are written before
    // GameInfo is constructed.
    testing::WriteGameInfoData(data_);
    GameInfo info(u"game_info.xml");
    auto level = MakeLevel("Day", &info);
    std::vector<torvane::Camera*> cameras;
    for (torvane::Camera* camera : data_.Views().GetCameras()) cameras.push_back(camera);
    ASSERT_NE(level->GetEnvironment()->GetCamera(), nullptr);
    ASSERT_NE(info.GetCamera(), nullptr);
    ASSERT_NE(level->GetCamera(), nullptr);
    // The pointers are compared in list order, so a change in when a camera is registered fails
    // here even if the same three remain.
    EXPECT_EQ(cameras, (std::vector<torvane::Camera*>{level->GetEnvironment()->GetCamera(), info.GetCamera(),
                                                      level->GetCamera()}));
}

// The count of pumped messages shows who has the mouse: 1 before the level exists, 0 while it
// lives, 1 again after the inner scope has destroyed it.
TEST_F(LevelTest, TheLevelHoldsTheMouseFromConstructionToDestruction) {
    testing::FocusedWindow window;
    window.Move(1, 1);
    EXPECT_EQ(window.Pump(), 1) << "a shared mouse sends its messages";
    {
        auto level = MakeLevel();
        window.Move(1, 1);
        EXPECT_EQ(window.Pump(), 0) << "held";
    }
    window.Move(1, 1);
    EXPECT_EQ(window.Pump(), 1) << "released";
}

TEST_F(LevelTest, DestroyingTheLevelDeletesItsObjectsInOrder) {
    // Declared outside the inner scope because the probes write to it while the level is being
    // destroyed.
    std::vector<std::string> log;
    {
        auto level = MakeLevel();
        level->AddObject(new ProbeObject(-1, "one", &log));
        level->AddObject(new ProbeObject(-1, "two", &log));
        // Without a GameInfo there are just two cameras, those of the scenery and the level, and
        // both must leave the view list with the level.
        EXPECT_EQ(data_.Views().GetCameras().Count(), 2u);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"one deleted", "two deleted"}));
    EXPECT_EQ(data_.Views().GetCameras().Count(), 0u);
}

// Heroes without their data have no life: play ends lost at its first test,
// and the panel offers a restart and the main menu.
TEST_F(LevelTest, HeroesThatDieEndTheLevelLost) {
    Heroes heroes(u"no_heroes.xml");
    {
        Level level(u"level.xml", &heroes, nullptr, nullptr);
        auto* monster = new ProbeObject();
        // With monsters left the level cannot be won, so the missing life of the heroes is what
        // ends it.
        monster->count = 2;
        level.AddObject(monster);
        PlayOn(level);
        EXPECT_EQ(heroes.GetLevel(), &level) << "the intro brings the heroes in";
        level.Update(Fixed(0.1));
        ASSERT_EQ(level.GetState()->GetId(), Level::EndPanelState);
        EXPECT_FALSE(level.IsWon());
        // The cast is valid only in the end panel state, which the ASSERT above guarantees by
        // leaving the test otherwise.
        auto* panel = static_cast<LevelEndPanel*>(level.GetState());
        EXPECT_EQ(panel->GetContinueButton(), nullptr);
        EXPECT_NE(panel->GetRestartButton(), nullptr);
        EXPECT_NE(panel->GetMainMenuButton(), nullptr);
        // The scene also has a node for restarting after a win; comparing nodes proves that the
        // button was bound to the one for a loss.
        EXPECT_EQ(panel->GetRestartButton()->GetNode(),
                  level.GetRoot()->FindByName(u"end_bad_restart", true));
    }
}

TEST_F(LevelTest, TheHeroesHearABroadcastAfterEveryObject) {
    testing::WriteHeroesData(data_);
    Heroes heroes(u"heroes.xml");
    auto level = MakePlayingLevel(&heroes);
    ASSERT_EQ(heroes.GetStateId(), Heroes::PlayState);
    auto* last = new ProbeObject();
    int heard = -1;
    // Samples the life in the middle of the broadcast. It still reads 10 there and 7 afterwards,
    // that is 10 less the damage of 3, so the heroes come after the objects.
    last->on_message = [&](ProbeObject&, int) { heard = heroes.GetLife(); };
    level->AddObject(last);
    DamageMessage damage(3);
    level->Broadcast(&damage);
    EXPECT_EQ(heard, 10) << "the last object hears it before the heroes";
    EXPECT_EQ(heroes.GetLife(), 7);
}

// The heroes are tested after every object, and their handler runs first.
TEST_F(LevelTest, AMoveOntoTheHeroesMeetsThemLast) {
    testing::WriteHeroesData(data_);
    std::vector<std::string> log;
    Heroes heroes(u"heroes.xml");
    Level level(u"level.xml", &heroes, nullptr, nullptr);
    auto* keeper = new ProbeObject(-1, "keeper", &log);
    keeper->count = 1;
    level.AddObject(keeper);
    PlayOn(level);
    ASSERT_TRUE(heroes.IsAlive());
    auto* mover = new ProbeObject(9, "mover", &log);  // kind 9: an explosion, which the heroes ignore
    auto* other = new ProbeObject(11, "other", &log);
    mover->box = other->box = FrameRect(FixedVector(), FixedVector(Fixed(4), Fixed(4)));
    level.AddObject(mover);
    level.AddObject(other);
    // Adding the offset of the heroes' box puts the corner of the mover's box exactly on the
    // corner of theirs, so they overlap whatever position the heroes hold. The other probe is
    // placed there too, which makes the order of the two contacts visible.
    const FixedVector onto = *heroes.GetPosition() + heroes.GetCollisionBox()->first;
    other->SetPosition(&onto);
    log.clear();
    EXPECT_FALSE(level.MoveObject(mover, &onto));
    // The heroes report kind 7 and come last although they are not in the object list; meeting
    // another object first does not stop the move from being tested against them.
    EXPECT_EQ(log, (std::vector<std::string>{"mover met 11", "other met 9", "mover met 7"}));
    EXPECT_EQ(mover->contacts.back().other, &heroes);
    EXPECT_EQ(mover->contacts.back().position, &onto);
}

}  // namespace
}  // namespace vendrask

#include "game/play/weapons/weapon.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/play/weapons/weapon_table.h"
#include "tests/game/play/creature_fixture.h"

namespace vendrask {
namespace {

using testing::D;
using torvane::Fixed;

class WeaponTest : public testing::CreatureFixture {
protected:
    WeaponTest() {
        data_.Write(
            "weapon.scene",
            R"(<Scene><Node Name="weapon"><Node Name="bullet_start_point" Xpos="5"/></Node></Scene>)");
        // Shot paces at 0.5 s, Hit lasts 0.3 s, Win 1 s.
        data_.Write("shot.anim", testing::Ramp("weapon", "Xpos", 0.5));
        data_.Write("hit.anim", testing::Ramp("weapon", "Ypos", 0.3));
        data_.Write("win.anim", testing::Ramp("weapon", "Depth", 1.0));
        data_.Write("house_weapon.xml", R"(<house_weapon>
            <Weapon_Singly><Data><Scene>weapon.scene</Scene><Shot>shot.anim</Shot><Hit>hit.anim</Hit>
                <Win>win.anim</Win><Other>skipped</Other></Data></Weapon_Singly>
            <Weapon_Singly><Data><Shot>other.anim</Shot></Data></Weapon_Singly>
            <Weapon_Bare/>
            <Weapon_Automatic><Data/></Weapon_Automatic></house_weapon>)");
    }

    // One frame; true when the frame fired (Shot starts over).
    static bool Frame(Weapon& weapon, double dt) {
        weapon.Update(Fixed(dt));
        return weapon.GetShot()->GetTime() == Fixed();
    }
};

TEST_F(WeaponTest, TableHoldsTheFirstWeaponOfANameAndHandsOutCopies) {
    {
        WeaponTable table(u"house_weapon.xml");
        EXPECT_EQ(WeaponTable::Instance(), &table);
        std::unique_ptr<Weapon> a = table.Create(u"Weapon_Singly");
        std::unique_ptr<Weapon> b = table.Create(u"Weapon_Singly");
        ASSERT_NE(a, nullptr);
        EXPECT_NE(a.get(), b.get());
        EXPECT_EQ(a->GetName(), torvane::WString(u"Weapon_Singly"));
        EXPECT_FALSE(a->IsFiring());
        a->Attach(nullptr);
        ASSERT_NE(a->GetShot(), nullptr);
        EXPECT_EQ(D(a->GetShot()->GetDuration()), 0.5);
        EXPECT_NE(table.Create(u"Weapon_Automatic"), nullptr);
        // A weapon element without its data element holds no weapon.
        EXPECT_EQ(table.Create(u"Weapon_Bare"), nullptr);
        EXPECT_EQ(table.Create(u"weapon_singly"), nullptr);
    }
    EXPECT_EQ(WeaponTable::Instance(), nullptr);
    // Without its file the table is there but empty.
    WeaponTable empty(u"missing.xml");
    EXPECT_EQ(WeaponTable::Instance(), &empty);
    EXPECT_EQ(empty.Create(u"Weapon_Singly"), nullptr);
}

TEST_F(WeaponTest, CopyKeepsDataButNotTheAttachment) {
    Weapon prototype(u"Gun");
    prototype.SetBulletKind(u"Bullet_Ball");
    prototype.SetFiring(true);
    prototype.Attach(nullptr);
    Weapon copy(prototype);
    EXPECT_EQ(copy.GetName(), torvane::WString(u"Gun"));
    EXPECT_EQ(copy.GetBulletKind(), torvane::WString(u"Bullet_Ball"));
    EXPECT_EQ(copy.GetNode(), nullptr);
    EXPECT_EQ(copy.GetShot(), nullptr);
    // Attaching resets the firing flag.
    EXPECT_FALSE(prototype.IsFiring());
}

TEST_F(WeaponTest, HeldButtonFiresEachTimeShotRunsOutAtMostOncePerFrame) {
    WeaponTable table(u"house_weapon.xml");
    std::unique_ptr<Weapon> weapon = table.Create(u"Weapon_Singly");
    weapon->Attach(nullptr);
    // At rest Shot waits at its end and nothing fires.
    EXPECT_FALSE(Frame(*weapon, 0.1));
    EXPECT_EQ(D(weapon->GetShot()->GetTime()), 0.5);

    weapon->SetFiring(true);
    EXPECT_TRUE(Frame(*weapon, 0.1));  // the first frame with the button down
    EXPECT_FALSE(Frame(*weapon, 0.25));
    EXPECT_FALSE(Frame(*weapon, 0.125));
    EXPECT_TRUE(Frame(*weapon, 0.125));  // 0.5 reached
    // A frame longer than the pace still fires once, dropping the rest.
    EXPECT_TRUE(Frame(*weapon, 2.0));
    EXPECT_TRUE(Frame(*weapon, 2.0));

    // Released while Shot runs: Shot runs to its end and holds there.
    EXPECT_FALSE(Frame(*weapon, 0.25));
    weapon->SetFiring(false);
    EXPECT_FALSE(Frame(*weapon, 0.5));
    EXPECT_EQ(D(weapon->GetShot()->GetTime()), 0.5);
    EXPECT_FALSE(Frame(*weapon, 0.5));
}

TEST_F(WeaponTest, HitAndWinHoldTheShotsBackUntilTheyEnd) {
    WeaponTable table(u"house_weapon.xml");
    std::unique_ptr<Weapon> weapon = table.Create(u"Weapon_Singly");
    weapon->Attach(nullptr);
    weapon->SetFiring(true);
    EXPECT_TRUE(Frame(*weapon, 0.1));

    weapon->RewindHitIfDone();
    EXPECT_FALSE(Frame(*weapon, 0.2));
    EXPECT_EQ(D(weapon->GetShot()->GetTime()), 0.5);  // held at its end
    // A second hit while Hit plays does not restart it.
    weapon->RewindHitIfDone();
    EXPECT_FALSE(Frame(*weapon, 0.2));  // Hit reaches its end in this frame
    EXPECT_TRUE(Frame(*weapon, 0.01));  // the next frame fires

    weapon->RewindWin(false);
    EXPECT_FALSE(Frame(*weapon, 0.1));
    weapon->RewindWin(true);
    for (int frame = 0; frame < 4; ++frame) EXPECT_FALSE(Frame(*weapon, 0.25)) << frame;
    EXPECT_TRUE(Frame(*weapon, 0.25));

    weapon->Reset();
    EXPECT_FALSE(weapon->IsFiring());
    EXPECT_EQ(weapon->GetHit()->GetTime(), weapon->GetHit()->GetDuration());
    EXPECT_EQ(weapon->GetWin()->GetTime(), weapon->GetWin()->GetDuration());
}

TEST_F(WeaponTest, WithoutAShotAnimationItNeverFires) {
    WeaponTable table(u"house_weapon.xml");
    std::unique_ptr<Weapon> weapon = table.Create(u"Weapon_Automatic");
    weapon->Attach(nullptr);
    weapon->SetFiring(true);
    for (int frame = 0; frame < 3; ++frame) weapon->Update(Fixed(0.5));
    EXPECT_EQ(weapon->GetShot(), nullptr);
    EXPECT_EQ(weapon->GetNode(), nullptr);
}

}  // namespace
}  // namespace vendrask

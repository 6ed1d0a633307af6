// Bullets, volleys and explosions in a level.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "game/play/enemies/explosion.h"
#include "game/play/objects/time_scale_message.h"
#include "game/play/weapons/bullet.h"
#include "game/play/weapons/bullet_complex.h"
#include "tests/game/play/creature_fixture.h"

namespace vendrask {
namespace {

using testing::D;
using torvane::Fixed;
using torvane::FixedVector;

// Gives every test a level and a house with one bullet for each side, a bullet without a path, two
// explosions and a volley. The paths run straight right and left, so expected places can be worked
// out from x alone.
class ShotTest : public testing::CreatureFixture {
protected:
    ShotTest() {
        // The data files are written before House declares the prototypes that name them.
        data_.Write("bullet.scene", R"(<Scene><Node Name="bullet"/></Scene>)");
        data_.Write("boom.scene", R"(<Scene><Node Name="explosion"/></Scene>)");
        // The animation acts on the node named "explosion" in boom.scene. Its length of one second
        // sets how long Boom lives.
        data_.Write("second.anim", testing::Ramp("explosion", "Depth", 1.0));
        // Some names are wrong on purpose. Dud asks for an animation that was not written, and
        // Volley lists Nothing, which has no prototype, and puts one Bad under Other instead of
        // Bullet.
        House(R"(
            <Good><Bullet Owner="Good" Damage="2"><Scene>bullet.scene</Scene><ExplosionOnDie>Boom</ExplosionOnDie>
                <Path><right/></Path></Bullet></Good>
            <Bad><Bullet Owner="Bad" Damage="1"><Scene>bullet.scene</Scene><ExplosionOnDie>Boom</ExplosionOnDie>
                <Path><left/></Path></Bullet></Bad>
            <Pathless><Bullet Damage="1"/></Pathless>
            <Boom><Explosion><Scene>boom.scene</Scene><Life>second.anim</Life></Explosion></Boom>
            <Dud><Explosion><Scene>boom.scene</Scene><Life>missing.anim</Life></Explosion></Dud>
            <Volley><BulletComplex><Bullet>Good</Bullet><Bullet>Nothing</Bullet><Other>Bad</Other>
                <Bullet>Bad</Bullet></BulletComplex></Volley>)");
        MakeLevel();
    }
};

TEST_F(ShotTest, BulletsOfTheTwoSidesKillEachOtherAndOnlyTheHeroesOneExplodes) {
    auto* good = static_cast<Bullet*>(Add(u"Good", {Fixed(10), Fixed(0)}));
    auto* bad = static_cast<Bullet*>(Add(u"Bad", {Fixed(20), Fixed(0)}));
    ASSERT_TRUE(good->IsAlive());
    ASSERT_TRUE(bad->IsAlive());
    // The heroes' bullet was drawn at x 10 and meets the other at 14, which puts the explosion at
    // (10 + 14) / 2 = 12.
    const FixedVector meet(Fixed(14), Fixed(0));
    const FixedVector stand = *bad->GetPosition();
    // As the level pairs a moving heroes' bullet with a standing enemy one.
    bad->Collide(good, &meet);
    good->Collide(bad, &stand);
    EXPECT_FALSE(good->IsAlive());
    EXPECT_FALSE(bad->IsAlive());
    // Both prototypes name Boom as their explosion, so a single one shows that the enemy bullet
    // died here without using its own.
    const std::vector<Explosion*> booms = All<Explosion>();
    ASSERT_EQ(booms.size(), 1u);
    // Halfway between where the bullet was drawn and where it met.
    EXPECT_EQ(D(booms[0]->GetPosition()->x), 12);
}

TEST_F(ShotTest, WhatABulletMeetsDecidesWhetherItPassesOrDies) {
    using Handler = void (GameObject::*)(GameObject*, const FixedVector*);
    // The last two columns say whether a heroes' bullet and an enemy bullet die on that contact.
    // Contact between bullets is missing because it depends on the owner of the other bullet; it
    // is checked after the loop.
    const struct {
        const char* what;
        Handler handler;
        bool heroesDies;
        bool enemiesDies;
    } cases[] = {
        {"column zone", &GameObject::OnCollideColumnZone, false, false},
        {"fly score", &GameObject::OnCollideFlyScore, false, false},
        {"bonus", &GameObject::OnCollideBonus, false, false},
        {"explosion", &GameObject::OnCollideExplosion, false, false},
        {"boss", &GameObject::OnCollideBoss, true, false},
        {"jumping machine", &GameObject::OnCollideMachineJump, true, false},
        {"flying machine", &GameObject::OnCollideMachineFly, true, false},
        {"ground machine", &GameObject::OnCollideMachineGround, true, false},
        {"bubble", &GameObject::OnCollideBubble, true, true},
        {"heroes", &GameObject::OnCollideHeroes, false, true},
    };
    const FixedVector to(Fixed(30), Fixed(40));
    for (const auto& c : cases) {
        for (const char16_t* name : {u"Good", u"Bad"}) {
            // Each contact gets a new bullet, since an earlier one may be dead or moved. The
            // handler is then called with a null object, so for the listed kinds a bullet must
            // decide without looking at what it met.
            auto* bullet = static_cast<Bullet*>(Add(name));
            (bullet->*c.handler)(nullptr, &to);
            const bool dies = bullet->GetOwner() == Bullet::OwnerHeroes ? c.heroesDies : c.enemiesDies;
            EXPECT_EQ(bullet->IsAlive(), !dies) << c.what << " " << bullet->GetOwner();
            // A bullet that passes must also move on to the place of the contact, or it would be
            // held back by whatever it flies through.
            if (!dies) {
                EXPECT_EQ(*bullet->GetPosition(), to) << c.what;
            }
        }
    }
    // Bullets of one side pass through each other.
    auto* a = static_cast<Bullet*>(Add(u"Bad"));
    auto* b = static_cast<Bullet*>(Add(u"Bad"));
    // This handler needs a real second bullet, because the two owners decide the outcome.
    a->OnCollideBullet(b, &to);
    EXPECT_TRUE(a->IsAlive());
    EXPECT_EQ(*a->GetPosition(), to);
}

// The bullet covers 10 units a second, so half a second takes it from 495 to 500, where it still
// lives, and the next half to 505, where it does not.
TEST_F(ShotTest, BulletLivesWhileInsideTheFieldEdgesIncluded) {
    auto* bullet = static_cast<Bullet*>(Add(u"Good", {Fixed(495), Fixed(400)}));
    EXPECT_TRUE(bullet->IsAlive());
    ASSERT_NE(bullet->GetCollisionBox(), nullptr);
    bullet->Update(Fixed(0.5));  // x reaches 500, the field's edge
    EXPECT_EQ(D(bullet->GetPosition()->x), 500);
    EXPECT_TRUE(bullet->IsAlive());
    bullet->Update(Fixed(0.5));
    EXPECT_FALSE(bullet->IsAlive());
    // A dead bullet has no collision box any more, so it offers nothing to collide with.
    EXPECT_EQ(bullet->GetCollisionBox(), nullptr);
    // Without a path a bullet never comes alive.
    EXPECT_FALSE(Add(u"Pathless")->IsAlive());
}

TEST_F(ShotTest, SlowTimeSlowsOnlyEnemyBulletsAndOnlyForItsTime) {
    auto* bad = static_cast<Bullet*>(Add(u"Bad"));
    auto* good = static_cast<Bullet*>(Add(u"Good"));
    // Half speed for one second.
    TimeScaleMessage slow(Fixed(0.5), Fixed(1));
    EXPECT_TRUE(bad->OnTimeScale(&slow));
    // The answer tells whether the message was taken: the heroes' bullet declines it.
    EXPECT_FALSE(good->OnTimeScale(&slow));
    // Frames that begin with time left move at half speed.
    const double expected[] = {-2.5, -5, -10, -15};
    // A full step is 5 units. The first two frames use up the slow second at 2.5 units each and
    // reach -5, then full steps lead to -10 and -15.
    for (double x : expected) {
        bad->Update(Fixed(0.5));
        EXPECT_EQ(D(bad->GetPosition()->x), x);
    }
    // A bullet added afterwards moves a full step at once, so the slowing stays with the bullet
    // that got the message.
    auto* later = static_cast<Bullet*>(Add(u"Bad"));
    later->Update(Fixed(0.5));
    EXPECT_EQ(D(later->GetPosition()->x), -5);
}

TEST_F(ShotTest, VolleyAddsItsBulletsInOrderAtItsPlaceAndIsGone) {
    GameObject* volley = Add(u"Volley", {Fixed(7), Fixed(8)});
    // The volley does its work while it is being added, so it is already over when Add returns.
    EXPECT_FALSE(volley->IsAlive());
    const std::vector<Bullet*> bullets = All<Bullet>();
    // Of the four entries only Good and the Bad under Bullet count: an unknown name is passed over
    // without stopping the ones after it.
    ASSERT_EQ(bullets.size(), 2u);
    EXPECT_EQ(bullets[0]->GetOwner(), Bullet::OwnerHeroes);
    EXPECT_EQ(bullets[1]->GetOwner(), Bullet::OwnerEnemies);
    for (Bullet* bullet : bullets) {
        EXPECT_EQ(*bullet->GetPosition(), FixedVector(Fixed(7), Fixed(8)));
        EXPECT_TRUE(bullet->IsAlive());
    }
}

// Complexes may name complexes; names that would lead back to a complex being
// expanded add nothing, and one volley reads a bounded number of names.
TEST_F(ShotTest, NestedVolleysAddTheirBulletsWithoutCyclesOrBoundlessFanOut) {
    std::string chain;  // C0 names C1 twice, C1 names C2 twice, ... C29 names Good
    for (int i = 0; i < 30; ++i) {
        // Doubling at each of the 29 links from C0 to C29 would give 2^29, or 536870912, bullets
        // without a bound.
        const std::string next = i < 29 ? "C" + std::to_string(i + 1) : "Good";
        // Each new element goes in front of the text so far, so C29 comes first and every complex
        // is declared before the one that names it.
        chain = "<C" + std::to_string(i) + "><BulletComplex><Bullet>" + next + "</Bullet><Bullet>" +
                (i < 29 ? next : "") + "</Bullet></BulletComplex></C" + std::to_string(i) + ">" + chain;
    }
    House(R"(
        <Good><Bullet Owner="Good" Damage="2"><Path><right/></Path></Bullet></Good>
        <Bad><Bullet Owner="Bad" Damage="1"><Path><left/></Path></Bullet></Bad>
        <Self><BulletComplex><Bullet>Self</Bullet><Bullet>Good</Bullet></BulletComplex></Self>
        <Ping><BulletComplex><Bullet>Good</Bullet><Bullet>Pong</Bullet></BulletComplex></Ping>
        <Pong><BulletComplex><Bullet>Bad</Bullet><Bullet>Ping</Bullet></BulletComplex></Pong>
        <Inner><BulletComplex><Bullet>Bad</Bullet><Bullet>Good</Bullet></BulletComplex></Inner>
        <Outer><BulletComplex><Bullet>Good</Bullet><Bullet>Inner</Bullet><Bullet>Bad</Bullet></BulletComplex></Outer>)" +
          chain);
    // A nested complex is expanded in the place of its name. Outer is Good, Inner, Bad, and Inner
    // is Bad, Good, which gives Good, Bad, Good, Bad. Ping adds Good, then Pong adds Bad and
    // expands the Ping prototype, which adds one more Good before its Pong is refused as a cycle.
    const struct {
        const char16_t* volley;
        std::vector<int32_t> owners;  // of the bullets added, in order
    } cases[] = {
        {u"Outer", {Bullet::OwnerHeroes, Bullet::OwnerEnemies, Bullet::OwnerHeroes, Bullet::OwnerEnemies}},
        // The clone expands its prototype once; the prototype's own name then
        // leads back to it.
        {u"Self", {Bullet::OwnerHeroes, Bullet::OwnerHeroes}},
        {u"Ping", {Bullet::OwnerHeroes, Bullet::OwnerEnemies, Bullet::OwnerHeroes}},
    };
    for (const auto& c : cases) {
        // A new level for each case, so that All finds only the bullets of this volley.
        MakeLevel();
        Add(c.volley);
        std::vector<int32_t> owners;
        for (Bullet* bullet : All<Bullet>()) owners.push_back(bullet->GetOwner());
        EXPECT_EQ(owners, c.owners);
    }
    MakeLevel();
    Add(u"C0");
    // Reaching the bound must cut the volley short, not cancel it: some bullets are still added.
    EXPECT_GT(All<Bullet>().size(), 0u);
    EXPECT_LE(All<Bullet>().size(), static_cast<size_t>(BulletComplex::MaxNames));
}

TEST_F(ShotTest, ExplosionPlaysOnceWhereItWasPlaced) {
    GameObject* boom = Add(u"Boom", {Fixed(3), Fixed(4)});
    torvane::Node* node = level_->GetObjectLayer()->FindByName(u"explosion", true);
    // The node comes from boom.scene, so finding it under the object layer shows that the scene
    // was attached to the level.
    ASSERT_NE(node, nullptr);
    Fixed x;
    node->GetFixed(u"Xpos", x);
    EXPECT_EQ(x, Fixed(3));
    // An explosion has no collision box even while it plays.
    EXPECT_EQ(boom->GetCollisionBox(), nullptr);
    boom->Update(Fixed(0.5));
    EXPECT_TRUE(boom->IsAlive());
    // The second half second completes the one-second animation, and the explosion ends with it
    // instead of starting over.
    boom->Update(Fixed(0.5));
    EXPECT_FALSE(boom->IsAlive());
    // An explosion whose animation does not load is over at once.
    EXPECT_FALSE(Add(u"Dud")->IsAlive());
}

}  // namespace
}  // namespace vendrask

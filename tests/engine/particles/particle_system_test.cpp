/*
 * Drives a particle system with chosen frame times and checks how many particles live and what
 * their fields hold. Each test hands the constructor a small description, as XML text or a binary
 * record, then calls Update and reads the particles back. An update emits the particles it owes
 * and also ages and moves them by the full step, so the expected values already include one step.
 */
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "tests/support/byte_buffers.h"

namespace torvane {
namespace {

using test::BufferOf;
using test::RecordBuilder;

// 8192 / 65536 is exactly 0.125, so at emission 8 an update owes one particle with no remainder.
const Fixed EighthSecond = Fixed::FromRaw(8192);

std::string Xml(const std::string& root, const std::string& children = "") {
    return "<?xml version=\"1.0\"?><p " + root + ">" + children + "</p>";
}

// The pointers are borrowed from the system, which can drop particles at its next Update, so read
// them before that.
std::vector<const Particle*> Living(const ParticleSystem& system) {
    std::vector<const Particle*> particles;
    for (const SharedPtr<Particle>& p : system.GetParticles()) particles.push_back(p.get());
    return particles;
}

TEST(ParticleSystem, ThirtyPerSecondAtSixteenMillisecondsOwesHalfAParticleAFrame) {
    ParticleSystem system(
        BufferOf(Xml("emission=\"30\" lifetime=\"-1\"", "<particle_lifetime base=\"100\"/>")), FixedVector(),
        nullptr);
    std::vector<uint32_t> counts;
    for (int frame = 0; frame < 6; ++frame) {
        // Each frame owes about 0.48 of a particle and the fraction carries over: 0.48, 0.96,
        // 1.44, 1.92, 2.40, 2.88.
        system.Update(Fixed(0.016));
        counts.push_back(system.GetParticleCount());
    }
    EXPECT_EQ(counts, (std::vector<uint32_t>{0, 0, 1, 1, 2, 2}));
    // 0.016 is 1048 raw, so 625 frames owe 625 x 1048 x 30 / 65536 = 299.8 particles.
    for (int frame = 6; frame < 625; ++frame) system.Update(Fixed(0.016));
    // Ten seconds of 0.016 s frames are counted as 0.016 truncated in 16.16.
    EXPECT_EQ(system.GetParticleCount(), 299u);
}

TEST(ParticleSystem, EmitterRunsOutAndItsParticlesLiveOn) {
    // One particle per eighth of a second for 2 s; each lives half a second.
    ParticleSystem system(BufferOf(Xml("emission=\"8\" lifetime=\"2\"", "<particle_lifetime base=\"0.5\"/>")),
                          FixedVector(), nullptr);
    std::vector<uint32_t> counts;
    // Emission ends after 16 updates. A particle's 0.5 s reaches 0 in its fourth update, where it
    // still counts, and it goes in the fifth; the one born in update 16 is gone in update 20.
    for (int frame = 0; frame < 21; ++frame) {
        system.Update(EighthSecond);
        counts.push_back(system.GetParticleCount());
    }
    EXPECT_EQ(counts, (std::vector<uint32_t>{1, 2, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 2, 1, 0, 0}));
    EXPECT_LT(system.GetDescription().lifetime.raw, 6);
}

TEST(ParticleSystem, ZeroLifetimeParticleHasNoRatesAndGoesAtTheNextUpdate) {
    ParticleSystem system(BufferOf(Xml("emission=\"8\" lifetime=\"0.1\"",
                                       "<particle_lifetime base=\"0\"/>"
                                       "<alpha><start base=\"1\"/><end base=\"0\"/></alpha>")),
                          FixedVector(), nullptr);
    // The step outlasts the emitter's 0.1 s, yet a whole step's particle is emitted; the next
    // update adds none.
    system.Update(EighthSecond);
    std::vector<const Particle*> particles = Living(system);
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_EQ(particles[0]->lifetime, -EighthSecond);
    // A rate is the change divided by the lifetime; with a lifetime of 0 it stays 0 and alpha
    // keeps its start value.
    EXPECT_EQ(particles[0]->alphaRate, Fixed());
    EXPECT_EQ(particles[0]->alpha, Fixed(1));
    system.Update(EighthSecond);
    EXPECT_EQ(system.GetParticleCount(), 0u);
}

TEST(ParticleSystem, FramesRunThroughTheStripAndWrap) {
    ParticleSystem system(
        BufferOf(Xml(
            "emission=\"8\" lifetime=\"0.1\"",
            "<particle_lifetime base=\"100\"/>"
            "<animation><frames count=\"4\" spread=\"0\"/><speed value=\"4\" spread=\"0\"/></animation>")),
        FixedVector(), nullptr);
    std::vector<int64_t> frames;
    // Half a frame per update: 0.5, 1.0, 1.5 and so on, until 4.0 wraps to 0 in the eighth.
    for (int i = 0; i < 9; ++i) {
        system.Update(EighthSecond);
        frames.push_back(Living(system).at(0)->frame.raw >> 16);
    }
    EXPECT_EQ(frames, (std::vector<int64_t>{0, 1, 1, 2, 2, 3, 3, 0, 0}));
}

TEST(ParticleSystem, StartValuesAreClampedAndReachTheirEnds) {
    ParticleSystem system(BufferOf(Xml("emission=\"8\" lifetime=\"0.1\"",
                                       "<particle_lifetime base=\"1\"/>"
                                       "<alpha><start base=\"-0.2\"/><end base=\"1.3\"/></alpha>"
                                       "<size><start base=\"-0.5\"/><end base=\"-2\"/></size>")),
                          FixedVector(), nullptr);
    // Start alpha -0.2 becomes 0, end alpha 1.3 becomes 1 and start size -0.5 becomes 0 before the
    // rates are worked out.
    system.Update(EighthSecond);
    const Particle* p = Living(system).at(0);
    EXPECT_EQ(p->alphaRate, Fixed(1));  // from 0 to 1.0 in one second
    EXPECT_EQ(p->alpha, EighthSecond);
    EXPECT_EQ(p->sizeRate, Fixed(-2));  // from 0 to -2, which has no limit
}

TEST(ParticleSystem, DirectionZeroMovesStraightUp) {
    ParticleSystem system(BufferOf(Xml("emission=\"8\" lifetime=\"0.1\"",
                                       "<particle_lifetime base=\"1\"/><direction base=\"0\" spread=\"0\"/>"
                                       "<speed base=\"100\" spread=\"0\"/>")),
                          FixedVector(Fixed(10), Fixed(20)), nullptr);
    system.Update(EighthSecond);
    const Particle* p = Living(system).at(0);
    // The quarter turn is cut to 16.16, so the sine falls just short of -1.
    EXPECT_EQ(p->velocityX, Fixed());
    EXPECT_LT(p->velocityY, Fixed(-99.99));
    EXPECT_GE(p->velocityY, Fixed(-100));
    EXPECT_EQ(p->x, Fixed(10));
    EXPECT_LT(p->y, Fixed(20 - 12.49));
}

// Draws stay within their ranges, also where the literal products would
// overflow 64 bits (huge areas, negative spreads, frame spreads beyond 2^16).
TEST(ParticleSystem, RandomDrawsStayWithinTheirRanges) {
    SeedRandom(7);
    ParticleSystem system(
        BufferOf(Xml("emission=\"800\" lifetime=\"-1\"",
                     "<particle_lifetime base=\"1.5\" spread=\"1\"/>"
                     "<emitter type=\"1\"><line x=\"2000000000\" y=\"-2000000000\"/></emitter>"
                     "<animation><frames count=\"1\" spread=\"100000\"/><speed value=\"0\" "
                     "spread=\"0\"/></animation>")),
        FixedVector(), nullptr);
    system.Update(Fixed(1));  // nothing moves: speeds and accelerations are 0
    ASSERT_EQ(system.GetParticleCount(), 800u);
    int64_t area = int64_t{2000000000} << 16;
    // Both halves must be hit, since a draw stuck at one value could pass the range checks.
    bool lowHalf = false, highHalf = false;
    for (const Particle* p : Living(system)) {
        // The update took a full second off each lifetime; adding it back gives the drawn value,
        // 1.5 plus or minus half the spread of 1.
        Fixed lived = Fixed(1);
        EXPECT_GE(p->lifetime + lived, Fixed(1));
        EXPECT_LE(p->lifetime + lived, Fixed(2));
        EXPECT_GE(p->x.raw, 0);
        EXPECT_LE(p->x.raw, area);
        EXPECT_GE(p->y.raw, -area);
        EXPECT_LE(p->y.raw, 0);
        EXPECT_GE(p->frame.raw, int64_t{-100000} << 16);
        EXPECT_LE(p->frame.raw, int64_t{100000} << 16);
        (p->x.raw < area / 2 ? lowHalf : highHalf) = true;
    }
    EXPECT_TRUE(lowHalf && highHalf);
}

TEST(ParticleSystem, UnboundedEmissionStopsAtTheParticleBound) {
    // A 132-byte binary record with extreme numbers; after three updates the count must stand
    // exactly at the bound.
    ParticleSystem system(RecordBuilder(132)
                              .I32(0, 2147483647)
                              .F32(4, -1.0f)
                              .F32(8, 1.0e10f)
                              .F32(56, -4.0f)
                              .U32(116, 0xFFFFFFFFu)
                              .Buffer(),
                          FixedVector(), nullptr);
    for (int i = 0; i < 3; ++i) system.Update(Fixed(0.1));
    EXPECT_EQ(system.GetParticleCount(), ParticleSystem::MaxParticles);
}

TEST(ParticleSystem, WithoutADescriptionNothingIsEmitted) {
    // No bytes, one byte short of the 132-byte record, and malformed XML: each leaves a system
    // that can be updated but stays empty.
    for (const std::string& bytes : {std::string(), std::string(131, 'x'), std::string("<?xml <p/>")}) {
        ParticleSystem system(BufferOf(bytes), FixedVector(), nullptr);
        for (int i = 0; i < 10; ++i) system.Update(Fixed(0.1));
        EXPECT_EQ(system.GetParticleCount(), 0u);
    }
}

}  // namespace
}  // namespace torvane

/*
 * Checks that a particle description comes out alike whether its bytes are XML, a 128-byte record
 * or a longer record, here of 132 or 140 bytes. Read starts from a fresh ParticleDescription,
 * fills it through ReadParticleDescription and hands back the values, with the AnimationUpdate on
 * request. The first test compares the three forms with one another; the later ones take one form
 * at a time and pin its defaults, rounding and limits. Expected values are exact Fixed numbers, so
 * a change in rounding shows up as a failure.
 */
#include "engine/particles/particle_description.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/byte_buffers.h"

namespace torvane {
namespace {

using test::BufferOf;
using test::RecordBuilder;

// Builds a Fixed from its raw count of 1/65536 steps, for values that no short decimal hits
// exactly.
Fixed Raw(int64_t raw) {
    return Fixed::FromRaw(raw);
}

// Fields the bytes don't set keep the defaults of a new description, so tests pass an empty buffer
// to get at those defaults.
ParticleDescription Read(const SharedBuffer& bytes, AnimationUpdate* update = nullptr) {
    ParticleDescription description;
    AnimationUpdate result = ReadParticleDescription(bytes, description);
    if (update) *update = result;
    return description;
}

// One description written in each of the three forms.
const char* const SameXml = R"(<?xml version="1.0"?>
<fountain emission="30" lifetime="2.5">
  <particle_lifetime base="1.5" spread="1"/>
  <direction base="0.5" spread="1"/>
  <speed base="100" spread="100"/>
  <gravity x="0" y="20"/>
  <acceleration>
    <radial base="1.5" spread="1"/>
    <tangential base="-2" spread="2"/>
  </acceleration>
  <size><start base="1" spread="0"/><end base="2" spread="0.5"/></size>
  <spin><start base="0.25" spread="0"/><end base="3" spread="1"/></spin>
  <alpha><start base="1" spread="0"/><end base="0" spread="0.25"/></alpha>
  <emitter type="0"/>
  <animation><frames count="1" spread="0"/><speed value="0" spread="0"/></animation>
</fountain>
)";

RecordBuilder SameShortRecord() {
    // For lifetime, speed, gravity and both accelerations the short record stores a minimum and a
    // maximum instead of a base and a spread. Lifetimes 1 and 2 at offsets 12 and 16 mean base (1
    // + 2) / 2 = 1.5 and spread 2 - 1 = 1.
    RecordBuilder r(128);
    r.I32(4, 30).F32(8, 2.5f).F32(12, 1.0f).F32(16, 2.0f).F32(20, 0.5f).F32(24, 1.0f);
    r.F32(32, 1.0f).F32(36, 3.0f);  // fiftieths of the speed: 100 +- 100
    r.F32(40, 10.0f).F32(44, 30.0f);
    r.F32(48, 1.0f).F32(52, 2.0f).F32(56, -3.0f).F32(60, -1.0f);
    r.F32(64, 1.0f).F32(68, 2.0f).F32(72, 0.5f);
    r.F32(76, 0.25f).F32(80, 3.0f).F32(84, 1.0f);
    r.F32(100, 1.0f).F32(116, 0.0f).F32(124, 0.25f);
    return r;
}

RecordBuilder SameLongRecord() {
    // The long record stores base and spread directly, and speeds as they are rather than in
    // fiftieths.
    RecordBuilder r(132);
    r.I32(0, 30).F32(4, 2.5f).F32(8, 1.5f).F32(12, 1.0f).F32(16, 0.5f).F32(20, 1.0f);
    r.F32(24, 100.0f).F32(28, 100.0f).F32(32, 0.0f).F32(36, 20.0f);
    r.F32(40, 1.5f).F32(44, 1.0f).F32(48, -2.0f).F32(52, 2.0f);
    r.F32(56, 1.0f).F32(60, 2.0f).F32(68, 0.5f);
    // Offset 80 holds the start spread shared by size, spin and alpha; 0 matches the three zero
    // start spreads in the XML.
    r.F32(72, 0.25f).F32(76, 3.0f).F32(80, 0.0f).F32(84, 1.0f);
    r.F32(88, 1.0f).F32(92, 0.0f).F32(100, 0.25f);
    r.I32(104, 0).U32(116, 1);
    return r;
}

TEST(ParticleDescription, AllThreeFormsGiveTheSameSystem) {
    AnimationUpdate xmlUpdate, shortUpdate, longUpdate;
    ParticleDescription fromXml = Read(BufferOf(SameXml), &xmlUpdate);
    EXPECT_EQ(Read(SameShortRecord().Buffer(), &shortUpdate), fromXml);
    EXPECT_EQ(Read(SameLongRecord().Buffer(), &longUpdate), fromXml);
    EXPECT_EQ(xmlUpdate, AnimationUpdate::FromDescription);
    // The short record has no animation: the strip keeps its frames, unmoving.
    EXPECT_EQ(shortUpdate, AnimationUpdate::StripFrames);
    EXPECT_EQ(longUpdate, AnimationUpdate::FromDescription);

    EXPECT_EQ(fromXml.emission, 30);
    EXPECT_EQ(fromXml.lifetime, Fixed(2.5));
    EXPECT_FALSE(fromXml.endless);
    EXPECT_EQ(fromXml.particleLifetimeBase, Fixed(1.5));
    EXPECT_EQ(fromXml.particleLifetimeSpread, Fixed(1));
    // 0.5 rad minus the quarter turn, truncated once.
    EXPECT_EQ(fromXml.directionBase, Raw(32768 - 102943));
    // The direction spread is halved on reading, 1 becoming 0.5, while the speed spread below
    // keeps its written size.
    EXPECT_EQ(fromXml.directionSpread, Fixed(0.5));
    EXPECT_EQ(fromXml.speedBase, Fixed(100));
    EXPECT_EQ(fromXml.speedSpread, Fixed(100));
    EXPECT_EQ(fromXml.gravityY, Fixed(20));
    EXPECT_EQ(fromXml.tangentialBase, Fixed(-2));
    EXPECT_EQ(fromXml.size, (ParticleRange{Fixed(1), Fixed(2), Fixed(), Fixed(0.5)}));
}

TEST(ParticleDescription, EndlessOnlyBelowMinusOne) {
    // The boundary lies a little above -1: -0.9995 still counts as endless and -0.999 no longer
    // does. Lifetimes of -0.5 and 0 are not endless either.
    struct Case {
        const char* lifetime;
        bool endless;
    } cases[] = {{"-1", true},    {"-2", true}, {"-0.9995", true}, {"-0.999", false},
                 {"-0.5", false}, {"0", false}, {"3", false}};
    for (const Case& c : cases) {
        std::string xml = std::string("<?xml version=\"1.0\"?><p lifetime=\"") + c.lifetime + "\"/>";
        EXPECT_EQ(Read(BufferOf(xml)).endless, c.endless) << c.lifetime;
    }
}

TEST(ParticleDescription, XmlLineEmitterAndAnimation) {
    ParticleDescription d = Read(BufferOf(R"(<?xml version="1.0"?>
<p emission="5" lifetime="-1">
  <emitter type="1"><line x="40" y="-8"/></emitter>
  <animation><frames count="4" spread="2"/><speed value="6" spread="-1"/></animation>
</p>)"));
    EXPECT_TRUE(d.endless);
    EXPECT_EQ(d.areaSpreadX, Fixed(40));
    EXPECT_EQ(d.areaSpreadY, Fixed(-8));
    EXPECT_EQ(d.animation, (ParticleAnimation{4, 2, Fixed(6), Fixed(-1)}));
}

TEST(ParticleDescription, XmlKeepsWhatIsMissingAndReadsMissingAttributesAsZero) {
    ParticleDescription defaults = Read(SharedBuffer());
    ParticleDescription d = Read(BufferOf(R"(<?xml version="1.0"?>
<p emission="7">
  <speed base="12.5"/>
  <emitter type="2"><line x="40" y="8"/></emitter>
  <size><end base="3" spread="1"/></size>
  <acceleration/>
</p>)"));
    EXPECT_EQ(d.emission, 7);
    // The root element is there but lacks a lifetime, so the value is 0, just like the missing
    // spread of the speed element.
    EXPECT_EQ(d.lifetime, Fixed());
    EXPECT_EQ(d.speedBase, Fixed(12.5));
    EXPECT_EQ(d.speedSpread, Fixed());
    // Only a line emitter has an area; absent elements keep their values.
    EXPECT_EQ(d.areaSpreadX, Fixed());
    EXPECT_EQ(d.directionSpread, defaults.directionSpread);
    EXPECT_EQ(d.alpha, defaults.alpha);
    EXPECT_EQ(d.radialBase, defaults.radialBase);
    EXPECT_EQ(d.animation, defaults.animation);
    // Start keeps its default of 1 with no spread because the size element holds just an end.
    EXPECT_EQ(d.size, (ParticleRange{Fixed(1), Fixed(3), Fixed(), Fixed(1)}));
}

TEST(ParticleDescription, ShortRecordRangesFromMinimumAndMaximum) {
    ParticleDescription d = Read(RecordBuilder(128)
                                     .F32(12, 1.0f)
                                     .F32(16, 2.0f)
                                     .F32(32, 1.0f)
                                     .F32(36, 3.0f)
                                     .F32(40, 5.0f)
                                     .F32(44, 6.0f)
                                     .Buffer());
    EXPECT_EQ(d.particleLifetimeBase, Fixed(1.5));
    EXPECT_EQ(d.particleLifetimeSpread, Fixed(1));
    EXPECT_EQ(d.speedBase, Fixed(100));
    EXPECT_EQ(d.speedSpread, Fixed(100));
    EXPECT_EQ(d.gravityX, Fixed());
    EXPECT_EQ(d.gravityY, Fixed(5.5));

    // Speeds are made whole pixels per second: 25.75 and 1.5 (just below) are cut.
    d = Read(RecordBuilder(128).F32(32, 0.5f).F32(36, 0.53f).Buffer());
    // The mean 0.515 times 50 is 25.75, and the difference 0.03 times 50 is about 1.5; rounding to
    // nearest would give 26 for the first.
    EXPECT_EQ(d.speedBase, Fixed(25));
    EXPECT_EQ(d.speedSpread, Fixed(1));
}

TEST(ParticleDescription, LongRecordSharesOneStartSpreadAndReadsTheLine) {
    ParticleDescription d = Read(RecordBuilder(140)
                                     .F32(80, 0.75f)
                                     .I32(104, 1)
                                     .U32(108, 30)
                                     .U32(112, 12)
                                     .U32(116, 8)
                                     .I32(120, -3)
                                     .F32(124, 2.5f)
                                     .F32(128, 0.5f)
                                     .Buffer());
    EXPECT_EQ(d.size.startSpread, Fixed(0.75));
    EXPECT_EQ(d.spin.startSpread, Fixed(0.75));
    EXPECT_EQ(d.alpha.startSpread, Fixed(0.75));
    // The area is filled from offsets 108 and 112 because the emitter type at 104 is 1, the line
    // emitter.
    EXPECT_EQ(d.areaSpreadX, Fixed(30));
    EXPECT_EQ(d.areaSpreadY, Fixed(12));
    EXPECT_EQ(d.animation, (ParticleAnimation{8, -3, Fixed(2.5), Fixed(0.5)}));
    // A zero direction points up the screen.
    EXPECT_EQ(d.directionBase, Raw(-102943));
}

TEST(ParticleDescription, UnreadableBytesChangeNothing) {
    ParticleDescription defaults = Read(SharedBuffer());
    EXPECT_EQ(defaults.emission, 0);
    EXPECT_EQ(defaults.lifetime, Fixed());
    EXPECT_FALSE(defaults.endless);
    // The first two fall between the record sizes: 128 bytes make a short record and 132 a long
    // one, but 130 and 131 make neither. The XML cases break at different depths, from a cut
    // declaration to a missing root.
    const std::string cases[] = {
        std::string(130, 'x'),
        std::string(131, '\x01'),
        "<?xm",
        "<?xml version=\"1.0\"?><p emission='3\"/>",
        "<?xml version=\"1.0\"?><p emission=\"3\"><speed base=\"1\"></p>",
        "<?xml version=\"1.0\"?><p emission=\"3\">&copy;</p>",
        "<?xml version=\"1.0\"?>",
    };
    for (const std::string& bytes : cases) {
        AnimationUpdate update;
        // Some of these texts hold a good emission or speed ahead of the fault, so comparing with
        // the defaults shows that nothing read before an error is kept.
        EXPECT_EQ(Read(BufferOf(bytes), &update), defaults) << bytes;
        EXPECT_EQ(update, AnimationUpdate::None) << bytes;
    }
}

TEST(ParticleDescription, FindChildElementTakesTheFirstExactName) {
    // Speed with a capital is another name and is passed over; of the two exact matches the first,
    // 2, wins over 3.
    ParticleDescription d = Read(BufferOf(R"(<?xml version="1.0"?>
<p><Speed base="9"/><speed base="2"/><speed base="3"/></p>)"));
    EXPECT_EQ(d.speedBase, Fixed(2));
}

}  // namespace
}  // namespace torvane

/*
 * Checks the two speed controllers alone, without files or a loader, and then the library template
 * that stores them as prototypes. Make parses a snippet, lets the root element's name choose the
 * kind and loads the attributes; the tests then advance the controller by time steps and read its
 * speed. The library tests read a whole document with the same factory and look at what Find gives
 * back.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/motion/prototype_library.h"
#include "framework/motion/speed_acceleration.h"
#include "framework/motion/speed_segment.h"
#include "tests/support/xml_text.h"

using namespace torvane;

namespace {

// An unknown root name gives null without failing an expectation, so callers that use the result
// directly must pass a known kind.
std::unique_ptr<SpeedController> Make(const std::string& xml) {
    auto doc = test_support::ParseXml(xml);
    auto controller = CreateSpeedController(doc->GetRoot()->GetName());
    if (controller) {
        EXPECT_TRUE(controller->Load(*doc->GetRoot()));
    }
    return controller;
}

// Only elements named Segment count: "Skipped" adds neither a segment nor its 7 s, and two
// segments remain.
constexpr const char* kTwoSegments = R"(<SpeedSegment>
    <Segment TimeDuration="1" Speed="10" Acceleration="0"/>
    <Skipped TimeDuration="7"/>
    <Segment TimeDuration="2" Speed="50" Acceleration="10"/>
</SpeedSegment>)";

TEST(SpeedController, FactoryKnowsExactlyTwoKinds) {
    EXPECT_NE(CreateSpeedController(u"SpeedAcceleration"), nullptr);
    EXPECT_NE(CreateSpeedController(u"SpeedSegment"), nullptr);
    EXPECT_EQ(CreateSpeedController(u"speedsegment"), nullptr);
    EXPECT_EQ(CreateSpeedController(u""), nullptr);
}

TEST(SpeedAcceleration, GrowsByAccelerationTimesStep) {
    auto a = Make(R"(<SpeedAcceleration Speed="100" Acceleration="50"/>)");
    // Cloned before the original advances, so it starts from 100 and reaches 100 + 50 x 0.5 = 125
    // on its own.
    auto b = a->Clone();
    a->Advance(Fixed(1));
    EXPECT_EQ(a->GetSpeed(), Fixed(150));
    b->Advance(Fixed(0.5));
    EXPECT_EQ(b->GetSpeed(), Fixed(125));
    EXPECT_EQ(Make(R"(<SpeedAcceleration Acceleration="5"/>)")->GetSpeed(), Fixed());
}

TEST(SpeedSegment, ChangesSegmentOncePerCall) {
    auto s = Make(kTwoSegments);
    EXPECT_EQ(s->GetSpeed(), Fixed(10));
    s->Advance(Fixed(0.6));
    // 1.2 s is past the 1 s segment, so the second one starts with 0.2 s already elapsed and the
    // speed is 50 + 10 x 0.2 = 52.
    s->Advance(Fixed(0.6));
    auto& segment = static_cast<SpeedSegment&>(*s);
    EXPECT_EQ(segment.GetIndex(), 1u);
    // 0.6 has no exact Fixed value, so the expected time is summed in Fixed to carry the same
    // rounding.
    EXPECT_EQ(segment.GetElapsed(), Fixed(0.6) + Fixed(0.6) - Fixed(1));
    EXPECT_NEAR(s->GetSpeed().raw / 65536.0, 52.0, 1e-3);

    auto once = Make(kTwoSegments);
    // One call changes segment once at most: 4 s are carried into a segment that lasts 2 s, and
    // the speed is 50 + 10 x 4 = 90.
    once->Advance(Fixed(5));
    EXPECT_EQ(static_cast<SpeedSegment&>(*once).GetIndex(), 1u);
    EXPECT_EQ(static_cast<SpeedSegment&>(*once).GetElapsed(), Fixed(4));
    EXPECT_EQ(once->GetSpeed(), Fixed(90));
    once->Advance(Fixed(0));  // 4 s past a 2 s segment: back to the first
    EXPECT_EQ(static_cast<SpeedSegment&>(*once).GetIndex(), 0u);
    EXPECT_EQ(once->GetSpeed(), Fixed(10));
}

TEST(SpeedSegment, CloneRestartsAtTheFirstSegmentKeepingTheSpeed) {
    auto s = Make(kTwoSegments);
    // Half a second into the second segment the speed is 50 + 10 x 0.5 = 55. The clone keeps that
    // value, although its first segment would start at 10.
    s->Advance(Fixed(1.5));
    Fixed speed = s->GetSpeed();
    auto clone = s->Clone();
    auto& copy = static_cast<SpeedSegment&>(*clone);
    EXPECT_EQ(copy.GetIndex(), 0u);
    EXPECT_EQ(copy.GetElapsed(), Fixed());
    EXPECT_EQ(copy.GetSpeed(), speed);
    EXPECT_EQ(copy.GetSegments().size(), 2u);
}

TEST(SpeedSegment, EndlessSegmentAndNoSegments) {
    auto endless =
        Make(R"(<SpeedSegment><Segment Speed="3" Acceleration="1"/><Segment Speed="9"/></SpeedSegment>)");
    // A segment without TimeDuration has no end: 3 + 1 x 100 = 103, and the second segment is
    // never reached.
    endless->Advance(Fixed(100));
    EXPECT_EQ(static_cast<SpeedSegment&>(*endless).GetIndex(), 0u);
    EXPECT_EQ(endless->GetSpeed(), Fixed(103));

    auto empty = Make("<SpeedSegment/>");
    empty->Advance(Fixed(1));
    EXPECT_EQ(empty->GetSpeed(), Fixed());
}

TEST(PrototypeLibrary, ReadsUntilAnUnknownKindAndTheFirstOfANameWins) {
    auto doc = test_support::ParseXml(R"(<house>
        <slow><SpeedAcceleration Speed="1"/></slow>
        <slow><SpeedAcceleration Speed="2"/></slow>
        <fast><SpeedSegment><Segment Speed="9"/></SpeedSegment></fast>
        <odd><SpeedWobble Speed="3"/></odd>
        <late><SpeedAcceleration Speed="4"/></late>
    </house>)");
    PrototypeLibrary<SpeedController> library;
    // Reading stops at "odd", whose kind the factory doesn't know, so "late" is never stored. The
    // second "slow" is ignored and adds no name, which leaves two.
    library.Read(*doc->GetRoot(), CreateSpeedController);
    EXPECT_EQ(library.Find(u"slow")->GetSpeed(), Fixed(1));
    EXPECT_EQ(library.Find(u"fast")->GetSpeed(), Fixed(9));
    EXPECT_EQ(library.Find(u"odd"), nullptr);
    EXPECT_EQ(library.Find(u"late"), nullptr);
    EXPECT_EQ(library.Find(u"missing"), nullptr);
    EXPECT_EQ(library.GetNames().size(), 2u);
    // Each find is a fresh clone.
    auto one = library.Find(u"slow");
    // Changing the clone must not reach the stored prototype, or the next find would start at 50.
    one->SetSpeed(Fixed(50));
    EXPECT_EQ(library.Find(u"slow")->GetSpeed(), Fixed(1));
}

TEST(PrototypeLibrary, EntryWithoutKindEndsTheReading) {
    auto doc = test_support::ParseXml(
        R"(<house><a><SpeedAcceleration/></a><b/><c><SpeedAcceleration/></c></house>)");
    PrototypeLibrary<SpeedController> library;
    // "b" has no child element to name a kind, and that ends the reading as an unknown kind does:
    // "a" is kept, while the sound entry "c" isn't reached.
    library.Read(*doc->GetRoot(), CreateSpeedController);
    EXPECT_NE(library.Find(u"a"), nullptr);
    EXPECT_EQ(library.Find(u"c"), nullptr);
}

}  // namespace

/*
 * Checks envelopes, which turn a time into a number, a flag or a text by way of a list of keys.
 * The Load helper parses the XML for each kind, and the tests then evaluate times inside the keys
 * and on both sides of them. Before the first key and after the last one, the pre- and
 * post-behaviour decide whether the value is held, continued or taken from a time wrapped into the
 * range of the keys. Tables of cases carry most of the rules, so a new rule usually needs just
 * another row.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/anim/envelope_bool.h"
#include "framework/anim/envelope_fixed.h"
#include "framework/anim/envelope_string.h"
#include "framework/scene/scene_keys.h"
#include "tests/support/xml_text.h"

using namespace torvane;

namespace {

// The document is gone when the envelope is returned, so the envelope must hold its own keys and
// texts. An empty keys argument still produces a Keys element, and that counts as a successful
// load.
template <class EnvelopeKind>
EnvelopeKind Load(const std::string& attributes, const std::string& keys, bool expect_loaded = true) {
    auto doc = test_support::ParseXml("<Envelope " + attributes + "><Keys>" + keys + "</Keys></Envelope>");
    EnvelopeKind envelope;
    EXPECT_EQ(envelope.Load(*doc->GetRoot()), expect_loaded);
    return envelope;
}

// Value equals time from 1 to 3, so a wrapped time reads back directly.
constexpr const char* kIdentity = R"(<Key Time="1" Value="1" Linear="1"/><Key Time="3" Value="3"/>)";
// Rises from 0 to 2 within 1 s. The last key has no slope, so even LINEAR stays at 2 after it.
constexpr const char* kSlope = R"(<Key Time="0" Value="0" Linear="2"/><Key Time="1" Value="2"/>)";

struct FixedCase {
    const char* attributes;
    const char* keys;
    double time;
    double expected;
};

TEST(EnvelopeFixed, EvaluatesSegmentsAndBehaviours) {
    SceneKeys scene_keys;
    // OFFSET repeats the curve and adds the rise of each full pass: at 1.5 it gives 1 for the
    // wrapped time 0.5 plus 2. OSCILLATE runs every second pass backward: with keys from 1 to 3,
    // time 3.5 is half a second past the end and reads as 2.5. Two keys at the same time leave no
    // length to wrap by, and the first key's value is returned.
    const FixedCase cases[] = {
        {"", kSlope, 0.5, 1.0},
        {R"(PreBehave="LINEAR")", kSlope, -1.0, -2.0},
        {R"(PreBehave="CONSTANT")", kSlope, -1.0, 0.0},
        {R"(PreBehave="linear")", kSlope, -1.0, 0.0},  // names are case-sensitive
        {R"(PostBehave="OFFSET")", kSlope, 1.5, 3.0},
        {R"(PostBehave="OFFSET")", kSlope, 2.0, 4.0},
        {R"(PostBehave="REPEAT")", kSlope, 1.5, 1.0},
        {R"(PostBehave="REPEAT")", kSlope, 1.0, 0.0},  // the last key's time wraps to the first
        {R"(PostBehave="LINEAR")", kSlope, 2.0, 2.0},  // the last key has no slope
        {"", kSlope, 5.0, 2.0},
        {R"(PostBehave="OSCILLATE")", kIdentity, 3.5, 2.5},
        {R"(PostBehave="OSCILLATE")", kIdentity, 4.5, 1.5},
        {R"(PreBehave="OSCILLATE")", kIdentity, 0.5, 1.5},  // one repetition before: backward
        {R"(PreBehave="REPEAT")", kIdentity, -0.5, 1.5},
        {R"(PostBehave="REPEAT")", R"(<Key Time="1" Value="5"/><Key Time="1" Value="7"/>)", 1.0, 5.0},
        {R"(PostBehave="OSCILLATE")", R"(<Key Time="1" Value="5"/><Key Time="1" Value="7"/>)", 9.0, 5.0},
        {"", R"(<Key Time="0" Value="1" Quadratic="1" Cubic="1"/><Key Time="2" Value="0"/>)", 1.0, 3.0},
        {"", R"(<Key Value="4"/>)", -7.0, 4.0},                           // one key holds everywhere
        {"", "", 1.0, 0.0},                                               // no keys
        {"", R"(<Key Value="4" Linear="1"/><Key Time="2"/>)", 1.0, 5.0},  // missing Time is 0
        {"", R"(<Key Time="0"/><Key Time="2" Value="6"/>)", 1.0, 0.0},    // missing values are 0
        {"", R"(<Key Time="0" Value="1"/><Bogus Time="0.5" Value="9"/><Key Time="1" Value="3"/>)", 0.75, 1.0},
    };
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(std::string(c.attributes) + " " + c.keys + " at " + std::to_string(c.time));
        EnvelopeFixed envelope = Load<EnvelopeFixed>(c.attributes, c.keys);
        // Compares the raw integers, so a result that is off by a single unit fails.
        EXPECT_EQ(envelope.Evaluate(Fixed(c.time)).raw, Fixed(c.expected).raw);
    }
}

TEST(EnvelopeBool, KeyValueStartsOnlyAfterItsTime) {
    SceneKeys scene_keys;
    struct Case {
        const char* attributes;
        const char* keys;
        double time;
        bool expected;
    };
    constexpr const char* kStep = R"(<Key Time="0" Value="false"/><Key Time="1" Value="true"/>)";
    constexpr const char* kPulse =
        R"(<Key Time="0" Value="false"/><Key Time="0.5" Value="True"/><Key Time="1" Value="false"/>)";
    // Exactly on an inner key the earlier value still holds: kPulse is false at 0.5 and true at
    // 0.75. From the last key on the post-behaviour takes over, so kStep is true at 1.0, while
    // REPEAT wraps 1.0 to 0 and gives false. A flag has no rise to add, so OFFSET gives the same
    // as REPEAT at 1.75.
    const Case cases[] = {
        {"", kStep, 0.5, false},
        {"", kStep, 0.999, false},
        {"", kStep, 1.0, true},
        {"", kStep, 3.0, true},
        {R"(PostBehave="LINEAR")", kStep, 3.0, true},
        {R"(PostBehave="REPEAT")", kPulse, 0.5, false},
        {R"(PostBehave="REPEAT")", kPulse, 0.75, true},
        {R"(PostBehave="REPEAT")", kPulse, 1.0, false},
        {R"(PostBehave="REPEAT")", kPulse, 1.75, true},
        {R"(PostBehave="OFFSET")", kPulse, 1.75, true},
        {"", R"(<Key Time="0" Value="yes"/><Key Time="1" Value="TRUE"/>)", 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attributes) + " " + c.keys + " at " + std::to_string(c.time));
        EXPECT_EQ(Load<EnvelopeBool>(c.attributes, c.keys).Evaluate(Fixed(c.time)), c.expected);
    }
}

TEST(EnvelopeString, StepsThroughTextsAndCopiesThem) {
    SceneKeys scene_keys;
    EnvelopeString envelope = Load<EnvelopeString>(R"(PostBehave="REPEAT")",
                                                   R"(<Key Time="0" Value="one"/><Key Time="1" Value="two"/>
                                                          <Key Time="2" Value="a longer text"/>)");
    EXPECT_TRUE(envelope.Evaluate(Fixed(0.5)) == u"one");
    EXPECT_TRUE(envelope.Evaluate(Fixed(1.5)) == u"two");
    // The last key's time wraps to the first key, so under REPEAT the third text only marks the
    // end of the pass and does not appear.
    EXPECT_TRUE(envelope.Evaluate(Fixed(2.0)) == u"one");
    EXPECT_TRUE(Load<EnvelopeString>("", "").Evaluate(Fixed(1.0)) == u"");
}

TEST(Envelope, LoadFailsOnlyWithoutKeys) {
    SceneKeys scene_keys;
    auto doc = test_support::ParseXml(R"(<Envelope PreBehave="REPEAT"><Other/></Envelope>)");
    EnvelopeFixed envelope;
    // The behaviour is read even though the Keys element is absent and the load fails.
    EXPECT_FALSE(envelope.Load(*doc->GetRoot()));
    EXPECT_EQ(envelope.GetPreBehaviour(), Envelope::Repeat);

    // An unknown behaviour name falls back to Constant and does not fail the load.
    EnvelopeFixed unknown = Load<EnvelopeFixed>(R"(PreBehave="SPIN" PostBehave="OFFSET")", "");
    EXPECT_EQ(unknown.GetPreBehaviour(), Envelope::Constant);
    EXPECT_EQ(unknown.GetPostBehaviour(), Envelope::Offset);
}

// Keys out of order must never make the search leave the array, whatever the
// behaviour and the time.
TEST(Envelope, UnorderedKeysStayInsideTheArray) {
    SceneKeys scene_keys;
    const char* behaviours[] = {"CONSTANT", "LINEAR", "REPEAT", "OSCILLATE", "OFFSET"};
    // The last key's time is below the first one's, 2 against 3, so the behaviours that wrap meet
    // a negative length of -1 as well as unsorted neighbours.
    const char* keys = R"(<Key Time="3" Value="1"/><Key Time="0" Value="2"/><Key Time="1" Value="3"/>
                          <Key Time="-2" Value="4"/><Key Time="2" Value="5"/>)";
    for (const char* pre : behaviours) {
        for (const char* post : behaviours) {
            std::string attributes = std::string("PreBehave=\"") + pre + "\" PostBehave=\"" + post + "\"";
            EnvelopeFixed fixed = Load<EnvelopeFixed>(attributes, keys);
            EnvelopeBool flags = Load<EnvelopeBool>(attributes, keys);
            // The results are dropped on purpose: there is no right value for unsorted keys, and
            // the test only asks that each evaluation returns. Steps of 0.25 are exact in binary,
            // so the loop does reach 6.0.
            for (double t = -6.0; t <= 6.0; t += 0.25) {
                fixed.Evaluate(Fixed(t));
                flags.Evaluate(Fixed(t));
            }
        }
    }
}

}  // namespace

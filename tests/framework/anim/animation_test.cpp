/*
 * Checks how an animation is read from XML, bound to nodes and moved through time. The tests put
 * XML text together, let LoadInto parse it into a Loaded, and then either inspect the tracks or
 * bind the animation to RecordingNode objects, which keep the values and commands they receive.
 * Setting the time or the progress only applies track values, while advancing also fires commands;
 * the tests of time steps share kTimeline, which is 2 s long. Each test creates a SceneKeys before
 * it loads anything and keeps it until the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/anim/animation.h"
#include "framework/scene/scene_keys.h"
#include "tests/framework/anim/recording_node.h"
#include "tests/support/xml_text.h"

using namespace torvane;

namespace {

// A straight run from 0 at time 0 to `end_value` at `end`.
std::string FixedTrack(const char* target, const char* param, double end, double end_value) {
    // The slope belongs to the first key and is end_value / end, so the run meets the second key
    // without a jump: 4.0 over 2.0 s gives 2 per second, and 3 at 1.5 s.
    return std::string("<PrimitiveAnimation Target=\"") + target + "\" Param=\"" + param +
           "\"><Envelope><Keys><Key Time=\"0\" Value=\"0\" Linear=\"" + std::to_string(end_value / end) +
           "\"/><Key Time=\"" + std::to_string(end) + "\" Value=\"" + std::to_string(end_value) +
           "\"/></Keys></Envelope></PrimitiveAnimation>";
}

// Members are destroyed in reverse order, so with doc declared first the document outlives the
// animation that was loaded from it.
struct Loaded {
    std::unique_ptr<XmlDocument> doc;
    Animation animation;
    bool ok = false;
};

// The result of the load is only stored, not checked, because some tests expect it to be false. A
// test that needs a complete animation has to check ok itself.
void LoadInto(Loaded& loaded, const std::string& body) {
    loaded.doc = test_support::ParseXml("<anim>" + body + "</anim>");
    loaded.ok = loaded.animation.Load(*loaded.doc->GetRoot());
}

// A fixed track on "a" from 0 to 2 s, a forward "Play" at 1 and one at the
// end, and a backward "Stop" at 0.5.
const std::string kTimeline =
    "<fixed_type>" + FixedTrack("a", "Xpos", 2.0, 4.0) +
    "</fixed_type><commands>"
    "<Command Target=\"a\" Action=\"Play\" Time=\"1\" Forward=\"true\"/>"
    "<Command Target=\"a\" Action=\"End\" Time=\"2\" Forward=\"true\"/>"
    "<Command Target=\"a\" Action=\"Stop\" Time=\"0.5\" Backward=\"true\"/></commands>";

// Both fixed_type lists end up in one track list, with "b" from the second list after "a". The
// elements skipped and Other are passed over and do not make the load fail.
TEST(Animation, ReadsEveryTrackListAndCommandsInFileOrder) {
    SceneKeys keys;
    Loaded loaded;
    LoadInto(loaded,
             "<fixed_type>" + FixedTrack("a", "Xpos", 1.0, 1.0) + "</fixed_type><skipped/><fixed_type>" +
                 FixedTrack("b", "Ypos", 2.0, 1.0) + "<Other/></fixed_type>" +
                 "<bool><PrimitiveAnimation Target=\"a\" Param=\"Visibility\"><Envelope><Keys>"
                 "<Key Time=\"0\" Value=\"true\"/><Key Time=\"1\" Value=\"false\"/></Keys></Envelope>"
                 "</PrimitiveAnimation></bool>"
                 "<string><PrimitiveAnimation Param=\"String\"><Envelope><Keys><Key Value=\"hi\"/></Keys>"
                 "</Envelope></PrimitiveAnimation></string>"
                 "<commands><Command Target=\"a\" Action=\"Play\" Time=\"3\"/></commands>");
    ASSERT_TRUE(loaded.ok);
    const Animation& a = loaded.animation;
    ASSERT_EQ(a.GetFixedTracks().GetTracks().size(), 2u);
    EXPECT_TRUE(a.GetFixedTracks().GetTracks()[1].GetTarget() == u"b");
    EXPECT_EQ(a.GetBoolTracks().GetTracks().size(), 1u);
    EXPECT_EQ(a.GetStringTracks().GetTracks().size(), 1u);
    EXPECT_EQ(a.GetCommands().GetCommands().size(), 1u);
    EXPECT_EQ(a.GetDuration(), Fixed(3));  // the command lies after the last key
}

// The last key lies at -1, so the duration is held at 0. With no length there is no next whole
// duration and no fraction of progress: Advance returns 0, the time stays at 0 and the progress
// reads 0.
TEST(Animation, DurationNeverBelowZero) {
    SceneKeys keys;
    Loaded loaded;
    LoadInto(loaded,
             "<fixed_type><PrimitiveAnimation Param=\"Xpos\"><Envelope><Keys><Key Time=\"-3\"/>"
             "<Key Time=\"-1\"/></Keys></Envelope></PrimitiveAnimation></fixed_type>");
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.animation.GetDuration(), Fixed());
    EXPECT_EQ(loaded.animation.Advance(Fixed(1)), Fixed());
    EXPECT_EQ(loaded.animation.GetTime(), Fixed());
    EXPECT_EQ(loaded.animation.GetProgress(), Fixed());
}

// The result reports the failure, but the second track is kept, which leaves one track in the
// list.
TEST(Animation, TrackWithoutEnvelopeFailsTheLoadButTheRestLoads) {
    SceneKeys keys;
    Loaded loaded;
    LoadInto(loaded, "<fixed_type><PrimitiveAnimation Param=\"Xpos\"/>" + FixedTrack("", "Ypos", 1.0, 1.0) +
                         "</fixed_type>");
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.animation.GetFixedTracks().GetTracks().size(), 1u);
}

// The file lists string, fixed and bool tracks, yet the log shows bool, fixed, string: the kind
// decides the order, not the file. The track for "Unknown" neither fails the load or the binding
// nor leaves an entry in the log.
TEST(Animation, AppliesTracksToBoundNodesInKindOrder) {
    SceneKeys keys;
    Loaded loaded;
    LoadInto(
        loaded,
        "<string><PrimitiveAnimation Target=\"a\" Param=\"String\"><Envelope><Keys><Key Value=\"hi\"/></Keys>"
        "</Envelope></PrimitiveAnimation></string><fixed_type>" +
            FixedTrack("a", "Xpos", 2.0, 4.0) + FixedTrack("", "Ypos", 2.0, 2.0) +
            FixedTrack("a", "Unknown", 2.0, 2.0) +
            "</fixed_type><bool><PrimitiveAnimation Target=\"a\" Param=\"Visibility\"><Envelope><Keys>"
            "<Key Time=\"0\" Value=\"true\"/><Key Time=\"1\" Value=\"false\"/></Keys></Envelope>"
            "</PrimitiveAnimation></bool>");
    ASSERT_TRUE(loaded.ok);
    RecordingNode root("root");
    RecordingNode& a = root.Add("a");
    EXPECT_TRUE(loaded.animation.Bind(&root, false));
    EXPECT_TRUE(loaded.animation.IsBound());
    loaded.animation.SetTime(Fixed(1.5));
    EXPECT_EQ(a.fixed["Xpos"], Fixed(3));
    EXPECT_EQ(root.fixed["Ypos"], Fixed(1.5));  // an empty Target drives the bound node
    EXPECT_FALSE(a.flags["Visibility"]);
    EXPECT_EQ(a.texts["String"], "hi");
    EXPECT_EQ(a.log, (std::vector<std::string>{"bool Visibility", "fixed Xpos", "string String"}));

    // Binding again replaces the nodes; one not found stays unbound and is skipped.
    RecordingNode other("other");
    // There is no "a" below this node, so Bind reports false, but the track with the empty Target
    // still moves to the new node. The old "a" keeps its 3, which shows that its former binding is
    // gone.
    EXPECT_FALSE(loaded.animation.Bind(&other, true));
    EXPECT_FALSE(loaded.animation.IsBound());
    loaded.animation.SetTime(Fixed(0.5));
    EXPECT_EQ(other.fixed["Ypos"], Fixed(0.5));
    EXPECT_EQ(a.fixed["Xpos"], Fixed(3));
}

TEST(Animation, AdvanceClampedReturnsWhatDidNotFit) {
    SceneKeys keys;
    struct Case {
        double from, step, time, rest;
    };
    const Case cases[] = {
        {1.8, 0.5, 2.0, 0.3},
        {0.2, -0.5, 0.0, -0.3},
        {0.5, 1.0, 1.5, 0.0},
        {2.0, 0.0, 2.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.step));
        Loaded loaded;
        LoadInto(loaded, kTimeline);
        loaded.animation.SetTime(Fixed(c.from));
        Fixed rest = loaded.animation.AdvanceClamped(Fixed(c.step));
        EXPECT_EQ(loaded.animation.GetTime(), Fixed(c.time));
        // The expected rest is computed in Fixed from the same rounded inputs, because 1.8 and 0.3
        // have no exact binary form and converting 0.3 directly could be off by a unit. The next
        // check compares with the decimal value; its tolerance of 1e-4 covers a few units of
        // 1/65536.
        EXPECT_EQ(rest, Fixed(c.from) + Fixed(c.step) - Fixed(c.time));
        EXPECT_NEAR(static_cast<double>(rest.raw) / 65536.0, c.rest, 1e-4);
    }
}

TEST(Animation, AdvanceReturnsTimeToTheNextWholeDuration) {
    SceneKeys keys;
    struct Case {
        double from, step, time, rest;
    };
    // The duration is 2 and the time is not clamped. From 1.5 by 1.0 the time is 2.5 and the next
    // multiple is 4, which leaves 1.5; from 0 by -0.5 the next multiple is 0, which leaves 0.5.
    const Case cases[] = {
        {1.5, 1.0, 2.5, 1.5},
        {0.0, 2.0, 2.0, 2.0},  // at a whole multiple: the whole duration
        {0.0, 4.5, 4.5, 1.5},
        {0.0, -0.5, -0.5, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.step));
        Loaded loaded;
        LoadInto(loaded, kTimeline);
        loaded.animation.SetTime(Fixed(c.from));
        EXPECT_EQ(loaded.animation.Advance(Fixed(c.step)), Fixed(c.rest));
        EXPECT_EQ(loaded.animation.GetTime(), Fixed(c.time));
    }
}

TEST(Animation, CommandsFireOnAdvancesOnly) {
    SceneKeys keys;
    Loaded loaded;
    LoadInto(loaded, kTimeline);
    ASSERT_TRUE(loaded.ok);
    ASSERT_EQ(loaded.animation.GetDuration(), Fixed(2));
    RecordingNode root("root");
    RecordingNode& a = root.Add("a");
    ASSERT_TRUE(loaded.animation.Bind(&root, true));

    loaded.animation.SetProgress(Fixed(0.75));  // 1.5 s: crosses "Play" but fires nothing
    EXPECT_EQ(loaded.animation.GetTime(), Fixed(1.5));
    EXPECT_EQ(a.fixed["Xpos"], Fixed(3));
    EXPECT_EQ(loaded.animation.GetProgress(), Fixed(0.75));
    EXPECT_TRUE(a.commands.empty());

    loaded.animation.SetTime(Fixed());
    loaded.animation.AdvanceClamped(Fixed(1));
    // 1 + 2 is clamped to 2, so the step runs from 1 to 2. Both bounds count, so "Play" at 1 fires
    // a second time, followed by "End" at 2.
    loaded.animation.AdvanceClamped(Fixed(2));
    // At the end every further forward call is a step from the end to the end,
    // so the command at the end fires on each of them.
    loaded.animation.AdvanceClamped(Fixed(1));
    loaded.animation.AdvanceClamped(Fixed(1));
    // Back from 2 to 0: only "Stop" at 0.5 is enabled for this direction, so "Play" and "End" stay
    // silent although the step touches their times.
    loaded.animation.AdvanceClamped(Fixed(-2));
    EXPECT_EQ(a.commands, (std::vector<std::string>{"Play", "Play", "End", "End", "End", "Stop"}));
    EXPECT_EQ(a.fixed["Xpos"], Fixed());
}

}  // namespace

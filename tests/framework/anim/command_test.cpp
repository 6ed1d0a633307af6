/*
 * Checks when a single command fires and how a list loads, binds and fires its commands. Commands
 * are parsed from XML text, bound by target name below a RecordingNode and given a step as a pair
 * of times; the node's record then shows which actions arrived. Firing depends on the binding, so
 * Bind comes before Fire.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/anim/command_list.h"
#include "framework/scene/scene_keys.h"
#include "tests/framework/anim/recording_node.h"
#include "tests/support/xml_text.h"

using namespace torvane;

namespace {

// The document is destroyed on return, so the command must work without it. A command that failed
// to load is returned too; the check here is all that reports a wrong result.
Command LoadCommand(const std::string& attributes, bool expect_loaded = true) {
    auto doc = test_support::ParseXml("<Command " + attributes + "/>");
    Command command;
    EXPECT_EQ(command.Load(*doc->GetRoot()), expect_loaded) << attributes;
    return command;
}

TEST(Command, FiresWhenTheStepReachesItsTimeInAnEnabledDirection) {
    SceneKeys keys;
    struct Case {
        const char* attributes;
        double from, to;
        bool fires;
    };
    // A forward command needs from <= Time <= to, a backward one needs from > to and to <= Time <=
    // from. "True" is accepted like "true", while "yes" counts as false.
    const Case cases[] = {
        {R"(Forward="true" Time="1")", 0.5, 1.0, true},  // both bounds count
        {R"(Forward="true" Time="1")", 1.0, 1.5, true},
        {R"(Forward="true" Time="1")", 1.5, 2.0, false},
        {R"(Forward="true" Time="0")", 0.0, 0.0, true},  // a step of length 0 counts as forward
        {R"(Forward="true" Time="0")", 0.0, 0.1, true},
        {R"(Forward="true" Time="1")", 1.5, 0.5, false},
        {R"(Forward="false" Backward="true" Time="1")", 0.5, 1.5, false},
        {R"(Forward="false" Backward="true" Time="1")", 1.5, 0.5, true},
        {R"(Backward="True" Time="1")", 1.0, 0.5, true},
        {R"(Backward="True" Time="1")", 1.0, 1.0, false},  // no movement is never backward
        {R"(Time="1")", 0.5, 1.5, false},                  // without "Forward" never forward
        {R"(Forward="yes" Time="1")", 0.5, 1.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attributes) + " " + std::to_string(c.from) + " to " +
                     std::to_string(c.to));
        RecordingNode root("root");
        RecordingNode& target = root.Add("a");
        Command command = LoadCommand(std::string(R"(Target="a" Action="Play" )") + c.attributes);
        ASSERT_TRUE(command.Bind(&root, false));
        command.Fire(Fixed(c.from), Fixed(c.to));
        EXPECT_EQ(target.commands.size(), c.fires ? 1u : 0u);
    }
}

TEST(Command, NeedsTargetActionAndTime) {
    SceneKeys keys;
    // An empty Target is valid, since it stands for the bound node itself; only a missing
    // attribute makes the load fail.
    LoadCommand(R"(Target="" Action="Play" Time="1")");
    LoadCommand(R"(Action="Play" Time="1")", false);
    LoadCommand(R"(Target="a" Time="1")", false);
    LoadCommand(R"(Target="a" Action="Play")", false);
}

TEST(CommandList, KeepsLoadableCommandsAndBindsByName) {
    SceneKeys keys;
    auto doc = test_support::ParseXml(R"(<commands>
        <Command Target="" Action="Stop" Time="2" Forward="true"/>
        <Command Action="Play" Time="9"/>
        <Other Target="a" Action="Play" Time="9"/>
        <Command Target="deep" Action="Play" Time="0.5" Forward="true"/>
    </commands>)");
    CommandList list;
    // The command without a Target makes the result false and is dropped, so its time of 9 does
    // not count and the duration is 2.
    EXPECT_FALSE(list.Load(*doc->GetRoot()));
    ASSERT_EQ(list.GetCommands().size(), 2u);
    EXPECT_EQ(list.GetDuration(), Fixed(2));

    RecordingNode root("root");
    RecordingNode& deep = root.Add("a").Add("deep");
    // "deep" lies two levels below the root, out of reach of a search that is not recursive.
    EXPECT_FALSE(list.Bind(&root, false));
    EXPECT_TRUE(list.Bind(&root, true));
    list.Fire(Fixed(0), Fixed(3));
    EXPECT_EQ(root.commands, std::vector<std::string>{"Stop"});
    EXPECT_EQ(deep.commands, std::vector<std::string>{"Play"});
}

TEST(CommandList, DurationIsNeverNegative) {
    SceneKeys keys;
    auto doc = test_support::ParseXml(R"(<commands><Command Target="" Action="x" Time="-1"/></commands>)");
    CommandList list;
    EXPECT_TRUE(list.Load(*doc->GetRoot()));
    EXPECT_EQ(list.GetDuration(), Fixed());
}

}  // namespace

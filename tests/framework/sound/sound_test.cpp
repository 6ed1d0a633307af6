/*
 * Checks the Sound scene node from its XML to the output: loading, keys, commands, cloning and
 * what becomes of its sound when the node goes. NodeWorld holds the keys, files, output, loader
 * and manager that a node works with, and Load parses a text into a node. The node plays through a
 * handle that the manager counts. Destroying the node stops a looping sound at once but leaves a
 * one-shot parked until it has ended and Update has run. Nodes are declared after the world, so
 * they are destroyed while its manager still lives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "framework/loader/loader.h"
#include "framework/scene/scene_keys.h"
#include "framework/sound/channel.h"
#include "framework/sound/sound.h"
#include "framework/sound/sound_manager.h"
#include "platform/audio_output.h"
#include "tests/framework/framework_test_env.h"
#include "tests/framework/sound/channel_probe.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/xml_text.h"

using namespace torvane;
namespace audio = platform::audio;
using channel_probe::OutputPan;
using channel_probe::OutputVolume;
using channel_probe::Text;

namespace {

// 0.05 s of sound, so a one-shot play ends soon and a loop shows by going on.
struct NodeWorld {
    NodeWorld() {
        folder.Write("shot.wav", Text(test_audio::Wav16(test_audio::Square(2205, 100, 8000), 44100, 1)));
        folder.Write("other.wav", Text(test_audio::Wav16(test_audio::Square(2205, 50, 8000), 44100, 1)));
        output.Init(nullptr);
        loader = std::make_unique<Loader>(folder.Root());
        manager = std::make_unique<SoundManager>(Fixed(1));
    }
    ~NodeWorld() {
        manager.reset();
        audio::Quit();
    }
    std::unique_ptr<Sound> Load(const std::string& xml, bool expect_loaded = true) {
        auto doc = test_support::ParseXml(xml);
        auto node = std::make_unique<Sound>(WString(), nullptr);
        // The node is returned even when loading fails; expect_loaded says which result the caller
        // counts on.
        EXPECT_EQ(node->Load(*doc->GetRoot()), expect_loaded) << xml;
        return node;
    }
    // Drops a node whose one-shot sound plays: the sound is parked, ends,
    // and the next update frees it.
    void ExpectParkedThenFreed(std::unique_ptr<Sound> node) {
        // Fetched before the node goes: the handle outlives it while parked, and is last used
        // before the Update below frees it.
        SoundHandle* handle = node->GetHandle();
        node.reset();
        EXPECT_EQ(manager->GetParkedCount(), 1u);
        ASSERT_TRUE(EndsWithin(handle, 3000));
        manager->Update(Fixed(0.1));
        EXPECT_EQ(manager->GetSoundCount(), 0u);
    }
    bool EndsWithin(SoundHandle* handle, int ms) {
        return test_audio::WaitFor([&] { return GetChannelState(handle->stream()) != kChannelPlaying; }, ms);
    }

    SceneKeys keys;
    torvane::testing::DataFolder folder;
    Audio output;
    std::unique_ptr<Loader> loader;
    std::unique_ptr<SoundManager> manager;
};

TEST(Sound, ContinuousSoundLoopsAndStopsWithItsNode) {
    NodeWorld world;
    auto node = world.Load(
        R"(<Sound Name="hum" Volume="0.5" Pan="-1" Continuous="true"><Source>shot.wav</Source></Sound>)");
    SoundHandle* handle = node->GetHandle();
    ASSERT_NE(handle->stream(), nullptr);
    EXPECT_TRUE(node->GetName() == u"hum");
    // 0.5 is level 127, read back through the output's scale as 124.
    EXPECT_EQ(OutputVolume(handle->stream()), 124 * 100 / 255);
    EXPECT_EQ(OutputPan(handle->stream()), -100);
    Fixed volume;
    EXPECT_TRUE(node->GetFixed(u"Volume", volume));
    // The node keeps the value as it was set, not the coarser one that the output reports.
    EXPECT_EQ(volume, Fixed(0.5));

    EXPECT_TRUE(node->Command(u"Play"));
    // 300 ms is six times the length of the sound, so a one-shot play would have ended within it.
    EXPECT_FALSE(world.EndsWithin(handle, 300)) << "a looping sound goes on past its end";
    node.reset();
    // No Update has run since the node went, so the sound was freed without being parked.
    EXPECT_EQ(world.manager->GetSoundCount(), 0u) << "stopped and freed at once";
}

TEST(Sound, OneShotSoundOutlivesItsNode) {
    NodeWorld world;
    auto node = world.Load(R"(<Sound Volume="1"><Source>shot.wav</Source></Sound>)");
    EXPECT_TRUE(node->Command(u"Play"));
    world.ExpectParkedThenFreed(std::move(node));
}

// A sound played once looping and then as a one-shot must not loop on with
// no node left to stop it.
TEST(Sound, PlayMatchesTheLoopToContinuous) {
    NodeWorld world;
    auto node = world.Load(R"(<Sound Volume="1" Continuous="true"><Source>shot.wav</Source></Sound>)");
    EXPECT_TRUE(node->Command(u"Play"));
    EXPECT_TRUE(node->Command(u"Stop"));
    EXPECT_TRUE(node->SetBool(u"Continuous", false));
    EXPECT_TRUE(node->Command(u"Play"));
    // If the loop were left on from the first play, the sound would never end and the wait in here
    // would run out.
    world.ExpectParkedThenFreed(std::move(node));
}

TEST(Sound, NewSourceStopsTheOldSoundAndKeepsVolumeAndPan) {
    NodeWorld world;
    auto node = world.Load(R"(<Sound Volume="0.5" Pan="0.5"><Source>shot.wav</Source></Sound>)");
    EXPECT_TRUE(node->Command(u"Play"));
    EXPECT_TRUE(node->SetString(u"Source", u"other.wav"));
    // A one-shot that loses its node is parked, but one that is replaced is cut off: only the new
    // sound is counted, with no Update in between.
    EXPECT_EQ(world.manager->GetSoundCount(), 1u) << "the old sound is closed at once";
    SoundHandle* handle = node->GetHandle();
    ASSERT_NE(handle->stream(), nullptr);
    EXPECT_EQ(OutputVolume(handle->stream()), 124 * 100 / 255);
    // Half of the pan range is level 127, which reads 127 * 100 / 255 = 49.
    EXPECT_EQ(OutputPan(handle->stream()), 127 * 100 / 255);
    WString source;
    EXPECT_TRUE(node->GetString(u"Source", source));
    EXPECT_TRUE(source == u"other.wav");
    EXPECT_FALSE(node->SetString(u"Name", u"x"));
}

TEST(Sound, KeysAndCommandsItDoesNotKnow) {
    NodeWorld world;
    auto node = world.Load(R"(<Sound Xpos="3"><Source>shot.wav</Source></Sound>)");
    EXPECT_FALSE(node->Command(u"Pause"));
    Fixed x;
    EXPECT_TRUE(node->GetFixed(u"Xpos", x));
    EXPECT_EQ(x, Fixed(3));
    EXPECT_EQ(OutputVolume(node->GetHandle()->stream()), 0) << "no Volume plays silently";
    bool visible = false;
    // The XML sets no Visibility, so the true read here is the default; the variable starts as
    // false to show that it was written.
    EXPECT_TRUE(node->GetBool(u"Visibility", visible));
    EXPECT_TRUE(visible);

    // A source that cannot be read still loads; its commands do nothing.
    auto silent = world.Load(R"(<Sound Volume="1"><Source>none.wav</Source></Sound>)");
    EXPECT_EQ(silent->GetHandle()->stream(), nullptr);
    EXPECT_TRUE(silent->Command(u"Play"));
    EXPECT_TRUE(silent->Command(u"Stop"));

    // A Source that is absent makes Load fail, unlike one that names a file that cannot be read.
    world.Load(R"(<Sound Volume="1"/>)", false);
}

TEST(Sound, CloneOpensASoundOfItsOwn) {
    NodeWorld world;
    auto node = world.Load(R"(<Sound Volume="0.5" Continuous="true"><Source>shot.wav</Source></Sound>)");
    // Clone hands over a raw pointer that the caller owns, so it goes straight into a unique_ptr.
    std::unique_ptr<Node> copy(node->Clone());
    auto& sound = static_cast<Sound&>(*copy);
    // With a shared handle, the first of the two nodes to go would close the sound of the other.
    ASSERT_NE(sound.GetHandle(), node->GetHandle());
    EXPECT_EQ(world.manager->GetSoundCount(), 2u);
    EXPECT_EQ(OutputVolume(sound.GetHandle()->stream()), 124 * 100 / 255);
    bool continuous = false;
    EXPECT_TRUE(sound.GetBool(u"Continuous", continuous));
    EXPECT_TRUE(continuous);
}

}  // namespace

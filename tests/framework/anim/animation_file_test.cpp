// Animation files read through the loader and bound to scenes read from scene
// files: properties checked by value, and a frame drawn by the preview tool
// compared with tests/fixtures/anim/. After a deliberate change of the
// drawing, run framework_tests --gtest_filter='AnimationFile.*' --update-goldens
// and look at the rewritten image before committing it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/audio.h"
#include "framework/anim/animation.h"
#include "framework/scene/node.h"
#include "framework/scene/scene.h"
#include "framework/scene/scene_file.h"
#include "framework/sound/channel.h"
#include "framework/sound/sound.h"
#include "framework/sound/sound_manager.h"
#include "platform/audio_output.h"
#include "platform/os_test_hooks.h"
#include "tests/framework/framework_test_env.h"
#include "tests/support/audio_fixtures.h"
#include "tools/preview/png_image.h"
#include "tools/preview/preview_tool.h"

namespace torvane {
namespace {

using testing::DataFolder;
using testing::FrameworkTest;

// A red ship that flies from -20 to 20 in 2 s, a green lamp that goes out
// after 1 s, and a blue bar that turns by 0.5 rad per second.
constexpr const char* kScene = R"(<Scene>
  <Node Name="fleet">
    <Image Name="ship" Xpos="-20" Ypos="10"><Source>red.png</Source></Image>
  </Node>
  <Image Name="lamp" Xpos="-16" Ypos="-12"><Source>green.png</Source></Image>
  <Node Name="bar" Xpos="14" Ypos="-10"><Image><Source>blue.png</Source></Image></Node>
</Scene>)";

// The ship moves at 20 per second from -20 and reaches 20 at 2 s, the latest key time in the file
// and so its duration. The bar's last key carries a slope of its own because LINEAR goes on from
// that key; without it the bar would stop turning at 1 s.
constexpr const char* kAnimation = R"(<anim>
  <fixed_type>
    <PrimitiveAnimation Target="ship" Param="Xpos"><Envelope><Keys>
      <Key Time="0" Value="-20" Linear="20"/><Key Time="2" Value="20"/></Keys></Envelope></PrimitiveAnimation>
    <PrimitiveAnimation Target="bar" Param="Rotation"><Envelope PostBehave="LINEAR"><Keys>
      <Key Time="0" Value="0" Linear="0.5"/><Key Time="1" Value="0.5" Linear="0.5"/></Keys></Envelope></PrimitiveAnimation>
  </fixed_type>
  <bool>
    <PrimitiveAnimation Target="lamp" Param="Visibility"><Envelope><Keys>
      <Key Time="0" Value="true"/><Key Time="1" Value="false"/></Keys></Envelope></PrimitiveAnimation>
  </bool>
</anim>)";

// The file names must match the Source elements of kScene. The fixture and the preview test share
// these images, so a new size or colour also changes the golden image.
void WriteArt(const DataFolder& data) {
    data.Write("red.png", testing::SolidPng(12, 8, 0xFFE02020));
    data.Write("green.png", testing::SolidPng(8, 8, 0xFF20C020));
    data.Write("blue.png", testing::SolidPng(16, 4, 0xFF2040E0));
}

class AnimationFile : public FrameworkTest {
protected:
    AnimationFile() {
        WriteArt(data_);
        data_.Write("test.scene", kScene);
        data_.Write("anim/test.anim", kAnimation);
    }
    // A derived destructor runs before its members and its base are destroyed, so the nodes go
    // while root_ and everything held by FrameworkTest still exist.
    ~AnimationFile() override { root_.DeleteChildren(); }

    // Searches the whole tree, so "ship" is found below "fleet". The caller has to name a node of
    // the loaded scene; a key that cannot be read as a Fixed fails the test.
    Fixed Get(const char16_t* node, const char16_t* key) {
        Fixed value;
        EXPECT_TRUE(root_.FindByName(node, true)->GetFixed(key, value));
        return value;
    }
    bool Visible(const char16_t* node) {
        bool value = false;
        EXPECT_TRUE(root_.FindByName(node, true)->GetBool(u"Visibility", value));
        return value;
    }

    Scene root_{WString("test: root")};
};

TEST_F(AnimationFile, MovesTheNodesOfABoundScene) {
    ASSERT_TRUE(LoadSceneFile(u"test.scene", root_));
    std::unique_ptr<Animation> animation = LoadAnimationFile(u"anim/test.anim");
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->GetDuration(), Fixed(2));
    EXPECT_FALSE(animation->Bind(&root_, false)) << "the ship lies one level down";
    EXPECT_TRUE(animation->Bind(&root_, true));

    EXPECT_EQ(animation->AdvanceClamped(Fixed(0.5)), Fixed());
    EXPECT_EQ(Get(u"ship", u"Xpos"), Fixed(-10));
    EXPECT_EQ(Get(u"ship", u"Ypos"), Fixed(10)) << "untouched keys keep their scene values";
    EXPECT_TRUE(Visible(u"lamp"));

    // 0.5 + 2 would be 2.5 s, so the time stops at 2 and the excess of 0.5 comes back. The bar is
    // then 1 s past its last key, at 0.5 + 0.5 * 1 = 1.
    EXPECT_EQ(animation->AdvanceClamped(Fixed(2)), Fixed(0.5));
    EXPECT_EQ(Get(u"ship", u"Xpos"), Fixed(20));
    EXPECT_EQ(Get(u"bar", u"Rotation"), Fixed(1));
    EXPECT_FALSE(Visible(u"lamp"));

    // Unclamped, the linear post-behaviour turns the bar on.
    animation->Advance(Fixed(2));
    // The time is now 4 s, three seconds past the bar's last key: 0.5 + 0.5 * 3 = 2.
    EXPECT_EQ(Get(u"bar", u"Rotation"), Fixed(2));
}

// One bad track or command is enough to lose the whole file, although Animation itself keeps the
// parts that did load. "missing.anim" is never written.
TEST_F(AnimationFile, LoadFailuresGiveNull) {
    data_.Write("not_xml.anim", "no markup here");
    data_.Write("empty.anim", "");
    data_.Write("no_envelope.anim",
                R"(<anim><fixed_type><PrimitiveAnimation Param="Xpos"/></fixed_type></anim>)");
    data_.Write("no_target.anim", R"(<anim><commands><Command Action="Play" Time="1"/></commands></anim>)");
    for (const char16_t* name :
         {u"missing.anim", u"not_xml.anim", u"empty.anim", u"no_envelope.anim", u"no_target.anim"}) {
        EXPECT_EQ(LoadAnimationFile(name), nullptr);
    }
}

// A command in the file starts a sound node of the scene.
TEST_F(AnimationFile, CommandsPlayASoundNode) {
    const test_audio::Bytes wav = test_audio::Wav16(test_audio::Square(44100, 100, 8000), 44100, 1);
    data_.Write("beep.wav", std::string(wav.begin(), wav.end()));
    data_.Write("sound.scene",
                R"(<Scene><Sound Name="beep" Volume="1"><Source>beep.wav</Source></Sound></Scene>)");
    // The two commands are all the file holds, so the duration is 0.5 s. Play answers to forward
    // steps and Stop to backward ones, though both sit at the same time.
    data_.Write("sound.anim",
                R"(<anim><commands><Command Target="beep" Action="Play" Time="0.5" Forward="true"/>
                   <Command Target="beep" Action="Stop" Time="0.5" Backward="true"/></commands></anim>)");
    Audio output;
    output.Init(nullptr);
    {
        // The inner block sets the order of teardown: the sound node is deleted first, then the
        // manager goes, and only then is the audio platform shut down. Left to the fixture's
        // destructor, the node would outlive the manager.
        SoundManager manager(Fixed(1));
        ASSERT_TRUE(LoadSceneFile(u"sound.scene", root_));
        auto* beep = static_cast<Sound*>(root_.FindByName(u"beep", false));
        ASSERT_NE(beep, nullptr);
        std::unique_ptr<Animation> animation = LoadAnimationFile(u"sound.anim");
        ASSERT_NE(animation, nullptr);
        ASSERT_TRUE(animation->Bind(&root_, false));
        animation->AdvanceClamped(Fixed(0.25));
        EXPECT_NE(GetChannelState(beep->GetHandle()->stream()), kChannelPlaying);
        // 0.25 + 0.5 is clamped to the end at 0.5 s; a command lying exactly on the end of a step
        // still fires.
        animation->AdvanceClamped(Fixed(0.5));
        EXPECT_EQ(GetChannelState(beep->GetHandle()->stream()), kChannelPlaying);
        // The step runs from 0.5 back to 0, where it is clamped. It starts on the time of the Stop
        // command, which counts as well.
        animation->AdvanceClamped(Fixed(-1));
        EXPECT_NE(GetChannelState(beep->GetHandle()->stream()), kChannelPlaying);
        root_.DeleteChildren();
    }
    platform::audio::Quit();
}

// Each argument in /proc/self/cmdline ends with a NUL. Searching for the flag together with its
// NUL keeps a longer flag that merely begins with the same text from matching. Where the file
// cannot be opened, the text is empty and the answer is false.
bool UpdateRequested() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return line.find(std::string("--update-goldens") + '\0') != std::string::npos;
}

int RunTool(const std::vector<std::string>& args) {
    platform::test_hooks::ForgetWindowClasses();
    return vendrask::preview::RunPreview(args, stderr);
}

// At 1.5 s the ship is at -20 + 20 * 1.5 = 10, the lamp is already out, and the bar has turned by
// 0.5 + 0.5 * 0.5 = 0.75 rad, so a single frame depends on all three tracks and on the linear
// post-behaviour.
TEST(AnimationPreview, DrawsTheSceneAtATimeOfTheAnimation) {
    DataFolder data;
    WriteArt(data);
    data.Write("test.scene", kScene);
    data.Write("anim/test.anim", kAnimation);
    const std::string dir = data.Path().string();
    const std::string out = dir + "/out.png";
    ASSERT_EQ(
        RunTool({dir, "test.scene", out, "--size", "64x48", "--anim", "anim/test.anim", "--time", "1.5"}), 0);

    vendrask::preview::Image frame, expected;
    std::string error;
    ASSERT_TRUE(vendrask::preview::ReadPng(out, &frame, &error)) << error;
    const std::string golden = std::string(VENDRASK_FIXTURES_DIR) + "/anim/scene_at_1_5.png";
    // With the flag, the drawn frame replaces the golden image and the test returns without
    // comparing, so such a run says nothing about whether the drawing is right.
    if (UpdateRequested()) {
        ASSERT_TRUE(vendrask::preview::WritePng(golden, frame, &error)) << error;
        return;
    }
    ASSERT_TRUE(vendrask::preview::ReadPng(golden, &expected, &error)) << error;
    if (!(frame == expected)) {
        const std::string actual = std::string(VENDRASK_BINARY_DIR) + "/golden-anim-scene_at_1_5.png";
        vendrask::preview::WritePng(actual, frame, &error);
        ADD_FAILURE() << "frame differs from " << golden << "; drawn frame written to " << actual;
    }
}

TEST(AnimationPreview, RefusesABadAnimationOrTime) {
    DataFolder data;
    data.Write("s.scene", "<Scene/>");
    data.Write("a.anim", "<anim/>");
    const std::string dir = data.Path().string();
    const std::string out = dir + "/out.png";
    const std::vector<std::vector<std::string>> cases = {
        {dir, "s.scene", out, "--anim"},
        {dir, "s.scene", out, "--anim", "missing.anim", "--time", "1"},
        {dir, "s.scene", out, "--anim", "a.anim", "--time", "soon"},
        {dir, "s.scene", out, "--anim", "a.anim", "--time", ""},
        {dir, "s.scene", out, "--anim", "a.anim", "--time"},
    };
    for (const auto& args : cases) EXPECT_EQ(RunTool(args), 1) << args.back();
    // The same two files with a readable time succeed, which ties the refusals above to their
    // arguments and not to the empty scene or the empty animation.
    EXPECT_EQ(RunTool({dir, "s.scene", out, "--anim", "a.anim", "--time", "2.5"}), 0);
}

}  // namespace
}  // namespace torvane

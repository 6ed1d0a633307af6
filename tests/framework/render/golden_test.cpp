// Frames of small scenes compared exactly with images kept in
// tests/fixtures/scene. After a deliberate change of the drawing, run
//   framework_tests --gtest_filter='SceneGolden.*' --update-goldens
// and look at the rewritten images before committing them.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/os_test_hooks.h"
#include "tests/framework/framework_test_env.h"
#include "tools/preview/png_image.h"
#include "tools/preview/preview.h"

namespace torvane {
namespace {

using testing::DataFolder;
using vendrask::preview::Image;

bool UpdateRequested() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return line.find(std::string("--update-goldens") + '\0') != std::string::npos;
}

// Images every case may use: plain blocks, a strip of four 8 x 8 frames in
// four colours, and the test font.
void WriteArt(const DataFolder& data) {
    data.Write("red.png", testing::SolidPng(24, 12, 0xFFE02020));
    data.Write("green.png", testing::SolidPng(16, 16, 0xFF20C020));
    data.Write("blue.png", testing::SolidPng(12, 24, 0xFF2040E0));
    data.Write("white.png", testing::SolidPng(16, 16, 0xFFFFFFFF));
    std::vector<uint32_t> strip(32 * 8);
    const uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 32; ++x) strip[y * 32 + x] = colours[x / 8];
    data.Write("strip.png", testing::PngBytes(32, 8, strip));
    data.Copy(testing::TestFontPath, "font.ttf");
}

void ExpectGolden(const char* name, const std::string& scene) {
    DataFolder data;
    WriteArt(data);
    data.Write("test.scene", scene);
    vendrask::preview::Request request;
    request.data_dir = data.Path().string();
    request.scene = "test.scene";
    request.width = 64;
    request.height = 48;
    Image frame;
    std::string error;
    // The cases may share one process; each opens its own window.
    platform::test_hooks::ForgetWindowClasses();
    ASSERT_TRUE(vendrask::preview::RenderScene(request, &frame, &error)) << error;

    const std::string golden = std::string(VENDRASK_FIXTURES_DIR) + "/scene/" + name + ".png";
    if (UpdateRequested()) {
        ASSERT_TRUE(vendrask::preview::WritePng(golden, frame, &error)) << error;
        return;
    }
    Image expected;
    ASSERT_TRUE(vendrask::preview::ReadPng(golden, &expected, &error)) << error;
    if (!(frame == expected)) {
        const std::string actual = std::string(VENDRASK_BINARY_DIR) + "/golden-" + name + ".png";
        vendrask::preview::WritePng(actual, frame, &error);
        ADD_FAILURE() << "frame differs from " << golden << "; drawn frame written to " << actual;
    }
}

TEST(SceneGolden, DepthOrder) {
    // Larger depth further back; of the two at equal depth the later one is
    // drawn first, so the earlier one ends on top.
    ExpectGolden("depth_order", R"(<Scene>
  <Image Xpos="-12" Ypos="6" Depth="0"><Source>blue.png</Source></Image>
  <Image Xpos="-8" Ypos="2" Depth="2"><Source>red.png</Source></Image>
  <Image Xpos="-4" Ypos="-2" Depth="1"><Source>green.png</Source></Image>
  <Image Xpos="14" Ypos="0"><Source>green.png</Source></Image>
  <Image Xpos="20" Ypos="-6"><Source>red.png</Source></Image>
</Scene>)");
}

TEST(SceneGolden, NestedDepths) {
    // The child accumulates 5 - 1 = 4: in front of 4.5, behind 3.
    ExpectGolden("nested_depths", R"(<Scene>
  <Node Depth="5" Xpos="-6"><Image Depth="-1"><Source>green.png</Source></Image></Node>
  <Image Depth="4.5" Xpos="-14" Ypos="4"><Source>red.png</Source></Image>
  <Image Depth="3" Xpos="2" Ypos="-4"><Source>blue.png</Source></Image>
</Scene>)");
}

TEST(SceneGolden, MovedAndScaledCamera) {
    // The camera sits 10 to the right and 4 up at scale 2: the scene shows
    // shifted left and down, at half size.
    ExpectGolden("camera", R"(<Scene>
  <Camera Name="camera" Xpos="10" Ypos="4" ScaleX="2" ScaleY="2"/>
  <Image><Source>red.png</Source></Image>
  <Image Xpos="30" Ypos="20"><Source>green.png</Source></Image>
</Scene>)");
}

TEST(SceneGolden, Rotation) {
    ExpectGolden("rotation", R"(<Scene>
  <Node Rotation="0.5235988"><Image Xpos="10"><Source>red.png</Source></Image></Node>
</Scene>)");
}

TEST(SceneGolden, Tint) {
    // White at red 0.5, green 1, blue 0 and transparency 0.25, over blue.
    ExpectGolden("tint", R"(<Scene>
  <Image Depth="1" ScaleX="3"><Source>blue.png</Source></Image>
  <Image Red="0.5" Green="1" Blue="0" Transparency="0.25"><Source>white.png</Source></Image>
</Scene>)");
}

TEST(SceneGolden, SequenceFrameDoesNotBleed) {
    // Frame 1 (green) of the strip, enlarged five times: no red or blue at its edges.
    ExpectGolden("sequence_frame", R"(<Scene>
  <ImageSequence Frame="1.7" ScaleX="5" ScaleY="5">
    <Source Type="Linear" Frames="4" Vertical="false">strip.png</Source>
  </ImageSequence>
</Scene>)");
}

TEST(SceneGolden, Text) {
    // A centred text, and one placed by its top-left corner that is rotated
    // and scaled, which moves but neither turns nor grows it.
    ExpectGolden("text", R"(<Scene>
  <Image ScaleX="4" ScaleY="3" Depth="1"><Source>white.png</Source></Image>
  <Text String="Ab" Size="12" Ypos="10" Red="0.8"><Font>font.ttf</Font></Text>
  <Text String="xy" Size="9" LeftTop="true" Xpos="-30" Ypos="-4" Rotation="1" ScaleX="3" Blue="1"><Font>font.ttf</Font></Text>
</Scene>)");
}

}  // namespace
}  // namespace torvane

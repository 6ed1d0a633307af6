/*
 * Runs the preview tool inside the test process with an argument list, then checks its exit status
 * and the pixels of the PNG it wrote. Another test drives the stage directly: it loads two scenes,
 * draws them into one frame and compares the boxes the stage reports with the pixels found there.
 * Each test builds its input in a data folder of its own, and the output images go there too, so
 * they disappear with it. Boxes are asked for after the draw and before the stage is closed.
 */
#include "tools/preview/preview_tool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "framework/scene/node.h"
#include "framework/scene/scene.h"
#include "platform/os_test_hooks.h"
#include "tests/framework/framework_test_env.h"
#include "tests/support/audio_fixtures.h"
#include "tools/preview/png_image.h"
#include "tools/preview/stage.h"

namespace torvane {
namespace {

using testing::DataFolder;

// Returns the tool's exit status, 0 for a written image and 1 for a refusal; its messages go to
// stderr. The window classes are forgotten first because several runs share this process.
int RunTool(const std::vector<std::string>& args) {
    platform::test_hooks::ForgetWindowClasses();
    return vendrask::preview::RunPreview(args, stderr);
}

TEST(PreviewTool, RefusesBadCommandLines) {
    DataFolder data;
    data.Write("s.scene", "<Scene/>");
    const std::string dir = data.Path().string();
    const std::string out = dir + "/out.png";
    // The scene s.scene exists, so the cases that name it fail through their other arguments. As
    // width by height, 0x10 asks for a width of zero.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {dir, "s.scene"},
        {dir, "s.scene", out, "extra"},
        {dir, "s.scene", out, "--size"},
        {dir, "s.scene", out, "--size", "64"},
        {dir, "s.scene", out, "--size", "0x10"},
        {dir, "s.scene", out, "--size", "-4x10"},
        {dir, "missing.scene", out},
        {dir, "s.scene", out, "--pak", "missing.pak"},
        {dir, "s.scene", dir + "/no/such/folder/out.png"},
    };
    // The number printed on failure is the argument count, which several cases share, not the
    // index of the case.
    for (const auto& args : cases) EXPECT_EQ(RunTool(args), 1) << args.size();
}

TEST(PreviewTool, DrawsASceneFromAnArchiveThroughItsCamera) {
    DataFolder data;
    // The scene and image come from the archive; the camera moves the image
    // 8 pixels to the left of the centre of a 40 x 20 frame.
    data.WritePak(
        "resources.pak",
        {{"s.scene",
          R"(<Scene><Camera Name="camera" Xpos="8"/><Image><Source>w.png</Source></Image></Scene>)"},
         {"w.png", testing::SolidPng(4, 2, 0xFFFFFFFF)}});
    const std::string out = data.Path().string() + "/out.png";
    // The folder holds no loose scene or image, so a status of 0 needs the archive to be opened.
    ASSERT_EQ(RunTool({data.Path().string(), "s.scene", out, "--size", "40x20", "--pak", "resources.pak"}),
              0);
    vendrask::preview::Image frame;
    std::string error;
    ASSERT_TRUE(vendrask::preview::ReadPng(out, &frame, &error)) << error;
    ASSERT_EQ(frame.width, 40u);
    ASSERT_EQ(frame.height, 20u);
    for (uint32_t y = 0; y < 20; ++y) {
        for (uint32_t x = 0; x < 40; ++x) {
            // The frame's centre is (20, 10) and the camera shifts the image's centre to (12, 10).
            // At 4 x 2 pixels it covers columns 10 to 13 and rows 9 and 10; everything else stays
            // opaque black.
            const bool inside = x >= 10 && x < 14 && y >= 9 && y < 11;
            EXPECT_EQ(frame.pixels[y * 40 + x], inside ? 0xFFFFFFFFu : 0xFF000000u) << x << "," << y;
        }
    }
}

// A button's click is a sound node: its scene draws like any other.
TEST(PreviewTool, DrawsASceneWithASoundNode) {
    DataFolder data;
    const test_audio::Bytes wav = test_audio::Wav16(test_audio::Square(441, 100, 8000), 44100, 1);
    data.Write("click.wav", std::string(wav.begin(), wav.end()));
    data.Write("w.png", testing::SolidPng(4, 2, 0xFFFFFFFF));
    data.Write("s.scene", R"(<Scene><Camera Name="camera"/><Node><Image><Source>w.png</Source></Image>
      <Sound Name="click" Volume="0.6"><Source>click.wav</Source></Sound></Node></Scene>)");
    const std::string out = data.Path().string() + "/out.png";
    ASSERT_EQ(RunTool({data.Path().string(), "s.scene", out, "--size", "40x20"}), 0);
    vendrask::preview::Image frame;
    std::string error;
    ASSERT_TRUE(vendrask::preview::ReadPng(out, &frame, &error)) << error;
    // Pixel (19, 10) lies within the image, which covers columns 18 to 21 and rows 9 and 10 around
    // the centre.
    EXPECT_EQ(frame.pixels[10 * 40 + 19], 0xFFFFFFFFu);
}

// The box the stage tells for a picture is the one its pixels fill, through a moved
// camera and a moved, scaled parent; a text's box holds all of its ink. A scene
// loaded later is drawn over the one before.
TEST(PreviewStage, TellsWherePicturesAndTextsWereDrawn) {
    DataFolder data;
    data.Write("white.png", testing::SolidPng(10, 8, 0xFFFFFFFF));
    data.Write("blue.png", testing::SolidPng(6, 6, 0xFF0000FF));
    data.Copy(testing::TestFontPath, "font.ttf");
    // The picture's centre is at 10 + 3 * 2 = 16 across and 5 - 2 * 0.5 = 4 up. Taking off the
    // camera's (8, -4) leaves (8, 8), which is pixel (108, 42) of the 200 x 100 frame, as y points
    // up in the scene and down in the frame.
    data.Write("a.scene", R"(<Scene><Camera Name="camera" Xpos="8" Ypos="-4"/>
      <Node Xpos="10" Ypos="5" ScaleX="2" ScaleY="0.5"><Image Name="picture" Xpos="3" Ypos="-2"><Source>white.png</Source></Image></Node>
      <Text Name="label" Xpos="-50" Ypos="10" String="Hi" Size="16" Red="1"><Font>font.ttf</Font></Text></Scene>)");
    // Without a camera this scene is placed from the frame's centre: the square covers columns 117
    // to 122 and rows 38 to 43.
    data.Write("b.scene",
               R"(<Scene><Image Name="over" Xpos="20" Ypos="9"><Source>blue.png</Source></Image></Scene>)");
    platform::test_hooks::ForgetWindowClasses();
    vendrask::preview::Stage stage(data.Path().string(), 200, 100);
    std::string error;
    torvane::Scene* a = stage.Load("a.scene", &error);
    ASSERT_NE(a, nullptr) << error;
    torvane::Scene* b = stage.Load("b.scene", &error);
    ASSERT_NE(b, nullptr) << error;
    vendrask::preview::Image frame;
    ASSERT_TRUE(stage.Draw(&frame, &error)) << error;

    // The pixels of each colour, as boxes.
    struct Ink {
        // Starts inverted and outside the frame, so the first pixel sets all four edges. Right and
        // bottom are exclusive, like the box's edges: a lone pixel at x = 5 gives 5 to 6.
        int left = 1000, top = 1000, right = -1, bottom = -1;
        void Add(int x, int y) {
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    } white, red, blue;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            const uint32_t p = frame.pixels[static_cast<size_t>(y) * 200 + x];
            const uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, bl = p & 255;
            if (r == 255 && g == 255) white.Add(x, y);
            // Any shade of pure red counts, so the text's softened edges over black belong to its
            // ink.
            if (r > 0 && g == 0 && bl == 0) red.Add(x, y);
            if (bl == 255 && r == 0) blue.Add(x, y);
        }
    }
    vendrask::preview::ScreenBox box;
    ASSERT_TRUE(stage.DrawnBox(*a->FindByName(u"picture", true), &box));
    // 20 x 4 pixels at (98, 40); the blue square of the later scene covers its right
    // end. A stretched picture's pixels may land one pixel aside of its box.
    EXPECT_DOUBLE_EQ(box.Width(), 20);
    EXPECT_DOUBLE_EQ(box.Height(), 4);
    // The right edge is left out here because the blue square hides it.
    EXPECT_NEAR(white.left, box.left, 1);
    EXPECT_NEAR(white.top, box.top, 1);
    EXPECT_NEAR(white.bottom, box.bottom, 1);
    ASSERT_TRUE(stage.DrawnBox(*b->FindByName(u"over", true), &box));
    EXPECT_EQ(blue.left, box.left);
    EXPECT_EQ(blue.right, box.right);
    EXPECT_EQ(blue.top, box.top);
    EXPECT_EQ(blue.bottom, box.bottom);
    // The box is still that of the blue square, so this check must come before the next query. The
    // picture would end at 118, but its visible part stops at 117.
    EXPECT_EQ(white.right, box.left) << "the later scene is drawn over the earlier one";
    ASSERT_TRUE(stage.DrawnBox(*a->FindByName(u"label", true), &box));
    // Without any red pixel the starting values would pass the four containment checks below.
    ASSERT_GE(red.right, 0);
    EXPECT_GE(red.left, box.left);
    EXPECT_LE(red.right, box.right);
    EXPECT_GE(red.top, box.top);
    EXPECT_LE(red.bottom, box.bottom);
    // Containment alone would accept a box of any size, so the width is limited to less than three
    // times the ink's.
    EXPECT_LT(box.Width(), 3 * (red.right - red.left));
    EXPECT_FALSE(stage.DrawnBox(*a, &box)) << "a plain node draws nothing";
    EXPECT_TRUE(stage.Close(&error)) << error;
}

}  // namespace
}  // namespace torvane

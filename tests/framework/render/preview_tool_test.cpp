/*
 * Runs the command-line preview end to end. Each test fills a data folder, calls the tool
 * in-process with an argument list and checks the result code: 1 for a refused command line or a
 * file that cannot be read or written, 0 for success. After a success the PNG is read back and
 * compared pixel by pixel.
 */
#include "tools/preview/preview_tool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/os_test_hooks.h"
#include "tests/framework/framework_test_env.h"
#include "tools/preview/png_image.h"

namespace torvane {
namespace {

using testing::DataFolder;

int RunTool(const std::vector<std::string>& args) {
    // The tool runs many times within one test process, so this is repeated before each run.
    platform::test_hooks::ForgetWindowClasses();
    return vendrask::preview::RunPreview(args, stderr);
}

TEST(PreviewTool, RefusesBadCommandLines) {
    DataFolder data;
    data.Write("s.scene", "<Scene/>");
    const std::string dir = data.Path().string();
    const std::string out = dir + "/out.png";
    // "64" has no height, "0x10" a zero width and "-4x10" a negative one. The last case is well
    // formed and its scene exists; only the output folder is missing.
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
    ASSERT_EQ(RunTool({data.Path().string(), "s.scene", out, "--size", "40x20", "--pak", "resources.pak"}),
              0);
    vendrask::preview::Image frame;
    std::string error;
    ASSERT_TRUE(vendrask::preview::ReadPng(out, &frame, &error)) << error;
    ASSERT_EQ(frame.width, 40u);
    ASSERT_EQ(frame.height, 20u);
    for (uint32_t y = 0; y < 20; ++y) {
        for (uint32_t x = 0; x < 40; ++x) {
            // The centre column is 40 / 2 - 8 = 12, so the 4 pixel wide image covers columns 10 to
            // 13. Its 2 rows lie around row 10, at 9 and 10. The rest is opaque black.
            const bool inside = x >= 10 && x < 14 && y >= 9 && y < 11;
            EXPECT_EQ(frame.pixels[y * 40 + x], inside ? 0xFFFFFFFFu : 0xFF000000u) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace torvane

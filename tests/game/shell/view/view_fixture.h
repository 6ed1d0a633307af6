#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/video/video_device.h"
#include "framework/render/scene_renderer.h"
#include "framework/scene/camera.h"
#include "framework/scene/scene.h"
#include "framework/scene/scene_file.h"
#include "game/shell/data/constants.h"
#include "game/shell/view/view_manager.h"
#include "tests/framework/framework_test_env.h"
#include "tests/support/graphics_support.h"

namespace vendrask::testing {

// The window's 64 x 48 screen with the constants, the scene renderer and the
// view manager, and scenes that fill the screen with one colour each.
class ViewTest : public torvane::testing::FrameworkTest {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    ViewTest() {
        data_.Write("constants.xml",
                    "<Constants><ScreenWidth>64</ScreenWidth><ScreenHeight>48</ScreenHeight></Constants>");
        constants_ = std::make_unique<Constants>(u"constants.xml");
    }
    ~ViewTest() override { scenes_.clear(); }

    // A scene whose camera sees one solid image as large as the screen.
    torvane::Camera* SolidScene(uint32_t argb) {
        const std::string name = "solid" + std::to_string(scenes_.size());
        data_.Write(name + ".png", torvane::testing::SolidPng(kWidth, kHeight, argb));
        return SceneOf(
            "<Scene><Camera Name=\"camera\"/><Image><Source>" + name + ".png</Source></Image></Scene>", name);
    }
    // A scene of one image whose pixel (x, y) has red x and green y.
    torvane::Camera* PatternScene() {
        std::vector<uint32_t> pixels;
        for (uint32_t y = 0; y < kHeight; ++y)
            for (uint32_t x = 0; x < kWidth; ++x) pixels.push_back(0xFF000000u | x << 18 | y << 10 | 0x40);
        data_.Write("pattern.png", torvane::testing::PngBytes(kWidth, kHeight, pixels));
        return SceneOf("<Scene><Camera Name=\"camera\"/><Image><Source>pattern.png</Source></Image></Scene>",
                       "pattern");
    }
    std::vector<uint32_t> Frame() {
        return test_support::ReadBackBuffer(*application_.GetVideoDevice().GetDevice());
    }
    static uint32_t At(const std::vector<uint32_t>& frame, int x, int y) {
        return frame[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)];
    }
    // The kind of the view manager's cursor when the window shows it: 0 the
    // system arrow, 1 and 2 the program's own; -1 otherwise.
    int ShownCursorKind() const;

    torvane::SceneRenderer renderer_{kWidth, kHeight};
    std::unique_ptr<Constants> constants_;
    ViewManager views_;
    std::vector<std::unique_ptr<torvane::Scene>> scenes_;

private:
    torvane::Camera* SceneOf(const std::string& text, const std::string& name) {
        data_.Write(name + ".scene", text);
        scenes_.push_back(std::make_unique<torvane::Scene>(torvane::WString(name.c_str())));
        EXPECT_TRUE(torvane::LoadSceneFile(torvane::WString((name + ".scene").c_str()), *scenes_.back()));
        return scenes_.back()->FindCamera(u"camera");
    }
};

// The first seed after which the generator's next number is `value`.
uint32_t SeedYielding(int32_t value);

}  // namespace vendrask::testing

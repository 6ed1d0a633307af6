// Every scene and animation of the demo data loads in full through the game's own loaders.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/wstring.h"
#include "framework/anim/animation.h"
#include "framework/loader/loader.h"
#include "framework/scene/scene.h"
#include "framework/scene/scene_file.h"
#include "framework/scene/scene_keys.h"
#include "framework/sound/sound_manager.h"
#include "game/play/heroes/heroes.h"
#include "tools/demodata/demo_data.h"

namespace {

namespace fs = std::filesystem;
using torvane::WString;

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class DemoData : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("vendrask_demodata_" + std::to_string(::getpid()));
        std::string error;
        ASSERT_TRUE(vendrask::demodata::BuildDemoData(vendrask::demodata::kDefaultFontPath, data_, &error))
            << error;
        fs::create_directories(folder_);
        ASSERT_TRUE(data_.Write(folder_.string(), &error)) << error;
        loader_ = std::make_unique<torvane::Loader>(WString((folder_.string() + "/").c_str()));
        for (const char* pack : {"config.pak", "loading.pak", "resources.pak"})
            ASSERT_TRUE(loader_->OpenPack(WString(pack)));
    }
    void TearDown() override {
        loader_.reset();
        fs::remove_all(folder_);
    }

    torvane::SceneKeys keys_;
    // Sound nodes open their sounds through it; without an output they stay silent.
    torvane::SoundManager sounds_{torvane::Fixed(1)};
    vendrask::demodata::DataSet data_;
    fs::path folder_;
    std::unique_ptr<torvane::Loader> loader_;
};

TEST_F(DemoData, EverySceneAndAnimationLoadsInFull) {
    int scenes = 0;
    for (const auto& [pack, files] : data_.Packs()) {
        for (const auto& [name, bytes] : files) {
            if (EndsWith(name, ".scene")) {
                torvane::Scene root(WString("root"));
                EXPECT_TRUE(torvane::LoadSceneFile(WString(name.c_str()), root)) << name;
                ++scenes;
            } else if (EndsWith(name, ".anim")) {
                EXPECT_NE(torvane::LoadAnimationFile(WString(name.c_str())), nullptr) << name;
            }
        }
    }
    EXPECT_GT(scenes, 0);
}

// Each menu screen's animation drives nodes of the one menu scene; a node missing there
// would leave the screen half drawn.
TEST_F(DemoData, MenuScreenAnimationsFindAllTheirNodes) {
    torvane::Scene menu(WString("menu"));
    ASSERT_TRUE(torvane::LoadSceneFile(WString("menu/menu.scene"), menu));
    for (const char* screen : {"menu", "main", "game_type", "players", "options", "highscore", "help",
                               "profile_yesno", "profile_ok", "help_page_0", "help_page_1", "help_page_2"}) {
        auto animation =
            torvane::LoadAnimationFile(WString("menu/animation/") + WString(screen) + WString(".anim"));
        ASSERT_NE(animation, nullptr) << screen;
        EXPECT_TRUE(animation->Bind(&menu, true)) << screen;
    }
}

}  // namespace

namespace {

TEST_F(DemoData, HeroesLoadTheirWholeScene) {
    vendrask::Heroes heroes(WString("heroes.xml"));
    EXPECT_NE(heroes.GetHeroesNode(), nullptr);
    EXPECT_NE(heroes.GetPlatformNode(), nullptr);
    EXPECT_NE(heroes.GetCursorNode(), nullptr);
}

}  // namespace

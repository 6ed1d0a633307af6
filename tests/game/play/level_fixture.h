#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "game/play/level/level.h"
#include "game/shell/data/constants.h"
#include "game/shell/data/level_sequence.h"
#include "game/shell/events/event_dispatcher.h"
#include "tests/game/play/play_data_folder.h"

namespace vendrask::testing {

// A data folder with everything a level reads: a level file without
// objects, its scenery, the level scene with its texts, buttons and rank
// picture, and the level's animations (intro and finishes 1 s, small shake
// 1 s, big 2 s).
class LevelFixture : public ::testing::Test {
protected:
    LevelFixture();
    ~LevelFixture() override;

    // A level on "level.xml" with the given InitialTime, lending nothing
    // but the display and the heroes.
    std::unique_ptr<Level> MakeLevel(const std::string& initialTime = "Day", GameInfo* gameInfo = nullptr,
                                     Heroes* heroes = nullptr);
    // Through the start and intro states into play.
    static void PlayOn(Level& level);
    // A level in play, kept there by one monster that never goes.
    std::unique_ptr<Level> MakePlayingLevel(Heroes* heroes = nullptr);

    // Key presses and releases through the dispatcher.
    void Press(uint32_t code);
    void Release(uint32_t code);

    // A sequence of two locations, of three levels and one, at `current`.
    void UseSequence(int current);
    void UseConstants(const std::string& statisticItemTime);
    // The level scene, without the node of that name when one is given.
    void WriteLevelScene(const std::string& without = "");

    // The String (or another) property of a node of the level scene.
    static std::string Text(Level& level, const char16_t* node, const char16_t* key = u"String");
    static bool Visible(Level& level, const char16_t* node);

    PlayDataFolder data_;
    EventDispatcher dispatcher_;
    std::unique_ptr<LevelSequence> sequence_;
    std::unique_ptr<Constants> constants_;
};

}  // namespace vendrask::testing

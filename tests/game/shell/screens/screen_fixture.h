#pragma once

#include <memory>
#include <string>

#include "engine/app/input_event.h"
#include "framework/scene/node.h"
#include "framework/sound/sound_manager.h"
#include "game/shell/data/highscores.h"
#include "game/shell/data/level_sequence.h"
#include "game/shell/data/profiles.h"
#include "game/shell/data/ranks.h"
#include "game/shell/data/settings.h"
#include "game/shell/events/event_dispatcher.h"
#include "game/shell/screens/game_interface.h"
#include "tests/game/shell/view/view_fixture.h"

namespace vendrask::testing {

// The screen state machine starting on a screen of the test's choice.
class TestScreens : public GameInterface {
public:
    explicit TestScreens(int first) : GameInterface(first) {}
};

// Everything the front-end screens reach, around a data folder with a small
// menu scene (every menu node, one-second screen animations) and a level
// sequence of two locations: three levels on the hill, one by the lake.
class ScreenTest : public ViewTest {
protected:
    ScreenTest();
    ~ScreenTest() override;

    // A profile made active, at the given level.
    void AddProfile(const char* name, int level = 0);
    // A key or button going down.
    static torvane::EventPtr Down(uint32_t code);
    // The String (or another) property of a named node under root.
    static std::string StringOf(torvane::Node* root, const char* node, const char* key = "String");

    EventDispatcher dispatcher_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Profiles> profiles_;
    std::unique_ptr<Highscores> highscores_;
    std::unique_ptr<Ranks> ranks_;
    std::unique_ptr<LevelSequence> sequence_;
    std::unique_ptr<torvane::SoundManager> sound_;
};

}  // namespace vendrask::testing

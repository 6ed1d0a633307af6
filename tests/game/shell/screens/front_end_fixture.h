#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/input_event.h"
#include "framework/scene/node.h"
#include "framework/scene/scene.h"
#include "framework/scene/scene_keys.h"
#include "game/shell/data/highscores.h"
#include "game/shell/data/profiles.h"
#include "game/shell/data/ranks.h"
#include "game/shell/data/settings.h"
#include "game/shell/events/event_dispatcher.h"
#include "game/shell/screens/game_interface.h"
#include "game/shell/view/menu_view.h"
#include "tests/game/shell/shell_data_folder.h"
#include "tests/game/shell/view/view_fixture.h"
#include "tests/game/shell/widgets/widget_fixture.h"

namespace vendrask::testing {

// A screen state machine standing on the exit screen, so a test builds the
// screen it wants itself.
class IdleInterface : public GameInterface {
public:
    IdleInterface() : GameInterface(kExitScreen) {}
};

// What a front-end screen needs around it: the view manager and the
// constants, the event dispatcher, the player files in a data folder, and an
// owner holding a menu view whose scene the test gives.
class FrontEndTest : public ViewTest {
protected:
    FrontEndTest() { data_.Copy(torvane::testing::TestFontPath, "fonts/main.ttf"); }

    // The menu scene: a camera and the given nodes.
    void MakeMenu(const std::string& nodes) {
        data_.Write("menu/menu.scene", "<Scene><Camera Name=\"camera\"/>" + nodes + "</Scene>");
        owner_.SetMenuView(std::make_unique<MenuView>(u"menu/menu.scene", u"menu/animation/menu.anim"));
    }
    torvane::Node* Find(const char* name) const {
        return owner_.GetMenuView()->GetRoot()->FindByName(torvane::WString(name), true);
    }
    static std::string Text(torvane::Node* node) {
        torvane::WString text;
        node->GetString(torvane::Key(torvane::SceneKey::String), text);
        return Narrow(text);
    }
    // A text node that can measure itself.
    static std::string TextNode(const std::string& name, const std::string& children = "") {
        return "<Text Name=\"" + name + "\" Size=\"-14\"><Font>fonts/main.ttf</Font>" + children + "</Text>";
    }

    // A file of the data folder; empty when there is none.
    std::string ReadData(const std::string& name) const {
        std::ifstream file(data_.Path() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    void MakeSettings(const std::string& body) {
        data_.Write("settings.xml", "<Settings>" + body + "</Settings>");
        settings_ = std::make_unique<Settings>(u"settings.xml");
        settings_->Load();
    }
    // Profiles of the given names with the given one active.
    void MakeProfiles(const std::vector<std::string>& names, int active) {
        std::string file = "<Profiles Active=\"" + std::to_string(active) + "\">";
        for (const std::string& name : names) file += "<Profile><Name>" + name + "</Name></Profile>";
        data_.Write("profiles.xml", file + "</Profiles>");
        profiles_ = std::make_unique<Profiles>(u"profiles.xml");
        profiles_->Load();
    }
    std::vector<std::string> ProfileNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < profiles_->GetCount(); ++i)
            names.push_back(Narrow(profiles_->GetProfile(i).Name));
        return names;
    }

    static torvane::EventPtr KeyDown(uint32_t code, const char16_t* text = u"") {
        return torvane::EventPtr(new torvane::InputEvent(torvane::kEventDown, code, text, false));
    }
    void Send(torvane::EventPtr event) { dispatcher_.Dispatch(event); }

    EventDispatcher dispatcher_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Profiles> profiles_;
    std::unique_ptr<Highscores> highscores_;
    std::unique_ptr<Ranks> ranks_;
    IdleInterface owner_;
};

}  // namespace vendrask::testing

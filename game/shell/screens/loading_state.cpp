#include "game/shell/screens/loading_state.h"

#include <set>
#include <vector>

#include "framework/loader/xml_file.h"
#include "framework/scene/scene_file.h"
#include "game/shell/data/data_file.h"
#include "game/shell/data/level_sequence.h"
#include "game/shell/view/view_manager.h"

namespace vendrask {

LoadingState::LoadingState(GameInterface* owner)
    : State<GameInterface>(owner, GameInterface::kLoadingScreen),
      root_(std::make_unique<torvane::Scene>(torvane::WString(u"LoadingState: root"))) {
    // Missing archives, scene or animation show what did load; an archive
    // that is there but does not load leaves a game that cannot be used.
    if (!MountArchive(u"loading.pak")) return;
    torvane::LoadSceneFile(u"loading/loading.scene", *root_);
    camera_ = root_->FindCamera(u"camera");
    animation_ = torvane::LoadAnimationFile(u"loading/animation/loading.anim");
    if (animation_) animation_->Bind(root_.get(), true);
    if (ViewManager* views = ViewManager::Instance()) {
        views->AddCamera(camera_);
        // On the screen before the long mount below.
        views->Render();
    }
    if (MountArchive(u"resources.pak")) CheckPlayFiles();
}

void LoadingState::CheckPlayFiles() {
    // Without the menu scene the hub of the game shows no button; a map
    // without its scene has no camera and no buttons, and every later start
    // of a game would end there; without the level's scene every level ends
    // on an end panel that shows nothing, without the pause menu's scene
    // Escape stops the game with nothing shown, and without the display's
    // file every level is played with no score, life or count shown: better
    // told now than found then.
    std::vector<torvane::WString> checked{u"menu/menu.scene", u"level/level.scene",
                                          u"game_info/game_menu.scene"};
    if (const LevelSequence* sequence = LevelSequence::Instance()) {
        // Each map once, however long the sequence.
        std::set<torvane::WString> maps;
        for (const LevelInfo& level : sequence->GetLevels()) {
            const torvane::WString scene = torvane::WString(u"map/") + level.MapType + u".scene";
            if (maps.insert(scene).second) checked.push_back(scene);
        }
    }
    checked.push_back(u"game_info.xml");
    for (const torvane::WString& file : checked) {
        if (torvane::ReadXmlFile(file, [](const torvane::XmlElement&) {})) continue;
        ReportUnreadable(file);
        unreadable_ = true;
        return;
    }
}

bool LoadingState::MountArchive(const torvane::WString& name) {
    if (MountDataArchive(name)) return true;
    ReportUnreadable(name);
    unreadable_ = true;
    return false;
}

LoadingState::~LoadingState() {
    // The camera belongs to the scene and the animation is bound to it, so both are let go before
    // the scene is deleted.
    if (ViewManager* views = ViewManager::Instance()) views->RemoveCamera(camera_);
    animation_.reset();
    root_.reset();
}

void LoadingState::Update(torvane::Fixed dt) {
    if (animation_) animation_->Advance(dt);
}

void LoadingState::OnEvent(torvane::EventPtr event) {
    if (event && event->type == torvane::kEventDown) key_pressed_ = true;
}

int LoadingState::GetNext() {
    if (owner_->GetQuit() || unreadable_) return GameInterface::kExitScreen;
    if (!key_pressed_) return GameInterface::kLoadingScreen;
    if (!heroes_maker_) {
        owner_->SetHeroes(GameInterface::HeroesPtr(nullptr, nullptr));
        return GameInterface::kMainMenuScreen;
    }
    GameInterface::HeroesPtr heroes = heroes_maker_(u"heroes.xml");
    // A null result ends the run before SetHeroes, so the owner does not receive it.
    if (!heroes) {
        ReportUnreadable(u"heroes.xml");
        return GameInterface::kExitScreen;
    }
    owner_->SetHeroes(std::move(heroes));
    return GameInterface::kMainMenuScreen;
}

}  // namespace vendrask

/*
 * One visit to the map runs in stages that Update tells apart. While the transition runs only the
 * map animation moves; then the story plays, if this is the sequence's first level, until
 * continuePressed_ is set; then the story runs back to 0 and the location animation starts.
 * LevelSequence chooses the scene, the animations, the label and the arrow, all fixed in the
 * constructor. Buttons, Escape and the arrow only write next_ or continuePressed_, and GetNext
 * passes next_ on unless a quit was requested.
 */
#include "game/shell/screens/map_state.h"

#include <cstdio>

#include "engine/app/input_event.h"
#include "engine/core/frame_rect.h"
#include "engine/core/wstring.h"
#include "framework/scene/camera.h"
#include "framework/scene/scene_file.h"
#include "framework/scene/scene_keys.h"
#include "framework/sound/sound_manager.h"
#include "game/shell/data/constants.h"
#include "game/shell/data/level_sequence.h"
#include "game/shell/data/settings.h"
#include "game/shell/screens/menu_screen_state.h"
#include "game/shell/view/menu_view.h"
#include "game/shell/view/view_manager.h"

namespace vendrask {

using torvane::Fixed;
using torvane::WString;

namespace {

// Gives null when no animation could be loaded, so later uses test the pointer first.
std::unique_ptr<torvane::Animation> LoadBound(const WString& name, torvane::Scene& root) {
    std::unique_ptr<torvane::Animation> animation = torvane::LoadAnimationFile(name);
    if (animation) animation->Bind(&root, true);
    return animation;
}

}  // namespace

MapState::MapState(GameInterface* owner)
    : State<GameInterface>(owner, GameInterface::kMapScreen),
      root_(std::make_unique<torvane::Scene>(WString("MapState: root"))) {
    // Read before the next line lets the view go: afterwards the answer would always be false and
    // StartScreen would never choose the tutorial.
    cameFromMenu_ = owner_->GetMenuView() != nullptr;
    owner_->SetMenuView(nullptr);

    const LevelSequence* sequence = LevelSequence::Instance();
    const WString mapType = sequence->GetCurrentMapType();
    // A map type of "a" reads map/a.scene here and map/animation/a.anim below. The load comes
    // first because the camera, the bindings and the buttons all look for nodes in this scene.
    torvane::LoadSceneFile(WString("map/") + mapType + u".scene", *root_);
    camera_ = root_->FindCamera(WString("camera"));

    mapAnimation_ = LoadBound(WString("map/animation/") + mapType + u".anim", *root_);
    locationAnimation_ = LoadBound(WString("map/animation/") + sequence->GetCurrentAnim() + u".anim", *root_);
    // Puts the nodes in their starting pose now, since Update does not advance this animation
    // until the story is gone.
    if (locationAnimation_) locationAnimation_->SetProgress(Fixed());
    historyAnimation_ = LoadBound(WString("map/animation/history.anim"), *root_);

    // The three buttons differ only in their node. This object is passed twice, as the listener
    // and as the source of the pointer position.
    auto button = [this](const char* node) {
        return std::make_unique<Button>(this, this, root_->FindByName(WString(node), true), Fixed(110),
                                        Fixed(35), WString("menu/animation/button_highlight"),
                                        WString("menu/animation/button_press"), WString());
    };
    start_ = button("map_start");
    menu_ = button("map_menu");
    continue_ = button("map_continue");

    // Both indices count from 0 and are shown from 1: location 0, level 2 reads "Location :1
    // Level :3". With either node absent neither is written, so the label and its shadow keep
    // matching.
    torvane::Node* label = root_->FindByName(WString("location_level"), true);
    torvane::Node* shadow = root_->FindByName(WString("location_level_shadow"), true);
    if (label && shadow) {
        char text[64];
        std::snprintf(text, sizeof text, "Location :%d  Level :%d", sequence->GetCurrentLocation() + 1,
                      sequence->GetCurrentLevelInLocation() + 1);
        label->SetString(torvane::Key(torvane::SceneKey::String), WString(text));
        shadow->SetString(torvane::Key(torvane::SceneKey::String), WString(text));
    }

    // Location 0 looks for arrow_stat_01. If the scene has no such node, arrow_ is null and
    // OnEvent ignores clicks.
    char arrow[32];
    std::snprintf(arrow, sizeof arrow, "arrow_stat_0%d", sequence->GetCurrentLocation() + 1);
    arrow_ = root_->FindByName(WString(arrow), true);

    ViewManager::Instance()->AddCamera(camera_);
    ViewManager::Instance()->StartRandomTransition();
    torvane::SoundManager::Instance()->PlayMusic(Constants::Instance()->MenuTheme);
}

MapState::~MapState() {
    // The camera comes from root_, so the view manager must give it up before the scene is
    // destroyed below.
    ViewManager::Instance()->RemoveCamera(camera_);
    // A press that leaves the screen can leave a button highlighted, so the cursor is put back
    // here without waiting for OnUnhighlight.
    MenuScreenState::SetAdvancedCursor(ViewManager::kCursorNormal);
    // The buttons and animations point into the scene: they go first.
    start_.reset();
    menu_.reset();
    continue_.reset();
    mapAnimation_.reset();
    locationAnimation_.reset();
    historyAnimation_.reset();
    root_.reset();
}

bool MapState::TellingStory() const {
    return LevelSequence::Instance()->GetCurrent() == 0 && !continuePressed_;
}

int MapState::StartScreen() const {
    return Settings::Instance()->ShowTutorial && cameFromMenu_ ? GameInterface::kTutorialScreen
                                                               : GameInterface::kGameScreen;
}

void MapState::Update(Fixed dt) {
    if (mapAnimation_) mapAnimation_->Advance(dt);
    if (!ViewManager::Instance()->IsTransitionDone()) return;
    if (TellingStory()) {
        continue_->Update(dt);
        if (historyAnimation_) historyAnimation_->AdvanceClamped(dt);
        return;
    }
    // The negative step plays the story backwards. Clamping matters: from 0.2 a step of 0.5 stops
    // at 0 instead of passing it, so the exact comparison below can come true.
    if (historyAnimation_) historyAnimation_->AdvanceClamped(-dt);
    start_->Update(dt);
    menu_->Update(dt);
    // Holds back only the location animation; the start and menu buttons already work while the
    // story runs back.
    const bool historyGone = !historyAnimation_ || historyAnimation_->GetTime() == Fixed();
    if (historyGone && locationAnimation_) locationAnimation_->Advance(dt);
}

int MapState::GetNext() {
    return owner_->GetQuit() ? GameInterface::kExitScreen : next_;
}

void MapState::OnEvent(torvane::EventPtr event) {
    // A scene without the button that puts the story away, or without the
    // way back to the menus, would hold the player here.
    if (TellingStory()) {
        if (EscapeStandsFor(*continue_, *event)) {
            continuePressed_ = true;
            return;
        }
    } else if (EscapeStandsFor(*menu_, *event)) {
        next_ = GameInterface::kMainMenuScreen;
        return;
    }
    if (event->type != torvane::kEventDown || !arrow_) return;
    if (static_cast<const torvane::InputEvent&>(*event).code != 1) return;
    Fixed width;
    Fixed height;
    // Position and size are read at each click, so the box follows the arrow if an animation moves
    // it.
    arrow_->GetFixed(torvane::Key(torvane::SceneKey::Width), width);
    arrow_->GetFixed(torvane::Key(torvane::SceneKey::Height), height);
    const torvane::FrameRect box(torvane::FixedVector(arrow_->GetX(), arrow_->GetY()),
                                 torvane::FixedVector(width, height));
    torvane::FixedVector pointer;
    GetPointerPosition(pointer);
    if (box.Contains(pointer)) next_ = StartScreen();
}

void MapState::OnPress(Control* control) {
    if (control == start_.get()) {
        next_ = StartScreen();
    } else if (control == menu_.get()) {
        next_ = GameInterface::kMainMenuScreen;
    } else if (control == continue_.get()) {
        continuePressed_ = true;
    } else {
        return;
    }
    // Only the three buttons reach this line, which is what makes the cast valid.
    static_cast<Button*>(control)->Press();
}

void MapState::OnHighlight(Control* control) {
    static_cast<Button*>(control)->SetHighlight(true, false);
    MenuScreenState::SetAdvancedCursor(ViewManager::kCursorHighlight);
}

void MapState::OnUnhighlight(Control* control) {
    static_cast<Button*>(control)->SetHighlight(false, false);
    MenuScreenState::SetAdvancedCursor(ViewManager::kCursorNormal);
}

}  // namespace vendrask

/*
 * Loads four scenes, plays the animations of three of them together and waits for the ok button.
 * Presses on the controls come in through OnPress; ok, or the Escape that replaces it, ends in
 * Accept, which stores the switch's answer and sets next_. GetNext returns that id, so the state
 * names itself until Accept has run or the owner wants to quit.
 */
#include "game/shell/screens/tutorial_state.h"

#include "framework/scene/scene_file.h"
#include "game/shell/data/settings.h"
#include "game/shell/view/view_manager.h"

namespace vendrask {

using torvane::Fixed;
using torvane::WString;

namespace {

struct ScenePlace {
    const char16_t* name;
    const char16_t* file;
    const char16_t* animation;
};
constexpr ScenePlace kPlaces[TutorialState::kScenes] = {
    {u"TutorialState: root", u"tutorial/tutorial.scene", nullptr},
    {u"TutorialState: root_01", u"tutorial/tutorial_01.scene", u"tutorial/animation/tutorial_01.anim"},
    {u"TutorialState: root_02", u"tutorial/tutorial_02.scene", u"tutorial/animation/tutorial_02.anim"},
    {u"TutorialState: root_03", u"tutorial/tutorial_03.scene", u"tutorial/animation/tutorial_03.anim"},
};

}  // namespace

TutorialState::TutorialState(GameInterface* owner)
    : State<GameInterface>(owner, GameInterface::kTutorialScreen) {
    for (int i = 0; i < kScenes; ++i) {
        scenes_[i] = std::make_unique<torvane::Scene>(WString(kPlaces[i].name));
        torvane::LoadSceneFile(WString(kPlaces[i].file), *scenes_[i]);
        cameras_[i] = scenes_[i]->FindCamera(u"camera");
    }
    // Scene i keeps its animation in slot i - 1, so scenes 1 to 3 fill slots 0 to 2 and the null
    // name of entry 0 is never used.
    for (int i = 1; i < kScenes; ++i) {
        animations_[i - 1] = torvane::LoadAnimationFile(WString(kPlaces[i].animation));
        if (animations_[i - 1]) animations_[i - 1]->Bind(scenes_[i].get(), true);
    }
    SetCamera(cameras_[0]);
    torvane::Scene& root = *scenes_[0];
    ok_ = std::make_unique<Button>(this, this, root.FindByName(u"button_ok", true), Fixed(110), Fixed(35),
                                   WString("menu/animation/button_highlight"),
                                   WString("menu/animation/button_press"), WString());
    doNotShow_ = std::make_unique<Switch>(this, this, root.FindByName(u"options_show", true), Fixed(30),
                                          Fixed(30), WString("menu/animation/button_switch"));
    if (ViewManager* views = ViewManager::Instance()) {
        // The scene with the controls goes over the three tutorial scenes.
        for (int i : {1, 2, 3, 0}) views->AddCamera(cameras_[i]);
        views->StartRandomTransition();
    }
}

TutorialState::~TutorialState() {
    if (ViewManager* views = ViewManager::Instance()) {
        // The cameras belong to the scenes, so they must leave the view manager's list before the
        // scenes are destroyed below, or the list would keep dangling pointers.
        for (int i : {0, 3, 2, 1}) views->RemoveCamera(cameras_[i]);
    }
    // The button was given a node of scene 0 and the animations are bound to scenes 1 to 3, so
    // they all go before the scenes.
    doNotShow_.reset();
    ok_.reset();
    for (std::unique_ptr<torvane::Animation>& animation : animations_) animation.reset();
    for (std::unique_ptr<torvane::Scene>& scene : scenes_) scene.reset();
}

void TutorialState::Update(Fixed dt) {
    ok_->Update(dt);
    doNotShow_->Update(dt);
    // The three scenes play at once.
    for (const std::unique_ptr<torvane::Animation>& animation : animations_) {
        if (animation) animation->Advance(dt);
    }
}

int TutorialState::GetNext() {
    return owner_->GetQuit() ? static_cast<int>(GameInterface::kExitScreen) : next_;
}

void TutorialState::OnPress(Control* control) {
    if (control == ok_.get()) {
        ok_->Press();
        // Runs whatever Press returned, so a button without a press animation still leads on.
        Accept();
    } else if (control == doNotShow_.get()) {
        doNotShow_->SetChecked(!doNotShow_->IsChecked(), false);
    }
}

void TutorialState::Accept() {
    if (Settings* settings = Settings::Instance()) {
        // A checked switch stores false here; toggling it in OnPress saves nothing by itself.
        settings->ShowTutorial = !doNotShow_->IsChecked();
        settings->Save();
    }
    // Set even when there are no settings to write, so the game still follows.
    next_ = GameInterface::kGameScreen;
}

void TutorialState::OnEvent(torvane::EventPtr event) {
    if (EscapeStandsFor(*ok_, *event)) Accept();
}

void TutorialState::OnHighlight(Control* control) {
    if (control == ok_.get()) ok_->SetHighlight(true, false);
}

void TutorialState::OnUnhighlight(Control* control) {
    if (control == ok_.get()) ok_->SetHighlight(false, false);
}

}  // namespace vendrask

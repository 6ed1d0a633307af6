#pragma once

#include <memory>

#include "engine/core/fixed.h"
#include "framework/anim/animation.h"
#include "framework/scene/scene.h"
#include "game/shell/widgets/button.h"
#include "game/shell/widgets/button_listener.h"
#include "game/shell/widgets/pointer_source.h"
#include "game/shell/widgets/slider.h"
#include "game/shell/widgets/switch.h"

namespace vendrask {

// The pause menu over a running level: back to the game, back to the main
// menu, and the options, bound to the settings. While it is shown the game
// screen updates it instead of the level and the mouse is free.
class GameMenu : public PointerSource, public ButtonListener {
public:
    enum MenuState { Hidden = 0, Opening = 1, Shown = 2, Closing = 3 };

    // The camera goes on the draw list only when the menu opens.
    GameMenu();
    ~GameMenu() override;
    GameMenu(const GameMenu&) = delete;
    GameMenu& operator=(const GameMenu&) = delete;

    // Opening reads the settings again into the controls; closing writes the
    // sliders back and saves. Neither restarts the menu animation, so a menu
    // closed while still opening plays back from where it is.
    void Show(bool show);
    // Also true while the closing animation has not yet run back to 0.
    bool IsShown() const;
    bool ReturnToMenuRequested() const { return returnToMenu_; }
    void Update(torvane::Fixed dt);

    // Does nothing while the menu is hidden.
    void OnPress(Control* control) override;
    void OnHighlight(Control* control) override;
    void OnUnhighlight(Control* control) override;

    MenuState GetMenuState() const { return state_; }
    torvane::Scene* GetRoot() { return &root_; }
    torvane::Animation* GetAnimation() const { return animation_.get(); }
    Button* GetReturnToGame() const { return returnToGameButton_.get(); }
    Button* GetReturnToMenu() const { return returnToMenuButton_.get(); }
    Switch* GetFullScreen() const { return fullScreen_.get(); }
    Switch* GetAdvancedCursor() const { return advancedCursor_.get(); }
    Switch* GetShowTutorial() const { return showTutorial_.get(); }
    Slider* GetMusicVolume() const { return musicVolume_.get(); }
    Slider* GetSoundVolume() const { return soundVolume_.get(); }
    Slider* GetMouseSensivity() const { return mouseSensivity_.get(); }

private:
    // A flipped switch's new state; the caller stores and saves it.
    bool Flip(Switch& control);

    MenuState state_ = Hidden;
    bool returnToMenu_ = false;
    torvane::Scene root_;
    std::unique_ptr<torvane::Animation> animation_;
    // The controls go before the scene whose nodes they move.
    std::unique_ptr<Button> returnToGameButton_;
    std::unique_ptr<Button> returnToMenuButton_;
    std::unique_ptr<Switch> fullScreen_;
    std::unique_ptr<Switch> advancedCursor_;
    std::unique_ptr<Switch> showTutorial_;
    std::unique_ptr<Slider> musicVolume_;
    std::unique_ptr<Slider> soundVolume_;
    std::unique_ptr<Slider> mouseSensivity_;
};

}  // namespace vendrask

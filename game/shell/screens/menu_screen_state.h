#pragma once

#include <memory>
#include <vector>

#include "engine/core/fixed.h"
#include "engine/core/wstring.h"
#include "framework/anim/animation.h"
#include "game/shell/screens/game_interface.h"
#include "game/shell/state/state.h"
#include "game/shell/widgets/button.h"
#include "game/shell/widgets/button_listener.h"

namespace vendrask {

// What the menu screens share: they draw into the one menu scene that the
// owner keeps, open and close by playing their own animation forwards and
// back, and build their buttons on nodes of that scene.
class MenuScreenState : public State<GameInterface>, public ButtonListener {
public:
    enum Mode : int { kOpening = 0, kIdle = 1, kClosing = 2 };

    ~MenuScreenState() override;

    void OnHighlight(Control* control) override;
    void OnUnhighlight(Control* control) override;

    int GetMode() const { return mode_; }
    torvane::Animation* GetScreenAnimation() const { return animation_.get(); }
    const std::vector<std::unique_ptr<Button>>& GetButtons() const { return buttons_; }

    // Only with the advanced cursor: the plain arrow never changes.
    static void SetAdvancedCursor(int kind);

protected:
    MenuScreenState(GameInterface* owner, int id, int mode);

    // "menu/animation/" + name, bound to the menu scene's root when there is one.
    void LoadScreenAnimation(const char* name);
    // A button on the named node of the menu scene.
    Button* AddButton(const char* node, torvane::Fixed width, torvane::Fixed height,
                      const char* highlight = "menu/animation/button_highlight",
                      const char* press = "menu/animation/button_press", const char* disable = "");

    // The menu background, then every control in order.
    void UpdateViewAndControls(torvane::Fixed dt);
    // Opening runs the animation to its end, closing runs it back to 0.
    void UpdateScreenAnimation(torvane::Fixed dt);
    // The exit on a quit request, the successor once closed, else stay.
    int CommonNext(int successor) const;
    // A missing screen animation counts as one that stands at 0 and is over.
    torvane::Fixed AnimationTime() const;

    bool IsButton(const Control* control) const;

    int mode_;
    // The help screen leaves the cursor as it finds it, on highlights and on exit.
    bool changesCursor_ = true;
    std::unique_ptr<torvane::Animation> animation_;
    std::vector<std::unique_ptr<Button>> buttons_;
};

}  // namespace vendrask

#pragma once

#include <memory>
#include <vector>

#include "engine/core/fixed.h"
#include "engine/core/wstring.h"
#include "framework/anim/animation.h"
#include "game/shell/events/event_listener.h"
#include "game/shell/screens/menu_screen_state.h"
#include "game/shell/widgets/switch.h"

namespace torvane {
class Node;
}

namespace vendrask {

// The player profiles: pick the active one, create one and type its name,
// or delete the active one after a yes/no question. A name already taken is
// refused with a message closed by an ok button. A scene without the no or ok
// button lets Escape answer its dialog in their place.
class PlayersState : public MenuScreenState, public EventListener {
public:
    enum ButtonIndex : int { kClose, kCreate, kDelete, kApply, kCancel, kYes, kNo, kOk };
    // A name shown wider than this takes no more characters.
    static constexpr torvane::Fixed kMaxNameWidth = torvane::Fixed(225);

    explicit PlayersState(GameInterface* owner);
    ~PlayersState() override;

    void Update(torvane::Fixed dt) override;
    int GetNext() override;
    void OnPress(Control* control) override;
    void OnEvent(torvane::EventPtr event) override;

    bool IsEditing() const { return editing_; }
    bool IsYesNoShown() const { return IsShown(yesNo_.get()); }
    bool IsOkShown() const { return IsShown(ok_.get()); }
    // The active profile's name being typed, without the cursor; the stored
    // name when the scene has no node to show it.
    torvane::WString EditedName() const;

    Button* GetButton(int index) const { return buttons_[index].get(); }
    Switch* GetSwitch(int index) const { return switches_[index].get(); }
    int GetSwitchCount() const { return static_cast<int>(switches_.size()); }

private:
    static bool IsShown(const torvane::Animation* dialog);
    static void Show(torvane::Animation* dialog, bool shown);
    void Enable(std::initializer_list<int> buttons, bool enabled);
    void Browsing();
    void NameEntry();
    void RebuildList();
    torvane::Node* ActiveNameNode() const;
    void Commit();
    void CancelCreate();
    // Apply without its press: the name-exists message or the commit.
    void Accept();
    // No and ok without their press.
    void CloseYesNo();
    void CloseOk();
    void Type(const torvane::WString& typed);

    bool editing_ = false;
    std::vector<std::unique_ptr<Switch>> switches_;
    std::vector<torvane::Node*> nameNodes_;  // not owned: they belong to the menu scene
    std::unique_ptr<torvane::Animation> yesNo_;
    std::unique_ptr<torvane::Animation> ok_;
};

}  // namespace vendrask

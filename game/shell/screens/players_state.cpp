/*
 * Keeps the list of profiles, the entry of a new name and two dialogs in step with Profiles,
 * mainly by enabling just the buttons that fit the current stage. A profile is created first and
 * named afterwards: its row in the list serves as the text field while editing_ is set, and Commit
 * stores the name or CancelCreate deletes the profile. Whether a dialog is up is read from its
 * animation's progress, not from a flag. RebuildList has to follow each creation, deletion or
 * renaming, because switches_ and nameNodes_ share their indices with the profiles.
 */
#include "game/shell/screens/players_state.h"

#include <string>

#include "engine/app/input_event.h"
#include "framework/scene/scene.h"
#include "framework/scene/scene_keys.h"
#include "game/shell/data/profiles.h"
#include "game/shell/view/menu_view.h"
#include "platform/os_text.h"

namespace vendrask {

using torvane::Fixed;
using torvane::Key;
using torvane::SceneKey;
using torvane::WString;

namespace {

// Stands as the last unit of the text while a name is typed. An underscore is also a valid name
// character, so the cursor is known by its place and never by its value: "a__" is the name "a_"
// and the cursor.
constexpr char16_t kCursor = u'_';

WString NodeText(const torvane::Node* node) {
    WString text;
    if (node) node->GetString(Key(SceneKey::String), text);
    return text;
}

void SetNodeText(torvane::Node* node, const WString& text) {
    if (node) node->SetString(Key(SceneKey::String), text);
}

bool IsNameCharacter(char16_t unit) {
    return unit == u'_' || unit == u' ' || platform::IsCharAlphaNumeric(unit);
}

}  // namespace

PlayersState::PlayersState(GameInterface* owner)
    : MenuScreenState(owner, GameInterface::kPlayersScreen, kOpening) {
    LoadScreenAnimation("players.anim");
    MenuView* view = owner_->GetMenuView();
    torvane::Scene* root = view ? view->GetRoot() : nullptr;
    yesNo_ = torvane::LoadAnimationFile(u"menu/animation/profile_yesno.anim");
    ok_ = torvane::LoadAnimationFile(u"menu/animation/profile_ok.anim");
    for (torvane::Animation* dialog : {yesNo_.get(), ok_.get()}) {
        if (!dialog) continue;
        if (root) dialog->Bind(root, true);
        // Progress 0 is what IsShown takes for hidden.
        dialog->SetProgress(Fixed());
    }
    // The order has to match kClose, kCreate and the other indices, with which Enable and OnPress
    // address buttons_.
    for (const char* node : {"players_close", "players_create", "players_delete", "players_apply",
                             "players_cancel", "players_yes", "players_no", "players_ok"}) {
        AddButton(node, Fixed(110), Fixed(35));
    }
    Enable({kApply, kCancel, kYes, kNo, kOk}, false);
    Profiles* profiles = Profiles::Instance();
    // With no profiles the screen goes straight to naming a first one. Neither Cancel nor Escape
    // gives up an only profile, so this entry ends just by accepting a name.
    if (profiles && profiles->GetCount() == 0) {
        if (profiles->Create(u"Player")) {
            editing_ = true;
            RebuildList();
            NameEntry();
        }
    } else {
        RebuildList();
    }
}

PlayersState::~PlayersState() = default;

// Any progress but 0 counts as shown, and a dialog that did not load never does.
bool PlayersState::IsShown(const torvane::Animation* dialog) {
    return dialog && dialog->GetProgress() != Fixed();
}

void PlayersState::Show(torvane::Animation* dialog, bool shown) {
    // A dialog jumps to its end to show and back to its start to hide.
    if (dialog) dialog->Advance(shown ? dialog->GetDuration() : -dialog->GetDuration());
}

void PlayersState::Enable(std::initializer_list<int> buttons, bool enabled) {
    for (int index : buttons) buttons_[index]->SetEnabled(enabled);
}

void PlayersState::Browsing() {
    Enable({kClose, kCreate, kDelete}, true);
    Enable({kApply, kCancel, kYes, kNo, kOk}, false);
}

// The dialogs' buttons are left alone, as they are already off: a new entry starts from the
// constructor or from kCreate, which is disabled while the delete question is up.
void PlayersState::NameEntry() {
    Enable({kApply, kCancel}, true);
    Enable({kClose, kCreate, kDelete}, false);
}

void PlayersState::RebuildList() {
    // Rows are emptied through the old nodes before these are forgotten. When three profiles
    // become two, the loop below writes only profile_0 and profile_1, and the third row would
    // otherwise keep its old name.
    for (size_t i = 0; i < switches_.size(); ++i) {
        switches_[i]->SetChecked(false, true);
        SetNodeText(nameNodes_[i], WString());
    }
    // Destroys the switches, so this method must not be called while one of them is reporting a
    // press. The switch branch of OnPress only changes checks and the active index.
    switches_.clear();
    nameNodes_.clear();
    const Profiles* profiles = Profiles::Instance();
    if (!profiles) return;
    MenuView* view = owner_->GetMenuView();
    torvane::Scene* root = view ? view->GetRoot() : nullptr;
    for (int i = 0; i < profiles->GetCount(); ++i) {
        const std::string name = "profile_" + std::to_string(i);
        torvane::Node* node = root ? root->FindByName(WString(name.c_str()), true) : nullptr;
        // Searched under the row's own node, because the highlight has the same name in every row.
        torvane::Node* highlight = node ? node->FindByName(u"profile_highlight", true) : nullptr;
        switches_.push_back(std::make_unique<Switch>(view, this, highlight, Fixed(247), Fixed(25),
                                                     WString("menu/animation/profile_switch")));
        // Stored even when null, so that the index stays that of the profile.
        nameNodes_.push_back(node);
        SetNodeText(node, profiles->GetProfile(i).Name);
    }
    const int active = profiles->GetActive();
    if (active >= 0 && active < GetSwitchCount()) switches_[active]->SetChecked(true, true);
}

// Null when there is no active profile, when its index lies outside the list, or when the scene
// has no node for its row.
torvane::Node* PlayersState::ActiveNameNode() const {
    const int active = Profiles::Instance() ? Profiles::Instance()->GetActive() : -1;
    return active >= 0 && active < static_cast<int>(nameNodes_.size()) ? nameNodes_[active] : nullptr;
}

WString PlayersState::EditedName() const {
    // A menu scene without the name node shows nothing to type into; the
    // stored name, cursor and all, can still be accepted, or the entry could
    // never end.
    const torvane::Node* node = ActiveNameNode();
    const Profiles* profiles = Profiles::Instance();
    const WString text =
        node || !profiles ? NodeText(node) : profiles->GetProfile(profiles->GetActive()).Name;
    // Cuts the cursor off: "Ann_" gives "Ann" and "_" gives an empty name, which the Apply button
    // and Enter both refuse.
    return text.size() == 0 ? text : WString(text, 0, text.size() - 1);
}

void PlayersState::Commit() {
    Profiles* profiles = Profiles::Instance();
    editing_ = false;
    Profile profile = profiles->GetProfile(profiles->GetActive());
    // The name must be read before RebuildList, which empties the row it is typed in. The rebuilt
    // row then shows the stored name without the cursor.
    profile.Name = EditedName();
    profiles->SetProfile(profile, profiles->GetActive());
    RebuildList();
    Browsing();
    profiles->Save();
}

// Deletes whichever profile is active, so it relies on that still being the one under entry. Both
// callers first make sure that it is not the only profile.
void PlayersState::CancelCreate() {
    Profiles* profiles = Profiles::Instance();
    editing_ = false;
    profiles->DeleteActive();
    RebuildList();
    Browsing();
    profiles->Save();
}

void PlayersState::CloseYesNo() {
    Show(yesNo_.get(), false);
    Enable({kYes, kNo}, false);
    Enable({kDelete, kClose, kCreate}, true);
}

// This dialog comes up only during name entry, so the buttons of that stage return. editing_ has
// stayed set and the refused name is still in the row to be changed.
void PlayersState::CloseOk() {
    Show(ok_.get(), false);
    Enable({kOk}, false);
    Enable({kApply, kCancel}, true);
}

// Reached from the Apply button and from Enter, both after checking that the name is not empty. A
// name already in use is not stored but brings up the OK dialog.
void PlayersState::Accept() {
    if (Profiles::Instance()->NameExists(EditedName())) {
        Enable({kApply, kCancel}, false);
        Show(ok_.get(), true);
        Enable({kOk}, true);
    } else {
        Commit();
    }
}

void PlayersState::Update(Fixed dt) {
    UpdateViewAndControls(dt);
    for (const std::unique_ptr<Switch>& control : switches_) control->Update(dt);
    UpdateScreenAnimation(dt);
}

int PlayersState::GetNext() {
    return CommonNext(GameInterface::kMainMenuScreen);
}

void PlayersState::OnPress(Control* control) {
    Profiles* profiles = Profiles::Instance();
    if (!profiles) return;
    if (control == buttons_[kClose].get()) {
        buttons_[kClose]->Press();
        mode_ = kClosing;
    } else if (control == buttons_[kDelete].get()) {
        buttons_[kDelete]->Press();
        // Nothing is deleted yet: the three browsing buttons stay off until Yes or No is pressed.
        Enable({kDelete, kClose, kCreate}, false);
        Show(yesNo_.get(), true);
        Enable({kYes, kNo}, true);
    } else if (control == buttons_[kYes].get() || control == buttons_[kNo].get()) {
        static_cast<Button*>(control)->Press();
        // The list is rebuilt and saved only if a profile really went, but either answer closes
        // the dialog.
        if (control == buttons_[kYes].get() && profiles->DeleteActive()) {
            RebuildList();
            profiles->Save();
        }
        CloseYesNo();
    } else if (control == buttons_[kCreate].get()) {
        // A seventh profile: not even the press plays.
        if (!profiles->Create(WString())) return;
        buttons_[kCreate]->Press();
        editing_ = true;
        RebuildList();
        NameEntry();
    } else if (control == buttons_[kApply].get()) {
        if (!editing_ || EditedName().size() == 0) return;
        buttons_[kApply]->Press();
        Accept();
    } else if (control == buttons_[kOk].get()) {
        buttons_[kOk]->Press();
        CloseOk();
    } else if (control == buttons_[kCancel].get()) {
        // The only profile cannot be given up.
        if (!editing_ || profiles->GetCount() == 1) return;
        buttons_[kCancel]->Press();
        CancelCreate();
    } else {
        // While a new profile's name is typed the entry stays with it: choosing
        // another would type into that one's name and cancelling would delete it.
        if (editing_) return;
        for (int k = 0; k < GetSwitchCount(); ++k) {
            if (control != switches_[k].get()) continue;
            // The rows form a single choice: all are cleared before the pressed one is checked, so
            // two can't be marked together.
            for (const std::unique_ptr<Switch>& other : switches_) other->SetChecked(false, true);
            switches_[k]->SetChecked(true, true);
            profiles->SetActive(k);
            return;
        }
    }
}

void PlayersState::OnEvent(torvane::EventPtr event) {
    if (event->type != torvane::kEventDown) return;
    Profiles* profiles = Profiles::Instance();
    if (!profiles) return;
    const torvane::InputEvent& key = static_cast<const torvane::InputEvent&>(*event);
    if (key.code == 27) {
        // A dialog waits for its answer, unless the scene has no button to give it.
        if (IsYesNoShown()) {
            if (EscapeStandsFor(*buttons_[kNo], key)) CloseYesNo();
            return;
        }
        // Tested before editing_, which is still true under this dialog; otherwise Escape would go
        // on to cancel the entry and delete the new profile.
        if (IsOkShown()) {
            if (EscapeStandsFor(*buttons_[kOk], key)) CloseOk();
            return;
        }
        if (!editing_) {
            mode_ = kClosing;
        } else if (profiles->GetCount() != 1) {
            CancelCreate();
        }
        return;
    }
    // Under the OK dialog keys are ignored, so the refused name can't change until the dialog is
    // closed.
    if (!editing_ || IsOkShown()) return;
    if (key.code == 13) {
        if (EditedName().size() != 0) Accept();
        return;
    }
    torvane::Node* node = ActiveNameNode();
    if (!node) return;
    if (key.code == 8) {
        WString text = NodeText(node);
        // The unit before the cursor goes: "Ann_" has size 4, so index 2 is erased and "An_" is
        // left. With size 1 only the cursor is there and nothing is erased.
        if (text.size() > 1) {
            text.Erase(text.size() - 2, 1);
            SetNodeText(node, text);
        }
    } else {
        Type(key.text);
    }
}

// The active row must have a node, which OnEvent checks before calling.
void PlayersState::Type(const WString& typed) {
    // Typed text is taken unit by unit: it can bring several characters at
    // once (an input method), each is checked, since whatever is kept ends up
    // in the profiles file, and the width is measured again before each, so
    // that no commit carries the name past the limit.
    torvane::Node* node = ActiveNameNode();
    for (uint32_t i = 0; i < typed.size(); ++i) {
        if (!IsNameCharacter(typed[i])) continue;
        Fixed width;
        node->GetFixed(Key(SceneKey::Width), width);
        if (width > kMaxNameWidth) return;
        const WString shown = NodeText(node);
        // Typing "n" into "An_" cuts it to "An", then makes "Ann" and "Ann_". Empty text is a case
        // of its own, since size() - 1 would wrap round at 0.
        WString text(shown, 0, shown.size() == 0 ? 0 : shown.size() - 1);
        text.Append(1, typed[i]);
        text.Append(1, kCursor);
        // Written back inside the loop because the next round measures the node's width with this
        // unit in it.
        SetNodeText(node, text);
    }
}

}  // namespace vendrask

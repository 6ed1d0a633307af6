/*
 * Runs the end of a level as a small state machine: the constructor looks up scene nodes, makes
 * the buttons and works out how fast each number must climb, then Update moves mode_ from
 * Appearing to Counting. A button press or Escape goes through Close, which sets Closing, and
 * GetNext keeps the state current until the animation has run back to its start. The level owns
 * the animation, the scene nodes and the counts; the panel owns its buttons and the running
 * values. Scene nodes, the animation and the singletons may each be absent, so they are tested for
 * null before use.
 */
#include "game/play/level/level_end_panel.h"

#include "engine/input/input.h"
#include "framework/anim/animation.h"
#include "framework/scene/node.h"
#include "framework/scene/scene_keys.h"
#include "framework/sound/sound_manager.h"
#include "game/play/heroes/heroes.h"
#include "game/play/level/environment.h"
#include "game/play/level/level.h"
#include "game/shell/data/constants.h"
#include "game/shell/data/profiles.h"
#include "game/shell/data/ranks.h"
#include "game/shell/view/view_manager.h"
#include "game/shell/widgets/button.h"

namespace vendrask {

using torvane::Fixed;
using torvane::Node;
using torvane::WString;

namespace {

const WString& StringKey() {
    return torvane::Key(torvane::SceneKey::String);
}
const WString& VisibilityKey() {
    return torvane::Key(torvane::SceneKey::Visibility);
}

// A level scene need not contain every text node, so the result of a lookup can be passed here
// unchecked.
void SetText(Node* node, const WString& text) {
    if (node != nullptr) node->SetString(StringKey(), text);
}

void Show(Node* node, bool visible) {
    if (node != nullptr) node->SetBool(VisibilityKey(), visible);
}

// Drops the fraction: the low 16 bits of raw hold it, so 2.75 (raw 180224) is shown as 2.
WString WholeText(Fixed value) {
    return torvane::IntToText(static_cast<int32_t>(value.raw >> 16), 10);
}

// Adds rate x dt to the shown value, at most up to the target. Without a
// counting time (rate 0 for a target above 0) the value is shown at once.
void StepTowards(Fixed& shown, Fixed rate, Fixed target, Fixed dt) {
    shown = rate == Fixed() ? target : shown + Fixed::Multiply(rate, dt);
    if (shown > target) shown = target;
}

}  // namespace

LevelEndPanel::LevelEndPanel(Level* level) : State(level, Level::EndPanelState) {
    // Scenery without a camera would pin the pointer to the origin, out of
    // reach of every button; the level's own camera shows the panel anyway.
    torvane::Camera* scenery =
        level->GetEnvironment() != nullptr ? level->GetEnvironment()->GetCamera() : nullptr;
    SetCamera(scenery != nullptr ? scenery : level->GetCamera());
    // Starts the heroes' finish, whose end Update waits for before the panel appears.
    if (level->GetHeroes() != nullptr) level->GetHeroes()->Finish(level->IsWon());

    // Two of the three buttons are made for either outcome and the third pointer stays null, which
    // is why the loops over the buttons test each one.
    if (level->IsWon()) {
        animation_ = level->GetFinishGood();
        continue_.reset(MakeButton(u"end_good_continue"));
        restart_.reset(MakeButton(u"end_good_restart"));
    } else {
        animation_ = level->GetFinishBad();
        restart_.reset(MakeButton(u"end_bad_restart"));
        main_menu_.reset(MakeButton(u"end_bad_main_menu"));
    }

    Node* root = level->GetRoot();
    monsters_text_ = root->FindByName(u"monsters_destroyed_count", true);
    monsters_shadow_ = root->FindByName(u"monsters_destroyed_count_shadow", true);
    bonuses_text_ = root->FindByName(u"bonuses_collected_count", true);
    bonuses_shadow_ = root->FindByName(u"bonuses_collected_count_shadow", true);
    percentage_text_ = root->FindByName(u"hit_percentage_count", true);
    percentage_shadow_ = root->FindByName(u"hit_percentage_count_shadow", true);
    score_text_ = root->FindByName(u"total_score_count", true);
    score_shadow_ = root->FindByName(u"total_score_count_shadow", true);
    for (Node* node : {monsters_text_, monsters_shadow_, bonuses_text_, bonuses_shadow_, percentage_text_,
                       percentage_shadow_, score_text_, score_shadow_}) {
        // Hidden lines also serve as a marker: CountPair and CountOne take a line that is not
        // visible as not yet written.
        Show(node, false);
    }

    const Fixed time = Constants::Instance() != nullptr ? Constants::Instance()->StatisticItemTime : Fixed();
    // Each rate is target over time, so large and small numbers take equally long. With 40 of 50
    // monsters killed and a time of 2, the rates are 20 and 25; an update of 0.5 then shows "10  (
    // 12 )", and the fourth reaches both targets.
    monsters_killed_.rate = Fixed(level->GetMonstersKilled()) / time;
    monsters_total_.rate = Fixed(level->GetMonstersTotal()) / time;
    bonuses_collected_.rate = Fixed(level->GetBonusesCollected()) / time;
    bonuses_total_.rate = Fixed(level->GetBonusesTotal()) / time;
    score_.rate = Fixed(HeroesScore()) / time;
    int32_t fired = level->GetHeroBulletsHit() + level->GetHeroBulletsMissed();
    // With no shot fired, the divisor becomes 1 and the result is 0 percent. Otherwise 30 hits and
    // 10 misses give 30 / 40 = 0.75, times 100 = 75.
    if (fired == 0) fired = 1;
    percentage_target_ = Fixed::Multiply(Fixed(level->GetHeroBulletsHit()) / Fixed(fired), Fixed(100));
    percentage_.rate = percentage_target_ / time;

    if (torvane::Input::Instance() != nullptr) torvane::Input::Instance()->SetMouseExclusive(false);
    SetRank();
}

// Defined here because destroying the unique_ptr members needs the full Button type, which the
// header only declares.
LevelEndPanel::~LevelEndPanel() = default;

int LevelEndPanel::HeroesScore() const {
    return owner_->GetHeroes() != nullptr ? owner_->GetHeroes()->GetScore() : 0;
}

// The caller takes ownership of the returned button. One is made even if the scene has no node of
// that name.
Button* LevelEndPanel::MakeButton(const char16_t* nodeName) {
    Node* node = owner_->GetRoot()->FindByName(nodeName, true);
    return new Button(this, this, node, Fixed(110), Fixed(35), u"menu/animation/button_highlight",
                      u"menu/animation/button_press", WString());
}

// Compares the rank earned by the active profile's stored score with the one for the heroes'
// current score, and shows one pair of captions or the other. Without rank data the scene's rank
// nodes stay as they are.
void LevelEndPanel::SetRank() {
    const Ranks* ranks = Ranks::Instance();
    if (ranks == nullptr) return;
    int stored = 0;
    if (Profiles::Instance() != nullptr) {
        stored = Profiles::Instance()->GetProfile(Profiles::Instance()->GetActive()).Score;
    }
    const int score = HeroesScore();
    const WString old_rank = ranks->GetName(stored);
    const WString new_rank = ranks->GetName(score);
    const bool changed = !(old_rank == new_rank);
    Node* root = owner_->GetRoot();
    Show(root->FindByName(u"rank_text_1", true), changed);
    Show(root->FindByName(u"rank_text_2", true), changed);
    Show(root->FindByName(u"rank_text_3", true), !changed);
    Show(root->FindByName(u"rank_text_4", true), !changed);
    Node* picture = root->FindByName(u"rank_picture", true);
    if (picture != nullptr)
        picture->SetString(torvane::Key(torvane::SceneKey::Source), ranks->GetImageBig(score));

    // Splits the name at its first blank over two text nodes: "Star Fleet Captain" has blank = 4
    // and gives "Star" and "Fleet Captain". A name without a blank goes whole into the first node,
    // and the second is left untouched.
    uint32_t blank = 0;
    while (blank < new_rank.size() && new_rank[blank] != u' ') ++blank;
    const bool split = blank < new_rank.size() && new_rank.size() > 1;
    Node* first = root->FindByName(u"rank_text_5", true);
    Node* first_shadow = root->FindByName(u"rank_text_5_shadow", true);
    if (split) {
        const WString before(new_rank, 0, blank);
        const WString after(new_rank, blank + 1);
        SetText(first, before);
        SetText(first_shadow, before);
        SetText(root->FindByName(u"rank_text_6", true), after);
        SetText(root->FindByName(u"rank_text_6_shadow", true), after);
    } else {
        SetText(first, new_rank);
        SetText(first_shadow, new_rank);
    }
}

// Returns true only on a call that finds both values at their targets and the line already shown.
// The call that reaches the targets still writes the text and returns false, so the final numbers
// are always displayed.
bool LevelEndPanel::CountPair(Item& done, Item& total, Fixed doneTarget, Fixed totalTarget, Node* text,
                              Node* shadow, Fixed dt) {
    // A missing node counts as visible, or its line would never finish and would hold up those
    // after it. A line whose targets are 0 is not yet visible on its first call, so it still gets
    // written as "0  ( 0 )".
    const bool visible = text == nullptr || text->IsVisible();
    if (total.shown >= totalTarget && done.shown >= doneTarget && visible) return true;
    StepTowards(total.shown, total.rate, totalTarget, dt);
    StepTowards(done.shown, done.rate, doneTarget, dt);
    Show(text, true);
    Show(shadow, true);
    WString line = WholeText(done.shown);
    line.Append(WString(u"  ( "));
    line.Append(WholeText(total.shown));
    line.Append(WString(u" )"));
    SetText(text, line);
    SetText(shadow, line);
    return false;
}

bool LevelEndPanel::CountOne(Item& item, Fixed target, Node* text, Node* shadow, const char16_t* suffix,
                             Fixed dt) {
    const bool visible = text == nullptr || text->IsVisible();
    if (item.shown >= target && visible) return true;
    StepTowards(item.shown, item.rate, target, dt);
    Show(text, true);
    Show(shadow, true);
    WString line = WholeText(item.shown);
    line.Append(WString(suffix));
    SetText(text, line);
    SetText(shadow, line);
    return false;
}

void LevelEndPanel::Update(Fixed dt) {
    // Buttons are updated before the switch, whose cases return early, so they respond in every
    // mode.
    for (Button* button : {continue_.get(), restart_.get(), main_menu_.get()}) {
        if (button != nullptr) button->Update(dt);
    }
    switch (mode_) {
        case Appearing:
            if (!started_) {
                if (owner_->GetHeroes() != nullptr && !owner_->GetHeroes()->IsFinished()) return;
                // Rewinds the level's animation, which then plays forwards to open the panel and
                // backwards to close it.
                if (animation_ != nullptr) animation_->SetProgress(Fixed());
                if (!owner_->IsWon() && ViewManager::Instance() != nullptr) {
                    ViewManager::Instance()->StartRandomTransition();
                }
                started_ = true;
                return;
            }
            // The animation holds still until the screen transition is over, such as the one
            // started above after a loss.
            if (ViewManager::Instance() != nullptr && !ViewManager::Instance()->IsTransitionDone()) return;
            if (animation_ != nullptr) animation_->AdvanceClamped(dt);
            // The exact comparison works because the advance is clamped and stops right at the
            // duration.
            if (animation_ == nullptr || animation_->GetTime() == animation_->GetDuration()) {
                mode_ = Counting;
                if (torvane::SoundManager::Instance() != nullptr) {
                    torvane::SoundManager::Instance()->SetEffectsVolume(Fixed());
                }
            }
            return;
        case Counting: {
            const Level& level = *owner_;
            // Each unfinished line returns, so the ones below it wait. On the update where a line
            // reports true, the next starts with the same dt. The mode stays Counting after the
            // score is done, until Close changes it.
            if (!CountPair(monsters_killed_, monsters_total_, Fixed(level.GetMonstersKilled()),
                           Fixed(level.GetMonstersTotal()), monsters_text_, monsters_shadow_, dt)) {
                return;
            }
            if (!CountPair(bonuses_collected_, bonuses_total_, Fixed(level.GetBonusesCollected()),
                           Fixed(level.GetBonusesTotal()), bonuses_text_, bonuses_shadow_, dt)) {
                return;
            }
            if (!CountOne(percentage_, percentage_target_, percentage_text_, percentage_shadow_, u"%", dt))
                return;
            const Fixed score(HeroesScore());
            CountOne(score_, score, score_text_, score_shadow_, u"", dt);
            return;
        }
        case Closing:
            if (animation_ != nullptr) animation_->AdvanceClamped(-dt);
            return;
    }
}

int LevelEndPanel::GetNext() {
    // Returning the state's own id means staying. Without an animation, the panel leaves as soon
    // as it is closing.
    if (mode_ != Closing || (animation_ != nullptr && animation_->GetTime() != Fixed())) return id_;
    if (owner_->GetHeroes() != nullptr) owner_->GetHeroes()->Reset();
    return Level::FinishedState;
}

void LevelEndPanel::OnPress(Control* control) {
    for (Button* button : {continue_.get(), restart_.get(), main_menu_.get()}) {
        if (button == nullptr || button != control) continue;
        button->Press();
        // Only the restart button asks for a restart; continue and main menu both pass false. A
        // control that is none of the three is ignored.
        Close(button == restart_.get());
        return;
    }
}

// May be called in any mode: counting stops where it is, and the animation runs back from its
// current time.
void LevelEndPanel::Close(bool restart) {
    owner_->SetRestartRequested(restart);
    mode_ = Closing;
}

void LevelEndPanel::OnEvent(torvane::EventPtr event) {
    // The way on: continue after a win, the main menu after a loss.
    Button* onward = continue_ ? continue_.get() : main_menu_.get();
    if (event && onward != nullptr && EscapeStandsFor(*onward, *event)) Close(false);
}

void LevelEndPanel::OnHighlight(Control* control) {
    for (Button* button : {continue_.get(), restart_.get(), main_menu_.get()}) {
        // The null test matters beyond the call itself, since a null control would otherwise match
        // the button that was not made.
        if (button != nullptr && button == control) button->SetHighlight(true, false);
    }
}

void LevelEndPanel::OnUnhighlight(Control* control) {
    for (Button* button : {continue_.get(), restart_.get(), main_menu_.get()}) {
        if (button != nullptr && button == control) button->SetHighlight(false, false);
    }
}

}  // namespace vendrask

/*
 * Fills up to five rows of the menu scene from the highscore table and scrolls them with a slider.
 * The constructor finds the row nodes, hides them and shows the top page; later the slider and its
 * step buttons go through OnPress, which turns the slider's value into a position for ShowPage.
 * The slider has 1 at the top of the table, while the position has 0 there, hence the subtraction
 * from 1.
 */
#include "game/shell/screens/highscore_state.h"

#include <string>

#include "engine/app/input_event.h"
#include "framework/scene/scene.h"
#include "framework/scene/scene_keys.h"
#include "game/shell/data/highscores.h"
#include "game/shell/data/ranks.h"
#include "game/shell/view/menu_view.h"

namespace vendrask {

using torvane::Fixed;
using torvane::Key;
using torvane::SceneKey;
using torvane::WString;

namespace {

WString Decimal(int64_t value) {
    return WString(std::to_string(value).c_str());
}

// A missing child is left out: the row shows what the scene gives it.
void SetChild(torvane::Node* row, const char16_t* child, SceneKey key, const WString& value) {
    if (torvane::Node* node = row->FindByName(child, true)) node->SetString(Key(key), value);
}

}  // namespace

HighscoreState::HighscoreState(GameInterface* owner)
    : MenuScreenState(owner, GameInterface::kHighscoreScreen, kOpening) {
    LoadScreenAnimation("highscore.anim");
    AddButton("highscore_close", Fixed(110), Fixed(35));
    AddButton("highscore_personal", Fixed(110), Fixed(35));
    AddButton("highscore_online", Fixed(110), Fixed(35));
    AddButton("highscore_slider_up", Fixed(21), Fixed(21));
    AddButton("highscore_slider_down", Fixed(21), Fixed(21));
    MenuView* view = owner_->GetMenuView();
    torvane::Scene* root = view ? view->GetRoot() : nullptr;
    slider_ = std::make_unique<Slider>(
        view, this, root ? root->FindByName(u"highscore_slider_anchor", true) : nullptr,
        root ? root->FindByName(u"highscore_slider", true) : nullptr, Fixed(20), Fixed(184), true, WString());
    // Without a scene the row pointers stay null, and ShowPage skips them. The rows start hidden
    // because ShowPage reveals rows but never hides one.
    for (int i = 0; i < kRows && root; ++i) {
        rows_[i] = root->FindByName(WString(("highscore_" + std::to_string(i)).c_str()), true);
        if (rows_[i]) rows_[i]->SetBool(Key(SceneKey::Visibility), false);
    }
    slider_->SetValue(Fixed(1));
    ShowPage(Fixed());
}

HighscoreState::~HighscoreState() = default;

void HighscoreState::ShowPage(Fixed position) {
    const Highscores* table = Highscores::Instance();
    if (!table) return;
    const int count = table->GetCount();
    const int64_t range = count > kRows ? count - kRows : 0;
    // Rounds to the nearest entry by adding half of one in 16.16 before the shift. With 12 entries
    // and a position of 0.5, range 7 gives 3.5, raw 229376, and first becomes 4. The position must
    // stay within 0 to 1 so that first + i stays inside the table.
    const int64_t first = ((Fixed(range) * position).raw + 32768) >> 16;
    const Ranks* ranks = Ranks::Instance();
    // With 3 entries, range is 0 and rows 3 and 4 stay hidden as the constructor left them.
    for (int i = 0; i < kRows && i < count; ++i) {
        torvane::Node* row = rows_[i];
        if (!row) continue;
        row->SetBool(Key(SceneKey::Visibility), true);
        const HighscoreItem item = table->GetItem(static_cast<int>(first + i));
        SetChild(row, u"highscore_number", SceneKey::String, Decimal(first + i + 1));
        SetChild(row, u"highscore_name", SceneKey::String, item.Name);
        SetChild(row, u"highscore_score_date", SceneKey::String,
                 Decimal(item.Score) + WString("  (") + item.Date + WString(")"));
        SetChild(row, u"highscore_rank", SceneKey::String, ranks ? ranks->GetName(item.Score) : WString());
        SetChild(row, u"highscore_picture", SceneKey::Source,
                 ranks ? ranks->GetImageSmall(item.Score) : WString());
    }
}

void HighscoreState::Update(Fixed dt) {
    // Close, online, personal, the slider, then its step buttons.
    if (MenuView* view = owner_->GetMenuView()) view->Update(dt);
    buttons_[kClose]->Update(dt);
    buttons_[kOnline]->Update(dt);
    buttons_[kPersonal]->Update(dt);
    slider_->Update(dt);
    buttons_[kSliderUp]->Update(dt);
    buttons_[kSliderDown]->Update(dt);
    UpdateScreenAnimation(dt);
}

int HighscoreState::GetNext() {
    return CommonNext(GameInterface::kMainMenuScreen);
}

void HighscoreState::OnPress(Control* control) {
    // The slider is kept apart from buttons_, so it is handled before the button check.
    if (control == slider_.get()) {
        ShowPage(Fixed(1) - slider_->GetValue());
        return;
    }
    if (!IsButton(control)) return;
    static_cast<Button*>(control)->Press();
    if (control == buttons_[kClose].get()) {
        mode_ = kClosing;
    } else if (control == buttons_[kSliderUp].get()) {
        // The value is read back after it is set, so the page follows what the slider holds.
        slider_->SetValue(slider_->GetValue() + kStep);
        ShowPage(Fixed(1) - slider_->GetValue());
    } else if (control == buttons_[kSliderDown].get()) {
        // One step down from the top gives a position of raw 6553. With 12 entries that is about
        // 0.7 and first becomes 1; with 9 entries it is about 0.4, and the page stays where it is.
        slider_->SetValue(slider_->GetValue() - kStep);
        ShowPage(Fixed(1) - slider_->GetValue());
    }
}

void HighscoreState::OnEvent(torvane::EventPtr event) {
    if (event->type == torvane::kEventDown && static_cast<const torvane::InputEvent&>(*event).code == 27) {
        mode_ = kClosing;
    }
}

}  // namespace vendrask

/*
 * Plays one level as a screen and decides what comes after it. The constructor builds the menu and
 * the display first and lends them to the level along with the owner's heroes; the destructor
 * takes them down the other way round. Update drives either the menu or the level, and GetNext
 * turns their state into a screen id. When a level is over, GetNext also changes shared state: the
 * highscores, the level sequence, the active profile and the owner's splash queue.
 */
#include "game/game_state.h"

#include "engine/app/input_event.h"
#include "engine/input/input.h"
#include "framework/sound/sound_manager.h"
#include "game/play/heroes/heroes.h"
#include "game/play/hud/game_info.h"
#include "game/play/hud/game_menu.h"
#include "game/play/level/environment.h"
#include "game/play/level/level.h"
#include "game/shell/data/data_file.h"
#include "game/shell/data/highscore_item.h"
#include "game/shell/data/highscores.h"
#include "game/shell/data/level_sequence.h"
#include "game/shell/data/profiles.h"
#include "game/shell/data/settings.h"
#include "game/shell/view/view_manager.h"

namespace vendrask {

using torvane::Fixed;
using torvane::WString;

void GameState::Register() {
    GameInterface::SetGameScreenMaker([](GameInterface* owner) -> std::unique_ptr<State<GameInterface>> {
        return std::make_unique<GameState>(owner);
    });
}

// The level keeps plain pointers to the display and the menu, so both must exist before it.
// Members are initialised in the order the class declares them, so moving level_ up there would
// pass it null pointers.
GameState::GameState(GameInterface* owner)
    : State<GameInterface>(owner, GameInterface::kGameScreen),
      gameMenu_(std::make_unique<GameMenu>()),
      gameInfo_(std::make_unique<GameInfo>(WString("game_info.xml"))),
      level_(std::make_unique<Level>(LevelSequence::Instance()->GetCurrentName(), owner->GetHeroes(),
                                     gameInfo_.get(), gameMenu_.get())) {
    ViewManager::Instance()->StartRandomTransition();
    if (!Playable()) ReportUnreadableLevel();
}

bool GameState::Playable() const {
    return level_->IsReadable() && level_->GetEnvironment()->IsRead();
}

void GameState::ReportUnreadableLevel() {
    // The level holds the mouse; the player needs it to close the box.
    if (torvane::Input* input = torvane::Input::Instance()) input->SetMouseExclusive(false);
    const LevelSequence* sequence = LevelSequence::Instance();
    // A level that reads names the scenery file that does not.
    WString name = level_->IsReadable() ? level_->GetEnvironment()->GetFileName() : WString();
    // The name falls back step by step: the scenery file, then the level file, then the place in
    // the sequence counted from one, so index 2 without a name is reported as "level 3".
    if (name.size() == 0) name = sequence->GetCurrentName();
    // A level without a file name is named by its place in the sequence.
    if (name.size() == 0) name = WString("level ") + torvane::IntToText(sequence->GetCurrent() + 1, 10);
    ReportUnreadable(name);
}

GameState::~GameState() {
    // The level gives the heroes back and lets go of the display and the menu first.
    level_.reset();
    gameInfo_.reset();
    gameMenu_.reset();
    // The end panel silences the effects while it counts; the menus that may
    // follow must sound again.
    torvane::SoundManager* sounds = torvane::SoundManager::Instance();
    if (sounds && Settings::Instance()) sounds->SetEffectsVolume(Settings::Instance()->VolumeSound);
}

void GameState::Update(Fixed dt) {
    if (gameMenu_->IsShown()) {
        gameMenu_->Update(dt);
    } else {
        level_->Update(dt);
    }
}

void GameState::OnEvent(torvane::EventPtr event) {
    if (event->type != torvane::kEventDown) return;
    // The cast is reached only for a key-down event; other event types have already returned.
    if (static_cast<const torvane::InputEvent&>(*event).code != 27) return;
    if (level_ && level_->IsInProgress()) gameMenu_->Show(!gameMenu_->IsShown());
}

void GameState::EnterHighscore() {
    Heroes* heroes = owner_->GetHeroes();
    // The game goes on only when the heroes live and a level remains, and then nothing is entered.
    // Dying on any level or finishing the last one goes on to the score check.
    if (!LevelSequence::Instance()->IsLast() && heroes->IsAlive()) return;
    Highscores* highscores = Highscores::Instance();
    if (!highscores->Qualifies(heroes->GetScore())) return;
    HighscoreItem item;
    item.Name = Profiles::Instance()->GetProfile(Profiles::Instance()->GetActive()).Name;
    item.Score = heroes->GetScore();
    highscores->Add(item);
}

void GameState::ResetActiveProfile() {
    Profiles* profiles = Profiles::Instance();
    Profile fresh;
    // Only the name is carried over; everything else in the slot returns to the defaults of a new
    // Profile, and the result is saved at once.
    fresh.Name = profiles->GetProfile(profiles->GetActive()).Name;
    profiles->SetProfile(fresh, profiles->GetActive());
    profiles->Save();
}

// The order of the tests sets their priority: quitting beats the menu, and both beat the state of
// the level. Past the IsFinished test the calls have lasting effects, so that part must run once
// per finished level.
int GameState::GetNext() {
    if (owner_->GetQuit()) return GameInterface::kExitScreen;
    if (!gameMenu_->IsShown() && gameMenu_->ReturnToMenuRequested()) return GameInterface::kMainMenuScreen;
    // A level that could not be read never counts: the books stay as they
    // are and the player picks again on the map.
    if (!Playable()) return GameInterface::kMapScreen;
    if (!level_->IsFinished()) return GameInterface::kGameScreen;

    // Must come before the sequence moves on, because it asks whether the level just played was
    // the last. It also comes before the restart test, so heroes who died keep their score entry
    // even if the player restarts.
    EnterHighscore();
    if (level_->IsRestartRequested()) {
        // The game screen's id alone also means "carry on", as returned above for an unfinished
        // level. The flag is what asks for a new screen and so a new level.
        SetRecreate(true);
        return GameInterface::kGameScreen;
    }
    Heroes* heroes = owner_->GetHeroes();
    if (!heroes->IsAlive()) return GameInterface::kMainMenuScreen;

    LevelSequence* sequence = LevelSequence::Instance();
    torvane::List<SplashRequest>& splashes = owner_->GetSplashQueue();
    if (sequence->IsLast()) {
        ResetActiveProfile();
        // Two splashes are queued in order: the level's own, paired with the splash screen again,
        // then the ending, paired with the main menu.
        splashes.PushBack({GameInterface::kSplashScreen, sequence->GetCurrentSplash()});
        splashes.PushBack({GameInterface::kMainMenuScreen, WString("splash/splash_end.scene")});
        return GameInterface::kSplashScreen;
    }

    // Copied before SetCurrent, after which GetCurrentSplash would answer for the next level.
    const WString completedSplash = sequence->GetCurrentSplash();
    sequence->SetCurrent(sequence->GetCurrent() + 1);
    Profiles* profiles = Profiles::Instance();
    Profile profile = profiles->GetProfile(profiles->GetActive());
    // The profile stores the level to play next: after finishing index 2 it holds 3.
    profile.Level = sequence->GetCurrent();
    profiles->SetProfile(profile, profiles->GetActive());
    profiles->Save();
    heroes->StoreProgress();
    // Asked after the sequence has advanced, so it concerns the step just made. Within one
    // location the next level starts directly, with no splash or map.
    if (!sequence->LocationChanged()) {
        SetRecreate(true);
        return GameInterface::kGameScreen;
    }
    splashes.PushBack({GameInterface::kMapScreen, completedSplash});
    return GameInterface::kSplashScreen;
}

}  // namespace vendrask

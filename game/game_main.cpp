/*
 * Sets up the game in one function and then runs its frame loop. GameMain builds the framework and
 * game objects as locals, and later code reaches many of them through static Instance() calls, so
 * they must be declared before their users and outlive them. The data archive is mounted first,
 * then the settings and tables are read and checked, and only then is the window opened. Each pass
 * of the loop handles events, measures the elapsed time, advances the registry, sound, view and
 * screens by that same amount, and draws last.
 */
#include "game/game_main.h"

#include "engine/app/application.h"
#include "engine/core/random.h"
#include "engine/core/wstring.h"
#include "engine/input/input.h"
#include "framework/loader/loader.h"
#include "framework/motion/path_library.h"
#include "framework/motion/speed_library.h"
#include "framework/render/scene_renderer.h"
#include "framework/scene/scene_keys.h"
#include "framework/sound/sound_manager.h"
#include "framework/update/timer.h"
#include "framework/update/update_registry.h"
#include "game/game_state.h"
#include "game/play/heroes/heroes.h"
#include "game/play/objects/creature_house.h"
#include "game/play/weapons/weapon_table.h"
#include "game/shell/data/constants.h"
#include "game/shell/data/data_file.h"
#include "game/shell/data/highscores.h"
#include "game/shell/data/level_sequence.h"
#include "game/shell/data/profiles.h"
#include "game/shell/data/ranks.h"
#include "game/shell/data/settings.h"
#include "game/shell/events/event_dispatcher.h"
#include "game/shell/screens/game_interface.h"
#include "game/shell/screens/loading_state.h"
#include "game/shell/view/view_manager.h"
#include "platform/input_devices.h"
#include "platform/os_message_box.h"
#include "platform/os_resources.h"
#include "platform/os_time.h"

namespace vendrask {

namespace {

using torvane::Fixed;
using torvane::WString;

// 0.1 s and 0.01 s in 16.16, as single-precision values widened and truncated.
const Fixed kLongFrame = Fixed::FromRaw(static_cast<int64_t>(static_cast<double>(0.1f) * 65536.0));
// The truncation gives raw 6553 for the limit and raw 655 for the replacement. The limit itself
// still passes: a frame of raw 6553 is kept, while raw 6554 becomes 655.
const Fixed kLongFrameReplacement =
    Fixed::FromRaw(static_cast<int64_t>(static_cast<double>(0.01f) * 65536.0));

// Lets a unique_ptr own the icon, so every return from GameMain releases it. unique_ptr does not
// call the deleter for a null icon.
struct IconDeleter {
    void operator()(platform::Icon* icon) const { platform::DestroyIcon(icon); }
};

}  // namespace

Fixed MeasureFrameTime(uint64_t ticksElapsed, float secondsPerTick) {
    // A float holds whole numbers exactly only up to 2^24, so this takes a difference of ticks and
    // not the running counter. With 0.001 s a tick, 16 ticks give 0.016 s, raw 1048; 150 ticks
    // give 0.15 s, raw 9830, which is over the limit and comes back as 655.
    const float seconds = secondsPerTick * static_cast<float>(ticksElapsed);
    const Fixed frameTime = Fixed::FromRaw(static_cast<int64_t>(65536.0 * static_cast<double>(seconds)));
    return frameTime > kLongFrame ? kLongFrameReplacement : frameTime;
}

void DispatchEvents(std::deque<torvane::EventPtr>& events, GameInterface& screens) {
    while (!events.empty()) {
        // The event is copied out and popped before anyone handles it, so a listener may queue
        // further events without disturbing this one. Events added that way are handled in the
        // same call, since the loop runs until the queue is empty.
        torvane::EventPtr event = events.front();
        events.pop_front();
        if (event->type == torvane::kEventClose) {
            screens.SetQuit(true);
        } else {
            EventDispatcher::Instance()->Dispatch(event);
        }
    }
}

// The locals are destroyed in reverse order of declaration, on the early returns too. An object
// that uses another one in its destructor must therefore be declared after it.
void GameMain(torvane::Application& application) {
    if (application.IsAlreadyRunning(u"Vendrask")) {
        platform::ShowMessageBox(u"Vendrask", u"Application already running.",
                                 platform::BoxIcon::kExclamation);
        return;
    }
    WString folder;
    application.GetExeFolder(folder);
    application.SetWorkingFolder(&folder);

    std::unique_ptr<platform::Icon, IconDeleter> icon(
        platform::LoadIconResource(platform::kResourceIconProgram));
    torvane::SeedRandom(static_cast<uint32_t>(platform::GetCalendarTime()));

    torvane::UpdateRegistry updateRegistry;
    torvane::SceneKeys sceneKeys;
    EventDispatcher dispatcher;
    torvane::Loader loader(WString("data/"));
    // Mounted before the first settings or table object is built. A failure returns here, before a
    // window exists, so the report is a message and not a screen.
    if (!MountDataArchive(WString("config.pak"))) {
        ReportUnreadable(WString("config.pak"));
        return;
    }
    Settings settings(WString("settings.xml"));
    settings.Load();
    Profiles profiles(WString("profiles.xml"));
    profiles.Load();
    Highscores highscores(WString("highscores.xml"));
    highscores.Load();
    Ranks ranks(WString("ranks.xml"));
    Constants constants(WString("constants.xml"));
    torvane::SpeedLibrary speedLibrary(WString("house_speed.xml"));
    torvane::PathLibrary pathLibrary(WString("house_path.xml"));
    WeaponTable weaponTable(WString("house_weapon.xml"));
    CreatureHouse creatureHouse(WString("house_creature.xml"));
    LevelSequence levelSequence(WString("level_sequence.xml"));

    // Every reader of these expects them there, and they publish themselves
    // only when their file could be read: without one the game cannot run.
    // Nor can it without a window to show, or without a level: the game
    // would show an empty map with no way on. Without the paths or the
    // creatures every level would stand empty and never end; without the
    // speeds no path that names one loads, and without the weapons the
    // heroes never fire.
    const bool screenSized = constants.ScreenWidth >= 1 && constants.ScreenHeight >= 1;
    // The null test comes first because GetCount can only be asked of a published sequence. A
    // sequence that was read but holds no levels counts as unreadable too.
    const bool noLevels = !LevelSequence::Instance() || LevelSequence::Instance()->GetCount() == 0;
    // The chain names only the first file that fails, in this order: with both ranks.xml and
    // house_weapon.xml unreadable, the player is told of ranks.xml. A screen width of 0 is
    // reported as constants.xml, even though that file could be read.
    const char16_t* unreadable = !Ranks::Instance()                       ? u"ranks.xml"
                                 : !Constants::Instance() || !screenSized ? u"constants.xml"
                                 : !torvane::SpeedLibrary::Instance()     ? u"house_speed.xml"
                                 : !torvane::PathLibrary::Instance()      ? u"house_path.xml"
                                 : !weaponTable.IsRead()                  ? u"house_weapon.xml"
                                 : !creatureHouse.IsRead()                ? u"house_creature.xml"
                                 : noLevels                               ? u"level_sequence.xml"
                                                                          : nullptr;
    if (unreadable) {
        ReportUnreadable(unreadable);
        return;
    }

    // CreateWindow takes the address of an icon pointer, and get() returns a temporary that has
    // none, hence the named copy. Ownership stays with the unique_ptr above.
    platform::Icon* iconHandle = icon.get();
    application.CreateWindow(u"Vendrask", constants.ScreenWidth, constants.ScreenHeight, !settings.FullScreen,
                             &iconHandle, nullptr);

    // The casts rely on the screenSized check: a negative size would turn into a huge unsigned one
    // here.
    torvane::SceneRenderer sceneRenderer(static_cast<uint32_t>(constants.ScreenWidth),
                                         static_cast<uint32_t>(constants.ScreenHeight));
    torvane::SoundManager soundManager(constants.MusicShuffleTime);
    ViewManager viewManager;
    viewManager.SetCursor(settings.AdvancedCursor ? ViewManager::kCursorNormal : ViewManager::kCursorArrow);
    soundManager.SetEffectsVolume(settings.VolumeSound);
    soundManager.SetMusicVolume(settings.VolumeMusic);

    // Installed before the screens exist, so no loading screen can run without it. For heroes that
    // failed to load, reset() leaves release() returning null and the result holds no heroes;
    // deleting null would do nothing.
    LoadingState::SetHeroesMaker([](const WString& file) {
        auto heroes = std::make_unique<Heroes>(file);
        // Heroes that did not load lose every level at once and leave the
        // player on a panel that never finishes: no heroes at all.
        if (!heroes->IsLoaded()) heroes.reset();
        return GameInterface::HeroesPtr(heroes.release(), [](Heroes* kept) { delete kept; });
    });
    GameState::Register();
    // Declared after the managers and tables, so it is destroyed before them. The game screen's
    // destructor still asks for the sound manager and the settings.
    GameInterface screens;

    uint8_t keyboard[platform::kKeyboardStateSize] = {};
    // Read after all the loading above, so the first frame does not count the start-up time.
    uint64_t previousTicks = torvane::GetTicks();
    do {
        if (application.PumpMessages(10)) DispatchEvents(application.Events(), screens);
        // The key state is tested only after a successful read; otherwise the buffer would still
        // hold the keys of an earlier frame.
        if (application.GetInput().ReadKeyboard(keyboard) && torvane::Input::IsAltF4(keyboard)) {
            screens.SetQuit(true);
        }
        const uint64_t ticks = torvane::GetTicks();
        const Fixed frameTime = MeasureFrameTime(ticks - previousTicks, torvane::GetSecondsPerTick());
        // The same reading ends this frame and starts the next, so the time spent updating and
        // drawing is counted in the following frame and not lost.
        previousTicks = ticks;

        updateRegistry.UpdateAll(frameTime);
        soundManager.Update(frameTime);
        viewManager.UpdateTransition(frameTime);
        // Runs after the event and keyboard checks, so a quit asked for in this pass is already
        // set when the screens choose what follows.
        screens.Update(frameTime);
        viewManager.Render();
    } while (screens.IsRunning());
}

}  // namespace vendrask

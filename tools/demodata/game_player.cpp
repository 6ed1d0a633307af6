/*
 * Runs the game on the calling thread while a test script on a second thread takes turns with it,
 * one turn a frame. The frame callback raises scriptTurn_ and blocks; NextFrame lowers it and
 * waits for it to rise again, all under one mutex and condition variable. In its turn the script
 * looks nodes up through the view manager's cameras, converts their positions to window pixels and
 * pushes SDL events there. The end of the game or an exceeded frame limit reaches the script as an
 * exception from NextFrame, which unwinds it to RunScript.
 */
#include "tools/demodata/game_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/app/application.h"
#include "framework/render/scene_renderer.h"
#include "framework/scene/camera.h"
#include "framework/scene/node.h"
#include "framework/scene/scene.h"
#include "framework/scene/scene_keys.h"
#include "game/game_main.h"
#include "game/game_state.h"
#include "game/shell/screens/game_interface.h"
#include "game/shell/view/view_manager.h"
#include "platform/frame_fit.h"
#include "platform/graphics_test_hooks.h"
#include "platform/os_test_hooks.h"
#include "platform/os_text.h"
#include "platform/os_window.h"

namespace vendrask::demodata {

namespace {

// The scene a listed camera shows: the one it registered with, else the top of its tree.
torvane::Node* SceneOf(torvane::Camera* camera) {
    if (torvane::Scene* scene = camera->GetRegisteredScene()) return scene;
    torvane::Node* top = camera;
    while (top->GetParent()) top = top->GetParent();
    return top;
}

torvane::Node* FindDrawn(const std::string& name, const std::string& under, torvane::Camera** cameraOut) {
    ViewManager* views = ViewManager::Instance();
    if (!views) return nullptr;
    const torvane::List<torvane::Camera*>& cameras = views->GetCameras();
    const torvane::WString wanted(name.c_str());
    const torvane::WString parent(under.c_str());
    // Walks the cameras from the back, so when two scenes hold the same name the one listed last
    // wins. The camera goes out with the node because WindowPoint must project through the very
    // camera that shows it.
    for (auto at = cameras.End(); at != cameras.Begin();) {
        --at;
        torvane::Camera* camera = *at;
        if (!camera) continue;
        torvane::Node* top = SceneOf(camera);
        // A camera whose scene lacks the `under` node is skipped, and the search goes on with the
        // camera before it.
        if (!under.empty()) top = top->FindByName(parent, true);
        if (!top) continue;
        if (torvane::Node* node = top->FindByName(wanted, true)) {
            if (cameraOut) *cameraOut = camera;
            return node;
        }
    }
    return nullptr;
}

}  // namespace

void GamePlayer::Play(const std::function<void(GamePlayer&)>& script) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The flags are reset before the script thread starts; a gameOver_ left over from an
        // earlier run would end the new script at once.
        scriptTurn_ = scriptDone_ = gameOver_ = false;
        frame_ = 0;
        screens_ = nullptr;
        history_.clear();
        pointerInside_ = false;
    }
    // The hooks go in before GameMain, so that they hold from the first frame and the first window
    // on.
    platform::gfx::TestHooks::Get().skipPixels = !drawPixels_;
    platform::test_hooks::SetFocusOnShow(true);
    platform::test_hooks::SetFixedClock(kFramesPerSecond, kCalendarStart,
                                        [this](uint64_t frame) { OnFrame(frame); });
    GameInterface::SetScreenObserver([this](GameInterface& screens) { OnScreen(screens); });
    // The thread starts ahead of the game but sleeps in RunScript until the first OnFrame hands it
    // a turn.
    std::thread scriptThread([this, &script] { RunScript(script); });
    {
        torvane::Application application(nullptr);
        application.SetWorkingFolder(nullptr);
        GameMain(application);
        // The lock lasts to the end of this block only. Joining while still holding it would
        // deadlock, because RunScript takes the same mutex on its way out.
        std::lock_guard<std::mutex> lock(mutex_);
        gameOver_ = true;
        screens_ = nullptr;
        // Wakes a script blocked in NextFrame, which then finds no turn and throws GameEnded.
        turn_.notify_all();
    }
    scriptThread.join();
    // What the run cost in game time, for keeping the runs short as the data changes.
    std::printf("The game ran %llu frames, %.1f s of game time.\n", static_cast<unsigned long long>(frame_),
                static_cast<double>(frame_) / kFramesPerSecond);
    // The observer captures this object, so it is cleared before the player can go out of scope.
    GameInterface::SetScreenObserver({});
    platform::test_hooks::SetFixedClock(0, 0);
    platform::test_hooks::SetFocusOnShow(false);
    platform::gfx::TestHooks::Get().skipPixels = false;
}

// Takes no lock: it counts on the script reading these fields in its own turn, while the game is
// held in OnFrame. A screen without a state is recorded as -1.
void GamePlayer::OnScreen(GameInterface& screens) {
    screens_ = &screens;
    history_.push_back(screens.GetState() ? screens.GetState()->GetId() : -1);
}

void GamePlayer::OnFrame(uint64_t frame) {
    std::unique_lock<std::mutex> lock(mutex_);
    frame_ = frame;
    // With the script finished nobody would lower scriptTurn_ again, so from here on the frames
    // pass without a handover. The quit request is repeated once every 60 frames in case a single
    // one is not acted upon.
    if (scriptDone_) {
        // The script has closed the window; a game that does not end is stuck.
        if (frame % kFramesPerSecond == 0) Close();
        // The margin counts from the frame limit and not from the end of the script: with a limit
        // of 1000 the process is ended at frame 1601, with exit code 3.
        if (frame > frameLimit_ + 10 * kFramesPerSecond) {
            std::fprintf(stderr, "The game did not end after its window was closed.\n");
            std::_Exit(3);
        }
        return;
    }
    // The exit screen is built: the game is on its way out.
    if (Screen() == GameInterface::kExitScreen) return;
    // Hands over the turn and sleeps. The wait releases the mutex, and the predicate guards
    // against spurious wakeups.
    scriptTurn_ = true;
    turn_.notify_all();
    turn_.wait(lock, [this] { return !scriptTurn_; });
}

void GamePlayer::RunScript(const std::function<void(GamePlayer&)>& script) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Waiting for gameOver_ too keeps this thread from hanging when the game returns before
        // its first frame; the script is then not run.
        turn_.wait(lock, [this] { return scriptTurn_ || gameOver_; });
    }
    try {
        if (!gameOver_) script(*this);
    } catch (const GameEnded&) {
        if (!exitAllowed_) {
            ADD_FAILURE() << "The game ended by itself at frame " << frame_ << ", on screen history of "
                          << history_.size() << " screens";
        }
    } catch (const RunTooLong&) {
        ADD_FAILURE() << "The run took more than " << frameLimit_ << " frames";
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // After a normal return or RunTooLong the script still holds the turn, so the quit is queued
    // before the game is released. After GameEnded there is no game left to close.
    if (!gameOver_ && scriptTurn_) Close();
    scriptDone_ = true;
    scriptTurn_ = false;
    turn_.notify_all();
}

// Ends the script's turn and blocks until the next one. The turn is tested first: without it the
// wait can only have ended through gameOver_. When the limit is exceeded the turn stays with the
// script, which lets RunScript close the window.
void GamePlayer::NextFrame() {
    std::unique_lock<std::mutex> lock(mutex_);
    scriptTurn_ = false;
    turn_.notify_all();
    turn_.wait(lock, [this] { return scriptTurn_ || gameOver_; });
    if (!scriptTurn_) throw GameEnded{};
    if (frame_ > frameLimit_) throw RunTooLong{};
}

void GamePlayer::Frames(int count) {
    for (int i = 0; i < count; ++i) NextFrame();
}

bool GamePlayer::Await(const std::function<bool()>& done, int limit, const std::string& what) {
    // The condition is tested before any frame passes and once more after the last: a limit of 2
    // gives three tests and two frames.
    for (int i = 0; i <= limit; ++i) {
        if (done()) return true;
        if (i < limit) NextFrame();
    }
    ADD_FAILURE() << "Waited " << limit << " frames for " << what << " (frame " << frame_ << ", screen "
                  << Screen() << ")";
    return false;
}

bool GamePlayer::AwaitScreen(int id, int limit) {
    return Await([this, id] { return Screen() == id; }, limit, "screen " + std::to_string(id));
}

bool GamePlayer::AwaitExit(int limit) {
    try {
        Frames(limit);
    } catch (const GameEnded&) {
        // GameEnded is caught here and does not reach RunScript, so an awaited exit passes even
        // without AllowExit. A further NextFrame in the script would throw it again.
        return true;
    }
    ADD_FAILURE() << "The game still ran " << limit << " frames later";
    return false;
}

bool GamePlayer::AwaitStill(const std::string& name, const std::string& under, int* x, int* y) {
    // A player waits for the picture to settle: screens hold their controls still while a
    // transition runs, and controls slide and grow into place.
    bool seen = false;
    int lastX = 0;
    int lastY = 0;
    const bool still = Await(
        [&] {
            const bool drawn = WindowPoint(name, x, y, under);
            // Needs the same point in two tests running: x positions of 10, 14, 14 settle at the
            // third.
            const bool settled = drawn && seen && *x == lastX && *y == lastY;
            // WindowPoint leaves x and y alone when it fails, so `seen` is what keeps a stale
            // point from counting as a match after the node was hidden. Callers must initialise
            // both, as they are read either way.
            seen = drawn;
            lastX = *x;
            lastY = *y;
            return settled && (!ViewManager::Instance() || ViewManager::Instance()->IsTransitionDone());
        },
        5 * kFramesPerSecond, "\"" + name + "\" to stand still on screen " + std::to_string(Screen()));
    return still;
}

int GamePlayer::Screen() const {
    if (!screens_ || !screens_->GetState()) return -1;
    return screens_->GetState()->GetId();
}

Level* GamePlayer::GameLevel() const {
    if (Screen() != GameInterface::kGameScreen) return nullptr;
    // The cast rests on the screen check above, which leaves only the state with the game screen's
    // id.
    return static_cast<GameState*>(screens_->GetState())->GetLevel();
}

torvane::Node* GamePlayer::Find(const std::string& name, const std::string& under) const {
    return FindDrawn(name, under, nullptr);
}

bool GamePlayer::Shown(const std::string& name, const std::string& under) const {
    torvane::Node* node = Find(name, under);
    if (!node) return false;
    // Starts at the node itself and climbs to the root, since a hidden ancestor hides everything
    // below it.
    for (; node; node = node->GetParent()) {
        if (!node->IsVisible()) return false;
    }
    return true;
}

std::string GamePlayer::Text(const std::string& name, const std::string& under) const {
    torvane::Node* node = Find(name, under);
    torvane::WString text;
    // A missing node and a node without the string both give an empty result, just like an empty
    // text; use Find to tell them apart.
    if (!node || !node->GetString(torvane::Key(torvane::SceneKey::String), text)) return {};
    return platform::Utf16ToUtf8(std::u16string_view(text.data(), text.size()));
}

bool GamePlayer::WindowPoint(const std::string& name, int* x, int* y, const std::string& under) const {
    torvane::Camera* camera = nullptr;
    torvane::Node* node = FindDrawn(name, under, &camera);
    torvane::SceneRenderer* renderer = torvane::SceneRenderer::Instance();
    torvane::Application* application = torvane::Application::Instance();
    if (!node || !renderer || !application || !Shown(name, under)) return false;
    const torvane::FixedVector screen = renderer->SceneToScreen(camera, node->GetWorldPosition());
    // The frame's pixel, then where the window shows that pixel (the frame is fitted into a
    // window of another size, as in full screen).
    const double frameX = std::floor(static_cast<double>(screen.x.raw) / 65536.0);
    // Positions are 16.16 fixed point, so a raw 163840 is 2.5 and lands on pixel 2. Rounding down
    // also keeps -0.5 at pixel -1, where a plain cast would give 0.
    const double frameY = std::floor(static_cast<double>(screen.y.raw) / 65536.0);
    const int width = static_cast<int>(renderer->GetWidth());
    const int height = static_cast<int>(renderer->GetHeight());
    int shownWidth = width;
    int shownHeight = height;
    SDL_GetWindowSize(platform::SdlWindowOf(application->GetWindow()), &shownWidth, &shownHeight);
    if (shownWidth == width && shownHeight == height) {
        *x = static_cast<int>(frameX);
        *y = static_cast<int>(frameY);
        return true;
    }
    // The half added below aims at the middle of the frame's pixel: with an 800 wide frame shown
    // 1600 wide, pixel 10 becomes 10.5 * 2 = 21, plus the offset of the fitted picture.
    const platform::FrameFit fit = platform::FitFrame(width, height, shownWidth, shownHeight);
    *x = fit.x + static_cast<int>(std::floor((frameX + 0.5) * fit.width / width));
    *y = fit.y + static_cast<int>(std::floor((frameY + 0.5) * fit.height / height));
    return true;
}

uint32_t GamePlayer::WindowId() const {
    torvane::Application* application = torvane::Application::Instance();
    if (!application) return 0;
    return SDL_GetWindowID(platform::SdlWindowOf(application->GetWindow()));
}

void GamePlayer::Push(SDL_Event event) {
    SDL_PushEvent(&event);
}

void GamePlayer::PointTo(int x, int y) {
    // The enter event is sent once a run and ahead of the first motion, as a desktop would order
    // them.
    if (!pointerInside_) {
        SDL_Event enter{};
        enter.type = SDL_WINDOWEVENT;
        enter.window.windowID = WindowId();
        enter.window.event = SDL_WINDOWEVENT_ENTER;
        Push(enter);
        pointerInside_ = true;
    }
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = WindowId();
    motion.motion.x = x;
    motion.motion.y = y;
    motion.motion.xrel = x - pointerX_;
    motion.motion.yrel = y - pointerY_;
    Push(motion);
    pointerX_ = x;
    pointerY_ = y;
}

void GamePlayer::MoveBy(int dx, int dy) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = WindowId();
    // pointerX_ and pointerY_ are not advanced, so the next PointTo still measures its relative
    // motion from the old place.
    motion.motion.x = pointerX_;
    motion.motion.y = pointerY_;
    motion.motion.xrel = dx;
    motion.motion.yrel = dy;
    Push(motion);
}

void GamePlayer::Button(uint8_t button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = WindowId();
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    // A button event carries the last position given to PointTo, so move the pointer first.
    event.button.x = pointerX_;
    event.button.y = pointerY_;
    Push(event);
}

void GamePlayer::ClickAt(int x, int y) {
    if (x != pointerX_ || y != pointerY_ || !pointerInside_) {
        PointTo(x, y);
        NextFrame();
    }
    // Press and release are queued together and read in the same frame; the frame after them lets
    // the game take them in.
    Button(SDL_BUTTON_LEFT, true);
    Button(SDL_BUTTON_LEFT, false);
    NextFrame();
}

bool GamePlayer::Click(const std::string& name, const std::string& under) {
    int x = 0;
    int y = 0;
    if (!AwaitStill(name, under, &x, &y)) return false;
    // The widget learns where the pointer is in its update, after the events of a frame.
    PointTo(x, y);
    // The motion is read by the next frame's pump. ClickAt then finds the pointer in place and
    // queues only the buttons, which are read a frame later, after the widget's update.
    NextFrame();
    ClickAt(x, y);
    return true;
}

bool GamePlayer::Drag(const std::string& name, int dx, int dy) {
    int x = 0;
    int y = 0;
    if (!AwaitStill(name, {}, &x, &y)) return false;
    PointTo(x, y);
    NextFrame();
    Button(SDL_BUTTON_LEFT, true);
    NextFrame();
    constexpr int kSteps = 4;
    for (int step = 1; step <= kSteps; ++step) {
        // Multiplying before dividing makes the last step land exactly: a dx of 10 moves by 2, 5,
        // 7 and 10.
        PointTo(x + dx * step / kSteps, y + dy * step / kSteps);
        NextFrame();
    }
    Button(SDL_BUTTON_LEFT, false);
    NextFrame();
    return true;
}

void GamePlayer::KeyDown(SDL_Scancode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = WindowId();
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    Push(event);
}

// Only queues the two events; the script must let a frame pass before it can see their effect.
void GamePlayer::Key(SDL_Scancode key) {
    KeyDown(key, true);
    KeyDown(key, false);
}

void GamePlayer::Type(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        // One UTF-8 sequence.
        size_t length = 1;
        // The lead byte gives the sequence's length: 0xC3 starts two bytes, 0xE2 three, 0xF0 four.
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        if (lead >= 0xF0) {
            length = 4;
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        const std::string character = text.substr(at, length);
        at += length;
        SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
        if (length == 1) {
            // Capitals share the key of their small letter and no Shift is sent; the case travels
            // in the text event alone.
            const char c = static_cast<char>(std::tolower(lead));
            if (c >= 'a' && c <= 'z') key = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a'));
            if (c >= '1' && c <= '9') key = static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (c - '1'));
            // SDL's scancodes run from 1 to 9 with 0 after them, so 0 cannot be reached by the
            // offset from 1.
            if (c == '0') key = SDL_SCANCODE_0;
            if (c == ' ') key = SDL_SCANCODE_SPACE;
        }
        if (key != SDL_SCANCODE_UNKNOWN) KeyDown(key, true);
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        typed.text.windowID = WindowId();
        // Copying one byte less than the buffer holds leaves the zero from the initialisation as
        // terminator.
        std::strncpy(typed.text.text, character.c_str(), sizeof typed.text.text - 1);
        Push(typed);
        if (key != SDL_SCANCODE_UNKNOWN) KeyDown(key, false);
        NextFrame();
    }
}

// Only queues the request; the game goes on until it reads the event in a later frame.
void GamePlayer::Close() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
}

}  // namespace vendrask::demodata

#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace torvane {
class Node;
}

namespace vendrask {
class GameInterface;
class Level;
}  // namespace vendrask

namespace vendrask::demodata {

// Plays the whole game as a player would. The game runs on a clock that advances exactly
// 1/60 s a frame, from a fixed calendar time (so the random draws and the highscore dates
// repeat), and a script runs beside it in lock step: inside each frame, after the message
// pump and before the updates, the game waits while the script looks at what is drawn and
// answers through the platform's event queue, which the game reads in the next frame.
class GamePlayer {
public:
    static constexpr uint32_t kFramesPerSecond = 60;
    // 14 November 2023, 22:13:20 UTC.
    static constexpr int64_t kCalendarStart = 1'700'000'000;

    // A run that takes more frames than this is stopped as stuck.
    explicit GamePlayer(uint64_t frameLimit) : frameLimit_(frameLimit) {}
    GamePlayer(const GamePlayer&) = delete;
    GamePlayer& operator=(const GamePlayer&) = delete;

    // Runs the game in this process until it returns, the script on a thread of its own.
    // One game a process: the window class it registers stays.
    // A script that returns while the game still runs closes the window. Failures are
    // reported to the running test.
    void Play(const std::function<void(GamePlayer&)>& script);
    // A game that ends by itself (its exit pressed) ends the script quietly rather than
    // failing the test.
    void AllowExit(bool allow) { exitAllowed_ = allow; }
    // Frames are built and drawn through the device either way; with pixels they are also
    // rasterised and shown, which costs most of a frame's time. Off at first.
    void DrawPixels(bool draw) { drawPixels_ = draw; }

    // For the script. Lets the game run on to the next frame (or `count` frames).
    void NextFrame();
    void Frames(int count);
    // Frames until `done` holds, at most `limit`; a failure naming `what` when it never did.
    bool Await(const std::function<bool()>& done, int limit, const std::string& what);
    bool AwaitScreen(int id, int limit = 1200);
    // Until the game has returned by itself.
    bool AwaitExit(int limit);

    uint64_t Frame() const { return frame_; }
    // The screen being shown, -1 before the screen state machine exists.
    int Screen() const;
    // Every screen built, in order, rebuilt ones again.
    const std::vector<int>& ScreenHistory() const { return history_; }
    // The screens' state machine while the game runs.
    GameInterface* Screens() const { return screens_; }
    // The level of the game screen; null on any other screen.
    Level* GameLevel() const;

    // A node of the scenes being drawn, the one drawn last first, or a node of that name
    // below the node named `under`; null when there is none.
    torvane::Node* Find(const std::string& name, const std::string& under = {}) const;
    // Found, and neither it nor any node above it hidden.
    bool Shown(const std::string& name, const std::string& under = {}) const;
    // A text node's "String", as UTF-8.
    std::string Text(const std::string& name, const std::string& under = {}) const;
    // Where the node's origin is in the window, in pixels; false when it is not shown.
    bool WindowPoint(const std::string& name, int* x, int* y, const std::string& under = {}) const;

    // Input, as the desktop queues it for the game's window (which gets the focus when it
    // is shown, as a desktop gives it).
    void PointTo(int x, int y);
    // Motion alone, as a held pointer reports it: the pointer stays where it is.
    void MoveBy(int dx, int dy);
    void Button(uint8_t button, bool down);
    // Waits for the node to be shown and at rest, points at it, lets a frame pass so that
    // its widget sees the pointer, then clicks the left button on it and lets the click be
    // read. False (a failure) when the node does not come to rest.
    bool Click(const std::string& name, const std::string& under = {});
    void ClickAt(int x, int y);
    // Presses the left button on the node, moves the pointer by (dx, dy) over a few frames and
    // lets go there.
    bool Drag(const std::string& name, int dx, int dy);
    void Key(SDL_Scancode key);
    void KeyDown(SDL_Scancode key, bool down);
    // Each character as its key press, a frame apart; characters without a key of their
    // own as text alone, as an input method commits them.
    void Type(const std::string& text);
    void Close();
    int PointerX() const { return pointerX_; }
    int PointerY() const { return pointerY_; }

private:
    struct GameEnded {};
    struct RunTooLong {};

    // Until the node is shown and at rest, with no transition running; its window point.
    bool AwaitStill(const std::string& name, const std::string& under, int* x, int* y);
    void OnFrame(uint64_t frame);
    void OnScreen(GameInterface& screens);
    void RunScript(const std::function<void(GamePlayer&)>& script);
    uint32_t WindowId() const;
    void Push(SDL_Event event);

    const uint64_t frameLimit_;
    bool drawPixels_ = false;
    bool exitAllowed_ = false;
    std::mutex mutex_;
    std::condition_variable turn_;
    bool scriptTurn_ = false;
    bool scriptDone_ = false;
    bool gameOver_ = false;
    uint64_t frame_ = 0;

    GameInterface* screens_ = nullptr;
    std::vector<int> history_;
    bool pointerInside_ = false;
    int pointerX_ = 0;
    int pointerY_ = 0;
};

}  // namespace vendrask::demodata

#pragma once

// Switches for tests: answers this machine cannot give on its own.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/handles.h"
#include "platform/os_message_box.h"

namespace platform::test_hooks {

// Receives every message box instead of a display (standard error still gets the text).
// An empty function restores the normal behaviour.
using MessageBoxObserver =
    std::function<void(const std::u16string& caption, const std::u16string& text, BoxIcon icon)>;
void SetMessageBoxObserver(MessageBoxObserver observer);

// A window that is shown gets the focus through the event queue, as a desktop gives it to the
// window it maps; headless drivers give none. Off until set.
void SetFocusOnShow(bool focus);

// Forgets every registered window class (windows keep theirs), so that one test process can
// register a class name more than once. The system arrows the classes hold are destroyed with
// them, and so leave the windows that show them.
void ForgetWindowClasses();

// Told the byte count of every system read a file read asks for (an empty function: nobody).
void SetFileReadObserver(std::function<void(uint32_t count)> observer);

// Makes the performance counter answer as on a machine that has none.
void SetPerformanceCounterMissing(bool missing);

// A clock for runs of the whole program that do the same every time. The performance counter
// counts `framesPerSecond` ticks a second and moves on one tick at each read: its n-th read from
// now (n from 0) answers n. A frame loop that reads it once a frame (the game does, and once
// before its first frame) thus measures frames of exactly 1/framesPerSecond s. The tick count
// reads the same clock, in milliseconds (a read of either moves it on). Calendar time is
// `calendarStart` plus the whole seconds of the last tick read. Sleeps return at once.
// `onFrame` is told the number of each read just after it is taken, before the reader goes on;
// reads from within it answer that same tick. framesPerSecond 0 restores the real clock.
void SetFixedClock(uint32_t framesPerSecond, int64_t calendarStart,
                   std::function<void(uint64_t frame)> onFrame = {});

// Files: a refused close keeps the handle open; after `reads` system reads every read fails
// (-1: never).
void SetFileCloseRefused(bool refused);
void SetFileReadsBeforeFailure(int reads);

// Which cursor a handle is, where the driver draws none: the resource number it was loaded from,
// 0 for the system arrow, -1 for no cursor.
int CursorResourceOf(const Cursor* cursor);
// The cursor of the window's class, shown over the window; null for none.
Cursor* ClassCursorOf(const Window* window);

}  // namespace platform::test_hooks
